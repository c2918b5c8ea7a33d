#pragma once
// The tool-sound calls the painting code makes, through ToolSoundOutput (the music manager answers
// them; without one the calls do nothing).
#include "game/common/ToolSoundOutput.h"
#include "game/painting/ToolsBase.h"

namespace game {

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
