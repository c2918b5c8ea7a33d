/*
 * Keeps one process-wide flag, off at start. Repeated Begin or End calls are harmless; only a real
 * change is logged.
 */
#include "game/common/StudioSession.h"

#include "platform/base/Log.h"

namespace game::studio {

namespace {
bool gStudioSessionOn = false;
}

bool Active() { return gStudioSessionOn; }

void Begin() {
  if (!gStudioSessionOn) bw::Log::Info("studio: free play begins");
  gStudioSessionOn = true;
}

void End() {
  if (gStudioSessionOn) bw::Log::Info("studio: free play ends");
  gStudioSessionOn = false;
}

}  // namespace game::studio
