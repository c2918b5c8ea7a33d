// The window front-end on SDL's dummy video driver (no display needed): SDL events go in,
// touches, keys and text in design pixels come out of Input; closing quits.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/WindowFrontEnd.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
namespace {

// The test's own time: it moves only when the test moves it, or when the window sleeps.
class FakeClock final : public FrameClock {
 public:
  double NowSeconds() override { return now; }
  void SleepUntil(double seconds) override {
    sleeps.push_back(seconds - now);
    if (seconds > now) now = seconds;
  }
  // An event already queued wakes the wait at once; otherwise the time passes to its end.
  bool WaitForEvent(double seconds) override {
    waits.push_back(seconds - now);
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      ++wokenByEvents;
      return true;
    }
    if (seconds > now) now = seconds;
    return false;
  }
  double now = 1000;
  std::vector<double> sleeps;
  std::vector<double> waits;
  int wokenByEvents = 0;
};

// A routine that waits a little game time, as a blink or a timed hint does.
class Waiter : public Component {
  BW_COMPONENT(Waiter, Component)
 public:
  bool done = false;
  Routine Wait(float seconds) {
    co_await Seconds(seconds);
    done = true;
  }
};

class WindowFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // SDL's own renderer draws into the dummy driver's window surface.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    WorldOptions options;
    options.fontsDir = BW_DEFAULT_FONTS;
    world = std::make_unique<World>(options);
    input = world->AddSystem<Input>();
    world->AddSystem<RenderSystem>(*world);
    clock = std::make_shared<FakeClock>();
    WindowOptions windowOptions;
    windowOptions.clock = clock;
    auto made = CreateWindowFrontEnd(windowOptions);
    ASSERT_TRUE(made.ok()) << made.message();
    window = std::move(made.value());
    ASSERT_TRUE(window->Open(*world).ok());
    sdlWindow = SDL_GetWindowFromID(1);
    if (!sdlWindow) sdlWindow = SDL_GetMouseFocus();
  }
  void TearDown() override {
    window.reset();
    world.reset();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_RENDER_DRIVER");
  }

  Uint32 WindowId() const { return sdlWindow ? SDL_GetWindowID(sdlWindow) : 1; }

  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = WindowId();
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.windowID = WindowId();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }

  // One whole frame as the application runs it: events, the world's step, presenting.
  bool Loop() {
    bool open = window->PumpEvents(*world);
    world->Step(window->NextFrameSeconds());
    window->Present(*world);
    return open;
  }
  // Runs frames until the window has stopped pacing its first frames and the system's own events
  // at start are taken.
  void Settle() {
    for (int i = 0; i < 40; ++i) Loop();
  }

  // One frame: events into Input, then Input's frame.
  bool Frame() {
    bool open = window->PumpEvents(*world);
    input->Advance(1.0f / 60.0f);
    return open;
  }

  std::shared_ptr<FakeClock> clock;
  std::unique_ptr<World> world;
  Input* input = nullptr;
  std::unique_ptr<FrontEnd> window;
  SDL_Window* sdlWindow = nullptr;
};

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 2.0f);
  EXPECT_NEAR(actual.y, expected.y, 2.0f);
}

