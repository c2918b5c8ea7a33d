/*
 * Keeps a target-sized texture of what lies under one repeatedly changing draw and repaints damage
 * from it. Prepare comes first each frame: it checks the kept pixels against the new list, counts
 * how long the same bounds have been lowest, and lets Make draw them when due. When it returns
 * true, Replay copies pixels back and draws on from from_, an index that holds just for the list
 * Prepare was given, so both calls need the same list.
 */
#include "platform/render/Underlay.h"

#include <cstring>

#include "platform/render/Compositor.h"
#include "platform/render/DisplayList.h"
#include "platform/render/Texture.h"

namespace bw {

Underlay::Underlay() = default;
Underlay::~Underlay() = default;

// The texture itself stays for Make to reuse, but the settling count starts over.
void Underlay::Reset() {
  kept_ = false;
  seen_ = 0;
  candidate_ = {};
}

bool Underlay::StillBeneath(const DisplayList& list) {
  const std::vector<DrawCommand>& commands = list.commands();
  DrawKey key;
  size_t count = 0;
  for (size_t i = 0; i < commands.size() && count < underCount_; ++i) {
    const DrawCommand& c = commands[i];
    if (c.kind != DrawCommand::Kind::Draw || !c.bounds.Intersects(rect_)) continue;
    key.Add(c.key).Add(c.bounds);
    ++count;
    // Draws elsewhere may come or go and shift the indices: with touching draws at 1 and 4, replay
    // starts at 5.
    from_ = i + 1;
  }
  return count == underCount_ && key.Value() == underKey_;
}

void Underlay::Make(const DisplayList& list, size_t above, const std::shared_ptr<Texture>& target,
                    const std::shared_ptr<const Fonts>& fonts, BandPool* pool) {
  const std::vector<DrawCommand>& commands = list.commands();
  PixelRect rect = commands[above].bounds;
  // A shape below whose edge the rectangle would cut is taken in whole: drawn clipped, its edge
  // pixels would differ from the full redraw's.
  for (int round = 0; round < 16; ++round) {
    // Growing can bring another shape under the edge, so passes repeat until one adds nothing:
    // columns 0 to 10 with a shape over 5 to 20 become 0 to 20.
    bool grown = false;
    for (size_t i = 0; i < above; ++i) {
      const DrawCommand& c = commands[i];
      if (c.kind != DrawCommand::Kind::Draw || !c.clipSensitive || !c.bounds.Intersects(rect)) continue;
      if (c.bounds.Intersect(rect) == c.bounds) continue;
      rect = rect.Union(c.bounds);
      grown = true;
    }
    if (!grown) break;
  }
  DrawKey key;
  size_t count = 0;
  int64_t covered = 0;
  for (size_t i = 0; i < above; ++i) {
    const DrawCommand& c = commands[i];
    if (c.kind != DrawCommand::Kind::Draw || !c.bounds.Intersects(rect)) continue;
    key.Add(c.key).Add(c.bounds);
    ++count;
    covered += c.bounds.Intersect(rect).Area();
  }
  // Dropped before pixels_ is touched, so the early returns below leave nothing marked as kept.
  kept_ = false;
  // Overlaps count once per draw: a 100 by 50 rectangle needs 10000 covered pixels.
  if (covered < 2 * rect.Area()) return;  // a draw or so beneath: copying them back saves nothing
  if (!pixels_ || pixels_->Width() != target->Width() || pixels_->Height() != target->Height()) {
    auto made = Texture::Create(target->Width(), target->Height());
    if (!made) return;
    pixels_ = made.value();
    bands_.clear();
  }
  // Clear pixels under the draws, as the target's redraw starts from.
  for (int y = rect.y0; y < rect.y1; ++y)
    std::memset(pixels_->MutableRow(y) + size_t(rect.x0) * 4, 0, size_t(rect.Width()) * 4);
  const PixelRect region[] = {rect};
  ReplayInBands(list, region, pixels_, fonts, pool, bands_, DrawRange{0, above});
  rect_ = rect;
  underKey_ = key.Value();
  underCount_ = count;
  from_ = above;
  kept_ = true;
  ++made_;
}

bool Underlay::Prepare(const DisplayList& list, std::span<const PixelRect> damage, size_t lowestChanged,
                       const std::shared_ptr<Texture>& target, const std::shared_ptr<const Fonts>& fonts,
                       BandPool* pool) {
  // Clearing and copying rows count four bytes a pixel, which relies on this format.
  if (!target || target->Format() != PixelFormat::ARGB32) return false;
  if (target.get() != target_ || (pixels_ && (pixels_->Width() != target->Width() ||
                                              pixels_->Height() != target->Height()))) {
    Reset();
    pixels_.reset();  // made again at the target's size when next kept
    bands_.clear();
    target_ = target.get();
  }
  // A successful check also moves from_ to its place in this list.
  if (kept_ && !StillBeneath(list)) kept_ = false;
  const std::vector<DrawCommand>& commands = list.commands();
  if (lowestChanged < commands.size()) {
    const PixelRect bounds = commands[lowestChanged].bounds;
    // Bounds A, A, B count 1, 2, 1, so Make can first run on the second frame.
    seen_ = bounds == candidate_ ? seen_ + 1 : 1;
    candidate_ = bounds;
  } else {
    seen_ = 0;
    candidate_ = {};
  }
  // Made anew for a draw that has settled as the lowest to change and lies beyond what is kept.
  if (seen_ >= 2 && lowestChanged > 0 && (!kept_ || candidate_.Intersect(rect_) != candidate_))
    Make(list, lowestChanged, target, fonts, pool);
  if (!kept_ || damage.empty()) return false;
  // One rectangle reaching outside rect_ is enough to refuse the whole damage.
  for (const PixelRect& r : damage)
    if (r.Intersect(rect_) != r) return false;
  return true;
}

void Underlay::Replay(const DisplayList& list, std::span<const PixelRect> damage,
                      const std::shared_ptr<Texture>& target, const std::shared_ptr<const Fonts>& fonts,
                      BandPool* pool, std::vector<std::unique_ptr<Compositor>>& bands) {
  const Texture& kept = *pixels_;
  // Both sides of the copy use the same coordinates, as pixels_ has the target's size.
  ReplayInBands(list, damage, target, fonts, pool, bands, DrawRange{from_, SIZE_MAX}, [&](const PixelRect& part) {
    for (int y = part.y0; y < part.y1; ++y)
      std::memcpy(target->MutableRow(y) + size_t(part.x0) * 4, kept.Row(y) + size_t(part.x0) * 4,
                  size_t(part.Width()) * 4);
  });
}

}  // namespace bw
