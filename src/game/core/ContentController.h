#pragma once
// ContentController: the level content loader of the game scene (next to the LevelManager). The
// loading panel asks it through LevelContentLoader::Current, set when it wakes.
//
// LoadCustomLevel (the start button's DIY load): every child of the level manager's object is
// destroyed, a copy of the scene's DIY level template (ReferenceManager.DIY_level, kept inactive)
// is made under it and becomes the level manager's CurrentLevelObj, and the loading panel ends
// with success exactly when the copy was made. The scene's template is the DIY level; the launch
// setting "level" (--level TEMPLATE) names another level template to load instead.
// LoadContent(day): the game holds no levels by day; the loading panel ends with failure at once
// (the main menu comes back) instead of waiting for ever.
#include "game/screens/LevelContentLoader.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class ContentController : public bw::Component, public LevelContentLoader {
  BW_COMPONENT(ContentController, bw::Component)
 public:
  void LoadCustomLevel() override;
  void LoadContent(int day) override;
  BW_METHODS(LoadCustomLevel)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void EndLoading(bool success);
};

}  // namespace game
