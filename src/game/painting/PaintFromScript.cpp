#include "game/painting/PaintFromScript.h"

#include <algorithm>
#include <cmath>

#include "game/character/Character.h"
#include "game/common/ReferenceManager.h"
#include "game/painting/InputController.h"
#include "game/painting/MaskManager.h"
#include "game/painting/MaskSurface.h"
#include "game/painting/PaintingScreen.h"
#include "game/painting/ToolHand.h"
#include "game/painting/ToolSound.h"
#include "game/settings/LeftHanded.h"
#include "game/settings/OverlayPanel.h"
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
  lefthand::OnChanged().Add([this](bool on) { UseLeftHand(on); }, this);
}

void PaintFromScript::UseLeftHand(bool on) {
  leftHanded_ = on;
  if (bw::GameObject* tool = CurrentTool.get()) ToolHand::Of(*tool).Hold(on);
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
  UseLeftHand(lefthand::IsOn());
  if (!_MaskSurface && ReferenceManager::Instance) _MaskSurface = ReferenceManager::Instance->_MaskSurface;
}

MaskSurface* PaintFromScript::Surface() {
  if (!_MaskSurface && ReferenceManager::Instance) _MaskSurface = ReferenceManager::Instance->_MaskSurface;
  return _MaskSurface.get();
}

void PaintFromScript::Stamp(bw::Vec2 screenPoint) {
  if (MaskSurface* s = Surface(); s && s->ScratchHole(screenPoint)) ++stamps_;
}

bool PaintFromScript::StampAlong(bw::Vec2 tip) {
  const float far = bw::Vec2::Distance(tip, lastPos);
  if (!(far > DisLimit)) return false;
  // Every DisLimit pixels along the way from the last stamp, so a quick stroke, or one drawn over
  // slow frames, leaves the same even trail as a slow one; no spacing (or a jump too long to fill)
  // stamps at the tip.
  const int stamps = DisLimit > 0 ? int(std::ceil(far / DisLimit)) - 1 : 0;
  if (stamps < 1 || stamps > kMaxStampsAlong) {
    Stamp(tip);
    lastPos = tip;
    return true;
  }
  const bw::Vec2 step = (tip - lastPos) * (DisLimit / far);
  for (int i = 0; i < stamps; ++i) {
    lastPos = lastPos + step;
    Stamp(lastPos);
  }
  return true;
}

