/*
 * Supplies the four pixel programs that draw a sprite through its `_MaskTex`. Erase has its own
 * drawing rule, while Restore, gradient and pattern end in DrawRestore. The last two first compose
 * a recoloured copy of the sprite and keep it in a ComposeCache belonging to the world, so the
 * mask and `_Blend` can change from frame to frame without composing again. When a copy cannot be
 * made, the unchanged sprite is drawn by the Restore rule.
 */
#include "game/painting/MaskPrograms.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/World.h"

namespace game::MaskPrograms {

namespace {

constexpr const char* kMask = "_MaskTex";
constexpr const char* kProgramBlend = "_Blend";

float Blend(const bw::Material& m) {
  float b = m.GetFloat(kProgramBlend, 1);
  return std::isfinite(b) ? std::clamp(b, 0.0f, 1.0f) : 1.0f;
}

// Draws `sprite` through the material's mask with the Restore rule (fade by _Blend).
void DrawRestore(bw::Compositor& c, const bw::Sprite& sprite, const bw::SpriteDraw& d) {
  // `sprite` is passed apart from `d` so that a composed copy can stand in for `d.sprite` while
  // transform, tint and material stay the same. Without a mask the whole sprite shows.
  float blend = Blend(d.material);
  std::shared_ptr<bw::Texture> mask = d.material.GetTexture(kMask);
  if (!mask)
    c.DrawSprite(sprite, d.localToTarget, d.tint, blend);
  else
    c.DrawMaskedSprite(sprite, *mask, d.localToTarget, d.tint, blend);
}

class EraseProgram : public bw::PixelProgram {
 public:
  void Draw(bw::Compositor& c, const bw::SpriteDraw& d) const override {
    // At a blend of 0.25 the ghost is drawn at 0.75 opacity and the masked part over it at full
    // strength. At 1 there is no ghost, and without a mask nothing is drawn at all, unlike the
    // Restore rule.
    float blend = Blend(d.material);
    // The ghost first, the painted part over it: where painted, the sprite looks as it should.
    if (blend < 1) c.DrawSprite(d.sprite, d.localToTarget, d.tint, 1 - blend);
    if (std::shared_ptr<bw::Texture> mask = d.material.GetTexture(kMask))
      c.DrawMaskedSprite(d.sprite, *mask, d.localToTarget, d.tint);
  }
};

class RestoreProgram : public bw::PixelProgram {
 public:
  void Draw(bw::Compositor& c, const bw::SpriteDraw& d) const override { DrawRestore(c, d.sprite, d); }
};

// ---- composed looks -----------------------------------------------------------------------------

// A few composed textures per world, newest first; a changed sprite image or parameter makes a
// new key, and old entries fall off the end.
class ComposeCache {
 public:
  explicit ComposeCache(bw::World&) {}
  std::shared_ptr<bw::Texture> Find(const std::string& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first == key) {
        // Moving a hit to the front makes the end of the list the least recently used entry.
        // splice relinks the node without copying the texture or the key.
        entries_.splice(entries_.begin(), entries_, it);
        return entries_.front().second;
      }
    return nullptr;
  }
  // Does not look for an existing key, so callers must try Find first. The 25th entry pushes out
  // the last one; its texture lives on while someone else holds the pointer.
  void Put(std::string key, std::shared_ptr<bw::Texture> t) {
    entries_.emplace_front(std::move(key), std::move(t));
    while (entries_.size() > kMax) entries_.pop_back();
  }

