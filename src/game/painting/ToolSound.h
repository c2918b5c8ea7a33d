#pragma once
// The tool-sound calls the painting code makes, behind a small interface so painting does not
// depend on the audio manager. The music manager implements it and publishes itself in Current
// when it wakes (and clears Current when it is destroyed); without one the calls do nothing.
#include "game/painting/ToolsBase.h"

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

// Null-safe forwarding used by the painting code.
namespace ToolSound {
inline void Set(Tools tool) {
  if (ToolSoundOutput::Current) ToolSoundOutput::Current->SetToolSound(tool);
}
inline void Play(bool loop) {
  if (ToolSoundOutput::Current) ToolSoundOutput::Current->PlayToolSound(loop);
}
inline void Stop() {
  if (ToolSoundOutput::Current) ToolSoundOutput::Current->StopToolSound();
}
inline Tools Chosen() {
  return ToolSoundOutput::Current ? ToolSoundOutput::Current->toolSound() : Tools::None;
}
}  // namespace ToolSound

}  // namespace game
