#pragma once
// LevelProgress: where the level flow tells whoever keeps a level in progress across runs (the
// resume keeper installs these; unset, the level plays as it always has).
#include <functional>

namespace game {

class Level_Base1;

struct LevelProgress {
  // A task of the level has ended and task `nextIndex` is about to start (1 .. n - 1).
  static inline std::function<void(Level_Base1& level, int nextIndex)> TaskEnded;
  // The level is about to start its first task. True when the keeper takes the start over (it
  // brings the level back to where it stopped and starts that task itself, ResumeAtTask).
  static inline std::function<bool(Level_Base1& level)> Starting;
  // The level's look was recorded (the photo was taken): nothing is left to resume.
  static inline std::function<void()> Completed;
};

}  // namespace game
