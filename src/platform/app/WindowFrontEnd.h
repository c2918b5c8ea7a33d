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
// Idle: a frame that changed nothing on screen is not presented (the window keeps showing the last
// one), and when the frame before changed nothing and no input came, the next frame waits for an
// event, or for the next timed call or routine due, or kMaxFrameSeconds at most (so that game time
// keeps pace with real time), whichever comes first: an idle window sleeps instead of spinning.
// Sound plays on in its own thread meanwhile.
// With BLUSHWORK_FRAME_STATS=1 the window prints, on closing, how many frames it ran and presented,
// the frames per second and the frames that took over 25 ms.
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
  // Waits until an event is pending or the clock reaches `seconds`; true when an event is.
  // By default SDL's event wait on this clock's time.
  virtual bool WaitForEvent(double seconds);
  // std::chrono::steady_clock and std::this_thread::sleep_until.
  static std::shared_ptr<FrameClock> Steady();
};

// The longest frame step: a stall longer than this is not passed on to the game as one big step.
constexpr float kMaxFrameSeconds = 0.1f;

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
