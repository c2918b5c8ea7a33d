/*
 * Reacts to the eye picks of the menus and carries one eye style from its pick through the
 * painting of both eyes. A style pick swaps the loaded instance over two frames, while a shape
 * pick only stores a number and switches an outline. ActivateTask needs that instance: it copies
 * it for the second eye, then starts the style's runner. ActiavteMirror_Eye drives whatever runner
 * currEyeStyle holds and does not switch it, so the copy's runner has to be set there first;
 * SkipTasks sets it itself.
 */
#include "game/diy/DIY_EyesCollection.h"

#include "game/character/Character.h"
#include "game/common/ReferenceManager.h"
#include "game/diy/DIY_Flow.h"
#include "game/diy/DIY_Level_Type_03.h"
#include "game/diy/DIY_ShapesOutLines.h"
#include "game/diy/DIY_StyleLoading.h"
#include "game/menus/ItemButtons.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/tasks/StepDIY.h"
#include "game/tasks/SubStepDIY.h"
#include "game/tasks/Task_Base.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::DIY_EyesCollection)

namespace game {
namespace {

// The copy's tasks that framed the right eye frame the left one, with the eye closed.
void FrameOnLeftEye(bw::GameObject& copy) {
  for (Task_Base* task : copy.GetComponentsInChildren<Task_Base>(true)) {
    if (task->CamState != CamStates::RightEye) continue;
    task->CamState = CamStates::LeftEye;
    task->eyesState = EyesState::Close;
  }
}

void ShowOutline(DIY_ShapeType type, const std::string& name) {
  ReferenceManager* refs = ReferenceManager::Instance;
  if (DIY_ShapesOutLines* outlines = refs ? refs->_DIY_ShapesOutLines.get() : nullptr)
    outlines->ActivateOutLine(type, name);
}

}  // namespace

void DIY_EyesCollection::Awake() {
  DIY_ChoiceButton::OnDIYChoice.Add(
      [this](ItemType kind, int ID, std::string picture) {
        switch (kind) {
          case ItemType::EyekmakeUp_Style: StartRoutine(UpdateSelectedTask_Res(ID)); break;
          case ItemType::EyeLiner_Style: Update_Eye_LinerID(ID, picture); break;
          case ItemType::EyesHighLight_Area: Update_Eye_HighlighterID(ID, picture); break;
          case ItemType::BlushOnHighLight_Area: Update_BluchOnID(ID, picture); break;
          default: break;
        }
      },
      this);
}

void DIY_EyesCollection::OnEnable() {
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->_DIY_EyesCollection = this;
}

void DIY_EyesCollection::OnDestroy() {
  ReferenceManager* refs = ReferenceManager::Instance;
  // Cleared only while it still points here, so a collection that registered later keeps its
  // place.
  if (refs && refs->_DIY_EyesCollection.get() == this) refs->_DIY_EyesCollection.Reset();
  // A pick still waiting for its load would otherwise leave the indicator on.
  if (loading_) ShowLoading(false);
}

void DIY_EyesCollection::IniTializeData() {
  if (!OneTime) return;
  OneTime = false;
  Dic_collection.clear();
  // emplace keeps the first entry of a repeated name, whereas NameOf takes the last entry of a
  // repeated number.
  for (const Data& d : collection)
    if (!Dic_collection.emplace(d.StyleName, d).second)
      bw::Log::Error(gameObject()->Path(), ": eye style \"", d.StyleName, "\" is listed twice");
}

std::string DIY_EyesCollection::NameOf(int ID) const {
  std::string name;
  // There is no early exit: with entries A and B both numbered 3, NameOf(3) gives B.
  for (const Data& d : collection)
    if (d.ID == ID) name = d.StyleName;
  return name;
}

void DIY_EyesCollection::ShowLoading(bool show) {
  // Remembered so that a repeated pick or OnDestroy knows whether there is an indicator to take
  // down.
  loading_ = show;
  diy::ShowAssetsLoading(show);
}

bw::Routine DIY_EyesCollection::UpdateSelectedTask_Res(int ID) {
  IniTializeData();
  const std::string name = NameOf(ID);
  SelectedStylename = name;
  SelectedID = ID;
  // Say one pick makes this 1 and waits, and a second makes it 2 before the wait ends: the first
  // wakes holding 1, sees 2 and leaves, and only the second loads.
  const unsigned request = ++requests_;  // any older pending load is dropped
  ReferenceManager* refs = ReferenceManager::Instance;
  // Going back to the loaded style also cancels a pending pick, because the counter has already
  // moved on. The cancelled routine returns without touching the indicator, so it is taken down
  // here.
  if (name == lastSelectedName && assetToUnload) {
    if (loading_) ShowLoading(false);
    if (refs) refs->EyeMakeupStyle = name;
    co_return;
  }
  ShowLoading(true);
  // Other picks can run during this wait, so nothing is destroyed or loaded until the request has
  // been compared again.
  co_await bw::NextFrame();
  if (request != requests_) co_return;  // a newer pick took over
  Character* character = diy::SceneCharacter();
  if (assetToUnload) {
    if (character) character->ActivateEyeBrows();
    world().Destroy(assetToUnload.get());
    assetToUnload.Reset();
    currEyeStyle.Reset();
  }
  // Cleared before the load, so that after a failure the same style can be picked again and is
  // tried afresh. The kept zone picks belong to the style that is leaving.
  lastSelectedName.clear();
  picks_.clear();
  bw::GameObject* style = name.empty() ? nullptr : diy::LoadStyle(world(), StylesFolder + "/" + name + ".json", gameObject());
  // Taken down before the result is examined, so a failed load removes the indicator too.
  ShowLoading(false);
  if (!style) {
    if (name.empty()) bw::Log::Warn(gameObject()->Path(), ": no eye style has number ", ID);
    co_return;
  }
  lastSelectedName = name;
  assetToUnload = style;
  currEyeStyle = style->GetComponent<DIY_Level_Type_03>();
  currEyeStyle->setNextTask_Dummy();
  if (refs) refs->EyeMakeupStyle = name;
  if (character) character->DeactiveEyeBrows();
}

// Switches between runners already referenced by the collection entries: the old one is hidden and
// the new one shown, with nothing loaded or destroyed. assetToUnload is left alone, so
// ActivateTask still goes by the instance loaded from a template.
void DIY_EyesCollection::UpdateSelectedTask(int ID) {
  IniTializeData();
  if (currEyeStyle) currEyeStyle->gameObject()->SetActive(false);
  SelectedStylename = NameOf(ID);
  auto it = Dic_collection.find(SelectedStylename);
  currEyeStyle = it == Dic_collection.end() ? nullptr : it->second.StyleTask_Data.get();
  if (currEyeStyle) currEyeStyle->gameObject()->SetActive(true);
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->EyeMakeupStyle = SelectedStylename;
}

void DIY_EyesCollection::Update_Eye_LinerID(int ID, const std::string& name) {
  Eye_LinerID = ID;
  ShowOutline(DIY_ShapeType::Eye_Liner_R, name);
}

void DIY_EyesCollection::Update_Eye_HighlighterID(int ID, const std::string& name) {
  Eye_HighlighterID = ID;
  ShowOutline(DIY_ShapeType::Eye_HighLighter_R, name);
}

void DIY_EyesCollection::Update_BluchOnID(int ID, const std::string& name) {
  BluchOnID = ID;
  ShowOutline(DIY_ShapeType::BlushOn, name);
}

// Null when the copy fails, which callers have to test. With its position at zero and x scaled by
// -1, a local x of 0.3 lands at -0.3, on the other side of the collection's origin.
bw::GameObject* DIY_EyesCollection::MakeMirror(const bw::GameObject& source) {
  auto copy = world().Instantiate(source, gameObject());
  if (!copy) {
    bw::Log::Error(gameObject()->Path(), ": the mirrored eye could not be made: ", copy.message());
    return nullptr;
  }
  bw::GameObject* mirror = copy.value();
  mirror->SetName(source.name() + "_Mirror");
  mirror->SetLocalPosition({0, 0, 0});
  mirror->SetLocalScale({-1, 1, 1});
  FrameOnLeftEye(*mirror);
  return mirror;
}

void DIY_EyesCollection::ActivateTask() {
  IniTializeData();
  // Without a style the level is moved on at once, since no runner would ever hand control back to
  // it.
  if (!assetToUnload || !currEyeStyle) {
    bw::Log::Warn(gameObject()->Path(), ": no eye style loaded; the eyes are passed over");
    diy::LevelNextTask();
    return;
  }
  if (bw::GameObject* first = assetToUnload->child(0)) first->SetActive(false);
  if (Mirror_Obj) world().Destroy(Mirror_Obj.get());
  // Taken before the runner starts, so this copy holds none of the first eye's painting; SkipTasks
  // replaces it with a copy of the finished eye.
  Mirror_Obj = MakeMirror(*assetToUnload);
  if (Mirror_Obj) {
    Mirror_Obj->SetActive(false);
    dIY_Level_Type_03_ForMirrorEye = Mirror_Obj->GetComponent<DIY_Level_Type_03>();
    if (dIY_Level_Type_03_ForMirrorEye) dIY_Level_Type_03_ForMirrorEye->CurrentTask_Count = 0;
    if (ReferenceManager* refs = ReferenceManager::Instance) refs->MirrorEye = dIY_Level_Type_03_ForMirrorEye;
  }
  // NextTask may start a task or, with no entry left to run, advance the level. The runner is
  // therefore held by a Ref and tested again afterwards.
  bw::Ref<DIY_Level_Type_03> runner = currEyeStyle;
  runner->NextTask();
  if (runner) diy::StartStepDisplay(runner.get());
  diy::Report({"EyeSelectionsData", SelectedStylename});
}

void DIY_EyesCollection::ActiavteMirror_Eye() {
  DIY_Level_Type_03* mirror = currEyeStyle.get();
  if (!mirror || !Mirror_Obj) {
    bw::Log::Warn(gameObject()->Path(), ": no mirrored eye to paint; passed over");
    diy::LevelNextTask();
    return;
  }
  if (UI_GamePlay* screen = HubGamePlay()) {
    // The action stays with the screen and may be pressed after this component is gone, hence a
    // Ref instead of a bare this.
    bw::Ref<DIY_EyesCollection> self(this);
    screen->skipAction = [self] {
      if (self) self->SkipTasks();
    };
    screen->EnableSkipButton();
  }
  Mirror_Obj->SetActive(true);
  // This sets IsLeft, which makes NextTask go by Skip_L instead of Skip, so it has to come before
  // the first entry is chosen.
  mirror->SetAllTaskTo_NonSkipable();
  mirror->NextTask();
  Invoke("PreInitMirrorStep", 0.15f);
}

// Invoked by name: a rename must also reach the strings given to Invoke and CancelInvoke, and
// BW_METHODS.
void DIY_EyesCollection::PreInitMirrorStep() { diy::StartStepDisplay(currEyeStyle.get()); }

void DIY_EyesCollection::SkipTasks() {
  if (!assetToUnload) return;
  // The step display is set up again below for the new copy, so a call still pending from
  // ActiavteMirror_Eye is dropped.
  CancelInvoke("PreInitMirrorStep");
  // The current painting surface is finished before the copy it belongs to goes.
  diy::CompleteSurfaceFromLastState();
  if (Mirror_Obj) {
    Mirror_Obj->SetActive(false);
    world().Destroy(Mirror_Obj.get());
  }
  // A fresh copy of the finished first eye: its items carry the kept choices.
  Mirror_Obj = MakeMirror(*assetToUnload);
  if (!Mirror_Obj) return;
  DIY_Level_Type_03* runner = Mirror_Obj->GetComponent<DIY_Level_Type_03>();
  dIY_Level_Type_03_ForMirrorEye = runner;
  currEyeStyle = runner;
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->MirrorEye = runner;
  // The source's runner has already been through its list, so count and current task are set back
  // for the new pass.
  runner->CurrentTask_Count = 0;
  runner->CurrentTask.Reset();
  // Set before the step display, because the tasks counted for the step bar depend on IsLeft.
  runner->SetAllTaskTo_NonSkipable();
  Mirror_Obj->SetActive(true);
  diy::StartStepDisplay(runner);
  int count = 0;
  // With Skip flags false, false, true, false the loop finishes entries 0 and 1 and stops with
  // count 2. NextTask then looks at entry 2 first, which runs unless its Skip_L is set. An entry
  // without a task is counted too, so count stays an index into the list.
  for (const DIY_Level_Type_03::root& entry : runner->Alltasks_New) {
    if (entry.Skip) break;
    if (Task_Base* task = entry.task_Base.get()) {
      task->SkipTasks();
      if (task->CountAsSubStep)
        if (SubStepDIY* sub = task->GetComponent<SubStepDIY>()) sub->SetAsNonCurrentStep();
    }
    ++count;
  }
  runner->CurrentTask_Count = count;
  runner->NextTask();
}

int DIY_EyesCollection::GetCurrEyeRelated_TaskCount() const {
  int count = currEyeStyle ? currEyeStyle->CurrentTask_Count : 0;
  // Zero is reported as 1, so the result is 1 both without a style and before the first task has
  // started.
  return count == 0 ? 1 : count;
}

void DIY_EyesCollection::NotePick(const std::string& zone, int entry) {
  // A negative entry means no choice and leaves an earlier pick of the zone in place.
  if (entry >= 0) picks_[zone] = entry;
}

int DIY_EyesCollection::PickFor(const std::string& zone) const {
  auto it = picks_.find(zone);
  return it == picks_.end() ? -1 : it->second;
}

}  // namespace game
