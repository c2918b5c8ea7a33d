/*
 * Collects touch, key and text records in one queue and turns them into a stable per-frame state.
 * The Push methods only append; Advance clears last frame's edges, applies records in order, then
 * rebuilds the touch list, the pointer and the axes that the getters read. A record that would
 * hide a touch phase from this frame stops the queue, and it waits with everything behind it for
 * the next frame. The first touch also serves as mouse button 0.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/scene/World.h"

namespace bw {

namespace {
constexpr float kMouseAxisScale = 0.1f;

struct KeyName {
  const char* name;
  Key key;
};
// Searched before the letter and digit rules. Several names may share a key, as Enter and Return
// do.
constexpr KeyName kNamedKeys[] = {
    {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"Enter", Key::Enter}, {"Return", Key::Enter},
    {"Escape", Key::Escape}, {"Tab", Key::Tab}, {"Space", Key::Space}, {"Left", Key::Left},
    {"Right", Key::Right}, {"Up", Key::Up}, {"Down", Key::Down}, {"Home", Key::Home}, {"End", Key::End},
    {"LeftShift", Key::LeftShift}, {"RightShift", Key::RightShift}, {"LeftControl", Key::LeftControl},
    {"RightControl", Key::RightControl},
};
}  // namespace

Key KeyFromName(const std::string& name) {
  for (const auto& k : kNamedKeys)
    if (name == k.name) return k.key;
  // Relies on the letter keys being consecutive in the enum: "C" is Key::A + 2, and likewise
  // "Alpha7" below is Key::Alpha0 + 7. Matching is case-sensitive, and an unknown name gives
  // Key::None.
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
    return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
  if (name.size() == 6 && name.rfind("Alpha", 0) == 0 && name[5] >= '0' && name[5] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (name[5] - '0'));
  return Key::None;
}

Input* Input::Of(World& world) { return world.GetSystem<Input>(); }

Input* Input::Current() {
  World* w = World::Current();
  return w ? Of(*w) : nullptr;
}

// The returned number identifies the record: once consumed_ has reached it, Advance has applied
// this record and those queued before it.
uint64_t Input::PushTouch(const TouchRecord& record) {
  queue_.push_back({nextSequence_, record});
  return nextSequence_++;
}

uint64_t Input::PushKey(const KeyRecord& record) {
  queue_.push_back({nextSequence_, record});
  return nextSequence_++;
}

uint64_t Input::PushText(std::string utf8) {
  queue_.push_back({nextSequence_, TextRecord{std::move(utf8)}});
  return nextSequence_++;
}

void Input::SetScreenSize(Vec2 pixels) {
  // A size below one pixel is ignored and the previous size stays in force.
  if (pixels.x >= 1 && pixels.y >= 1) screenSize_ = pixels;
}

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) return {};
  return touches_[static_cast<size_t>(index)];
}

// The button follows the oldest finger still in the list. When that one goes, the next finger
// takes its place without a new Began.
bool Input::GetMouseButton(int button) const {
  if (button != 0 || touches_.empty()) return false;
  TouchPhase p = touches_.front().phase;
  return p != TouchPhase::Ended && p != TouchPhase::Canceled;
}

bool Input::GetMouseButtonDown(int button) const {
  return button == 0 && !touches_.empty() && touches_.front().phase == TouchPhase::Began;
}

bool Input::GetMouseButtonUp(int button) const {
  if (button != 0 || touches_.empty()) return false;
  TouchPhase p = touches_.front().phase;
  return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

Input::Finger* Input::FindFinger(int id) {
  for (auto& f : fingers_)
    if (f.touch.fingerId == id) return &f;
  return nullptr;
}

// Returns true when the record is dealt with, even if it had no effect, and false when it must
// stay in the queue until the next frame.
bool Input::ApplyTouch(const TouchRecord& r) {
  Finger* f = FindFinger(r.fingerId);
  switch (r.action) {
    case TouchAction::Down: {
      // This finger already began or ended this frame. After an Up, waiting lets Ended be seen
      // before the same id starts again.
      if (f && f->edgeThisFrame) return false;
      if (f) {  // a second Down without an Up: the finger is still held, so it is a move
        return ApplyTouch({TouchAction::Move, r.position, r.fingerId});
      }
      Finger n;
      n.touch.fingerId = r.fingerId;
      n.touch.position = r.position;
      n.touch.phase = TouchPhase::Began;
      n.edgeThisFrame = true;
      fingers_.push_back(n);
      return true;
    }
    case TouchAction::Move: {
      if (!f) return true;  // hovering without a press means nothing to a touch screen
      if (f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled) return false;
      if (r.position != f->touch.position) {
        // Several moves in one frame add up: from x 100 to 104 and then 110 gives a delta of 10. A
        // move in the frame of the Down also counts, while the phase stays Began.
        f->touch.deltaPosition += r.position - f->touch.position;
        f->touch.position = r.position;
        f->movedThisFrame = true;
      }
      return true;
    }
    case TouchAction::Up:
    case TouchAction::Cancel: {
      if (!f) return true;
      // A tap whose Down and Up arrive together reads as Began in this frame and Ended in the
      // next, instead of vanishing.
      if (f->edgeThisFrame) return false;
      // A finger that moved this frame lifts in the next one: read as Moved first, the last
      // stretch of a drag reaches whoever follows the finger, not only a release's position.
      if (r.action == TouchAction::Up && f->movedThisFrame) return false;
      f->touch.deltaPosition += r.position - f->touch.position;
      f->touch.position = r.position;
      f->touch.phase = r.action == TouchAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      f->edgeThisFrame = true;
      return true;
    }
  }
  return true;
}

// Unscaled time keeps touch timing independent of the game's time scale.
void Input::BeginFrame(World& world) { Advance(world.clock().unscaledDeltaTime); }

void Input::Advance(float dt) {
  // Ended and cancelled fingers have been visible for one frame and go now, before the queue is
  // read, so that a reused id starts as a new finger.
  std::erase_if(fingers_, [](const Finger& f) {
    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
  });
  for (auto& f : fingers_) {
    f.edgeThisFrame = false;
    f.movedThisFrame = false;
    f.touch.deltaPosition = {0, 0};
    f.sinceChange += dt;
  }
  pressed_.fill(false);
  released_.fill(false);
  pressedOrder_.clear();
  typed_.clear();
  edits_.clear();

  while (!queue_.empty()) {
    Queued& q = queue_.front();
    if (auto* t = std::get_if<TouchRecord>(&q.record)) {
      // Stopping at the first refused record, instead of skipping it, keeps touches, keys and text
      // in the order they arrived.
      if (!ApplyTouch(*t)) break;
    } else if (auto* k = std::get_if<KeyRecord>(&q.record)) {
      if (Valid(k->key)) {
        size_t i = Index(k->key);
        // A repeated down for a held key is not a new press. A down and up in the same frame set
        // both pressed_ and released_ and leave held_ false.
        if (k->down && !held_[i]) {
          pressed_[i] = true;
          pressedOrder_.push_back(k->key);
          // Key presses and text share this list so that their relative order survives, for
          // example typing, Backspace, typing. Text entries carry Key::None.
          edits_.push_back({k->key, {}});
        }
        if (!k->down && held_[i]) released_[i] = true;
        held_[i] = k->down;
      }
    } else if (auto* text = std::get_if<TextRecord>(&q.record)) {
      typed_ += text->text;
      if (!text->text.empty()) edits_.push_back({Key::None, text->text});
    }
    // Reached only for applied records. The number is read before pop_front, which destroys the
    // record q refers to.
    consumed_ = q.sequence;
    queue_.pop_front();
  }

  touches_.clear();
  for (auto& f : fingers_) {
    // Began, Ended and Canceled were set by ApplyTouch and must be kept; other fingers are classed
    // by whether they moved.
    if (!f.edgeThisFrame) f.touch.phase = f.movedThisFrame ? TouchPhase::Moved : TouchPhase::Stationary;
    if (f.edgeThisFrame || f.movedThisFrame) {
      // Time since this finger last changed, not the frame time: a move after two still frames of
      // 0.016 s reports 0.048.
      f.touch.deltaTime = f.sinceChange;
      f.sinceChange = 0;
    }
    touches_.push_back(f.touch);
  }
  // With no touches the pointer keeps its last position.
  if (!touches_.empty()) pointer_ = touches_.front().position;
  UpdateAxes();
}

void Input::UpdateAxes() {
  Vec2 d = touches_.empty() ? Vec2{} : touches_.front().deltaPosition;
  axes_.Set("Mouse X", d.x * kMouseAxisScale);
  axes_.Set("Mouse Y", d.y * kMouseAxisScale);
  // Two keys for the same side count once, and opposite sides cancel: Left with A gives -1, Left
  // with D gives 0.
  auto axis = [&](Key neg1, Key neg2, Key pos1, Key pos2) {
    float v = 0;
    if (GetKey(neg1) || GetKey(neg2)) v -= 1;
    if (GetKey(pos1) || GetKey(pos2)) v += 1;
    return v;
  };
  axes_.Set("Horizontal", axis(Key::Left, Key::A, Key::Right, Key::D));
  axes_.Set("Vertical", axis(Key::Down, Key::S, Key::Up, Key::W));
}

}  // namespace bw
