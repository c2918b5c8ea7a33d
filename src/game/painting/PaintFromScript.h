#pragma once
// PaintFromScript: the driver that moves the active tool and stamps (reached as
// ReferenceManager._PaintFromScript).
//
// Every frame, unless there is no tool, the character is hidden or a tool is sliding in:
//   touch down  one stamp at the tip;
//   touch held  the tool follows the drag relatively (position += drag * clamp(dt * speed, 0, 1)),
//               keeps its tip inside the safe area and its body on screen, tilts between
//               L_Rot_Limit and R_Rot_Limit by its tip's horizontal place, plays particles at the
//               tip, and stamps every DisLimit screen pixels along the way the tip went since the
//               last stamp, however far it went in the frame;
//   touch up    the tool's released look, particles and tool sound off.
// With speed at or above the frame rate (the shipped 120), clamp(dt * speed) is 1 and the tool
// moves with the finger, no frame behind. A new tool slides in from the screen's bottom-right
// corner (bottom-left while left-handed) to the painting surface over MoveTime seconds, input
// ignored meanwhile; the current tool activated again for another surface slides there from
// where it is.
//
// The safe area: the screen less SafeAreaTop and SafeAreaBottom (shares of its height), what the
// top bar and the item menu cover. The tip never leaves it, so the player never paints blind.
#include <optional>
#include <vector>

#include "game/painting/ToolsBase.h"
#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
class ParticleSystem;
class SpriteRenderer;
}

namespace game {

class MaskSurface;

class PaintFromScript : public bw::Component {
  BW_COMPONENT(PaintFromScript, bw::Component)
 public:
  // Listens to Character::OnPaintParticleColour from construction, so a driver that never woke
  // takes the colours too; only the driver that the service locator names applies them.
  PaintFromScript();
  struct ParticlesData {
    ParticelsType particelsType = ParticelsType::None;
    bw::Ref<bw::GameObject> ParticelObj;
    BW_RECORD_FIELDS(particelsType, ParticelObj)
  };

  bw::Ref<bw::GameObject> CurrentTool;
  bw::Ref<bw::GameObject> DUMMYOBJ;   // the active tool's tip
  bw::Ref<MaskSurface> _MaskSurface;  // from the service locator when enabled, unless set
  float x = 0;
  float y = 0;
  bw::Ref<bw::GameObject> L_Rot_Limit;
  bw::Ref<bw::GameObject> R_Rot_Limit;
  float MoveTime = 0.5f;  // seconds
  std::vector<ParticlesData> AllparticelsData;
  ParticelsType CurrentparticelsType = ParticelsType::None;
  bw::Ref<bw::GameObject> ParticelObj;
  bw::Ref<bw::ParticleSystem> Current_PS;
  bw::Color ParticleColor;
  float speed = 10;     // follow rate
  float DisLimit = 35;  // screen pixels; replaced by the tool's value
  bool DisabelInput = true;
  bw::Ref<ToolsBase> toolsBase;
  float lastProgress = 0;
  float T = 0;
  bool EnableParticels = true;
  bw::Vec2 lastPos{0, 0};  // screen position of the last stamp made while dragging
  bool IsSoundPlaying = false;
  float val_last = 0;
  float val = 0;
  float SafeAreaTop = 0;     // share of the screen height kept clear at the top
  float SafeAreaBottom = 0;  // and at the bottom

  BW_FIELDS(CurrentTool, DUMMYOBJ, _MaskSurface, L_Rot_Limit, R_Rot_Limit, MoveTime, AllparticelsData, speed,
            DisLimit, EnableParticels, SafeAreaTop, SafeAreaBottom)

  // The safe area in the tools' world: x0 < x1, y0 < y1; the whole screen without a tools camera.
  bw::Rect SafeArea();

  // A tool became active: when it is not the current tool, make it current (tip, stamp spacing)
  // and slide it in towards the current painting surface. Hides every particle object.
  void UpdateToolSettings(bw::GameObject* tool, bw::GameObject* tip);
  // Shows the particle object of a kind at the tool, emission off, start colour from `color`
  // (except for Hairs).
  void UpdateParticelsData(ParticelsType particelsType, bw::Color color);
  // Shows or hides the particle object in use and switches its emission.
  void ControlParticles(bool Shouldplay);

  // The start colour of every particle system below the particle object of that kind (the first
  // entry of the kind); nothing unless this is the locator's driver.
  void SetParticleStartColour(ParticelsType kind, bw::Color colour);

  // The tool in use and the next ones are held in the left hand (mirrored, coming in from the
  // bottom-left corner, leaning the other way) or the right. Follows the left-handed setting.
  void UseLeftHand(bool on);
  bool LeftHanded() const { return leftHanded_; }

  // Counts stamps made by the driver (tests, debugging).
  int StampCount() const { return stamps_; }

 protected:
  void OnEnable() override;
  void Update() override;
  // Nothing drawn over the game world shows through a panel's backdrop: the tools camera is off
  // while an overlay panel is shown.
  void LateUpdate() override;

 private:
  // The slide: from the screen's bottom-right corner (a new tool) or from where the tool is.
  bw::Routine PlaceObjs(bw::Ref<bw::GameObject> tool, bw::Vec3 target, bool fromCorner);
  // Where the tool goes so that its tip is over the middle of the zone being painted, or none
  // when nothing is being painted.
  std::optional<bw::Vec3> SlideTarget(bw::GameObject* tool);
  void Stamp(bw::Vec2 screenPoint);
  // Stamps from lastPos towards the tip every DisLimit pixels while the tip is further than that
  // from the last stamp; lastPos becomes the last stamp. True when it stamped.
  bool StampAlong(bw::Vec2 tip);
  // More stamps than this in one frame (a jump across the screen) stamp once, at the tip.
  static constexpr int kMaxStampsAlong = 64;
  MaskSurface* Surface();
  // Moves `pos` (a place for the tool) so that its tip is inside the safe area and, where the tip
  // allows, its drawn body inside the screen.
  bw::Vec3 KeptInside(bw::GameObject* tool, bw::Vec3 pos);

  bw::RoutineHandle slide_;
  bw::Ref<bw::SpriteRenderer> slideZone_;  // the surface the current tool last slid to
  int stamps_ = 0;
  bool leftHanded_ = false;
};

}  // namespace game
