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
  size_t lowestChanged = SIZE_MAX;
  lastDamage_ = retained_ ? DisplayList::Damage(previous_, list, bounds, 12, &lowestChanged)
                          : std::vector<PixelRect>{bounds};
  if (retained_ && underlays_ && underlay_.Prepare(list, lastDamage_, lowestChanged, texture_, fonts, pool)) {
    underlay_.Replay(list, lastDamage_, texture_, fonts, pool, bands_);
  } else {
    // The damage is redrawn from clear pixels, as a full redraw on a new texture is: a camera that
    // does not clear would otherwise draw over what it drew there before.
    for (const PixelRect& r : lastDamage_)
      for (int y = r.y0; y < r.y1; ++y) std::memset(texture_->MutableRow(y) + size_t(r.x0) * 4, 0, size_t(r.Width()) * 4);
    ReplayInBands(list, lastDamage_, texture_, fonts, pool, bands_);
  }
  previous_ = std::move(list);
  retained_ = true;
  return true;
}

}  // namespace bw
