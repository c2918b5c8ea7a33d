#pragma once
// ToolSoundOutput: the tool-sound calls the painting code makes (see painting/ToolSound.h), kept
// in the shared vocabulary so the music manager (settings) can answer them without knowing the
// painting code. The music manager publishes itself in Current when it wakes and clears Current
// when it is destroyed; without one the calls do nothing.
#include "game/common/MakeupKinds.h"

namespace game {

class ToolSoundOutput {
 public:
  virtual ~ToolSoundOutput() = default;
  virtual void SetToolSound(Tools tool) = 0;  // chooses the loop of a tool
  virtual void PlayToolSound(bool loop) = 0;
  virtual void StopToolSound() = 0;
  virtual Tools toolSound() const = 0;  // the tool whose loop is chosen

  static inline ToolSoundOutput* Current = nullptr;
};

}  // namespace game
