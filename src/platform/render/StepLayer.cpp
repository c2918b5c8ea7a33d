#include "platform/render/StepLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bw {

std::optional<float> StepLayer::StepFor(float zoom) {
  if (!std::isfinite(zoom) || zoom <= 0) return std::nullopt;
  float best = kSteps[0];
  for (float step : kSteps)
    if (std::fabs(std::log(zoom / step)) < std::fabs(std::log(zoom / best))) best = step;
  if (zoom / best > kReach || best / zoom > kReach) return std::nullopt;
  return best;
}

PixelRect StepLayer::Needed(const Rect& view, float pixelsPerUnit) const {
  // Two pixels round the view: the scaled draw samples a texel beyond the edge it shows.
  return PixelRect::Covering(view.x * pixelsPerUnit, -view.yMax() * pixelsPerUnit, view.xMax() * pixelsPerUnit,
                             -view.y * pixelsPerUnit, 2, PixelRect{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28});
}

bool StepLayer::Place(const PixelRect& grid, float pixelsPerUnit, const std::shared_ptr<const Fonts>& fonts) {
  // Beyond a few screens' worth the view is better drawn as it is.
  constexpr int64_t kMaxPixels = int64_t(4096) * 4096;
  if (grid.Empty() || grid.Width() > Texture::kMaxSide || grid.Height() > Texture::kMaxSide ||
      grid.Area() > kMaxPixels)
    return false;
  auto made = Texture::Create(grid.Width(), grid.Height());
  if (!made) return false;
  texture_ = made.value();
  placed_ = grid;
  pixelsPerUnit_ = pixelsPerUnit;
  worldToLayer_ = Affine::Translate({-float(grid.x0), -float(grid.y0)}) * Affine::Scale({pixelsPerUnit, -pixelsPerUnit});
  recorder_ = std::make_unique<Compositor>(texture_, fonts);
  bands_.clear();
  underlay_.Reset();
  previous_.Clear();
  retained_ = false;
  valid_ = {};
  ++placements_;
  return true;
}

bool StepLayer::Compose(const Rect& view, const std::optional<Rect>& lastView, float widening, float pixelsPerUnit,
                        const Record& record, const std::shared_ptr<const Fonts>& fonts, BandPool* pool) {
  const PixelRect need = Needed(view, pixelsPerUnit);
  if (!texture_ || pixelsPerUnit != pixelsPerUnit_ || need.Intersect(placed_) != need) {
    Rect cover = view;
    // A view growing since the last frame keeps on growing: each edge moves on in proportion to the
    // height, up to where the zoom leaves this step (at most twice the height).
    if (lastView && view.height > lastView->height * 1.0001f && widening > 1) {
      const float k = std::min(view.height * (widening - 1), view.height) / (view.height - lastView->height);
      const float x0 = view.x + (view.x - lastView->x) * k, y0 = view.y + (view.y - lastView->y) * k;
      const float x1 = view.xMax() + (view.xMax() - lastView->xMax()) * k;
      const float y1 = view.yMax() + (view.yMax() - lastView->yMax()) * k;
      const float cx0 = std::min(view.x, x0), cy0 = std::min(view.y, y0);
      cover = Rect{cx0, cy0, std::max(view.xMax(), x1) - cx0, std::max(view.yMax(), y1) - cy0};
    }
    if (!Place(Needed(cover, pixelsPerUnit), pixelsPerUnit, fonts)) return false;
  }
  DisplayList list;
  list.Reserve(previous_.size());
  recorder_->ResetStats();
  recorder_->StartRecording(&list);
  record(*recorder_, worldToLayer_, pixelsPerUnit);
  recorder_->StopRecording();
  stats_ = recorder_->GetStats();
  const PixelRect bounds{0, 0, texture_->Width(), texture_->Height()};
  // What this view needs beyond what the layer holds: the layer is drawn where it is needed, so a
  // placement draws one view's worth and a widening zoom the ring it gains each frame.
  const PixelRect grown = valid_.Union(PixelRect{need.x0 - placed_.x0, need.y0 - placed_.y0,
                                                 need.x1 - placed_.x0, need.y1 - placed_.y0})
                              .Intersect(bounds);
  std::vector<PixelRect> fresh = Outside(grown, valid_);
  size_t lowestChanged = SIZE_MAX;
  std::vector<PixelRect> damage;
  if (retained_ && !valid_.Empty()) damage = DisplayList::Damage(previous_, list, valid_, 12, &lowestChanged);
  lastDamage_ = damage;
  // Drawn from clear pixels, as a full redraw on a new texture is: a camera that does not clear
  // would otherwise draw over what it drew there before. Redrawing a pixel twice is harmless (each
  // pass draws it whole), so the two parts may overlap where a shape was taken in whole.
  auto redraw = [&](const std::vector<PixelRect>& region) {
    for (const PixelRect& r : region)
      for (int y = r.y0; y < r.y1; ++y) std::memset(texture_->MutableRow(y) + size_t(r.x0) * 4, 0, size_t(r.Width()) * 4);
    ReplayInBands(list, region, texture_, fonts, pool, bands_);
  };
  if (!fresh.empty()) {
    fresh = CloseOverClipSensitive(list, std::move(fresh));
    for (PixelRect& r : fresh) r = r.Intersect(bounds);
    redraw(fresh);
    lastDamage_.insert(lastDamage_.end(), fresh.begin(), fresh.end());
  }
  if (!damage.empty()) {
    if (underlays_ && underlay_.Prepare(list, damage, lowestChanged, texture_, fonts, pool))
      underlay_.Replay(list, damage, texture_, fonts, pool, bands_);
    else
      redraw(damage);
  }
  valid_ = grown;
  previous_ = std::move(list);
  retained_ = true;
  return true;
}

std::vector<PixelRect> StepLayer::Outside(const PixelRect& outer, const PixelRect& inner) {
  const PixelRect in = inner.Intersect(outer);
  if (in.Empty()) return outer.Empty() ? std::vector<PixelRect>{} : std::vector<PixelRect>{outer};
  std::vector<PixelRect> parts{{outer.x0, outer.y0, outer.x1, in.y0},
                               {outer.x0, in.y1, outer.x1, outer.y1},
                               {outer.x0, in.y0, in.x0, in.y1},
                               {in.x1, in.y0, outer.x1, in.y1}};
  std::erase_if(parts, [](const PixelRect& r) { return r.Empty(); });
  return parts;
}

}  // namespace bw
