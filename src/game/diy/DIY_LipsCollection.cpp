/*
 * Turns a lipstick pick from the choice buttons into one loaded style, and later starts that
 * style's tasks. The pick starts a routine that shows the loading panel, waits a frame, destroys
 * the previous instance and loads the new one; ActivateTask then runs whatever currLipStyle holds.
 * The routine's runs share requests_, by which an older run notices a newer pick, and loading_,
 * which records whether the panel is up.
 */
#include "game/diy/DIY_LipsCollection.h"

#include "game/common/ReferenceManager.h"
#include "game/diy/DIY_Flow.h"
#include "game/diy/DIY_Level_Type_03.h"
#include "game/diy/DIY_StyleLoading.h"
#include "game/menus/ItemButtons.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::DIY_LipsCollection)

namespace game {

void DIY_LipsCollection::Awake() {
  DIY_ChoiceButton::OnDIYChoice.Add(
      [this](ItemType kind, int ID, std::string) {
        if (kind == ItemType::LipStickmakeUp_Style) StartRoutine(UpdateSelectedTask_Res(ID));
      },
      this);
}

void DIY_LipsCollection::OnEnable() {
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->_DIY_LipsCollection = this;
}

void DIY_LipsCollection::OnDestroy() {
  ReferenceManager* refs = ReferenceManager::Instance;
  // Clears the shared reference only while it still points here, so a collection enabled later
  // keeps its own entry.
  if (refs && refs->_DIY_LipsCollection.get() == this) refs->_DIY_LipsCollection.Reset();
  if (loading_) diy::ShowAssetsLoading(false);
}

void DIY_LipsCollection::IniTializeData() {
  if (!OneTime) return;
  OneTime = false;
  Dic_collection.clear();
  for (const Data& d : collection)
    if (!Dic_collection.emplace(d.StyleName, d).second)
      bw::Log::Error(gameObject()->Path(), ": lipstick style \"", d.StyleName, "\" is listed twice");
}

std::string DIY_LipsCollection::NameOf(int ID) const {
  std::string name;
  // The loop doesn't stop at a match: if two entries share ID 3, the later name is returned. An
  // unknown ID gives an empty name.
  for (const Data& d : collection)
    if (d.ID == ID) name = d.StyleName;
  return name;
}

bw::Routine DIY_LipsCollection::UpdateSelectedTask_Res(int ID) {
  IniTializeData();
  const std::string name = NameOf(ID);
  SelectedStylename = name;
  SelectedID = ID;
  // Two picks in one frame take numbers 1 and 2; after the wait, the first finds 1 != 2 and leaves
  // the panel and the loading to the second.
  const unsigned request = ++requests_;
  ReferenceManager* refs = ReferenceManager::Instance;
  // Picking the loaded style again keeps its instance. The number taken above has already
  // cancelled a waiting load, so the panel that load raised must be lowered here.
  if (name == lastSelectedName && assetToUnload) {
    if (loading_) diy::ShowAssetsLoading(loading_ = false);
    if (refs) refs->LipsMakeupStyle = name;
    co_return;
  }
  diy::ShowAssetsLoading(loading_ = true);
  co_await bw::NextFrame();
  if (request != requests_) co_return;
  if (assetToUnload) {
    world().Destroy(assetToUnload.get());
    assetToUnload.Reset();
    currLipStyle.Reset();
  }
  // Cleared before loading, so after a failed load the old name can't pass for a loaded style.
  lastSelectedName.clear();
  bw::GameObject* style =
      name.empty() ? nullptr : diy::LoadStyle(world(), LipStylesFolder + "/" + name + ".json", gameObject());
  diy::ShowAssetsLoading(loading_ = false);
  if (!style) {
    if (name.empty()) bw::Log::Warn(gameObject()->Path(), ": no lipstick style has number ", ID);
    co_return;
  }
  lastSelectedName = name;
  assetToUnload = style;
  currLipStyle = style->GetComponent<DIY_Level_Type_03>();
  currLipStyle->setNextTask_Dummy();
  if (refs) refs->LipsMakeupStyle = name;
}

// Selects by name alone: nothing is loaded, and SelectedID keeps its value.
void DIY_LipsCollection::UpdateSelectedTask(int ID) {
  IniTializeData();
  SelectedStylename = NameOf(ID);
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->LipsMakeupStyle = SelectedStylename;
}

void DIY_LipsCollection::ActivateTask() {
  IniTializeData();
  if (!currLipStyle) {
    bw::Log::Warn(gameObject()->Path(), ": no lipstick style loaded; the lips are passed over");
    diy::LevelNextTask();
    return;
  }
  bw::Ref<DIY_Level_Type_03> runner = currLipStyle;
  runner->NextTask();
  // Tested again because NextTask may have ended the runner's life.
  if (runner) diy::StartStepDisplay(runner.get());
  diy::Report({"lipStyleSelect", SelectedStylename});
}

}  // namespace game
