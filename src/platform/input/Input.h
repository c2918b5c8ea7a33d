#pragma once
// Input: the touches, keys and typed text of the current frame, as a frame system of the world.
//
// Feeding: the window front-end (mouse as finger 0, or a touch screen) and scripted sessions push
// TouchRecord, KeyRecord and text into a queue at any time; BeginFrame turns the queue into this
// frame's state, so everything the game reads during one frame is consistent. Each push returns a
// sequence number; consumedThrough() tells how far BeginFrame has got (scripts wait on it).
//
// One press edge per finger per frame: a Down and an Up of the same finger never land in the same
// frame, so a click that happened between two frames is still seen as Began in one frame and
// Ended in the next. The records after such an edge wait for the next frame; moves in between
// are merged.
//
// Positions are screen pixels with the origin at the bottom-left, y up (Touch.h). The screen size
// is the frame size: 720 x 1280 unless the front-end or the renderer sets another.
//
// Reaching it: Input::Of(world) (null when the world has none; tests add one with AddSystem, the
// application adds it to every world before the interface's EventSystem).
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "platform/input/Touch.h"
#include "platform/input/VirtualAxes.h"
#include "platform/scene/FrameSystem.h"

namespace bw {

class World;

class Input : public FrameSystem {
 public:
  static constexpr float kDesignWidth = 720;
  static constexpr float kDesignHeight = 1280;

  static Input* Of(World& world);
  // The running world's Input, or null.
  static Input* Current();

  // ---- feeding (front-ends and scripts) ----
  uint64_t PushTouch(const TouchRecord& record);
  uint64_t PushKey(const KeyRecord& record);
  // UTF-8 text typed (already composed by the system; no control characters needed).
  uint64_t PushText(std::string utf8);
  // Every record up to and including this sequence number has been applied.
  uint64_t consumedThrough() const { return consumed_; }
  // Window coordinates (origin top-left, y down) within a screen of this size, to screen pixels.
  Vec2 ScreenFromTopLeft(Vec2 topLeft) const { return {topLeft.x, screenSize_.y - topLeft.y}; }
  // Design coordinates (720 x 1280, origin top-left, y down, as a player reads the screen) to
  // screen pixels, each axis scaled to the screen.
  Vec2 ScreenFromDesign(Vec2 design) const {
    return {design.x * screenSize_.x / kDesignWidth, (kDesignHeight - design.y) * screenSize_.y / kDesignHeight};
  }

  // ---- screen ----
  Vec2 screenSize() const { return screenSize_; }
  // Sizes below 1 pixel are ignored.
  void SetScreenSize(Vec2 pixels);

  // ---- touches (this frame) ----
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Touches in the order their fingers went down; index out of range gives a default Touch.
  Touch GetTouch(int index) const;
  // Mouse-style view of the first touch: held, pressed this frame, released this frame.
  bool GetMouseButton(int button = 0) const;
  bool GetMouseButtonDown(int button = 0) const;
  bool GetMouseButtonUp(int button = 0) const;
  // The first touch's position, or the last known one when nothing is held.
  Vec2 mousePosition() const { return pointer_; }

  // ---- keys and text (this frame) ----
  bool GetKey(Key key) const { return Valid(key) && held_[Index(key)]; }
  bool GetKeyDown(Key key) const { return Valid(key) && pressed_[Index(key)]; }
  bool GetKeyUp(Key key) const { return Valid(key) && released_[Index(key)]; }
  // Text typed this frame (UTF-8) and the keys pressed this frame, in the order they came.
  const std::string& inputString() const { return typed_; }
  const std::vector<Key>& keysPressedThisFrame() const { return pressedOrder_; }
  // Text and key presses of this frame in the order they came: an entry is either a key press
  // (key set, text empty) or typed text (key None). Text fields read this, so "ab" then Backspace
  // leaves "a".
  struct EditEvent {
    Key key = Key::None;
    std::string text;
  };
  const std::vector<EditEvent>& editEvents() const { return edits_; }

  // ---- axes ----
  VirtualAxes& axes() { return axes_; }
  const VirtualAxes& axes() const { return axes_; }
  float GetAxis(std::string_view name) const { return axes_.Get(name); }

  void BeginFrame(World& world) override;
  // Applies queued records as BeginFrame does, with a real frame time; for tests without a world.
  void Advance(float dt);

 private:
  struct TextRecord {
    std::string text;
  };
  using Record = std::variant<TouchRecord, KeyRecord, TextRecord>;
  struct Queued {
    uint64_t sequence;
    Record record;
  };
  struct Finger {
    Touch touch;
    bool edgeThisFrame = false;  // went down or up this frame
    bool movedThisFrame = false;
    float sinceChange = 0;
  };

  static bool Valid(Key key) { return key > Key::None && key < Key::Count; }
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  Finger* FindFinger(int id);
  // False when the record must wait for the next frame.
  bool ApplyTouch(const TouchRecord& record);
  void UpdateAxes();

  std::deque<Queued> queue_;
  uint64_t nextSequence_ = 1;
  uint64_t consumed_ = 0;
  Vec2 screenSize_{kDesignWidth, kDesignHeight};
  std::vector<Finger> fingers_;  // in press order; ended ones are removed the frame after
  std::vector<Touch> touches_;   // snapshot for this frame
  Vec2 pointer_;
  std::array<bool, static_cast<size_t>(Key::Count)> held_{};
  std::array<bool, static_cast<size_t>(Key::Count)> pressed_{};
  std::array<bool, static_cast<size_t>(Key::Count)> released_{};
  std::vector<Key> pressedOrder_;
  std::string typed_;
  std::vector<EditEvent> edits_;
  VirtualAxes axes_;
};

}  // namespace bw
