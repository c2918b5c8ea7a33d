#pragma once
// Where frames come from and go to: a desktop window or nothing (headless). The application
// picks one; modules join each new world through setup hooks.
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
  // Called for every new world, lowest order first (input before interface events, drawing last).
  static void AddWorldSetup(int order, std::function<void(World&, const AppOptions&)> setup);
  static void RunWorldSetups(World& world, const AppOptions& options);
  // The window front-end, provided by the windowing module.
  static void SetWindowFactory(std::function<std::unique_ptr<FrontEnd>(const AppOptions&)> factory);
  static std::unique_ptr<FrontEnd> MakeWindow(const AppOptions& options);
  // Writes the last drawn frame as PNG; provided by the drawing module.
  static void SetScreenshotWriter(std::function<Status(World&, const std::string& path)> writer);
  static Status WriteScreenshot(World& world, const std::string& path);
};

}  // namespace bw
