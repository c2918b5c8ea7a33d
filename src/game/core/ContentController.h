#pragma once
// ContentController: the level content loader of the game scene (next to the LevelManager). The
// loading panel asks it through LevelContentLoader::Current, set when it wakes.
//
// LoadCustomLevel (the start button's DIY load): every child of the level manager's object is
// destroyed, a copy of the scene's DIY level template (ReferenceManager.DIY_level, kept inactive)
// is made under it and becomes the level manager's CurrentLevelObj, and the loading panel ends
// with success exactly when the copy was made. The scene's template is the DIY level; the launch
// setting "level" (--level TEMPLATE) names another level template to load instead.
// LoadContent(day): the day's look from the day table (_DayLevelTable): its level template is
// copied under the level manager (every earlier child destroyed) and becomes CurrentLevelObj,
// playing day `day` (its ActualLevelID) with the heart count of that day, or the last count of
// the heart table for a day past it; the day's customer (wrapped over the characters) becomes the
// character choice, so she is the one dressed. A look that ends with the date gets a copy of DateTask (a
// template holding one task) as its last task. The loading panel ends with success exactly when
// the level was made; without a table, a look or a template it ends with failure at once (the
// main menu comes back) and says why in the log.
#include <string>

#include "game/screens/LevelContentLoader.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class DayLevelTable;

class ContentController : public bw::Component, public LevelContentLoader {
  BW_COMPONENT(ContentController, bw::Component)
 public:
  bw::Ref<DayLevelTable> _DayLevelTable;
  std::string DateTask;  // template of the date's task, appended to looks that end with the date
  BW_FIELDS(_DayLevelTable, DateTask)

  void LoadCustomLevel() override;
  void LoadContent(int day) override;
  BW_METHODS(LoadCustomLevel)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void EndLoading(bool success);
  // The copy of a template under the level manager, not yet awake (made under a hidden holder).
  bw::GameObject* MakeHidden(const std::string& templatePath, bw::GameObject* parent);
  void ClearLevels(bw::GameObject* parent);

  bw::Ref<bw::GameObject> staging_;
};

}  // namespace game
