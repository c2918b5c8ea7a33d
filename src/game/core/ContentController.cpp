/*
 * Makes the next level's object under the level manager and tells the loading panel how it went.
 * LoadCustomLevel copies the DIY level, or the template a launch setting names; LoadContent turns
 * a day number into a look, copies its level through MakeHidden and sets its day, hearts, date
 * task and customer. Once their first checks pass, both remove the former levels before copying,
 * and success leaves the new level inactive in CurrentLevelObj. Each path through either method
 * ends in one EndLoading call, so a new early return needs its own.
 */
#include "game/core/ContentController.h"

#include "game/character/CharacterSelection.h"
#include "game/common/ReferenceManager.h"
#include "game/core/DayLevelTable.h"
#include "game/core/LevelHeartCount_Info.h"
#include "game/core/LevelManager.h"
#include "game/core/Level_Base1.h"
#include "game/tasks/Task_Base.h"
#include "game/screens/UI_Handler.h"
#include "game/screens/UI_LoadingPanel.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::ContentController)

namespace game {

void ContentController::Awake() { LevelContentLoader::Current = this; }

void ContentController::OnDestroy() {
  // Another loader may have woken and taken over Current before this one is destroyed; its entry
  // must stay.
  if (LevelContentLoader::Current == this) LevelContentLoader::Current = nullptr;
}

void ContentController::EndLoading(bool success) {
  UI_Handler* hub = UI_Handler::Instance;
  if (UI_LoadingPanel* panel = hub ? hub->_UI_LoadingPanel.get() : nullptr)
    panel->EndLoading(success);
  else
    bw::Log::Warn("ContentController: no loading panel to tell the load ", success ? "succeeded" : "failed");
}

void ContentController::LoadCustomLevel() {
  LevelManager* manager = LevelManager::Instance;
  ReferenceManager* refs = ReferenceManager::Instance;
  bw::GameObject* level = refs ? refs->DIY_level.get() : nullptr;
  // The DIY template is required even when the launch setting names another level. Failing here
  // leaves the former level in place, as ClearLevels has not run yet.
  if (!manager || !level) {
    bw::Log::Warn("ContentController: ", !manager ? "no level manager" : "no DIY level template",
                  " in the scene; the level cannot load");
    EndLoading(false);
    return;
  }
  bw::GameObject* parent = manager->gameObject();
  ClearLevels(parent);
  // A launch setting may name another level template to play on its own (--level).
  const std::string other = world().options().Setting("level");
  auto copy = other.empty() ? world().Instantiate(*level, parent) : world().InstantiateTemplate(other, parent);
  if (!copy) {
    bw::Log::Warn("ContentController: the level could not be made: ", copy.message());
    manager->CurrentLevelObj = nullptr;
    EndLoading(false);
    return;
  }
  copy.value()->SetActive(false);  // the gameplay screen shows it when the level starts
  manager->CurrentLevelObj = copy.value();
  EndLoading(true);
}

void ContentController::ClearLevels(bw::GameObject* parent) {
  // The staging holder is a child of this component's object. If the level manager sits on that
  // same object, the holder is among these children and must survive for MakeHidden to reuse.
  for (const auto& child : parent->children())
    if (child.get() != staging_.get()) world().Destroy(child.get());
}

bw::GameObject* ContentController::MakeHidden(const std::string& templatePath, bw::GameObject* parent) {
  // Copied under a hidden holder first, so nothing of the level wakes before the gameplay screen
  // shows it.
  if (!staging_) {
    staging_ = world().CreateObject("DayLevelStaging", gameObject());
    staging_->SetActive(false);
  }
  auto copy = world().InstantiateTemplate(templatePath, staging_.get());
  if (!copy) {
    bw::Log::Warn("ContentController: ", templatePath, " could not be made: ", copy.message());
    return nullptr;
  }
  // The copy's own active flag goes off before it leaves the inactive holder; otherwise the move
  // under an active parent would wake it.
  copy.value()->SetActive(false);
  copy.value()->SetParent(parent);
  return copy.value();
}

void ContentController::LoadContent(int day) {
  LevelManager* manager = LevelManager::Instance;
  DayLevelTable* table = _DayLevelTable.get();
  const auto look = table ? table->LookOfDay(day) : std::nullopt;
  if (!manager || !look) {
    bw::Log::Warn("ContentController: ", !manager ? "no level manager" : !table ? "no day table" : "no look",
                  " for day ", day, "; the level cannot load");
    EndLoading(false);
    return;
  }
  bw::GameObject* parent = manager->gameObject();
  ClearLevels(parent);
  // ClearLevels has just destroyed the former level, so the failure exits below leave null here,
  // not a stale pointer.
  manager->CurrentLevelObj = nullptr;
  bw::GameObject* level = MakeHidden(look->level, parent);
  Level_Base1* run = level ? level->GetComponent<Level_Base1>() : nullptr;
  if (!run) {
    if (level) {
      bw::Log::Warn("ContentController: ", look->level, " holds no level");
      world().Destroy(level);
    }
    EndLoading(false);
    return;
  }
  run->ActualLevelID = day;
  LevelHeartCount_Info* hearts =
      ReferenceManager::Instance ? ReferenceManager::Instance->_LevelHeartCount_Info.get() : nullptr;
  // A day that has its own heart count leaves HeartCount untouched here; the emptiness test guards
  // back().
  if (hearts && !hearts->HeartCountOfDay(day) && !hearts->AllheartCount_Info.empty())
    run->HeartCount = hearts->AllheartCount_Info.back();  // a day past the table keeps the top count
  if (look->date && !DateTask.empty()) {
    bw::GameObject* date = MakeHidden(DateTask, level);
    Task_Base* task = date ? date->GetComponent<Task_Base>() : nullptr;
    if (!task) {
      bw::Log::Warn("ContentController: ", DateTask, " holds no task; day ", day, " cannot load");
      // A date copy without a task is already a child of the level and goes with it.
      world().Destroy(level);
      EndLoading(false);
      return;
    }
    date->SetActive(true);  // shown inside the hidden level: it wakes with the level
    run->Alltasks.emplace_back(task);
  }
  // The day's customer is the character who sits down: the card that introduces her and the face
  // painted are the same one.
  if (CharacterSelection* characters = CharacterSelection::Instance; characters && !characters->collection.empty())
    characters->SetSkinPref(look->customer % static_cast<int>(characters->collection.size()));
  // Rounds count from 0, so round 0 is logged as 1.
  bw::Log::Info("ContentController: day ", day, " plays ", look->level, " (round ", look->round + 1,
                ", customer ", look->customer, ")");
  manager->CurrentLevelObj = level;
  EndLoading(true);
}

}  // namespace game