TEST_F(WindowFrontEndTest, TheMouseIsTheFingerInDesignPixelsWithYUp) {
  EXPECT_EQ(input->screenSize().x, 720);
  EXPECT_EQ(input->screenSize().y, 1280);
  // The 450 x 800 window shows the frame at 0.625: window (225, 200) is design (360, 320) from
  // the top, which is 960 from the bottom.
  Mouse(SDL_MOUSEBUTTONDOWN, 225, 200);
  ASSERT_TRUE(Frame());
  ASSERT_EQ(input->touchCount(), 1);
  EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
  ExpectNear(input->GetTouch(0).position, {360, 960});

  Mouse(SDL_MOUSEMOTION, 300, 700);
  Frame();
  ASSERT_EQ(input->touchCount(), 1);
  EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Moved);
  ExpectNear(input->GetTouch(0).position, {480, 160});

  Mouse(SDL_MOUSEBUTTONUP, 300, 700);
  Frame();
  EXPECT_TRUE(input->GetMouseButtonUp());
  Frame();
  EXPECT_EQ(input->touchCount(), 0);

  // Motion with no button held is no touch.
  Mouse(SDL_MOUSEMOTION, 100, 100);
  Frame();
  EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(WindowFrontEndTest, AWiderWindowLetterboxesAndKeepsTheMapping) {
  ASSERT_NE(sdlWindow, nullptr);
  SDL_SetWindowSize(sdlWindow, 900, 800);  // bars of 225 px left and right
  Frame();
  Mouse(SDL_MOUSEBUTTONDOWN, 450, 400);
  Frame();
  ASSERT_EQ(input->touchCount(), 1);
  ExpectNear(input->GetTouch(0).position, {360, 640});
  Mouse(SDL_MOUSEMOTION, 225 + 450, 800);
  Frame();
  ExpectNear(input->GetTouch(0).position, {720, 0});
}

TEST_F(WindowFrontEndTest, KeysAndTypedTextReachInput) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = WindowId();
  key.key.state = SDL_PRESSED;
  key.key.keysym.sym = SDLK_BACKSPACE;
  SDL_PushEvent(&key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = WindowId();
  SDL_strlcpy(text.text.text, "Rosé", sizeof(text.text.text));
  SDL_PushEvent(&text);
  Frame();
  EXPECT_TRUE(input->GetKeyDown(Key::Backspace));
  EXPECT_EQ(input->inputString(), "Rosé");

  key.type = SDL_KEYUP;
  key.key.state = SDL_RELEASED;
  SDL_PushEvent(&key);
  Frame();
  EXPECT_TRUE(input->GetKeyUp(Key::Backspace));
  EXPECT_FALSE(input->GetKey(Key::Backspace));
}

TEST_F(WindowFrontEndTest, ClosingTheWindowQuits) {
  EXPECT_TRUE(Frame());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(Frame());
}

TEST_F(WindowFrontEndTest, LosingFocusWhileHeldCancelsTheTouch) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  Frame();
  ASSERT_EQ(input->touchCount(), 1);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = WindowId();
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  Frame();
  ASSERT_EQ(input->touchCount(), 1);
  EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(WindowFrontEndTest, FrameTimeIsMeasuredAndAStallIsCappedAndPresentingPaces) {
  const double period = 1.0 / 60.0;
  EXPECT_NEAR(window->NextFrameSeconds(), 1.0f / 60.0f, 1e-6);  // the first frame: one step
  clock->now += 0.025;
  EXPECT_NEAR(window->NextFrameSeconds(), 0.025f, 1e-5);
  clock->now += 0.3;  // a stall
  EXPECT_FLOAT_EQ(window->NextFrameSeconds(), 0.1f);

  // Frames that take 2 ms each and a renderer that does not wait for a screen (the software one
  // on the dummy driver): once its first frames are measured, presenting sleeps to 60 a second.
  for (int i = 0; i < 25; ++i) {
    clock->now += 0.002;
    window->Present(*world);
  }
  ASSERT_FALSE(clock->sleeps.empty()) << "presenting never paced the loop";
  clock->sleeps.clear();
  const double start = clock->now;
  for (int i = 0; i < 30; ++i) {
    clock->now += 0.002;
    window->Present(*world);
  }
  EXPECT_NEAR(clock->now - start, 30 * period, 1e-6) << "30 frames take half a second";
  ASSERT_EQ(clock->sleeps.size(), 30u);
  for (double s : clock->sleeps) EXPECT_NEAR(s, period - 0.002, 1e-6);

  // A frame that overran by far is not followed by a rush of unpaced frames to catch up.
  clock->now += 0.5;
  window->Present(*world);
  clock->sleeps.clear();
  const double afterStall = clock->now;
  for (int i = 0; i < 10; ++i) {
    clock->now += 0.002;
    window->Present(*world);
  }
  EXPECT_NEAR(clock->now - afterStall, 10 * period, 1e-6);
  EXPECT_EQ(clock->sleeps.size(), 10u);
}

