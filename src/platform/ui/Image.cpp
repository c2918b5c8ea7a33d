/*
 * Draws a sprite, or a flat rectangle when there is none, into a UI rect, and works out the
 * polygon a partial fill leaves visible. DrawGraphic drives the rest: NativeSize gives the art's
 * design size, from which comes the scale at which Resolve fetches the sprite, and FillPolygon's
 * result clips what DrawSliced or DrawSpriteIn then draws. NativeSize and Resolve share one cache,
 * which a sprite set from code bypasses.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Compositor.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

BW_REGISTER_COMPONENT(bw::UiImage)

namespace bw {

namespace {

constexpr float kFullTurnEpsilon = 1e-4f;

// Where a ray from c at angle deg (degrees, y up) leaves the rectangle (c inside or on its edge).
Vec2 RayExit(const Rect& r, Vec2 c, float deg) {
  // Each side the ray heads towards gives a distance t, and the smallest is where it leaves. From
  // the centre of a 100 by 50 rect at 0 degrees only the right side counts, at t = 50. Near-zero
  // components are skipped to avoid dividing by them.
  float a = deg * kDeg2Rad;
  Vec2 d{std::cos(a), std::sin(a)};
  float t = std::numeric_limits<float>::infinity();
  if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
  if (!std::isfinite(t)) t = 0;
  // Rounding can leave c slightly past the side it sits on, which makes t negative; the clamp then
  // keeps the exit at c.
  return c + d * std::max(0.0f, t);
}

// The part of the rect swept by a ray from c turning from startDeg by sweepDeg (signed).
std::vector<Vec2> Sector(const Rect& r, Vec2 c, float startDeg, float sweepDeg) {
  // The outline runs from c to the first exit, round the corners passed, to the last exit. For a
  // 100 by 100 rect at 0,0 turned about its bottom-left from 90 by -67.5 degrees it is (0,0),
  // (0,100), (100,100), (100,41.4).
  std::vector<Vec2> poly{c, RayExit(r, c, startDeg)};
  struct Corner {
    float offset;
    Vec2 p;
  };
  std::vector<Corner> corners;
  float span = std::fabs(sweepDeg);
  for (Vec2 p : {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.xMax(), r.yMax()}, Vec2{r.x, r.yMax()}}) {
    if (Vec2::Distance(p, c) < 1e-4f) continue;
    float ang = std::atan2(p.y - c.y, p.x - c.x) / kDeg2Rad;
    // Degrees turned from the start in the sweep's own direction, then wrapped into 0..360, so one
    // range test serves both signs.
    float off = sweepDeg >= 0 ? ang - startDeg : startDeg - ang;
    off = std::fmod(off, 360.0f);
    if (off < 0) off += 360;
    // A corner on the first or last ray is left out, since RayExit already yields that point.
    if (off > 1e-3f && off < span - 1e-3f) corners.push_back({off, p});
  }
  std::sort(corners.begin(), corners.end(),
            [](const Corner& a, const Corner& b) { return a.offset < b.offset; });
  for (const auto& k : corners) poly.push_back(k.p);
  poly.push_back(RayExit(r, c, startDeg + sweepDeg));
  return poly;
}

std::vector<Vec2> RectPolygon(const Rect& r) {
  return {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
}

}  // namespace

std::vector<Vec2> UiImage::FillPolygon(const Rect& r, FillMethod method, int origin, float amount,
                                       bool clockwise) {
  amount = Clamp01(amount);
  if (amount <= 0 || r.width <= 0 || r.height <= 0) return {};
  if (amount >= 1) return RectPolygon(r);
  switch (method) {
    case FillMethod::Horizontal: {
      float w = r.width * amount;
      return RectPolygon(origin == 1 ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height});
    }
    case FillMethod::Vertical: {
      float h = r.height * amount;
      return RectPolygon(origin == 1 ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h});
    }
    case FillMethod::Radial90: {
      // Corner, and the quadrant's edge angles (the counter-clockwise one first).
      static const struct {
        float cx, cy, ccwEdge, cwEdge;
      } k[4] = {{0, 0, 90, 0}, {0, 1, 0, -90}, {1, 1, 270, 180}, {1, 0, 180, 90}};
      const auto& q = k[std::clamp(origin, 0, 3)];
      Vec2 c{r.x + q.cx * r.width, r.y + q.cy * r.height};
      float sweep = 90 * amount;
      // A clockwise turn starts at the counter-clockwise edge and runs negative; the other starts
      // at the opposite edge, so both stay within the same quadrant.
      return clockwise ? Sector(r, c, q.ccwEdge, -sweep) : Sector(r, c, q.cwEdge, sweep);
    }
    case FillMethod::Radial180: {
      static const struct {
        float cx, cy, ccwEdge, cwEdge;
      } k[4] = {{0.5f, 0, 180, 0}, {0, 0.5f, 90, -90}, {0.5f, 1, 360, 180}, {1, 0.5f, 270, 90}};
      const auto& q = k[std::clamp(origin, 0, 3)];
      Vec2 c{r.x + q.cx * r.width, r.y + q.cy * r.height};
      float sweep = 180 * amount;
      return clockwise ? Sector(r, c, q.ccwEdge, -sweep) : Sector(r, c, q.cwEdge, sweep);
    }
    case FillMethod::Radial360: {
      static const float start[4] = {-90, 0, 90, 180};
      Vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
      float sweep = 360 * amount;
      if (sweep >= 360 - kFullTurnEpsilon) return RectPolygon(r);
      return Sector(r, c, start[std::clamp(origin, 0, 3)], clockwise ? -sweep : sweep);
    }
  }
  return RectPolygon(r);
}

std::optional<Vec2> UiImage::NativeSize() {
  if (runtime_) return Vec2{runtime_->rect.width, runtime_->rect.height};
  if (sprite.empty() || !gameObject()) return std::nullopt;
  // A changed asset drops the size and the raster together. A failed lookup leaves cachedNative_
  // empty, so the next call tries again.
  if (!(sprite == cachedAsset_) || !cachedNative_) {
    cachedAsset_ = sprite;
    cached_.reset();
    cachedStep_ = 0;
    cachedNative_.reset();
    auto s = world().Service<SpriteLibrary>().Get(sprite, 1);
    if (!s) return std::nullopt;
    // Raster pixels to design pixels: 200 pixels at 200 per unit, for an asset at 100 per unit,
    // give 100.
    float k = s->pixelsPerUnit > 0 ? sprite.pixelsPerUnit / s->pixelsPerUnit : 1.0f;
    cachedNative_ = Vec2{s->rect.width * k, s->rect.height * k};
  }
  return cachedNative_;
}

void UiImage::SetNativeSize() {
  auto n = NativeSize();
  auto* rt = rectTransform();
  if (!n || !rt) return;
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, n->x);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, n->y);
}

std::optional<Sprite> UiImage::Resolve(World& world, float pixelScale) {
  if (runtime_) return runtime_;
  if (sprite.empty()) return std::nullopt;
  // Needed for its side effect too: it clears cached_ when the asset has changed, while the test
  // below compares only the step.
  if (!NativeSize()) return std::nullopt;
  float step = SpriteLibrary::RasterStep(pixelScale);
  if (step != cachedStep_ || !cached_) {
    cachedStep_ = step;
    auto s = world.Service<SpriteLibrary>().Get(sprite, pixelScale);
    if (s)
      cached_ = s.value();
    else
      cached_.reset();
  }
  return cached_;
}

void UiImage::DrawSpriteIn(const UiDrawContext& ctx, const Sprite& s, const Affine& localToTarget,
                           const Rect& r, float alpha) {
  if (s.rect.width <= 0 || s.rect.height <= 0 || r.width <= 0 || r.height <= 0) return;
  // Sprite rows run down from the top but local y runs up, hence the negative y scale and the
  // top-left origin. A 200 by 100 sprite in a 100 by 50 rect at 0,0 maps (200,100) to (100,0).
  Affine spriteToLocal{r.width / s.rect.width, 0, 0, -r.height / s.rect.height, r.x, r.yMax()};
  ctx.compositor.DrawSprite(s, localToTarget * spriteToLocal, EffectiveColor(), alpha);
}

void UiImage::DrawSliced(const UiDrawContext& ctx, const Sprite& s, const Affine& localToTarget,
                         const Rect& r, float alpha) {
  Vec2 native = NativeSize().value_or(Vec2{s.rect.width, s.rect.height});
  // Raster pixels per design pixel: art 40 wide rasterised at 80 gives 2, so a left border of 10
  // cuts the source at 20.
  float kx = native.x > 0 ? s.rect.width / native.x : 1, ky = native.y > 0 ? s.rect.height / native.y : 1;
  float L = std::max(0.0f, border.left), R = std::max(0.0f, border.right);
  float T = std::max(0.0f, border.top), B = std::max(0.0f, border.bottom);
  // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, leaving no middle.
  float fx = L + R > r.width && L + R > 0 ? r.width / (L + R) : 1;
  float fy = T + B > r.height && T + B > 0 ? r.height / (T + B) : 1;
  float dx[4] = {r.x, r.x + L * fx, r.xMax() - R * fx, r.xMax()};
  float dy[4] = {r.yMax(), r.yMax() - T * fy, r.y + B * fy, r.y};  // top to bottom
  float su[4] = {0, std::min(L * kx, s.rect.width), std::max(0.0f, s.rect.width - R * kx), s.rect.width};
  float sv[4] = {0, std::min(T * ky, s.rect.height), std::max(0.0f, s.rect.height - B * ky), s.rect.height};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      Sprite part = s;
      part.rect = {s.rect.x + su[i], s.rect.y + sv[j], su[i + 1] - su[i], sv[j + 1] - sv[j]};
      Rect dest{dx[i], dy[j + 1], dx[i + 1] - dx[i], dy[j] - dy[j + 1]};
      if (part.rect.width > 0 && part.rect.height > 0 && dest.width > 0 && dest.height > 0)
        DrawSpriteIn(ctx, part, localToTarget, dest, alpha);
    }
}

void UiImage::DrawGraphic(const UiDrawContext& ctx, const Affine& localToTarget, const Rect& rect,
                          float alpha) {
  if (rect.width <= 0 || rect.height <= 0 || alpha <= 0) return;
  // This has to return early: FillPolygon would give an empty polygon, which the clip test below
  // reads as no clip, so the whole sprite would show.
  if (type == ImageType::Filled && fillAmount <= 0) return;
  // Art is rasterised for the size it is drawn at: the canvas scale times the stretch.
  float stretch = 1;
  std::optional<Vec2> native = NativeSize();
  // The larger ratio decides, so the art is not rasterised too small for either axis.
  if (native && native->x > 0 && native->y > 0)
    stretch = std::max(rect.width / native->x, rect.height / native->y);
  std::optional<Sprite> s = Resolve(ctx.world, ctx.pixelScale * stretch);
  if (!s && hasSprite()) return;  // art that failed to load draws nothing (the library logged it)

  Rect r = rect;
  if (s && preserveAspect && type != ImageType::Sliced && native && native->x > 0 && native->y > 0) {
    // A 50 by 50 sprite in a 200 by 100 rect gets k = 2 and is drawn 100 by 100, with 50 free on
    // either side.
    float k = std::min(rect.width / native->x, rect.height / native->y);
    Vec2 size{native->x * k, native->y * k};
    r = {rect.x + (rect.width - size.x) * 0.5f, rect.y + (rect.height - size.y) * 0.5f, size.x, size.y};
  }
  std::vector<Vec2> clip;
  // Measured over r, not rect, so the fill covers the fitted sprite and not its empty margins.
  if (type == ImageType::Filled && fillAmount < 1)
    clip = FillPolygon(r, fillMethod, fillOrigin, fillAmount, fillClockwise);

  if (!clip.empty()) ctx.compositor.PushClip(clip, localToTarget);

  if (!s) {
    Color c = EffectiveColor();
    c.a *= alpha;
    if (cornerRadius > 0)
      ctx.compositor.FillRoundedRect(r, cornerRadius, c, localToTarget);
    else
      ctx.compositor.FillRect(r, c, localToTarget);
  } else if (type == ImageType::Sliced) {
    DrawSliced(ctx, *s, localToTarget, r, alpha);
  } else {
    DrawSpriteIn(ctx, *s, localToTarget, r, alpha);
  }

  if (!clip.empty()) ctx.compositor.PopClip();
}

}  // namespace bw
