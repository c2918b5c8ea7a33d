#include "platform/app/WindowFrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/AppPause.h"
#include "platform/scene/World.h"

namespace bw {
namespace {

class SteadyFrameClock final : public FrameClock {
 public:
  double NowSeconds() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  void SleepUntil(double seconds) override {
    double wait = seconds - NowSeconds();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
};

// Frames timed before deciding whether vsync throttles the loop.
constexpr int kPacingProbeFrames = 20;

// A frame over this long is a visible hitch (counted by BLUSHWORK_FRAME_STATS).
constexpr double kLongFrameSeconds = 0.025;

Key KeyFromSdl(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
  switch (code) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    default: return Key::None;
  }
}

class WindowFrontEnd final : public FrontEnd {
 public:
  WindowFrontEnd(SDL_Window* window, SDL_Renderer* renderer, bool vsync, const WindowOptions& options)
      : window_(window), renderer_(renderer), vsync_(vsync),
        frameSeconds_(1.0f / std::max(1.0f, options.framesPerSecond)),
        clock_(options.clock ? options.clock : FrameClock::Steady()) {
    lastFrame_ = deadline_ = probeLast_ = clock_->NowSeconds();
    const char* stats = std::getenv("BLUSHWORK_FRAME_STATS");
    stats_ = stats && *stats && *stats != '0';
  }

