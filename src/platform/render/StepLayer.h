#pragma once
// StepLayer: a camera's view composed once at a raster step, then shown with one filtered scale.
//
// A camera whose zoom lies between raster steps (a framing that is moving, or one that came to
// rest between steps) would otherwise filter every layer it draws, every frame: for a face seen
// close up that is several full screens of bilinear sampling a frame. Instead its draws land in a
// texture of their own at the nearest step (StepFor), where art rasterised at that step is a
// whole-pixel copy, and the frame draws that one texture scaled by zoom / step. Each pixel is
// filtered once (by that last scale), never twice.
//
// The layer keeps its pixels from one frame to the next and redraws only what changed, the way
// the frame does (DisplayList damage, optionally in bands): while the framing moves and nothing in
// the world does, a frame costs the one scaled draw. It is placed anew only when the step changes
// or the view leaves the pixels it covers; a zoom that widens the view is placed ahead to the edge
// of its step, so a zoom passes each step once. A placed layer is drawn only where a view has
// needed it so far (valid()): the placing frame draws the view, and a widening zoom the ring it
// gains each frame, rather than the whole placement at once.
//
// Layer pixels are world units times unitPixels * step (y down), offset by whole pixels, so art
// drawn at its raster step lands on whole pixels whichever way the layer is placed.
//
// A draw that changes frame after frame (a pulsing zone) is redrawn over the pixels kept beneath
// it (Underlay.h) rather than through everything under it.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Compositor.h"
#include "platform/render/DisplayList.h"
#include "platform/render/PixelRect.h"
#include "platform/render/Underlay.h"

namespace bw {

class BandPool;

class StepLayer {
 public:
  // The raster steps a layer is composed at, and the zoom (target pixels per unitPixels) each
  // step serves: the nearest step by ratio, while that ratio is within kReach. Outside (a zoom
  // far below the first step or beyond the last) there is no step: nullopt.
  static constexpr float kSteps[] = {1.0f, 1.5f, 2.0f, 3.0f, 4.0f};
  static constexpr float kReach = 1.2248f;  // sqrt(1.5), the widest ratio between neighbours
  static std::optional<float> StepFor(float zoom);

  // Draws the layer's content into the compositor (recording) with the map from world units to
  // layer pixels and the layer's pixels per world unit.
  using Record = std::function<void(Compositor&, const Affine& worldToLayer, float pixelsPerUnit)>;

  // Composes the layer for a view (world units, y up) at `pixelsPerUnit` layer pixels per world
  // unit. `lastView` is the view of the frame before (none on the first), and `widening` how much
  // taller the view may still grow before the zoom leaves this step (at least 1): a view growing
  // from the last one is placed to cover where it is heading. False when no texture of that size
  // can be had (the caller then draws the view as it is).
  bool Compose(const Rect& view, const std::optional<Rect>& lastView, float widening, float pixelsPerUnit,
               const Record& record, const std::shared_ptr<const Fonts>& fonts, BandPool* pool);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // World units to layer pixels (valid after a Compose that returned true).
  const Affine& worldToLayer() const { return worldToLayer_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // What the last Compose redrew, in layer pixels, and its draws.
  const std::vector<PixelRect>& lastDamage() const { return lastDamage_; }
  const DisplayList& lastDrawn() const { return previous_; }
  const Compositor::Stats& lastStats() const { return stats_; }
  // How often the layer was placed so far.
  int placements() const { return placements_; }
  // The texture's pixels that hold the last Compose's picture (the rest is not drawn yet).
  const PixelRect& valid() const { return valid_; }
  const Underlay& underlay() const { return underlay_; }
  void SetUnderlays(bool on) { underlays_ = on; }

 private:
  // The layer pixels (in the unplaced pixel grid) a view needs, with a margin for the filter.
  PixelRect Needed(const Rect& view, float pixelsPerUnit) const;
  bool Place(const PixelRect& grid, float pixelsPerUnit, const std::shared_ptr<const Fonts>& fonts);
  // The parts of `outer` outside `inner`, as at most four rectangles.
  static std::vector<PixelRect> Outside(const PixelRect& outer, const PixelRect& inner);

  std::shared_ptr<Texture> texture_;
  PixelRect placed_;  // the texture's pixels in the grid of world units * pixelsPerUnit_
  float pixelsPerUnit_ = 0;
  Affine worldToLayer_;
  std::unique_ptr<Compositor> recorder_;
  std::vector<std::unique_ptr<Compositor>> bands_;
  DisplayList previous_;
  bool retained_ = false;  // the texture holds previous_'s picture within valid_
  PixelRect valid_;
  std::vector<PixelRect> lastDamage_;
  Underlay underlay_;
  bool underlays_ = true;
  Compositor::Stats stats_;
  int placements_ = 0;
};

}  // namespace bw
