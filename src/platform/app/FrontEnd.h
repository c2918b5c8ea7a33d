#pragma once
// Where frames come from and go to: a desktop window or nothing (headless). The application
// picks one; the engine's modules join each new world in Modules.h's order.
#include <functional>
#include <memory>
#include <string>

#include "platform/app/CommandLine.h"
#include "platform/base/Result.h"

namespace bw {

class World;

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  virtual Status Open(World& world) { return Ok(); }
  // Input for the coming frame; false when the player closed the window.
  virtual bool PumpEvents(World& world) { return true; }
  // Real seconds the coming frame covers (a fixed step when headless).
  virtual float NextFrameSeconds() = 0;
  // After the frame: show it (window) or keep it (headless).
  virtual void Present(World& world) {}
};

class HeadlessFrontEnd : public FrontEnd {
 public:
  explicit HeadlessFrontEnd(float dt) : dt_(dt) {}
  float NextFrameSeconds() override { return dt_; }

 private:
  float dt_;
};

class AppHooks {
 public:
  // The window front-end, provided by the windowing module.
  static void SetWindowFactory(std::function<std::unique_ptr<FrontEnd>(const AppOptions&)> factory);
  static std::unique_ptr<FrontEnd> MakeWindow(const AppOptions& options);
};

}  // namespace bw
