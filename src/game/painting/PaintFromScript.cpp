#include "game/painting/PaintFromScript.h"

#include <algorithm>
#include <cmath>

#include "game/character/Character.h"
#include "game/common/ReferenceManager.h"
#include "game/painting/InputController.h"
#include "game/painting/MaskManager.h"
#include "game/painting/MaskSurface.h"
#include "game/painting/PaintingScreen.h"
#include "game/painting/ToolSound.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::PaintFromScript)

namespace game {

using PersonalInputController::InputController;

namespace {

// Shortest turn from a to b, in degrees.
float DeltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

void SetEmission(bw::GameObject* object, bool on) {
  if (!object) return;
  for (bw::ParticleSystem* ps : object->GetComponentsInChildren<bw::ParticleSystem>(true)) ps->emitting = on;
}

}  // namespace

PaintFromScript::PaintFromScript() {
  Character::OnPaintParticleColour.Add(
      [this](ParticelsType kind, bw::Color colour) { SetParticleStartColour(kind, colour); }, this);
}

void PaintFromScript::SetParticleStartColour(ParticelsType kind, bw::Color colour) {
  ReferenceManager* refs = ReferenceManager::Instance;
  if (!refs || refs->_PaintFromScript.get() != this) return;
  for (const auto& entry : AllparticelsData) {
    if (entry.particelsType != kind || !entry.ParticelObj) continue;
    for (bw::ParticleSystem* ps : entry.ParticelObj->GetComponentsInChildren<bw::ParticleSystem>(true))
      ps->startColor = colour;
    return;
  }
}

void PaintFromScript::OnEnable() {
  if (!_MaskSurface && ReferenceManager::Instance) _MaskSurface = ReferenceManager::Instance->_MaskSurface;
}

MaskSurface* PaintFromScript::Surface() {
  if (!_MaskSurface && ReferenceManager::Instance) _MaskSurface = ReferenceManager::Instance->_MaskSurface;
  return _MaskSurface.get();
}

void PaintFromScript::Stamp(bw::Vec2 screenPoint) {
  if (MaskSurface* s = Surface(); s && s->ScratchHole(screenPoint)) ++stamps_;
}

void PaintFromScript::UpdateToolSettings(bw::GameObject* tool, bw::GameObject* tip) {
  if (tool && tool != CurrentTool.get()) {
    CurrentTool.Reset(tool);
    toolsBase.Reset(tool->GetComponent<ToolsBase>());
    DUMMYOBJ.Reset(tip ? tip : tool);
    if (ToolsBase* t = toolsBase.get()) DisLimit = t->DisLimit;
    bw::Vec3 target = SlideTarget(tool).value_or(tool->position());
    if (slide_) StopRoutine(slide_);
    slide_ = StartRoutine(PlaceObjs(CurrentTool, target));
    if (!slide_ && DisabelInput) {
      // The driver is hidden, so no routine runs: place the tool at once rather than never.
      tool->SetPosition(target);
      DisabelInput = false;
    }
  }
  for (auto& data : AllparticelsData)
    if (bw::GameObject* o = data.ParticelObj.get()) o->SetActive(false);
  ParticelObj.Reset();
}

std::optional<bw::Vec3> PaintFromScript::SlideTarget(bw::GameObject* tool) {
  // The tip goes to the middle of the zone being painted, as seen on screen, brought into the
  // tools' world (the two cameras may frame differently).
  MaskManager* masks = MaskManager::Instance;
  bw::SpriteRenderer* zone = masks ? masks->ScratchTexture.get() : nullptr;
  if (!tool || !zone) return std::nullopt;
  bw::Vec3 p = zone->gameObject()->position();
  if (MaskSurface* s = Surface(); s && s->SurfaceRenderer.get() == zone)
    if (std::optional<bw::Vec3> centre = s->VisibleCentre()) p = *centre;
  bw::Camera* main = painting::MainCamera(world());
  bw::Camera* tools = painting::ToolsCamera(world());
  if (main && tools) p = painting::ScreenToWorld(*tools, painting::WorldToScreen(*main, p));
  bw::Vec3 tipOffset = DUMMYOBJ ? DUMMYOBJ->position() - tool->position() : bw::Vec3();
  return bw::Vec3{p.x - tipOffset.x, p.y - tipOffset.y, tool->position().z};
}

bw::Routine PaintFromScript::PlaceObjs(bw::Ref<bw::GameObject> tool, bw::Vec3 target) {
  DisabelInput = true;
  bw::Vec3 start = target;
  if (bw::Camera* tools = painting::ToolsCamera(world())) {
    bw::Vec2 corner{painting::ScreenSize(world()).x, 0};  // bottom-right
    bw::Vec3 w = painting::ScreenToWorld(*tools, corner);
    start = {w.x, w.y, target.z};
  }
  if (bw::GameObject* t = tool.get()) {
    t->SetPosition(start);
    t->SetActive(true);
  }
  T = 0;
  while (!(T > 1)) {
    bw::GameObject* t = tool.get();
    if (!t) break;
    T += MoveTime > 0 ? world().clock().deltaTime / MoveTime : 2.0f;
    // The framing may still be moving onto the zone: aim at where it is now.
    if (std::optional<bw::Vec3> moving = SlideTarget(t)) target = *moving;
    t->SetPosition(bw::Lerp(start, target, std::clamp(T, 0.0f, 1.0f)));
    co_await bw::NextFrame();
  }
  DisabelInput = false;
  slide_ = {};
}

void PaintFromScript::UpdateParticelsData(ParticelsType particelsType, bw::Color color) {
  CurrentparticelsType = particelsType;
  ParticleColor = color;
  for (auto& data : AllparticelsData) {
    bw::GameObject* o = data.ParticelObj.get();
    if (data.particelsType != particelsType) {
      if (o) o->SetActive(false);
      ParticelObj.Reset();
      continue;
    }
    if (!o) break;
    o->SetActive(true);
    if (bw::GameObject* tool = CurrentTool.get()) o->SetPosition(tool->position());
    SetEmission(o, false);
    if (particelsType != ParticelsType::Hairs)
      for (bw::ParticleSystem* ps : o->GetComponentsInChildren<bw::ParticleSystem>(true))
        ps->startColor = bw::Color(color.r, color.g, color.b, 1);
    Current_PS.Reset(o->GetComponent<bw::ParticleSystem>());
    ParticelObj.Reset(o);
    break;
  }
}

void PaintFromScript::ControlParticles(bool Shouldplay) {
  bw::GameObject* o = ParticelObj.get();
  if (!o) return;
  o->SetActive(Shouldplay);
  SetEmission(o, Shouldplay);
}

void PaintFromScript::Update() {
  bw::GameObject* tool = CurrentTool.get();
  if (!tool || DisabelInput) return;
  if (ReferenceManager* refs = ReferenceManager::Instance)
    if (Character* c = refs->_Character.get(); c && !c->gameObject()->activeInHierarchy()) return;
  bw::Camera* camera = painting::ToolsCamera(world());
  if (!camera) return;
  bw::GameObject* tip = DUMMYOBJ ? DUMMYOBJ.get() : tool;
  ToolsBase* tb = toolsBase.get();

  if (InputController::TouchDown) {
    bw::Vec2 p = painting::WorldToScreen(*camera, tip->position());
    Stamp(p);
    // The drag's spacing counts from this stamp, so the first moves do not stamp on top of it.
    lastPos = p;
    T = 0;
    return;
  }
  if (InputController::TouchnHold) {
    bw::Input* input = bw::Input::Of(world());
    x = input ? input->GetAxis("Hor") : 0;
    y = input ? input->GetAxis("Ver") : 0;
    const float dt = world().clock().deltaTime;
    bw::Vec3 pos = tool->position();
    const float follow = std::clamp(dt * speed, 0.0f, 1.0f);
    pos = pos + bw::Vec3(x, y, 0) * follow;
    // The tool stays on screen.
    bw::Vec2 size = painting::ScreenSize(world());
    bw::Vec3 lo = painting::ScreenToWorld(*camera, {0, 0});
    bw::Vec3 hi = painting::ScreenToWorld(*camera, size);
    float x0 = std::min(lo.x, hi.x), x1 = std::max(lo.x, hi.x);
    float y0 = std::min(lo.y, hi.y), y1 = std::max(lo.y, hi.y);
    pos.x = std::clamp(pos.x, x0, x1);
    pos.y = std::clamp(pos.y, y0, y1);
    tool->SetPosition(pos);
    if (tb) tb->OnClickDown();
    // Tilt towards the edge it is nearer: the left limit's angle at the left edge, the right's at
    // the right edge.
    if (L_Rot_Limit && R_Rot_Limit) {
      float across = x1 > x0 ? (pos.x - x0) / (x1 - x0) : 0.5f;
      float left = L_Rot_Limit->rotation(), right = R_Rot_Limit->rotation();
      float target = left + DeltaAngle(left, right) * across;
      float k = std::clamp(dt * speed / 3.0f, 0.0f, 1.0f);
      float now = tool->rotation();
      tool->SetRotation(now + DeltaAngle(now, target) * k);
    }
    bw::Vec2 p = painting::WorldToScreen(*camera, tip->position());
    if (bw::GameObject* particles = ParticelObj.get()) {
      bw::Vec3 at = tip->position();
      particles->SetPosition({at.x, at.y, at.z + 0.5f});
      ControlParticles(true);
    }
    if (bw::Vec2::Distance(p, lastPos) > DisLimit) {
      Stamp(p);
      if (tb) tb->PlayHaptics();
      lastPos = p;
    }
    if (input && input->touchCount() > 0) {
      bw::Touch touch = input->GetTouch(0);
      if (touch.phase != bw::TouchPhase::Stationary) {
        if (!IsSoundPlaying) {
          ToolSound::Play(true);
          IsSoundPlaying = true;
        }
      } else if (ToolSound::Chosen() == Tools::EyeBrows_Trimer) {
        // The trimmer buzzes while held still too.
        if (!IsSoundPlaying) ToolSound::Play(true);
        IsSoundPlaying = true;
      } else {
        ToolSound::Stop();
        IsSoundPlaying = false;
      }
    }
    return;
  }
  if (InputController::TouchUp) {
    if (tb) tb->OnClickUp();
    if (bw::GameObject* particles = ParticelObj.get()) particles->SetActive(false);
    ToolSound::Stop();
    IsSoundPlaying = false;
  }
}

}  // namespace game
