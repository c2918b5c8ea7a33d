#pragma once
// SystemBrowser: opens a web page in the system's browser (the policy pages, a store page).
//
// Only absolute http:// and https:// addresses without control characters or spaces are opened;
// anything else (a file: or javascript: address, a command line, an empty text) is refused with
// an error and opens nothing, because addresses come from settings files that anyone may edit.
//
// Who opens: the application installs an opener for a windowed world (SDL's URL handler). A
// world without one (headless runs, tests) opens nothing and only records the address, so a
// session can check what a player would have seen. Every address handed to the opener is recorded
// too, in order. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Result.h"

namespace bw {

class World;

class SystemBrowser {
 public:
  using Opener = std::function<Status(const std::string& url)>;

  explicit SystemBrowser(World&) {}
  // The world's browser (a world service, made on first use).
  static SystemBrowser& Of(World& world);

  // Opens `url` (see above). Errors: a refused address, or the opener's own failure.
  Status Open(const std::string& url);
  void SetOpener(Opener opener) { opener_ = std::move(opener); }

  // Every accepted address, in the order Open was called.
  const std::vector<std::string>& opened() const { return opened_; }

  // Whether `url` is one Open accepts.
  static bool IsSafeWebAddress(const std::string& url);

 private:
  Opener opener_;
  std::vector<std::string> opened_;
};

}  // namespace bw
