#pragma once
// MaskSurface: the one scratch surface of the game scene. At any moment it points at one sprite
// renderer (the painting surface); that sprite is shown through an 8-bit mask, and the tool's tip
// stamps a brush into the mask. The painted share (MaskSurface::CoveredShare) is kept exact on
// every change, so a reader never sees a stale value.
//
// Coordinates: screen positions are the input's screen pixels (origin bottom-left, y up; see
// PaintingScreen.h), turned into world points by MainCamera; image pixels are the sprite's rect at
// raster scale 1 (design pixels), origin top-left, y down.
// The mask has rect size / Quality pixels a side (at least 1).
//
// Ownership: the mask texture of a sprite is held by that sprite's own material copy (parameter
// "_MaskTex") and by this surface while the sprite is current. Giving the sprite a new mask frees
// the old one; destroying the renderer (scene unload) frees its mask and its material copy.
//
// Bad input: a surface without a renderer, a renderer without a sprite, or a stamp outside the
// image does nothing (logged once where it is a content fault).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/common/MakeupKinds.h"
#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class Camera;
class SpriteRenderer;
class Texture;
class CoverageMask;
class ScaledBrush;
}  // namespace bw

namespace game {

// Mask resolution divisor.
enum class Quality : int { High = 1, Medium = 2, Low = 4 };

class MaskSurfaceProgress;
class StrokeHistory;

class MaskSurface : public bw::Component {
  BW_COMPONENT(MaskSurface, bw::Component)
 public:
  MaskSurface();
  ~MaskSurface() override;

  // Converts screen positions to world (the camera that shows the character); when unset, the
  // scene's main camera.
  bw::Ref<bw::Camera> MainCamera;
  // The current sprite's object and renderer (set by MaskManager / MaskSurfaceSetup).
  bw::Ref<bw::GameObject> SurfaceTransform;
  bw::Ref<bw::SpriteRenderer> SurfaceRenderer;
  Quality quality = Quality::High;
  // Brush image (its alpha is the stamp) and scale; the scaled brush is rebuilt when either
  // changes (or the mask's pixel ratio does), never per stamp.
  std::shared_ptr<bw::Texture> BrushTexture;
  bw::Vec2 BrushScale{1, 1};
  // The surface's own pointer input: all painting goes through the tools, so this is off in the
  // game's scenes; when on, a held touch stamps at the touch position every frame.
  bool InputEnabled = false;
  ScratchMode Mode = ScratchMode::Erase;

  BW_FIELDS(MainCamera, SurfaceTransform, SurfaceRenderer, quality, BrushScale, InputEnabled, Mode)

  // Stores the mode. Erase stamps add coverage, Restore stamps remove it.
  void SetMode(ScratchMode mode);
  ScratchMode GetMode() const { return Mode; }

  // Whole mask to 1 / to 0. Marks changed.
  void FillInstantly();
  void ClearInstantly();

  // Re-initialises the surface for SurfaceRenderer: a new mask of the sprite's rect / Quality,
  // the eligible pixels (sprite alpha above the 0.01 cut-off), the mask given to the renderer's
  // own material copy as "_MaskTex"; then clears it and copies `texture`'s alpha into it
  // (stretched over the mask). A null texture leaves the mask clear. Marks changed.
  void SetScratchTexture(const std::shared_ptr<bw::Texture>& texture);

  // Stamps the brush centred on a screen position. False when nothing was stamped (no mask, no
  // brush, or the stamp lies wholly outside the image).
  bool ScratchHole(bw::Vec2 screenPosition);
  // Same, centred on a point in image pixels (y down from the rect's top-left).
  bool ScratchAtImagePixel(bw::Vec2 imagePixel);

  // Brush image and scale (MaskManager.SetEraseTexture / UpdateBrushSize).
  void SetBrushTexture(std::shared_ptr<bw::Texture> brush);
  void SetBrushScale(bw::Vec2 scale);

  // Screen position to image pixels of the current sprite; false when there is no surface or the
  // position does not map (singular transform).
  bool ScreenToImagePixel(bw::Vec2 screenPosition, bw::Vec2& imagePixel) const;

  // The world point at the centre of the current sprite's visible pixels (their bounding box), or
  // none without a surface. Zone art often shares one large canvas, so this, not the sprite's
  // pivot, is where the zone is.
  std::optional<bw::Vec3> VisibleCentre() const;

  // The covered share of the sprite's visible pixels, 0..1, exact and current.
  float CoveredShare() const;
  // Image and mask sizes in pixels (0 without a surface).
  bw::Vec2 ImageSize() const { return imageSize_; }
  const bw::CoverageMask* Mask() const { return mask_.get(); }
  std::shared_ptr<bw::Texture> MaskTexture() const;

  // Set by every stamp, fill, clear and texture copy; cleared by this surface's per-frame step
  // unless it is scratching through its own input.
  bool changed = false;
  // Counts every change for the life of the surface (meters and tests compare it).
  uint64_t ChangeCount() const { return changeCount_; }

  // Meters measure synchronously whenever the surface changes (MaskSurfaceProgress registers).
  void AddMeter(MaskSurfaceProgress* meter);
  void RemoveMeter(MaskSurfaceProgress* meter);

  // How many times the scaled brush has been built (tests check it is not per stamp).
  int BrushBuildCount() const { return brushBuilds_; }

  // Undo and wipe of the current zone (see StrokeHistory.h). A stroke runs from BeginStroke (touch
  // down) to EndStroke (touch up); the stamps between are taken back together by UndoStroke, the
  // last 20 strokes at most. A new zone, and a fill or clear of the whole mask by a task, forget
  // them. WipeZone puts the zone back as it started (clear when painting in, full when wiping
  // out); it is itself one step that UndoStroke takes back. All of them keep the painted share exact.
  void BeginStroke();
  void EndStroke();
  bool UndoStroke();
  bool WipeZone();
  size_t UndoCount() const;
  // The player painted this zone and it is not as it started.
  bool CanWipe() const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void MarkChanged();
  bool EnsureBrush();
  bw::Camera* ResolveCamera() const;

  std::unique_ptr<bw::CoverageMask> mask_;
  std::unique_ptr<bw::ScaledBrush> brush_;
  bool brushDirty_ = true;
  bw::Vec2 imageSize_{0, 0};
  uint64_t changeCount_ = 0;
  int brushBuilds_ = 0;
  bool scratchingByInput_ = false;
  std::vector<bw::Ref<MaskSurfaceProgress>> meters_;
  std::unique_ptr<StrokeHistory> history_;
  bool zoneStroked_ = false;  // a stroke of the player's changed the current zone
  void ForgetStrokes();
};

}  // namespace game

BW_ENUM(game::Quality, High, Medium, Low)
