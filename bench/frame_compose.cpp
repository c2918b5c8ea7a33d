// One synthetic 720x1280 frame of 60 sprites (32 to 256 pixels a side, art-like alpha: solid
// middles, soft edges, clear corners), a quarter of them turned or scaled with bilinear filtering.
// The same frame is composed through bw::Compositor and straight through pixman with the same
// transforms, so the compositor's overhead shows as a ratio (goal: at most 1.2x pixman, and at most
// 6 ms a frame).
//   build/gcc/bench/bench_frame_compose --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/Compositor.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kSprites = 60;

// A fixed little generator: the frame is the same on every machine and every run.
struct Lcg {
  uint32_t state = 12345;
  uint32_t Next() { return state = state * 1664525u + 1013904223u; }
  float Unit() { return float(Next() >> 8) / float(1u << 24); }
  int Range(int lo, int hi) { return lo + int(Unit() * float(hi - lo + 1)); }
};

// A soft-edged rounded blob with a vertical colour gradient: opaque inside, a few pixels of
// fall-off, fully clear corners, like the game's zone and face art.
bw::TexturePtr MakeArt(int w, int h, Lcg& rng) {
  bw::TexturePtr t = bw::Texture::Create(w, h).value();
  uint8_t r0 = uint8_t(rng.Range(120, 255)), g0 = uint8_t(rng.Range(80, 220)),
          b0 = uint8_t(rng.Range(100, 255));
  float rx = w / 2.0f, ry = h / 2.0f;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float dx = (x + 0.5f - rx) / rx, dy = (y + 0.5f - ry) / ry;
      float d = std::sqrt(dx * dx + dy * dy);  // 1 at the ellipse edge
      float edge = std::min(rx, ry) / 4.0f;    // fall-off width in pixels
      float a = std::clamp((1.0f - d) * std::min(rx, ry) / edge, 0.0f, 1.0f);
      float shade = 0.75f + 0.25f * float(y) / float(h);
      t->SetArgb(x, y,
                 bw::PackPremultiplied(uint8_t(r0 * shade), uint8_t(g0 * shade), uint8_t(b0 * shade),
                                       uint8_t(a * 255.0f + 0.5f)));
    }
  }
  t->MarkDirty();
  return t;
}

struct SpriteDraw {
  bw::Sprite sprite;
  bw::Affine transform;  // sprite-local pixels to target pixels
  bool filtered;
};

struct Frame {
  std::vector<SpriteDraw> draws;
  bw::TexturePtr target;
};

Frame& TheFrame() {
  static Frame frame = [] {
    Frame f;
    f.target = bw::Texture::Create(kWidth, kHeight).value();
    Lcg rng;
    for (int i = 0; i < kSprites; ++i) {
      int w = rng.Range(32, 256), h = rng.Range(32, 256);
      bw::Sprite s = bw::Sprite::FromTexture(MakeArt(w, h, rng));
      bw::Vec2 at{float(rng.Range(w / 2, kWidth - w / 2)), float(rng.Range(h / 2, kHeight - h / 2))};
      bool filtered = i % 4 == 3;
      bw::Affine m;
      if (filtered) {
        float degrees = (i / 4) % 2 ? 7.0f + 13.0f * float(i % 7) : 0.0f;
        float scale = 0.8f + 0.5f * rng.Unit();
        m = bw::Affine::TRS(at, degrees, {scale, scale}) * bw::Affine::Translate(-s.PivotPixels());
      } else {
        m = bw::Affine::Translate(at - s.PivotPixels());
        m.tx = std::floor(m.tx), m.ty = std::floor(m.ty);  // whole pixels, as the renderer snaps
      }
      f.draws.push_back({s, m, filtered});
    }
    return f;
  }();
  return frame;
}

