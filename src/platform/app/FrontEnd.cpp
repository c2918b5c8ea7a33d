/*
 * Keeps the window factory that a windowing module registers and makes windows through it.
 */
#include "platform/app/FrontEnd.h"

#include <vector>

namespace bw {
namespace {
// Constructed on first use, so registration during static initialisation finds it ready.
std::function<std::unique_ptr<FrontEnd>(const AppOptions&)>& WindowFactory() {
  static std::function<std::unique_ptr<FrontEnd>(const AppOptions&)> f;
  return f;
}
}  // namespace

void AppHooks::SetWindowFactory(std::function<std::unique_ptr<FrontEnd>(const AppOptions&)> factory) {
  WindowFactory() = std::move(factory);
}

std::unique_ptr<FrontEnd> AppHooks::MakeWindow(const AppOptions& options) {
  return WindowFactory() ? WindowFactory()(options) : nullptr;
}

}  // namespace bw
