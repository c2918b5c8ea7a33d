#pragma once
// SystemBrowser: opens a web page in the system's browser (the privacy and terms pages).
//
// Only an absolute http or https address without spaces or control characters is opened; any
// other text is refused (logged, false). In a window the page opens through "xdg-open", started
// directly with the address as its one argument (no shell reads it). A headless world opens
// nothing and logs the address. Every accepted address is also kept in Opened() for tests.
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class World;

class SystemBrowser {
 public:
  static bool Open(World& world, std::string_view url);
  static bool IsSafeAddress(std::string_view url);
  // Accepted addresses since the last ClearOpened, oldest first.
  static const std::vector<std::string>& Opened();
  static void ClearOpened();
};

}  // namespace bw
