/*
 * Follows one touch through the interface and turns it into handler calls. Process lays out the
 * canvases first, because hit tests read the resulting rectangles, then passes the touch to Begin,
 * Move or End according to its phase. Begin ray casts and fixes the down, click and drag targets
 * in pointer_; Move and End work from those, and End ray casts again just to confirm a click. The
 * focused field gets its input last, after the touch has had its chance to move the focus.
 */
#include "platform/ui/EventSystem.h"

#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiLayout.h"

namespace bw {

namespace {

// Searches from the object itself upwards. Disabled handlers are passed over, so the search may
// end at an ancestor.
template <class H>
GameObject* FindHandlerObject(GameObject* from) {
  for (GameObject* o = from; o; o = o->parent())
    for (const auto& c : o->components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
  return nullptr;
}

// Calls every live handler of kind H on the object; handlers may change the tree meanwhile.
template <class H, class F>
void Send(GameObject* o, F&& call) {
  if (!o) return;
  std::vector<Ref<Component>> handlers;
  for (const auto& c : o->components())
    if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
  // The enabled state is checked right before each call, so a handler that an earlier one switched
  // off is skipped.
  for (const auto& r : handlers)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
}

// Visits an object before its children and earlier siblings before later ones, which is drawing
// order, so hits are added from bottom to top.
void CollectHits(GameObject& o, Vec2 screen, bool allowed, std::vector<Graphic*>& hits) {
  if (!o.activeSelf()) return;
  for (auto* g : o.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    // The flag is passed by value, so a group affects its own subtree and not its siblings. A
    // blocked subtree is still walked, because a deeper group that ignores its parents can allow
    // touches again.
    allowed = g->ignoreParentGroups ? g->blocksRaycasts : allowed && g->blocksRaycasts;
  }
  RectTransform* rt = o.GetComponent<RectTransform>();
  if (allowed && rt && rt->laidOut()) {
    Vec2 local = rt->ScreenToLocal(screen);
    for (Graphic* g : o.GetComponents<Graphic>())
      if (g->isActiveAndEnabled() && g->raycastTarget && g->HitTest(local, rt->rect())) hits.push_back(g);
  }
  // Tested after the object's own graphics: the mask cuts off the children, not the object it sits
  // on.
  if (auto* mask = o.GetComponent<RectMask2D>(); mask && mask->enabled() && rt && !rt->ContainsScreenPoint(screen))
    return;
  for (const auto& child : o.children()) CollectHits(*child, screen, allowed, hits);
}

PointerEventData MakeEvent(Vec2 position, Vec2 press, Vec2 delta, bool dragging, GameObject* pressed, int id) {
  PointerEventData e;
  e.pointerId = id;
  e.position = position;
  e.pressPosition = press;
  e.delta = delta;
  e.dragging = dragging;
  e.pressedObject = pressed;
  return e;
}

}  // namespace

EventSystem* EventSystem::Of(World& world) { return world.GetSystem<EventSystem>(); }

bool EventSystem::TouchTakenByInterface(World& world) {
  EventSystem* es = Of(world);
  return es && es->touchTaken();
}

std::vector<Graphic*> EventSystem::RaycastAll(World& world, Vec2 screen) const {
  std::vector<Graphic*> hits;
  for (Canvas* c : SortedCanvases(world)) CollectHits(*c->gameObject(), screen, true, hits);
  // Puts the topmost graphic first, which RaycastTop relies on.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

GameObject* EventSystem::RaycastTop(World& world, Vec2 screen) const {
  auto hits = RaycastAll(world, screen);
  return hits.empty() ? nullptr : hits.front()->gameObject();
}

void EventSystem::SetSelected(Selectable* s) {
  Selectable* old = selected_.get();
  if (old == s) return;
  // Stored before the old field is deactivated, so code run by the deactivation already sees the
  // new selection.
  selected_.Reset(s);
  if (auto* field = dynamic_cast<InputField*>(old); field && field->isFocused()) field->DeactivateInputField();
}

void EventSystem::BeginFrame(World& world) {
  if (Input* input = Input::Of(world)) Process(world, *input);
}

void EventSystem::Begin(World& world, Vec2 position, int fingerId) {
  GameObject* hit = RaycastTop(world, position);
  pointer_ = {};
  pointer_.active = true;
  pointer_.fingerId = fingerId;
  pointer_.pressPosition = pointer_.lastPosition = position;
  pointer_.pressed.Reset(hit);
  // Hitting a graphic is enough, even when no handler is found for it.
  taken_ = hit != nullptr;

  // A touch anywhere but on the focused field ends its edit.
  if (Selectable* s = selected_.get(); s && (!hit || !hit->IsDescendantOf(s->gameObject()))) SetSelected(nullptr);
  if (!hit) return;

  // The three targets are looked up separately and may differ: touching a label on a button inside
  // a list can give the button the down and the click, and the list the drag.
  GameObject* down = FindHandlerObject<PointerDownHandler>(hit);
  pointer_.downTarget.Reset(down);
  pointer_.clickTarget.Reset(FindHandlerObject<PointerClickHandler>(hit));
  pointer_.dragTarget.Reset(FindHandlerObject<DragHandler>(hit));
  pointer_.eligibleForClick = true;
  auto e = MakeEvent(position, position, {0, 0}, false, hit, fingerId);
  Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Move(World& world, Vec2 position, float threshold) {
  Vec2 delta = position - pointer_.lastPosition;
  pointer_.lastPosition = position;
  GameObject* drag = pointer_.dragTarget.get();
  // Without a drag target, distance does not matter: the press stays eligible for a click, and End
  // decides by where the finger lifts.
  if (!drag) return;
  if (!pointer_.dragging) {
    // Measured from the press point, not from the last position, so slow movement adds up: at a
    // threshold of 10, steps of 2 pixels in one direction start the drag on the fifth.
    if (Vec2::Distance(position, pointer_.pressPosition) < threshold) return;
    pointer_.dragging = true;
    // A drag taken over by another object (the list around a button) cancels the press.
    if (GameObject* down = pointer_.downTarget.get(); down && down != drag) {
      auto up = MakeEvent(position, pointer_.pressPosition, delta, true, pointer_.pressed.get(), pointer_.fingerId);
      Send<PointerUpHandler>(down, [&](PointerUpHandler& h) { h.OnPointerUp(up); });
      pointer_.downTarget.Reset();
    }
    // An object that handles both drag and click keeps its click after being dragged.
    if (pointer_.clickTarget.get() != drag) pointer_.eligibleForClick = false;
    auto begin = MakeEvent(position, pointer_.pressPosition, delta, true, pointer_.pressed.get(), pointer_.fingerId);
    Send<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(begin); });
  }
  // Also reached in the frame that starts the drag, so OnBeginDrag is followed at once by OnDrag
  // with the same delta.
  auto e = MakeEvent(position, pointer_.pressPosition, delta, true, pointer_.pressed.get(), pointer_.fingerId);
  Send<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(e); });
}

