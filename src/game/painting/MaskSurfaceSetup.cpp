/*
 * Wires a mask surface to its camera, brush, mode, meter and first sprite each time the component
 * is enabled. Brush scale, input flag and mode are written anew on every run, while a camera,
 * sprite or meter link that already exists is kept. No mask is made here; that takes a later
 * SetScratchTexture on the surface.
 */
#include "game/painting/MaskSurfaceSetup.h"

#include "game/painting/MaskPrograms.h"
#include "game/painting/MaskSurfaceProgress.h"
#include "game/painting/PaintingScreen.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::MaskSurfaceSetup)

namespace game {

void MaskSurfaceSetup::OnEnable() { Prepare(); }

bool MaskSurfaceSetup::Prepare() {
  ScratchSurfaceSpriteHasAlpha = true;
  MaskSurface* surface = _MaskSurface.get();
  if (!surface) {
    bw::Log::Error("MaskSurfaceSetup on \"", gameObject()->Path(), "\": no mask surface");
    return false;
  }
  MaskPrograms::RegisterAll();
  if (!surface->MainCamera) {
    bw::Camera* camera = MainCamera.get();
    if (!camera) camera = painting::MainCamera(world());
    surface->MainCamera.Reset(camera);
  }
  // A texture already set wins over the art path, so enabling again does not bring back the
  // initial brush.
  if (!BrushTexture && !BrushImage.empty()) {
    auto brush = world().Service<bw::SpriteLibrary>().Get(BrushImage, 1);
    if (brush)
      BrushTexture = brush->texture;
    else
      bw::Log::Warn("MaskSurfaceSetup: brush image: ", brush.message());
  }
  if (BrushTexture) surface->SetBrushTexture(BrushTexture);
  surface->SetBrushScale(BrushScale);
  surface->InputEnabled = InputEnabled;  // the game's scenes turn it off: painting goes through the tools
  surface->SetMode(Mode);
  // Comes after SetMode, because SetSurface measures at once and notes the surface's mode.
  if (MaskSurfaceProgress* meter = _MaskSurfaceProgress.get(); meter && !meter->Surface)
    meter->SetSurface(surface);
  if (bw::SpriteRenderer* sprite = ScratchSurfaceSprite.get(); sprite && !surface->SurfaceRenderer) {
    surface->SurfaceRenderer.Reset(sprite);
    surface->SurfaceTransform.Reset(sprite->gameObject());
  }
  // Only sprites draw in this engine; the other two objects are hidden when authored.
  if (MeshSurface) MeshSurface->SetActive(renderType == RenderType::Mesh);
  if (ImageSurface) ImageSurface->SetActive(renderType == RenderType::CanvasImage);
  if (SpriteSurface) SpriteSurface->SetActive(renderType == RenderType::Sprite);
  return true;
}

}  // namespace game
