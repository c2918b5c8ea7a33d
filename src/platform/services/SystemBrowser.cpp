/*
 * Checks an address, records it, then hands it to the installed opener or, without one, just logs
 * it. Refused addresses are not recorded.
 */
#include "platform/services/SystemBrowser.h"

#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace bw {

SystemBrowser& SystemBrowser::Of(World& world) { return world.Service<SystemBrowser>(); }

bool SystemBrowser::IsSafeWebAddress(const std::string& url) {
  std::string rest;
  if (url.rfind("https://", 0) == 0)
    rest = url.substr(8);
  else if (url.rfind("http://", 0) == 0)
    rest = url.substr(7);
  else
    return false;
  // A host must follow the scheme.
  if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#') return false;
  // Unsigned, so that UTF-8 bytes above 0x7f don't turn negative and fail the control character
  // test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
  return url.size() <= 2048;
}

Status SystemBrowser::Open(const std::string& url) {
  if (!IsSafeWebAddress(url)) {
    Log::Warn("browser: refused to open \"", url.substr(0, 200), "\" (only http and https addresses open)");
    return MakeError("not a web address: \"" + url.substr(0, 200) + "\"");
  }
  // Recorded before the opener runs, so an address whose opening fails is listed too.
  opened_.push_back(url);
  if (!opener_) {
    Log::Info("browser: would open ", url);
    return {};
  }
  return opener_(url);
}

}  // namespace bw
