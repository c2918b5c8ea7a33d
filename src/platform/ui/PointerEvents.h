#pragma once
// Pointer events the EventSystem sends to interface components. A component takes an event by
// deriving from the handler interface as well as from Component:
//
//   class UI_ButtonsAnimationHandler : public bw::Component, public bw::PointerDownHandler,
//                                      public bw::PointerUpHandler { ... };
//
// Who gets what (the first touch only):
//   down        the first enabled handler on the topmost touched graphic's object or its ancestors
//   up          the object that got the down, when the touch ends (wherever it ends)
//   click       the first click handler above the pressed graphic, if the touch ends over a
//               graphic whose click handler is the same one and no drag took the touch over
//   begin drag, drag, end drag
//               the first drag handler above the pressed graphic, once the touch has moved
//               dragThreshold; when that is another object than the one pressed, the pressed one
//               gets its up at that moment and no click follows (a list scrolls instead of tapping
//               its button)
// Positions are screen pixels (origin bottom-left); RectTransform::ScreenToLocal converts them.
#include "platform/base/Math.h"

namespace bw {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;       // screen pixels, now
  Vec2 pressPosition;  // screen pixels, where the touch began
  Vec2 delta;          // screen pixels moved since the last event
  bool dragging = false;
  GameObject* pressedObject = nullptr;  // the graphic's object the touch began on
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
// All three drag calls go to one object, so they share one interface; the hooks default to nothing.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) {}
  virtual void OnDrag(const PointerEventData& e) {}
  virtual void OnEndDrag(const PointerEventData& e) {}
};

}  // namespace bw
