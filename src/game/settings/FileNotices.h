#pragma once
// FileNotices: what the file layer found about the player's files reaches the player. Each frame
// it passes the file layer's notices (FileHandler.h: saved progress that cannot be read, progress
// that cannot be saved, each at most once a run) to the warning panel's message with an OK button,
// one at a time: the next waits until the player has closed the last one, and all wait until a
// warning panel with that message exists. When the run ends it says on stderr how many writes of
// the player's files failed (nothing when none did); the exit code stays as it is.
#include <string>

#include "platform/scene/FrameSystem.h"

namespace game {

class FileNotices : public bw::FrameSystem {
 public:
  void BeginFrame(bw::World& world) override;
  std::string ExitNote(bw::World& world) override;
};

}  // namespace game