void PaintFromScript::UpdateToolSettings(bw::GameObject* tool, bw::GameObject* tip) {
  MaskManager* masks = MaskManager::Instance;
  bw::SpriteRenderer* zone = masks ? masks->ScratchTexture.get() : nullptr;
  const bool newTool = tool && tool != CurrentTool.get();
  // The same tool carried on to another zone (the second cheek, the lower lip) goes there itself.
  const bool newZone = tool && !newTool && zone && zone != slideZone_.get();
  if (newTool || newZone) {
    CurrentTool.Reset(tool);
    toolsBase.Reset(tool->GetComponent<ToolsBase>());
    DUMMYOBJ.Reset(tip ? tip : tool);
    ToolHand::Of(*tool).Hold(leftHanded_);
    if (ToolsBase* t = toolsBase.get()) DisLimit = t->DisLimit;
    slideZone_.Reset(zone);
    bw::Vec3 target = SlideTarget(tool).value_or(tool->position());
    if (slide_) StopRoutine(slide_);
    slide_ = StartRoutine(PlaceObjs(CurrentTool, target, newTool));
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
  return KeptInside(tool, bw::Vec3{p.x - tipOffset.x, p.y - tipOffset.y, tool->position().z});
}

bw::Rect PaintFromScript::SafeArea() {
  bw::Vec2 size = painting::ScreenSize(world());
  bw::Camera* camera = painting::ToolsCamera(world());
  // Screen points have y up: the bottom share is kept clear from y = 0.
  const float top = std::clamp(SafeAreaTop, 0.0f, 1.0f), bottom = std::clamp(SafeAreaBottom, 0.0f, 1.0f - top);
  bw::Vec2 lo{0, size.y * bottom}, hi{size.x, size.y * (1.0f - top)};
  bw::Vec3 a = camera ? painting::ScreenToWorld(*camera, lo) : bw::Vec3(lo.x, lo.y, 0);
  bw::Vec3 b = camera ? painting::ScreenToWorld(*camera, hi) : bw::Vec3(hi.x, hi.y, 0);
  float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  return bw::Rect{x0, y0, x1 - x0, y1 - y0};
}

bw::Vec3 PaintFromScript::KeptInside(bw::GameObject* tool, bw::Vec3 pos) {
  if (!tool) return pos;
  const bw::Vec3 now = tool->position();
  bw::GameObject* tip = DUMMYOBJ ? DUMMYOBJ.get() : tool;
  const bw::Vec3 tipOffset = tip->position() - now;
  // The body first: the drawn sprites' box, where it would be, pushed back on screen.
  bw::Vec2 size = painting::ScreenSize(world());
  if (bw::Camera* camera = painting::ToolsCamera(world())) {
    bw::Vec3 a = painting::ScreenToWorld(*camera, {0, 0}), b = painting::ScreenToWorld(*camera, size);
    const float sx0 = std::min(a.x, b.x), sx1 = std::max(a.x, b.x), sy0 = std::min(a.y, b.y), sy1 = std::max(a.y, b.y);
    std::optional<bw::Rect> body;
    for (bw::SpriteRenderer* r : tool->GetComponentsInChildren<bw::SpriteRenderer>(false))
      if (std::optional<bw::Rect> box = r->WorldBounds()) {
        if (!body) {
          body = *box;
          continue;
        }
        const float x0 = std::min(body->x, box->x), y0 = std::min(body->y, box->y);
        body = bw::Rect{x0, y0, std::max(body->xMax(), box->xMax()) - x0, std::max(body->yMax(), box->yMax()) - y0};
      }
    if (body) {
      const float dx = pos.x - now.x, dy = pos.y - now.y;
      const float bx0 = body->x + dx, bx1 = body->x + body->width + dx;
      const float by0 = body->y + dy, by1 = body->y + body->height + dy;
      if (bx1 - bx0 <= sx1 - sx0) pos.x += std::max(0.0f, sx0 - bx0) - std::max(0.0f, bx1 - sx1);
      if (by1 - by0 <= sy1 - sy0) pos.y += std::max(0.0f, sy0 - by0) - std::max(0.0f, by1 - sy1);
    }
  }
  // Then the tip, which wins: it must reach every part of the safe area.
  const bw::Rect safe = SafeArea();
  const float tx = std::clamp(pos.x + tipOffset.x, safe.x, safe.x + safe.width);
  const float ty = std::clamp(pos.y + tipOffset.y, safe.y, safe.y + safe.height);
  return {tx - tipOffset.x, ty - tipOffset.y, pos.z};
}

bw::Routine PaintFromScript::PlaceObjs(bw::Ref<bw::GameObject> tool, bw::Vec3 target, bool fromCorner) {
  DisabelInput = true;
  bw::Vec3 start = target;
  if (bw::GameObject* t = tool.get(); t && !fromCorner) {
    start = t->position();
  } else if (bw::Camera* tools = painting::ToolsCamera(world())) {
    // The bottom corner on the holding hand's side.
    bw::Vec2 corner{leftHanded_ ? 0.0f : painting::ScreenSize(world()).x, 0};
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

void PaintFromScript::LateUpdate() {
  ReferenceManager* refs = ReferenceManager::Instance;
  bw::Camera* tools = refs ? refs->ToolsCamera.get() : nullptr;
  if (!tools) return;
  const bool show = !OverlayPanel::AnyShown(world());
  if (tools->enabled() != show) tools->SetEnabled(show);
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
    // One touch is one stroke: undo takes back what it painted, together.
    if (MaskSurface* s = Surface()) s->BeginStroke();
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
    tool->SetPosition(KeptInside(tool, pos));
    if (tb) tb->OnClickDown();
    // Tilt towards the edge the tip is nearer: the left limit's angle at the left edge, the
    // right's at the right edge.
    if (L_Rot_Limit && R_Rot_Limit) {
      const bw::Rect safe = SafeArea();
      float across = safe.width > 0 ? std::clamp((tip->position().x - safe.x) / safe.width, 0.0f, 1.0f) : 0.5f;
      float left = L_Rot_Limit->rotation(), right = R_Rot_Limit->rotation();
      // Held in the left hand the tool leans the mirrored way.
      if (leftHanded_) across = 1.0f - across;
      float target = left + DeltaAngle(left, right) * across;
      if (leftHanded_) target = -target;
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
    if (StampAlong(p) && tb) tb->PlayHaptics();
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
    if (MaskSurface* s = Surface()) s->EndStroke();
    if (tb) tb->OnClickUp();
    if (bw::GameObject* particles = ParticelObj.get()) particles->SetActive(false);
    ToolSound::Stop();
    IsSoundPlaying = false;
  }
}

}  // namespace game