 private:
  static constexpr size_t kMax = 24;
  std::list<std::pair<std::string, std::shared_ptr<bw::Texture>>> entries_;
};

// `kind` keeps the gradient and pattern looks of one sprite apart, and the rect separates sprites
// that share a texture.
std::string SpriteKey(const char* kind, const bw::Sprite& s) {
  return std::string(kind) + ":" + std::to_string(s.texture->Id()) + ":" +
         std::to_string(s.texture->Generation()) + ":" + std::to_string(s.rect.x) + "," +
         std::to_string(s.rect.y) + "," + std::to_string(s.rect.width) + "," + std::to_string(s.rect.height);
}

// The size of the sprite's rect in whole texture pixels, clamped (as the compositor does); false
// when there is nothing to compose.
bool PixelSize(const bw::Sprite& s, int& w, int& h) {
  if (!s.texture) return false;
  // Edges are rounded, not the width: a rect from 10.4 to 20.6 covers pixels 10 to 21, so w is 11
  // although its width of 10.2 would round to 10. NaN and infinite edges become 0.
  auto snap = [](float v) { return std::isfinite(v) ? std::floor(double(v) + 0.5) : 0.0; };
  auto clampX = [&](float v) { return int(std::clamp(snap(v), 0.0, double(s.texture->Width()))); };
  auto clampY = [&](float v) { return int(std::clamp(snap(v), 0.0, double(s.texture->Height()))); };
  w = clampX(s.rect.xMax()) - clampX(s.rect.x);
  h = clampY(s.rect.yMax()) - clampY(s.rect.y);
  return w > 0 && h > 0 && s.texture->Format() == bw::PixelFormat::ARGB32;
}

// A texture of the sprite's rect with the sprite copied in, for a look to be composed on. Null
// when the sprite cannot be composed.
std::shared_ptr<bw::Texture> BeginCanvas(const bw::Sprite& s) {
  int w, h;
  if (!PixelSize(s, w, h)) return nullptr;
  auto t = bw::Texture::Create(w, h);
  if (!t) return nullptr;
  // Source replaces the canvas pixels, alpha included, so nothing of the new texture's earlier
  // contents shows through.
  bw::Compositor(t.value()).FillTarget(s, bw::BlendMode::Source);
  return t.value();
}

bw::Sprite WithTexture(const bw::Sprite& s, std::shared_ptr<bw::Texture> t) {
  bw::Sprite out = s;
  // The copy holds just the sprite's rect, so a rect at (32, 16) of 64 x 48 becomes (0, 0) of 64 x
  // 48. The size is read before `t` is moved away; the sprite's other settings carry over.
  out.rect = bw::Rect{0, 0, float(t->Width()), float(t->Height())};
  out.texture = std::move(t);
  return out;
}

// Works like EvaluateCurve, on pairs of time and value that must be sorted by time. Reds of 0 at
// time 0 and 1 at time 1 give 0.25 at t = 0.25.
float Interpolate(const std::vector<std::pair<float, float>>& keys, float t, float fallback) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].first) {
      float span = keys[i].first - keys[i - 1].first;
      float f = span > 0 ? (t - keys[i - 1].first) / span : 1;
      return bw::Lerp(keys[i - 1].second, keys[i].second, f);
    }
  return keys.back().second;
}

