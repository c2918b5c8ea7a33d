#pragma once
// The desktop window front-end. This header names no type of the window library: it stays inside
// WindowFrontEnd.cpp (as the sound library stays inside audio's mixer back-end).
//
// What it does each frame:
// - PumpEvents: the mouse is finger 0 (left button down, motion while held, up; focus lost while
//   held cancels the touch), keys and composed text (the system's text input) go into Input;
//   closing the window returns false, which ends the run. A held Backspace, Delete, Left or Right repeats
//   as the system repeats it, each repeat a release and a press, so a text field sees it again.
//   Keys the engine has no name for are dropped.
// - Present: uploads the RenderSystem's frame (720 x 1280 unless told) to a streaming texture and
//   draws it scaled to fit the window, letterboxed; then paces the loop at 60 frames a second.
// - NextFrameSeconds: the real time since the previous frame, held to at most kMaxFrameSeconds so
//   a stall (a dragged window, a debugger) does not turn into one huge step.
//
// Pacing: vsync is asked for. The first frames are timed; when presenting does not throttle them
// (a 144 Hz screen, Xvfb, a driver that ignores vsync) vsync is switched off and the loop sleeps
// to a 60 Hz deadline instead.
//
// Mouse coordinates come to us in frame pixels (mapped through the logical size, bars
// included: a point on a bar lies outside the frame and is passed on as it is, so a drag that
// leaves the picture keeps moving rather than jumping).
#include <memory>

#include "platform/app/FrontEnd.h"

namespace bw {

// Where the window reads the time and waits: the steady clock, or a test's own clock.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual double NowSeconds() = 0;  // monotonic, from any origin
  virtual void SleepUntil(double seconds) = 0;
  // std::chrono::steady_clock and std::this_thread::sleep_until.
  static std::shared_ptr<FrameClock> Steady();
};

struct WindowOptions {
  int width = 450;  // window pixels at start; the player may resize
  int height = 800;
  const char* title = "Blushwork";
  float framesPerSecond = 60;
  std::shared_ptr<FrameClock> clock;  // null: FrameClock::Steady()
};

// Opens video and a window; an error (no display) names the window system's reason. Invisible
// video drivers (offscreen, dummy) count as no display unless the video-driver environment
// variable asks for them by name (see WindowFrontEnd.cpp).
Result<std::unique_ptr<FrontEnd>> CreateWindowFrontEnd(const WindowOptions& options = {});

}  // namespace bw