void BM_ComposeFrame_Compositor(benchmark::State& state) {
  Frame& f = TheFrame();
  bw::Compositor draw(f.target);
  for (auto _ : state) {
    draw.Clear(bw::Color(0.99f, 0.89f, 0.93f, 1));
    for (const SpriteDraw& d : f.draws) draw.DrawSprite(d.sprite, d.transform);
    benchmark::DoNotOptimize(f.target->Row(0));
  }
  state.counters["filtered"] = double(draw.GetStats().filteredSprites) / double(state.iterations());
}
BENCHMARK(BM_ComposeFrame_Compositor)->Unit(benchmark::kMillisecond);

// The same frame with every sprite tinted (a steady tint, as zone sprites have): after the first
// frame the tinted copies come from the textures' caches, so this should cost what the plain frame does.
void BM_ComposeFrame_CompositorTinted(benchmark::State& state) {
  Frame& f = TheFrame();
  bw::Compositor draw(f.target);
  const bw::Color tint(1.0f, 0.36f, 0.6f, 1);
  for (auto _ : state) {
    draw.Clear(bw::Color(0.99f, 0.89f, 0.93f, 1));
    for (const SpriteDraw& d : f.draws) draw.DrawSprite(d.sprite, d.transform, tint);
    benchmark::DoNotOptimize(f.target->Row(0));
  }
}
BENCHMARK(BM_ComposeFrame_CompositorTinted)->Unit(benchmark::kMillisecond);

pixman_image_t* Wrap(const bw::Texture& t) {
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, t.Width(), t.Height(),
                                  reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(t.Row(0))), t.Stride());
}

pixman_fixed_t Fixed(double v) { return pixman_fixed_t(std::lround(v * 65536.0)); }

void BM_ComposeFrame_Pixman(benchmark::State& state) {
  Frame& f = TheFrame();
  pixman_image_t* dst = Wrap(*f.target);
  struct Source {
    pixman_image_t* image;
    int x, y, w, h;  // destination box
    bool transformed;
  };
  std::vector<Source> sources;
  for (const SpriteDraw& d : f.draws) {
    pixman_image_t* src = Wrap(*d.sprite.texture);
    int w = d.sprite.texture->Width(), h = d.sprite.texture->Height();
    if (!d.filtered) {
      sources.push_back({src, int(d.transform.tx), int(d.transform.ty), w, h, false});
      continue;
    }
    // pixman maps destination to source: the inverse transform, and the destination box is the
    // transformed sprite's bounds.
    bw::Affine inv = d.transform.Inverse();
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    t.matrix[0][0] = Fixed(inv.a), t.matrix[0][1] = Fixed(inv.c), t.matrix[0][2] = Fixed(inv.tx);
    t.matrix[1][0] = Fixed(inv.b), t.matrix[1][1] = Fixed(inv.d), t.matrix[1][2] = Fixed(inv.ty);
    pixman_image_set_transform(src, &t);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (bw::Vec2 c :
         {bw::Vec2{0, 0}, bw::Vec2{float(w), 0}, bw::Vec2{0, float(h)}, bw::Vec2{float(w), float(h)}}) {
      bw::Vec2 p = d.transform.Apply(c);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    int bx = int(std::floor(x0)), by = int(std::floor(y0));
    sources.push_back({src, bx, by, int(std::ceil(x1)) - bx, int(std::ceil(y1)) - by, true});
  }
  pixman_color_t background{uint16_t(0.99 * 65535), uint16_t(0.89 * 65535), uint16_t(0.93 * 65535), 0xFFFF};
  pixman_image_t* fill = pixman_image_create_solid_fill(&background);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, fill, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    for (const Source& s : sources) {
      // Untransformed sources are read from their origin; transformed ones through their matrix,
      // which works in destination coordinates.
      pixman_image_composite32(PIXMAN_OP_OVER, s.image, nullptr, dst, s.transformed ? s.x : 0,
                               s.transformed ? s.y : 0, 0, 0, s.x, s.y, s.w, s.h);
    }
    benchmark::DoNotOptimize(f.target->Row(0));
  }
  pixman_image_unref(fill);
  for (Source& s : sources) pixman_image_unref(s.image);
  pixman_image_unref(dst);
}
BENCHMARK(BM_ComposeFrame_Pixman)->Unit(benchmark::kMillisecond);

}  // namespace