class GradientProgram : public bw::PixelProgram {
 public:
  void Draw(bw::Compositor& c, const bw::SpriteDraw& d) const override {
    const bw::Material& m = d.material;
    // Gather the keys; times are clamped into 0..1 and kept in order.
    std::vector<std::pair<float, bw::Color>> colours;
    // The count comes from the material, so it is limited: 20 is read as 16 and a negative one as
    // 0. A key without a time sits at 0, and one without a colour is white.
    for (int j = 0, n = std::clamp(m.GetInt("_Colors", 0), 0, 16); j < n; ++j)
      colours.emplace_back(bw::Clamp01(m.GetFloat("_ColorTime" + std::to_string(j), 0)),
                           m.GetColor("_Color" + std::to_string(j), bw::Color::White()));
    std::vector<std::pair<float, float>> alphas;
    for (int k = 0, n = std::clamp(m.GetInt("_Alphas", 0), 0, 16); k < n; ++k)
      alphas.emplace_back(bw::Clamp01(m.GetFloat("_AlphaTime" + std::to_string(k), 0)),
                          bw::Clamp01(m.GetFloat("_Alpha" + std::to_string(k), 1)));
    // Interpolate needs ascending times. The stable sort keeps keys with equal times in index
    // order, so the same material produces the same cache key.
    std::stable_sort(colours.begin(), colours.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::stable_sort(alphas.begin(), alphas.end(), [](auto& a, auto& b) { return a.first < b.first; });
    float angle = m.GetFloat("_Angle", 0);
    if (colours.empty() && alphas.empty()) return DrawRestore(c, d.sprite, d);

    // The key must hold whatever changes the composed pixels: image, rect, angle and both key
    // lists. `_Blend` and the mask stay out because they are applied when the copy is drawn.
    std::string key = SpriteKey("gradient", d.sprite) + ":" + std::to_string(angle);
    for (auto& [t, col] : colours)
      key += ":" + std::to_string(t) + "," + std::to_string(col.r) + "," + std::to_string(col.g) + "," +
             std::to_string(col.b);
    for (auto& [t, a] : alphas) key += ";" + std::to_string(t) + "," + std::to_string(a);
    auto& cache = d.world.Service<ComposeCache>();
    std::shared_ptr<bw::Texture> composed = cache.Find(key);
    if (!composed) {
      composed = BeginCanvas(d.sprite);
      if (!composed) return DrawRestore(c, d.sprite, d);
      bw::Compositor cv(composed);
      // The gradient runs through the centre along the angle, spanning the rect's extent there.
      bw::Rect area{0, 0, float(composed->Width()), float(composed->Height())};
      // Colours and alphas may have keys at different times, so both are sampled at the union.
      // Colour times 0 and 1 with alpha times 0, 0.5 and 1 give 0, 0, 0.5, 1, 1, and no bend in
      // either list is missed.
      std::vector<float> times;
      for (auto& k : colours) times.push_back(k.first);
      for (auto& k : alphas) times.push_back(k.first);
      std::sort(times.begin(), times.end());
      if (!colours.empty()) {
        std::vector<std::pair<float, float>> rs, gs, bs;
        for (auto& [t, col] : colours)
          rs.emplace_back(t, col.r), gs.emplace_back(t, col.g), bs.emplace_back(t, col.b);
        std::vector<bw::GradientStop> stops;
        for (float t : times)
          stops.push_back(
              {t, bw::Color(Interpolate(rs, t, 1), Interpolate(gs, t, 1), Interpolate(bs, t, 1))});
        cv.FillTarget(bw::Gradient::Across(area, angle, std::move(stops)), bw::BlendMode::Multiply);
        // Multiply unites the alphas; take the sprite's shape back.
        cv.FillTarget(d.sprite, bw::BlendMode::DestIn);
      }
      // DestIn uses only the alpha of the stops, so their black never shows. A pixel of alpha 0.8
      // under a stop of 0.5 ends at 0.4. This pass follows the colours, whose own DestIn would
      // otherwise work on an already faded canvas.
      if (!alphas.empty()) {
        std::vector<bw::GradientStop> stops;
        for (float t : times) stops.push_back({t, bw::Color(0, 0, 0, Interpolate(alphas, t, 1))});
        cv.FillTarget(bw::Gradient::Across(area, angle, std::move(stops)), bw::BlendMode::DestIn);
      }
      // Stored only once finished; a failed BeginCanvas leaves no entry, so the next draw tries
      // again.
      cache.Put(key, composed);
    }
    DrawRestore(c, WithTexture(d.sprite, composed), d);
  }
};

class PatternProgram : public bw::PixelProgram {
 public:
  void Draw(bw::Compositor& c, const bw::SpriteDraw& d) const override {
    const bw::Material& m = d.material;
    // `name` follows the texture that was chosen, because tiling and offset are read under the
    // same name further down. `_GlitterTex` wins when both are set.
    const char* name = "_GlitterTex";
    std::shared_ptr<bw::Texture> pattern = m.GetTexture(name);
    if (!pattern) {
      name = "_Patern";
      pattern = m.GetTexture(name);
      // MaskManager puts the sprite's own image in this slot; laying it over itself is not a
      // pattern, so it counts as none.
      if (pattern && pattern == d.sprite.texture) pattern = nullptr;
    }
    if (!pattern || pattern->Format() != bw::PixelFormat::ARGB32) return DrawRestore(c, d.sprite, d);
    bw::Vec2 tiling = m.GetTextureScale(name), offset = m.GetTextureOffset(name);
    // Written as a negated comparison so that NaN fails it too; infinity passes it and needs the
    // separate checks. One bad axis resets both, so (0, 3) becomes (1, 1), while negative tiling
    // is kept.
    if (!(std::fabs(tiling.x) > 1e-4f) || !(std::fabs(tiling.y) > 1e-4f) || !std::isfinite(tiling.x) ||
        !std::isfinite(tiling.y))
      tiling = {1, 1};
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) offset = {0, 0};

    std::string key = SpriteKey("pattern", d.sprite) + ":" + std::to_string(pattern->Id()) + ":" +
                      std::to_string(pattern->Generation()) + ":" + std::to_string(tiling.x) + "," +
                      std::to_string(tiling.y) + "," + std::to_string(offset.x) + "," +
                      std::to_string(offset.y);
    auto& cache = d.world.Service<ComposeCache>();
    std::shared_ptr<bw::Texture> composed = cache.Find(key);
    if (!composed) {
      composed = BeginCanvas(d.sprite);
      if (!composed) return DrawRestore(c, d.sprite, d);
      bw::Rect area{0, 0, float(composed->Width()), float(composed->Height())};
      // Atop: only inside the sprite's shape.
      bw::Compositor(composed).FillTarget(bw::TexturePattern{pattern, area, tiling, offset},
                                          bw::BlendMode::Atop);
      cache.Put(key, composed);
    }
    DrawRestore(c, WithTexture(d.sprite, composed), d);
  }
};

}  // namespace

// Called both at static initialisation and from MaskManager's Awake. The four are registered
// together, so finding kErase stands for the whole set. The program objects are shared and hold no
// state of their own; composed textures live in the world's cache.
void RegisterAll() {
  if (bw::PixelPrograms::Has(kErase)) return;
  bw::PixelPrograms::Register(kErase, std::make_shared<EraseProgram>());
  bw::PixelPrograms::Register(kRestore, std::make_shared<RestoreProgram>());
  bw::PixelPrograms::Register(kGradient, std::make_shared<GradientProgram>());
  bw::PixelPrograms::Register(kPattern, std::make_shared<PatternProgram>());
}

namespace {
// Scene files may name these programs before any painting object wakes.
const bool kRegistered = (RegisterAll(), true);
}  // namespace

}  // namespace game::MaskPrograms
