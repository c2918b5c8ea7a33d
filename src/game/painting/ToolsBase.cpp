/*
 * Puts a makeup tool into use and away again. Activation shows the tool, then passes its tip to
 * the painting driver and its brush to the mask manager, and turns input on last. The trimmer also
 * looks in each update at what lies under its tip and switches its hair particles by the answer.
 */
#include "game/painting/ToolsBase.h"

#include "game/character/Character.h"
#include "game/common/ReferenceManager.h"
#include "game/painting/InputController.h"
#include "game/painting/MaskManager.h"
#include "game/painting/PaintFromScript.h"
#include "game/painting/PaintingScreen.h"
#include "platform/base/Log.h"
#include "platform/input/Physics2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::ToolsBase)
BW_REGISTER_COMPONENT(game::Tool_Info)
BW_REGISTER_COMPONENT(game::Tool_FingureTaps)
BW_REGISTER_COMPONENT(game::Tool_Trimmer)

namespace game {

bw::GameObject* ToolsBase::Tip() const {
  if (bw::GameObject* tip = BrushPos.get()) return tip;
  return gameObject();
}

void ToolsBase::ActivateTool() {
  gameObject()->SetActive(true);
  // Putting a tool away does not reset its pictures, so one hidden while pressed is set back to
  // the released look here.
  OnClickUp();
  ReferenceManager* refs = ReferenceManager::Instance;
  if (refs)
    if (PaintFromScript* driver = refs->_PaintFromScript.get())
      driver->UpdateToolSettings(gameObject(), Tip());
  if (MaskManager* masks = MaskManager::Instance) {
    std::shared_ptr<bw::Texture> brush;
    if (!BrushImage.empty()) {
      // The library keeps the texture, so activating a tool again reuses the same image and the
      // surface keeps its scaled brush.
      auto loaded = world().Service<bw::SpriteLibrary>().Get(BrushImage, 1);
      if (loaded)
        brush = loaded->texture;
      else
        bw::Log::Warn("tool \"", gameObject()->Path(), "\": brush image: ", loaded.message());
    }
    // Without an authored image, or when loading it fails, only the size is passed on and the
    // current brush image stays.
    if (brush)
      masks->SetEraseTexture(brush, BrushSize);
    else
      masks->UpdateBrushSize(BrushSize);
  }
  if (refs)
    if (auto* input = refs->_InputController.get()) input->EnableInput();
}

void ToolsBase::DeActivateTool() { gameObject()->SetActive(false); }

void ToolsBase::OnClickDown() {
  if (bw::GameObject* down = OnclikDownImage.get()) down->SetActive(true);
  if (bw::GameObject* up = OnclikUpImage.get()) up->SetActive(false);
}

void ToolsBase::OnClickUp() {
  if (bw::GameObject* down = OnclikDownImage.get()) down->SetActive(false);
  if (bw::GameObject* up = OnclikUpImage.get()) up->SetActive(true);
}

void ToolsBase::SetPos(bw::Vec3 worldPosition) { gameObject()->SetPosition(worldPosition); }

void Tool_FingureTaps::ActivateTool() { gameObject()->SetActive(true); }

namespace {

// Colliders carry no tags in this engine: a collider counts as the "Eyebrow" one when it is one of
// the character's eyebrow colliders (or below one), or its object's name begins with "Eyebrow".
bool IsEyebrowCollider(const bw::GameObject& object) {
  // rfind from position 0 can match only at the start, so "Eyebrow_L" passes and "LeftEyebrow"
  // does not.
  if (object.name().rfind("Eyebrow", 0) == 0 || object.name().rfind("EyeBrow", 0) == 0) return true;
  if (ReferenceManager* refs = ReferenceManager::Instance)
    if (Character* c = refs->_Character.get())
      for (bw::GameObject* col : {c->EyeBrowCollider_L.get(), c->EyeBrowCollider_R.get()})
        if (col && (&object == col || object.IsDescendantOf(col))) return true;
  return false;
}

}  // namespace

void Tool_Trimmer::Update() {
  bw::Camera* tools = painting::ToolsCamera(world());
  bw::Camera* main = painting::MainCamera(world());
  if (!tools || !main) return;
  // The tip is placed for the tools camera but the colliders are tested in the main camera's
  // world, so the point is carried over through screen coordinates.
  bw::Vec2 screen = painting::WorldToScreen(*tools, Tip()->position());
  bw::Vec3 origin = painting::ScreenToWorld(*main, screen);
  // With a zero direction the ray goes nowhere, so this asks what lies at the tip's point itself.
  bw::RaycastHit2D hit = bw::Physics2D::Raycast(world(), origin.xy(), {0, 0}, 0.5f);
  if (!hit) {
    for (auto& ps : HairParticels)
      if (ps) ps->emitting = false;
    isInside = false;
    return;
  }
  // A hit on some other collider changes nothing: the particles and isInside keep their state
  // until the tip is over an eyebrow or over no collider.
  if (IsEyebrowCollider(*hit.collider->gameObject())) {
    for (auto& ps : HairParticels)
      if (ps) ps->emitting = true;
    isInside = true;
  }
}

}  // namespace game
