#pragma once
// LevelContentLoader: what the loading panel asks of the level content loader (the game scene's
// ContentController), so the screens reach it without its header. The loader publishes itself in
// Current when it wakes and clears it when it is destroyed. Each call ends the loading panel
// (UI_LoadingPanel::EndLoading) with success or failure, at once or later.
namespace game {

class LevelContentLoader {
 public:
  static inline LevelContentLoader* Current = nullptr;
  virtual ~LevelContentLoader() = default;
  // Creates the DIY level's object under the level manager.
  virtual void LoadCustomLevel() = 0;
  // The level of a day number.
  virtual void LoadContent(int day) = 0;
};

}  // namespace game
