#pragma once
// MaskSurfaceSetup: prepares the scene's mask surface once, when it is enabled: the camera, the
// initial sprite and brush, the mode, and which of the three surface objects is shown.
// Without a surface it logs an error and does nothing else.
#include <memory>

#include "game/common/MakeupKinds.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class Camera;
class SpriteRenderer;
class Texture;
}  // namespace bw

namespace game {

class MaskSurface;
class MaskSurfaceProgress;

class MaskSurfaceSetup : public bw::Component {
  BW_COMPONENT(MaskSurfaceSetup, bw::Component)
 public:
  enum class RenderType : int { Mesh = 0, Sprite = 1, CanvasImage = 2 };

  bw::Ref<bw::Camera> MainCamera;  // optional
  RenderType renderType = RenderType::Sprite;
  bw::Ref<bw::SpriteRenderer> ScratchSurfaceSprite;  // the initial surface sprite
  bool ScratchSurfaceSpriteHasAlpha = true;          // forced on when enabled
  float MaskProgressCutOffValue = 0.3f;              // not used by the set-up
  bw::SpriteAsset BrushImage;                        // art path of the initial brush
  std::shared_ptr<bw::Texture> BrushTexture;  // the brush image in use (MaskManager.SetEraseTexture sets it)
  bw::Vec2 BrushScale{1, 1};
  bool InputEnabled = true;
  bw::Ref<MaskSurface> _MaskSurface;
  ScratchMode Mode = ScratchMode::Erase;
  bw::Ref<MaskSurfaceProgress> _MaskSurfaceProgress;
  bw::Ref<bw::GameObject> MeshSurface;
  bw::Ref<bw::GameObject> SpriteSurface;
  bw::Ref<bw::GameObject> ImageSurface;

  BW_FIELDS(MainCamera, renderType, ScratchSurfaceSprite, ScratchSurfaceSpriteHasAlpha,
            MaskProgressCutOffValue, BrushImage, BrushScale, InputEnabled, _MaskSurface, Mode,
            _MaskSurfaceProgress, MeshSurface, SpriteSurface, ImageSurface)

  // Runs the set-up now (OnEnable does); true when a surface was prepared.
  bool Prepare();

 protected:
  void OnEnable() override;
};

}  // namespace game

BW_ENUM(game::MaskSurfaceSetup::RenderType, Mesh, Sprite, CanvasImage)
