#pragma once
// Underlay: the pixels under a draw that changes frame after frame, kept so that redrawing it starts
// from them instead of from everything beneath it.
//
// A zone that pulses or is being painted changes every frame, and redrawing its rectangle means
// drawing all that lies under it first (backdrop, hair, skin, the layers below). Once the same draw
// (by its bounds) has been the lowest one to change for two frames running, the target's pixels
// under it, that is every draw below it within its bounds, are drawn once into a texture of their
// own. While the draws below it that touch those bounds stay the same, a damage lying within the
// bounds is redrawn by copying the kept pixels back and replaying only the draws from that one up;
// any change beneath drops them. The result is the picture a full redraw gives, pixel for pixel.
// Kept only where it saves work: the draws beneath must cover the bounds at least twice over.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/PixelRect.h"

namespace bw {

class BandPool;
class Compositor;
class DisplayList;
class Fonts;
class Texture;

class Underlay {
 public:
  Underlay();
  ~Underlay();
  Underlay(const Underlay&) = delete;
  Underlay& operator=(const Underlay&) = delete;

  // Called before `damage` of `list` is redrawn on `target`, whose pixels outside the damage are
  // `list`'s picture; `lowestChanged` is the lowest draw that changed since the last frame
  // (DisplayList::Damage). Keeps, drops or makes the pixels; true when the damage can be redrawn
  // from them (Replay).
  bool Prepare(const DisplayList& list, std::span<const PixelRect> damage, size_t lowestChanged,
               const std::shared_ptr<Texture>& target, const std::shared_ptr<const Fonts>& fonts, BandPool* pool);
  // Redraws the damage after a Prepare that returned true: the kept pixels, then the draws from the
  // kept one up, in the pool's bands as ReplayInBands does.
  void Replay(const DisplayList& list, std::span<const PixelRect> damage, const std::shared_ptr<Texture>& target,
              const std::shared_ptr<const Fonts>& fonts, BandPool* pool, std::vector<std::unique_ptr<Compositor>>& bands);
  // Forgets the pixels (the target was replaced, or its pixels now depend on the frame before).
  void Reset();

  bool kept() const { return kept_; }
  // The target pixels kept (valid while kept()).
  const PixelRect& rect() const { return rect_; }
  // How often pixels were kept anew so far.
  int made() const { return made_; }

 private:
  // Finds the draws beneath in `list`: true when the first `underCount_` draws touching rect_ are
  // those the pixels were made from, with from_ set past the last of them.
  bool StillBeneath(const DisplayList& list);
  void Make(const DisplayList& list, size_t above, const std::shared_ptr<Texture>& target,
            const std::shared_ptr<const Fonts>& fonts, BandPool* pool);

  std::shared_ptr<Texture> pixels_;  // the target's size, meaningful within rect_
  std::vector<std::unique_ptr<Compositor>> bands_;
  const Texture* target_ = nullptr;  // the target they were made for (compared, never used)
  PixelRect rect_;
  uint64_t underKey_ = 0;  // the draws beneath that touch rect_, in order
  size_t underCount_ = 0;
  size_t from_ = 0;  // the first draw to replay over them, in the list last prepared
  bool kept_ = false;
  PixelRect candidate_;  // the bounds of the last frame's lowest changed draw
  int seen_ = 0;         // frames running it was the lowest to change
  int made_ = 0;
};

}  // namespace bw
