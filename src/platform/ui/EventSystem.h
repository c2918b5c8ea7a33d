#pragma once
// EventSystem: the frame system that routes the first touch to the interface.
//
// Each frame, after Input (the application adds it after Input and before drawing), it:
//   1. lays out every canvas for Input's screen size (UiLayout.h) and refreshes widget looks;
//   2. ray casts the touch: the topmost graphic with raycastTarget under it, by canvas sorting
//      order, then tree order (later siblings on top); CanvasGroups with blocksRaycasts off and
//      RectMask2D clipping are respected;
//   3. sends pointer down, up, click and drag (PointerEvents.h says who gets which): an event
//      goes to every enabled handler of that kind on the first object, from the touched graphic's
//      object upwards, that has one;
//   4. feeds the frame's typed text and keys to the focused InputField.
//
// touchTaken(): true from the frame a touch begins over an interface graphic until the frame it
// ends, so game input (colliders, painting) can leave such a touch alone:
//   if (!bw::EventSystem::TouchTakenByInterface(world)) { ... Physics2D ray cast ... }
// A touch that begins where no graphic is stays the game's, even if it moves over a button.
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/FrameSystem.h"
#include "platform/scene/Tracked.h"

namespace bw {

class GameObject;
class Graphic;
class Input;
class Selectable;
class World;

class EventSystem : public FrameSystem {
 public:
  static EventSystem* Of(World& world);
  // False when the world has no event system.
  static bool TouchTakenByInterface(World& world);

  // Movement (design pixels, scaled to the screen) before a press becomes a drag.
  float dragThreshold = 10;

  void BeginFrame(World& world) override;
  // Steps 1-4 with an explicit Input (BeginFrame uses the world's).
  void Process(World& world, Input& input);

  bool touchTaken() const { return taken_; }
  // The graphics under a screen point, topmost first, and the topmost one's object.
  std::vector<Graphic*> RaycastAll(World& world, Vec2 screen) const;
  GameObject* RaycastTop(World& world, Vec2 screen) const;
  bool IsPointerOverInterface(World& world, Vec2 screen) const { return RaycastTop(world, screen) != nullptr; }

  // The focused widget (an InputField while editing), or null.
  Selectable* selected() const { return selected_.get(); }
  void SetSelected(Selectable* s);
  // The object the current touch pressed (the topmost graphic's), or null.
  GameObject* pressedObject() const { return pointer_.pressed.get(); }

 private:
  struct Pointer {
    bool active = false;
    int fingerId = 0;
    Ref<GameObject> pressed;      // touched graphic's object
    Ref<GameObject> downTarget;   // got the down; gets the up
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
    bool dragging = false;
    bool eligibleForClick = false;
    Vec2 pressPosition;
    Vec2 lastPosition;
  };
  void Begin(World& world, Vec2 position, int fingerId);
  void Move(World& world, Vec2 position, float threshold);
  void End(World& world, Vec2 position, bool cancelled);

  Pointer pointer_;
  Ref<Selectable> selected_;
  bool taken_ = false;
};

}  // namespace bw
