#pragma once
// Touch and key records: what the window front-end and scripted sessions feed into Input, and
// what Input reports back each frame. No window library appears here.
//
// Screen pixels: the frame the game draws (720 x 1280 in a headless run), origin at the
// BOTTOM-left, y up — the same convention as the world and the interface canvases. A front-end
// that gets window coordinates (top-left origin, letterboxed) converts them first; see
// Input::ScreenFromTopLeft.
#include <cstdint>
#include <string>

#include "platform/base/Math.h"

namespace bw {

enum class TouchPhase {
  Began,       // pressed this frame
  Moved,       // held, and the position changed this frame
  Stationary,  // held, no movement this frame
  Ended,       // released this frame (the touch is still reported in that frame)
  Canceled,    // the system took it away (focus lost); treat like Ended
};

struct Touch {
  int fingerId = 0;
  Vec2 position;         // screen pixels
  Vec2 deltaPosition;    // screen pixels moved since the previous frame
  float deltaTime = 0;   // real seconds since the previous change of this touch
  TouchPhase phase = TouchPhase::Began;
};

// One change fed by a front-end. The mouse is finger 0.
enum class TouchAction { Down, Move, Up, Cancel };

struct TouchRecord {
  TouchAction action = TouchAction::Down;
  Vec2 position;  // screen pixels
  int fingerId = 0;
};

// Keys the engine knows by name; letters and digits for keyboard axes and debug shortcuts.
enum class Key : int {
  None = 0,
  Backspace, Delete, Enter, Escape, Tab, Space,
  Left, Right, Up, Down, Home, End,
  LeftShift, RightShift, LeftControl, RightControl,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Count
};

// "Enter", "Backspace", "A", "Alpha1"...; Key::None for an unknown name.
Key KeyFromName(const std::string& name);

struct KeyRecord {
  Key key = Key::None;
  bool down = true;  // false: released
};

}  // namespace bw
