#include "platform/app/FrontEnd.h"

#include <algorithm>
#include <vector>

namespace bw {
namespace {
struct Setup {
  int order;
  std::function<void(World&, const AppOptions&)> run;
};
std::vector<Setup>& Setups() {
  static std::vector<Setup> setups;
  return setups;
}
std::function<std::unique_ptr<FrontEnd>(const AppOptions&)>& WindowFactory() {
  static std::function<std::unique_ptr<FrontEnd>(const AppOptions&)> f;
  return f;
}
std::function<Status(World&, const std::string&)>& ScreenshotWriter() {
  static std::function<Status(World&, const std::string&)> f;
  return f;
}
}  // namespace

void AppHooks::AddWorldSetup(int order, std::function<void(World&, const AppOptions&)> setup) {
  Setups().push_back({order, std::move(setup)});
  std::stable_sort(Setups().begin(), Setups().end(), [](const Setup& a, const Setup& b) { return a.order < b.order; });
}

void AppHooks::RunWorldSetups(World& world, const AppOptions& options) {
  for (const auto& s : Setups()) s.run(world, options);
}

void AppHooks::SetWindowFactory(std::function<std::unique_ptr<FrontEnd>(const AppOptions&)> factory) {
  WindowFactory() = std::move(factory);
}

std::unique_ptr<FrontEnd> AppHooks::MakeWindow(const AppOptions& options) {
  return WindowFactory() ? WindowFactory()(options) : nullptr;
}

void AppHooks::SetScreenshotWriter(std::function<Status(World&, const std::string&)> writer) {
  ScreenshotWriter() = std::move(writer);
}

Status AppHooks::WriteScreenshot(World& world, const std::string& path) {
  if (!ScreenshotWriter()) return MakeError("screenshots need the drawing module");
  return ScreenshotWriter()(world, path);
}

}  // namespace bw
