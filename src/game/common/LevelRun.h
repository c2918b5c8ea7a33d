#pragma once
// LevelRun: what the screens and tasks ask of the running level (ReferenceManager.CurrentLevel),
// so they reach it without the level's own header. The level (Level_Base1) implements it; it is
// not made from scene files.
// LevelStarter: who starts the level that is about to run (the game scene's LevelManager).
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class OutLineManager_Local;

class LevelRun : public bw::Component {
  BW_COMPONENT(LevelRun, bw::Component)
 public:
  // Finishes the running task and starts the next one.
  virtual void NextTask() = 0;
  // Steps back one task (see Level_Base1 for when it may).
  virtual void PriviousTask() = 0;
  // Hearts awarded for this level's look.
  virtual int LevelHeartCount() const = 0;
  // Whether PriviousTask would step back now (the Previous button shows it).
  virtual bool CanStepBack() const { return false; }
  // Whether the look is done: every task up to the last has been reached.
  virtual bool LookFinished() const { return false; }
  // The level's local outline manager (found among its children when it initialises), or null.
  virtual OutLineManager_Local* OutLines() const { return nullptr; }
  // The skin-tone number the level dresses the character in (the saved tone replaces the authored one).
  virtual int BaseCharacterIndex() const { return 0; }
  virtual void SetBaseCharacterIndex(int tone) {}
  // Shows the character and applies the chosen character with her tone.
  virtual void InitializeCharacterSetting(int unused) {}
  // The foundation-selection task on the running task's object starts again (after a tone change).
  virtual void Update_FoundationSelectionButtons() {}
};

// Current is set when the starter wakes and cleared when it is destroyed (as LevelManager.Instance).
class LevelStarter {
 public:
  static inline LevelStarter* Current = nullptr;
  virtual ~LevelStarter() = default;
  // Shows the level about to run (its first task begins 1 s later).
  virtual void StartLevel() = 0;
};

}  // namespace game