  ~WindowFrontEnd() override {
    if (stats_) {
      const double seconds = lastFrame_ - statsStart_;
      const double busy = seconds - idleSeconds_;
      const long busyFrames = frames_ - idleFrames_;
      std::fprintf(stderr,
                   "window: %ld frames in %.2f s, %ld presented, %ld over 25 ms (%ld of them the first at a new "
                   "raster step, %ld frames were); %ld frames in %.2f s while something changed (%.1f a second), "
                   "%ld idle frames in %.2f s\n",
                   frames_, seconds, presented_, longFrames_, longStepFrames_, stepFrames_, busyFrames, busy,
                   busy > 0 ? double(busyFrames) / busy : 0.0, idleFrames_, idleSeconds_);
    }
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Status Open(World& world) override {
    if (auto s = EnsureTexture(world); !s) return s;
    SDL_StartTextInput();
    lastFrame_ = clock_->NowSeconds();
    deadline_ = lastFrame_;
    return Ok();
  }

  bool PumpEvents(World& world) override {
    if (idle_) {
      // Nothing changed last frame: sleep until something can.
      const double now = clock_->NowSeconds();
      const double due = std::min(world.scheduler().SecondsUntilDue(), double(kMaxFrameSeconds));
      if (due > 0) clock_->WaitForEvent(now + due);
      ++idleFrames_;
      idleSeconds_ += clock_->NowSeconds() - lastFrame_;
    }
    Input* input = Input::Of(world);
    SDL_Event e;
    bool open = true;
    events_ = 0;
    while (SDL_PollEvent(&e)) {
      ++events_;
      switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
          // The system may have lost what the window showed.
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
              e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
            mustPresent_ = true;
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
          // A minimised window is a game sent to the background; restored, it comes back.
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) AppPause::Of(world).Report(true);
          if (e.window.event == SDL_WINDOWEVENT_RESTORED) AppPause::Of(world).Report(false);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && held_ && input) {
            input->PushTouch({TouchAction::Cancel, lastPointer_});
            held_ = false;
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT && input && !held_) {
            held_ = true;
            lastPointer_ = ToScreen(*input, e.button.x, e.button.y);
            input->PushTouch({TouchAction::Down, lastPointer_});
          }
          break;
        case SDL_MOUSEMOTION:
          if (held_ && input) {
            lastPointer_ = ToScreen(*input, e.motion.x, e.motion.y);
            input->PushTouch({TouchAction::Move, lastPointer_});
          }
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT && held_ && input) {
            held_ = false;
            lastPointer_ = ToScreen(*input, e.button.x, e.button.y);
            input->PushTouch({TouchAction::Up, lastPointer_});
          }
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          if (input && !e.key.repeat) {
            Key key = KeyFromSdl(e.key.keysym.sym);
            if (key != Key::None) input->PushKey({key, e.type == SDL_KEYDOWN});
          } else if (input && e.type == SDL_KEYDOWN) {
            // Held editing keys repeat, as a text field expects.
            Key key = KeyFromSdl(e.key.keysym.sym);
            if (key == Key::Backspace || key == Key::Delete || key == Key::Left || key == Key::Right) {
              input->PushKey({key, false});
              input->PushKey({key, true});
            }
          }
          break;
        case SDL_TEXTINPUT:
          if (input) input->PushText(e.text.text);
          break;
        default: break;
      }
    }
    return open;
  }

  float NextFrameSeconds() override {
    double now = clock_->NowSeconds();
    float dt = static_cast<float>(now - lastFrame_);
    lastFrame_ = now;
    if (frames_ == 0) statsStart_ = now;
    ++frames_;
    // A frame that follows an idle wait is not slow, however long the wait.
    if (!firstFrame_ && !idle_ && now - frameStart_ > kLongFrameSeconds) {
      ++longFrames_;
      if (newStep_) ++longStepFrames_;
    }
    frameStart_ = now;
    if (firstFrame_) {
      firstFrame_ = false;
      return frameSeconds_;
    }
    return std::clamp(dt, 0.0f, kMaxFrameSeconds);
  }

  void Present(World& world) override {
    RenderSystem* rs = RenderSystem::Of(world);
    if (stats_) NoteRasterSteps(world, rs);
    bool changed = mustPresent_ || !rs;
    if (rs && EnsureTexture(world)) {
      const Texture& frame = *rs->frame();
      if (frame.Generation() != shownGeneration_ || !shownAny_) {
        // Only the rows and columns that changed since the frame last shown go up.
        PixelRect r = shownAny_ ? frame.ChangedSince(shownGeneration_) : PixelRect{0, 0, frame.Width(), frame.Height()};
        if (!r.Empty()) {
          SDL_Rect area{r.x0, r.y0, r.Width(), r.Height()};
          SDL_UpdateTexture(texture_, &area, frame.Row(r.y0) + size_t(r.x0) * 4, frame.Stride());
          changed = true;
        }
        shownGeneration_ = frame.Generation();
        shownAny_ = true;
      }
    }
    if (changed) {
      SDL_SetRenderDrawColor(renderer_, 0x2a, 0x1a, 0x28, 0xff);  // the letterbox bars: a deep plum
      SDL_RenderClear(renderer_);
      if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      SDL_RenderPresent(renderer_);
      ++presented_;
      mustPresent_ = false;
    }
    // Idle: nothing new to show and no input came; the next frame may sleep.
    idle_ = !changed && events_ == 0 && !probing_;
    Pace();
  }

  long presented() const { return presented_; }

 private:
  Status EnsureTexture(World& world) {
    int w = RenderSystem::kDesignWidth, h = RenderSystem::kDesignHeight;
    if (RenderSystem* rs = RenderSystem::Of(world)) {
      w = rs->frame()->Width();
      h = rs->frame()->Height();
    }
    if (texture_ && w == textureW_ && h == textureH_) return Ok();
    shownAny_ = false;  // a new texture holds nothing yet
    if (texture_) SDL_DestroyTexture(texture_);
    // Cairo's ARGB32 is a native-endian 0xAARRGGBB word, which is SDL's ARGB8888. The frame is
    // opaque where the cameras clear it, so it is copied without blending.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) return MakeError(std::string("cannot make the window's frame texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    textureW_ = w;
    textureH_ = h;
    SDL_RenderSetLogicalSize(renderer_, w, h);
    if (Input* input = Input::Of(world)) input->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    return Ok();
  }

  // Whether this frame drew art at a raster step it had not drawn before: new rasters taken in or
  // made (a file at a new step, its first raster), an exact-scale copy settled, or a camera's step
  // layer moved to another step. Such a frame may be slow by nature; the statistics tell them apart.
  void NoteRasterSteps(World& world, const RenderSystem* rs) {
    const SpriteLibrary& sprites = world.Service<SpriteLibrary>();
    bool changed = sprites.RasteriseCount() != rasterised_ || sprites.SettledCopies() != settledCopies_;
    rasterised_ = sprites.RasteriseCount();
    settledCopies_ = sprites.SettledCopies();
    std::vector<std::pair<const Camera*, float>> steps;
    if (rs)
      for (Camera* camera : world.FindObjectsOfType<Camera>())
        if (const StepLayer* layer = rs->StepLayerOf(camera)) steps.emplace_back(camera, layer->pixelsPerUnit());
    for (const auto& now : steps) {
      auto was = std::find_if(layerSteps_.begin(), layerSteps_.end(), [&](const auto& e) { return e.first == now.first; });
      if (was == layerSteps_.end() || was->second != now.second) changed = true;
    }
    layerSteps_ = std::move(steps);
    newStep_ = changed;
    if (changed) ++stepFrames_;
  }

  Vec2 ToScreen(const Input& input, int x, int y) const {
    // SDL has already mapped the window point into logical (frame) pixels, top-left origin.
    return input.ScreenFromTopLeft({static_cast<float>(x), static_cast<float>(y)});
  }

  void Pace() {
    double now = clock_->NowSeconds();
    const double period = frameSeconds_;
    if (probing_) {
      probe_.push_back(static_cast<float>(now - probeLast_));
      probeLast_ = now;
      if (static_cast<int>(probe_.size()) < kPacingProbeFrames + 1) return;
      probe_.erase(probe_.begin());  // the first interval includes start-up
      std::nth_element(probe_.begin(), probe_.begin() + probe_.size() / 2, probe_.end());
      float median = probe_[probe_.size() / 2];
      probing_ = false;
      // Vsync holds us near the period (or the frames are slow anyway): leave it be. Faster
      // means vsync does not throttle, or throttles to a faster screen.
      if (vsync_ && median >= frameSeconds_ * 0.85f) return;
      sleepPacing_ = true;
      if (vsync_) SDL_RenderSetVSync(renderer_, 0);
      Log::Info("window: presenting is not held to ", 1.0f / frameSeconds_, " Hz (median frame ", median * 1000,
                " ms); pacing by sleeping");
      deadline_ = now;
    }
    if (!sleepPacing_) {
      // Vsync holds the frames that present; one that presents nothing is not held, and a routine
      // that waits frame by frame (a follow that stands still while game time is held) would spin
      // the loop. Such a frame waits out its period, waking early for input.
      if (idle_ && lastFrame_ + period > now) clock_->WaitForEvent(lastFrame_ + period);
      return;
    }
    deadline_ += period;
    if (deadline_ < now - period) deadline_ = now;  // fell behind: do not rush to catch up
    if (deadline_ > now) clock_->SleepUntil(deadline_);
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int textureW_ = 0, textureH_ = 0;
  bool vsync_;
  float frameSeconds_;
  bool held_ = false;
  Vec2 lastPointer_;
  bool firstFrame_ = true;
  std::shared_ptr<FrameClock> clock_;
  double lastFrame_ = 0;  // clock seconds
  double deadline_ = 0;
  bool probing_ = true;
  bool sleepPacing_ = false;
  double probeLast_ = 0;
  std::vector<float> probe_;
  // What was shown, and whether the loop may sleep.
  uint64_t shownGeneration_ = 0;
  bool shownAny_ = false;
  bool mustPresent_ = true;
  bool idle_ = false;
  int events_ = 0;
  // BLUSHWORK_FRAME_STATS.
  bool stats_ = false;
  long frames_ = 0, presented_ = 0, longFrames_ = 0, idleFrames_ = 0;
  // Frames at a new raster step (NoteRasterSteps), and those of them over 25 ms.
  long stepFrames_ = 0, longStepFrames_ = 0;
  bool newStep_ = false;
  int rasterised_ = 0, settledCopies_ = 0;
  std::vector<std::pair<const Camera*, float>> layerSteps_;
  double statsStart_ = 0, frameStart_ = 0, idleSeconds_ = 0;
};

}  // namespace

