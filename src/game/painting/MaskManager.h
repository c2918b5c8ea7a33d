#pragma once
// MaskManager: the single entry point through which tasks make a sprite the painting surface,
// reset it and complete it. One per game scene, published in Instance when it wakes.
//
// The four surface materials are authored templates; a sprite made the surface gets its own copy
// of the one its mode asks for (so the template is never changed and a sprite keeps its mask and
// look after another sprite becomes the surface). Replacing that copy frees the old copy and its
// mask; unloading the scene frees them all.
//
// Missing pieces (no surface, a null sprite renderer, a renderer without a sprite) are skipped with
// a log line: the task carries on with nothing painted.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/common/MakeupKinds.h"
#include "platform/render/Material.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class SpriteRenderer;
}  // namespace bw

namespace game {

class MaskSurface;
class MaskSurfaceSetup;

class MaskManager : public bw::Component {
  BW_COMPONENT(MaskManager, bw::Component)
 public:
  static inline MaskManager* Instance = nullptr;

  // Templates (scene-file materials); empty programs fall back to the painting programs of
  // MaskPrograms.h.
  bw::MaterialDesc ScratchAble_Mat;                       // Restore, None
  bw::MaterialDesc RecorAble_Mat;                         // Erase
  bw::MaterialDesc RecorAble_Mat_WithGradient;            // Restore, RestoreWith_Gradient
  bw::MaterialDesc RecorAble_Mat_WithExtraTextureEffect;  // Restore, RestoreWith_ExtraTexture
  bw::Ref<MaskSurfaceSetup> _MaskSurfaceSetup;
  bw::Ref<MaskSurface> _MaskSurface;
  ExtraScratchMode _extraScratchMode = ExtraScratchMode::None;
  ScratchMode _ScratchMode = ScratchMode::Erase;
  std::vector<bw::Ref<bw::GameObject>> AllObjs;
  std::shared_ptr<bw::Texture> EraseTexture;   // current brush image
  bw::Ref<bw::SpriteRenderer> ScratchTexture;  // the current painting surface

  BW_FIELDS(ScratchAble_Mat, RecorAble_Mat, RecorAble_Mat_WithGradient, RecorAble_Mat_WithExtraTextureEffect,
            _MaskSurfaceSetup, _MaskSurface, _extraScratchMode, _ScratchMode, AllObjs)

  // Makes `sprite` the painting surface: restores the previous surface's look, gives the sprite
  // its own copy of the material for (mode, extra), a new mask, and fills (Restore) or clears
  // (Erase) it; starts the idle hint.
  void SetScratchAbleTexture(bw::SpriteRenderer* sprite, ScratchMode mode, ExtraScratchMode extra);
  // Every sprite made the surface since the scene loaded, in the order first painted, with the mode
  // it was last painted in (a kept level in progress stores their masks). Destroyed sprites drop out.
  struct PaintedSprite {
    bw::Ref<bw::SpriteRenderer> sprite;
    ScratchMode mode = ScratchMode::Erase;
    ExtraScratchMode extra = ExtraScratchMode::None;
  };
  const std::vector<PaintedSprite>& Painted();
  // The mask a painted sprite draws through (its material's "_MaskTex"), or null.
  static std::shared_ptr<bw::Texture> MaskOf(bw::SpriteRenderer& sprite);
  // Makes `sprite` the surface in (mode, extra), then gives it exactly these mask pixels (the mask's
  // size: width x height bytes, rows top to bottom). False (nothing changed past the surface) when the
  // sprite's mask has another size.
  bool RestorePainted(bw::SpriteRenderer* sprite, ScratchMode mode, ExtraScratchMode extra, int width, int height,
                      const std::vector<uint8_t>& pixels);

  // Sets the surface mode, then fills (Restore) or clears (Erase) the mask.
  void SetScratchMode(ScratchMode mode);
  // Fills (Restore) or clears (Erase) the mask; the mode is not changed.
  void ResetProgress(ScratchMode mode);
  // Sets the surface mode, then clears (Restore) or fills (Erase): the finished look of the layer.
  void UpdateprogressTo_Full(ScratchMode mode);
  // The same with the stored _ScratchMode, without setting the mode.
  void UpdateprogressTo_Full_UsingLastState();
  // Brush image and size: EraseTexture, the set-up's brush image and the surface's brush become
  // `texture`; the brush scale becomes (size, size).
  void SetEraseTexture(std::shared_ptr<bw::Texture> texture, float size);
  void UpdateBrushSize(float size);

  // The material template for a mode, its program filled in when not authored.
  bw::MaterialDesc MaterialFor(ScratchMode mode, ExtraScratchMode extra) const;
  // _MaskSurface, else the service locator's surface; null when the scene has none.
  MaskSurface* Surface() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<PaintedSprite> painted_;
};

}  // namespace game