void EventSystem::End(World& world, Vec2 position, bool cancelled) {
  // The state is copied and cleared before handlers run, so they already see an idle pointer.
  // taken_ is left alone and stays set for the rest of the frame.
  Pointer p = pointer_;
  pointer_ = {};
  auto e = MakeEvent(position, p.pressPosition, position - p.lastPosition, p.dragging, p.pressed.get(), p.fingerId);
  if (p.dragging)
    if (GameObject* drag = p.dragTarget.get()) Send<DragHandler>(drag, [&](DragHandler& h) { h.OnEndDrag(e); });
  if (GameObject* down = p.downTarget.get()) Send<PointerUpHandler>(down, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
  // A cancelled touch still sends the end of drag and the up, so that widgets can leave their
  // pressed state, but no click.
  if (cancelled || !p.eligibleForClick) return;
  GameObject* click = p.clickTarget.get();
  if (!click) return;
  GameObject* now = RaycastTop(world, position);
  // Compares handler objects, not graphics: a finger may slide from a button's label to its
  // picture and still click, while lifting over another button does nothing.
  if (now && FindHandlerObject<PointerClickHandler>(now) == click)
    Send<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
}

void EventSystem::Process(World& world, Input& input) {
  Vec2 screen = input.screenSize();
  LayoutAllCanvases(world, screen);
  for (Selectable* s : world.FindObjectsOfType<Selectable>()) s->RefreshLook();

  // The threshold is in design pixels: 10 at a scale of 1.5 is 15 screen pixels.
  float threshold = dragThreshold * Canvas::ScaleFor(screen);
  if (input.touchCount() == 0) {
    // The touch disappeared without an end phase, so the press is closed as cancelled at its last
    // known position.
    if (pointer_.active) End(world, pointer_.lastPosition, true);
    taken_ = false;
  } else {
    Touch t = input.GetTouch(0);
    // Another finger has become the first touch. The old press is cancelled here, and the new
    // finger starts one only if its phase is Began.
    if (pointer_.active && t.fingerId != pointer_.fingerId) End(world, pointer_.lastPosition, true);
    switch (t.phase) {
      case TouchPhase::Began:
        Begin(world, t.position, t.fingerId);
        break;
      case TouchPhase::Moved:
        if (pointer_.active) Move(world, t.position, threshold);
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (pointer_.active) {
          // Delivers the last stretch of movement first, so a drag that crosses the threshold in
          // the final frame still begins and takes its click decision before the end.
          if (t.position != pointer_.lastPosition) Move(world, t.position, threshold);
          End(world, t.position, t.phase == TouchPhase::Canceled);
        }
        break;
    }
    // Begin activates the pointer even when it hits nothing, so an inactive pointer here means a
    // touch that is not being followed. The ending phases are left out because End has just
    // cleared the pointer, and the touch must count as taken through that frame.
    if (!pointer_.active && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) taken_ = false;
  }

  if (auto* field = dynamic_cast<InputField*>(selected_.get())) field->ProcessInput(input);
}

}  // namespace bw