TEST_F(WindowFrontEndTest, AnIdleWindowWaitsForInputAndWakesOnIt) {
  Settle();
  // Nothing changes and nothing is due: each frame waits the longest step for an event.
  clock->waits.clear();
  for (int i = 0; i < 3; ++i) Loop();
  ASSERT_EQ(clock->waits.size(), 3u) << "an idle window spins";
  for (double w : clock->waits) EXPECT_NEAR(w, kMaxFrameSeconds, 1e-9);
  EXPECT_EQ(clock->wokenByEvents, 0);

  // A press wakes the wait at once and reaches the game in that frame.
  clock->waits.clear();
  Mouse(SDL_MOUSEBUTTONDOWN, 225, 200);
  const double before = clock->now;
  Loop();
  EXPECT_EQ(clock->wokenByEvents, 1);
  ASSERT_EQ(input->touchCount(), 1);
  EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
  EXPECT_LT(clock->now - before, 1.0 / 50) << "the press waited for the idle wait to end";
  // The frame that took input does not wait: the next one runs at the frame rate.
  clock->waits.clear();
  Loop();
  EXPECT_TRUE(clock->waits.empty());
  Mouse(SDL_MOUSEBUTTONUP, 225, 200);
  Loop();
}

TEST_F(WindowFrontEndTest, AnIdleWindowWakesWhenARoutineIsDue) {
  Settle();
  GameObject* o = world->CreateObject("Waiter");
  Waiter* waiter = o->AddComponent<Waiter>();
  waiter->StartRoutine(waiter->Wait(0.04f));
  const double start = clock->now;
  clock->waits.clear();
  for (int i = 0; i < 10 && !waiter->done; ++i) Loop();
  ASSERT_TRUE(waiter->done);
  // The idle frames waited no longer than the routine's time: it ran on time, not a long wait later.
  ASSERT_FALSE(clock->waits.empty()) << "the window never slept while the routine waited";
  for (double w : clock->waits) EXPECT_LE(w, 0.04 + 1e-6);
  EXPECT_NEAR(clock->now - start, 0.04, 1.0 / 60 + 1e-6);
  EXPECT_EQ(clock->wokenByEvents, 0);
}

// A routine that runs every frame while nothing on screen changes (a follow standing still while
// game time is held) must not spin the loop: each such frame waits out its period for input.
TEST_F(WindowFrontEndTest, AnIdleWindowWithARoutineRunningFrameByFrameRunsAtTheFrameRate) {
  const double period = 1.0 / 60.0;
  // Frames of a whole period while the first frames are timed, as a screen's vsync holds them.
  for (int i = 0; i < 40; ++i) {
    clock->now += period;
    Loop();
  }
  GameObject* o = world->CreateObject("Spinner");
  auto* spinner = o->AddComponent<Waiter>();
  int frames = 0;
  auto spin = [](int* count) -> Routine {
    while (true) {
      ++*count;
      co_await NextFrame();
    }
  };
  spinner->StartRoutine(spin(&frames));
  Loop();
  const double start = clock->now;
  const int before = frames;
  for (int i = 0; i < 30; ++i) Loop();  // no time passes but what the window waits
  EXPECT_EQ(frames - before, 30);
  EXPECT_NEAR(clock->now - start, 30 * period, 2 * period) << "idle frames ran unpaced";
  EXPECT_EQ(clock->wokenByEvents, 0);
}

// With no display SDL would pick its invisible offscreen driver; that must be a clear failure
// (the application then says to run headless), not a window nobody sees running for ever.
TEST(WindowFrontEndNoDisplayTest, NoDisplayIsAnErrorNamingIt) {
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  auto made = CreateWindowFrontEnd();
  EXPECT_FALSE(made.ok());
  if (!made.ok()) {
    EXPECT_NE(made.message().find("display"), std::string::npos) << made.message();
  }
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
}

}  // namespace
}  // namespace bw