bool FrameClock::WaitForEvent(double seconds) {
  while (true) {
    const double left = seconds - NowSeconds();
    if (SDL_PollEvent(nullptr)) return true;
    if (left <= 0) return false;
    // Whole milliseconds, at least one, so a wait never spins.
    const int ms = std::max(1, int(std::ceil(left * 1000)));
    if (SDL_WaitEventTimeout(nullptr, ms)) return true;
  }
}

std::shared_ptr<FrameClock> FrameClock::Steady() { return std::make_shared<SteadyFrameClock>(); }

Result<std::unique_ptr<FrontEnd>> CreateWindowFrontEnd(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return MakeError(std::string("cannot start SDL video: ") + SDL_GetError());
  // With no display SDL falls back to drivers that show nothing; a window nobody can see would
  // run until killed. They are taken only when asked for by name (SDL_VIDEODRIVER, as tests do).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(asked && SDL_strcasecmp(asked, driver) == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return MakeError(std::string("no display to open a window on (SDL found only its \"") + driver + "\" driver)");
  }
  // Scaling the frame down by up to 2x: linear filtering keeps the art's edges soft.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Window* window = SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                        options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    auto error = MakeError(std::string("cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return error;
  }
  SDL_SetWindowMinimumSize(window, 180, 320);
  bool vsync = true;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    Log::Info("window: no accelerated renderer (", SDL_GetError(), "); using SDL's software renderer");
    vsync = false;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    auto error = MakeError(std::string("cannot draw into the window: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return error;
  }
  SDL_RenderSetLogicalSize(renderer, RenderSystem::kDesignWidth, RenderSystem::kDesignHeight);
  return std::unique_ptr<FrontEnd>(std::make_unique<WindowFrontEnd>(window, renderer, vsync, options));
}

namespace {
const bool kRegistered = [] {
  AppHooks::SetWindowFactory([](const AppOptions&) -> std::unique_ptr<FrontEnd> {
    auto made = CreateWindowFrontEnd();
    if (!made) {
      Log::Error(made.message());
      return nullptr;
    }
    return std::move(made.value());
  });
  return true;
}();
}  // namespace

}  // namespace bw
