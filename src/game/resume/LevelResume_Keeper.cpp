/*
 * Saves the level in progress after its tasks and rebuilds it when the player continues. Awake
 * hooks the keeper into LevelProgress; SaveAfterTask fills queued_, and StartQueuedWrite hands it
 * to the single write held in write_, with Update trying again while that one is busy. On the way
 * back Continue sets pending_ and has the menu load a level, TakeStart compares the level that
 * starts with it, and Restore puts the scene back. The worker gets the file path and the snapshot
 * by value, so it shares no state with the keeper.
 */
#include "game/resume/LevelResume_Keeper.h"

#include "game/common/StudioSession.h"
#include "game/character/Character.h"
#include "game/common/ReferenceManager.h"
#include "game/core/LevelProgress.h"
#include "game/core/Level_Base1.h"
#include "game/diy/DIY_EyesCollection.h"
#include "game/diy/DIY_Level_Type_03.h"
#include "game/diy/DIY_LipsCollection.h"
#include "game/diy/DIY_MenuTasks.h"
#include "game/painting/MaskManager.h"
#include "game/resume/LevelSnapshot.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/screens/UI_mainMenu.h"
#include "game/tasks/Task_Base.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/storage/FileIO.h"

#include <chrono>

BW_REGISTER_COMPONENT(game::LevelResume_Keeper)

namespace game {
namespace levelresume_keeper {

// Null when the scene has no reference manager or no character; the snapshot code accepts a null
// root.
bw::GameObject* CharacterObject() {
  ReferenceManager* refs = ReferenceManager::Instance;
  return refs && refs->_Character ? refs->_Character->gameObject() : nullptr;
}

template <class T>
T* FirstBelow(bw::GameObject& root) {
  auto found = root.GetComponentsInChildren<T>(true);
  return found.empty() ? nullptr : found.front();
}

// The second eye of a DIY look starts from the copy its first eye made as it started.
bool IsSecondDiyEye(const Task_Base* task) {
  const auto* eye = dynamic_cast<const DIY_EyesTaskActivater*>(task);
  return eye && eye->IsMirrorEye;
}

// The copy of the first eye's style for the second eye, as the eye collection makes it.
void RemakeMirror(DIY_EyesCollection& eyes) {
  // Needs a loaded style and no mirror yet, so a second call adds nothing.
  if (!eyes.assetToUnload || eyes.Mirror_Obj) return;
  auto copy = eyes.world().Instantiate(*eyes.assetToUnload, eyes.gameObject());
  if (!copy) {
    bw::Log::Warn("[resume] the second eye's style could not be made again: ", copy.message());
    return;
  }
  bw::GameObject* mirror = copy.value();
  mirror->SetName(eyes.assetToUnload->name() + "_Mirror");
  mirror->SetLocalPosition({0, 0, 0});
  // The negative x scale turns the copy into a mirror image.
  mirror->SetLocalScale({-1, 1, 1});
  eyes.Mirror_Obj = mirror;
  eyes.dIY_Level_Type_03_ForMirrorEye = mirror->GetComponent<DIY_Level_Type_03>();
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->MirrorEye = eyes.dIY_Level_Type_03_ForMirrorEye;
}

}  // namespace levelresume_keeper

void LevelResume_Keeper::Awake() {
  Instance = this;
  // The hooks are static and may be called after this keeper is gone, so they capture a reference;
  // a dead one makes Starting answer false and the level starts as usual.
  bw::Ref<LevelResume_Keeper> self(this);
  LevelProgress::TaskEnded = [self](Level_Base1& level, int next) {
    if (self) self->SaveAfterTask(level, next);
  };
  LevelProgress::Starting = [self](Level_Base1& level) { return self && self->TakeStart(level); };
  LevelProgress::Completed = [self] {
    if (self) self->Forget("the look is recorded");
  };
  homeListener_ = UI_GamePlay::OnGotoHome.Add(
      [self] {
        if (self) self->Forget("the level was left");
      },
      this);
}

void LevelResume_Keeper::OnDestroy() {
  // First, while the keeper is still whole: the waiting snapshot would otherwise be lost with
  // queued_.
  WaitForWrite();
  UI_GamePlay::OnGotoHome.Remove(homeListener_);
  // If another keeper has taken over Instance, the hooks are its own and must stay.
  if (Instance == this) {
    Instance = nullptr;
    LevelProgress::TaskEnded = nullptr;
    LevelProgress::Starting = nullptr;
    LevelProgress::Completed = nullptr;
  }
}

std::filesystem::path LevelResume_Keeper::File() const {
  const auto& folder = world().dataDir();
  return folder.empty() ? std::filesystem::path() : folder / LevelResume_Record::FileName;
}

void LevelResume_Keeper::CollectWrite() {
  if (!write_.valid()) return;
  // get() blocks until the write is done and leaves write_ invalid, so each outcome is logged or
  // counted once.
  bw::Status status = write_.get();
  if (!status) bw::Log::Error("[resume] the level in progress was not kept: ", status.message());
  else ++writesDone_;
}

void LevelResume_Keeper::WaitForWrite() {
  // The first collect ends the write in flight, as StartQueuedWrite would refuse to start beside
  // it; the second waits for the one started here.
  CollectWrite();
  if (!queued_) return;
  StartQueuedWrite();
  CollectWrite();
}

// Used both for saving and for checking a starting level, so the two records compare field by
// field. A missing task gives an empty name, which keeps the later tasks at their positions.
LevelResume_Record LevelResume_Keeper::Describe(Level_Base1& level) const {
  LevelResume_Record record;
  record.Route = ReferenceManager::IsDIYLevel ? "start" : "day";
  record.LevelName = level.gameObject()->name();
  record.LevelTemplate = world().options().Setting("level");
  record.ActualLevelID = level.ActualLevelID;
  for (const auto& task : level.Alltasks) record.Tasks.push_back(task ? task->gameObject()->name() : std::string());
  return record;
}

void LevelResume_Keeper::SaveAfterTask(Level_Base1& level, int nextIndex) {
  const std::filesystem::path file = File();
  // With 5 tasks, indices 1 to 4 are kept: at 0 nothing has been finished, and at 5 no task is
  // left to resume.
  if (file.empty() || nextIndex < 1 || nextIndex >= level.TaskCount()) return;
  // A studio look is free play that nothing pays for: resumed as the ordinary DIY level it would
  // come back with its advertisements and rewards, so it is not kept.
  if (studio::Active()) return;
  if (levelresume_keeper::IsSecondDiyEye(level.Alltasks[size_t(nextIndex)].get())) return;
  resume::Snapshot snapshot = resume::Take(levelresume_keeper::CharacterObject(), level.gameObject(), MaskManager::Instance);
  // Take fills only the scene lists and the step state. They are moved into the described record,
  // which then replaces the snapshot's own, so a list added to Take must be moved here as well or
  // it is lost. The masks stay in the snapshot until Encode.
  LevelResume_Record described = Describe(level);
  described.TaskIndex = nextIndex;
  if (auto* eyes = levelresume_keeper::FirstBelow<DIY_EyesCollection>(*level.gameObject())) {
    // -1 stands for no style loaded, and Restore then loads none.
    described.EyeStyleID = eyes->assetToUnload ? eyes->SelectedID : -1;
    described.EyeMirrorMade = static_cast<bool>(eyes->Mirror_Obj);
  }
  if (auto* lips = levelresume_keeper::FirstBelow<DIY_LipsCollection>(*level.gameObject()))
    described.LipStyleID = lips->assetToUnload ? lips->SelectedID : -1;
  described.CharacterObjects = std::move(snapshot.record.CharacterObjects);
  described.CharacterSprites = std::move(snapshot.record.CharacterSprites);
  described.LevelObjects = std::move(snapshot.record.LevelObjects);
  described.LevelSprites = std::move(snapshot.record.LevelSprites);
  described.StepsStarted = snapshot.record.StepsStarted;
  described.Steps = std::move(snapshot.record.Steps);
  snapshot.record = std::move(described);
  bw::Log::Info("[resume] keeps ", snapshot.record.LevelName, " at task ", nextIndex, " (", snapshot.masks.size(), " masks)");
  // A write still in flight is not waited for on the frame: the newest snapshot waits its turn.
  queued_ = std::move(snapshot);
  StartQueuedWrite();
}

bool LevelResume_Keeper::WriteInFlight() const {
  // A zero wait only asks for the state. A finished write that has not been collected does not
  // count as in flight.
  return write_.valid() && write_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void LevelResume_Keeper::StartQueuedWrite() {
  if (!queued_ || WriteInFlight()) return;
  // Does not block here, since the write has already ended; it reports the outcome before write_
  // is overwritten.
  CollectWrite();
  // Coding and writing off the frame: the snapshot moves to the worker whole.
  write_ = std::async(std::launch::async, [file = File(), snapshot = std::move(*queued_)]() mutable {
    return WriteLevelResume(file, resume::Encode(std::move(snapshot)));
  });
  // An optional whose content was moved away still holds a value; without the reset the next
  // Update would write an emptied snapshot.
  queued_.reset();
}

void LevelResume_Keeper::Update() { StartQueuedWrite(); }

void LevelResume_Keeper::Forget(const char* why) {
  // The order matters: the waiting snapshot is dropped and the running write awaited before the
  // file is removed, or the worker could put the file back afterwards.
  queued_.reset();  // nothing of this level is to be kept any more
  CollectWrite();
  pending_.reset();
  stored_.reset();
  // Marks the file as read, so Stored() answers none from now on instead of looking at the disk.
  read_ = true;
  const std::filesystem::path file = File();
  if (!file.empty() && RemoveLevelResume(file)) bw::Log::Info("[resume] the level in progress is no longer kept: ", why);
}

const std::optional<LevelResume_Record>& LevelResume_Keeper::Stored() {
  if (read_) return stored_;
  // Set before reading, so a file that fails is not tried again in this run.
  read_ = true;
  const std::filesystem::path file = File();
  if (file.empty()) return stored_;
  // A write of this run may still be replacing the file.
  WaitForWrite();
  auto read = ReadLevelResume(file);
  if (!read) {
    bw::Log::Warn("[resume] ", file.filename().string(), " cannot be used (", read.message(), "); ignored");
    // If the file cannot be moved aside it is removed, so the next run does not meet it again.
    if (auto moved = bw::MoveAside(file, ".corrupt"); !moved) RemoveLevelResume(file);
    return stored_;
  }
  stored_ = std::move(read).value();
  if (stored_ && stored_->LevelTemplate != world().options().Setting("level")) {
    bw::Log::Warn("[resume] the level in progress was played with --level \"", stored_->LevelTemplate,
                  "\", not this run's; ignored");
    stored_.reset();
    RemoveLevelResume(file);
  }
  return stored_;
}

void LevelResume_Keeper::New() { Forget("the player starts anew"); }

void LevelResume_Keeper::Continue(const LevelResume_Record& record) {
  // A copy, because the caller may pass the record from Stored(), which Forget resets. It is set
  // before the menu is asked, so it is ready however soon the level starts.
  pending_ = record;
  UI_Handler* hub = UI_Handler::Instance;
  UI_mainMenu* menu = hub ? hub->_UI_mainMenu.get() : nullptr;
  if (!menu) {
    bw::Log::Warn("[resume] no main menu to load the level from");
    // Otherwise the next level to start, chosen by other means, would be compared with this
    // record.
    pending_.reset();
    return;
  }
  bw::Log::Info("[resume] continues ", record.LevelName, " at task ", record.TaskIndex, " of ", record.Tasks.size());
  if (record.Route == "day")
    menu->LoadLevel();
  else
    menu->StartButton_Pressed();
}

// Expects an empty why and fills it with the first difference found. Tasks are compared by name
// and order, so a renamed, added or moved task is enough to refuse the record.
bool LevelResume_Keeper::SameLevel(const LevelResume_Record& record, const LevelResume_Record& running, std::string& why) {
  if (record.LevelName != running.LevelName) why = "another level (" + running.LevelName + ")";
  else if (record.ActualLevelID != running.ActualLevelID) why = "another day (" + std::to_string(running.ActualLevelID) + ")";
  else if (record.Tasks != running.Tasks) why = "the level's tasks have changed";
  else if (record.Route != running.Route) why = "the level was loaded another way";
  return why.empty();
}

bool LevelResume_Keeper::TakeStart(Level_Base1& level) {
  if (!pending_) return false;
  LevelResume_Record record = std::move(*pending_);
  // Used up whether or not the level matches, so one Continue affects one start at most.
  pending_.reset();
  std::string why;
  if (!SameLevel(record, Describe(level), why)) {
    bw::Log::Warn("[resume] the kept level does not match the one starting: ", why, "; it starts anew");
    Forget("it no longer matches");
    return false;
  }
  StartRoutine(Restore(bw::Ref<Level_Base1>(&level), std::move(record)));
  // True means that the keeper has taken over the start: the task begins at the end of Restore.
  return true;
}

// Takes the record by value and the level as a reference that can go null, since the routine
// outlives TakeStart and the level may be destroyed during each wait.
bw::Routine LevelResume_Keeper::Restore(bw::Ref<Level_Base1> level, LevelResume_Record record) {
  co_await bw::Seconds(1.0f);
  if (!level) co_return;
  bw::GameObject* root = level->gameObject();
  auto* eyes = levelresume_keeper::FirstBelow<DIY_EyesCollection>(*root);
  auto* lips = levelresume_keeper::FirstBelow<DIY_LipsCollection>(*root);
  bw::Ref<DIY_EyesCollection> eyesRef(eyes);
  bw::Ref<DIY_LipsCollection> lipsRef(lips);
  // Styles load on a later frame: wait for them (a few frames; a style that never comes is logged).
  if (eyes && record.EyeStyleID >= 0) eyes->StartRoutine(eyes->UpdateSelectedTask_Res(record.EyeStyleID));
  if (lips && record.LipStyleID >= 0) lips->StartRoutine(lips->UpdateSelectedTask_Res(record.LipStyleID));
  // Waits 120 frames at most, then goes on without the style. A collection that is absent or has
  // no recorded style counts as in. The earliest exit is at frame 1, so two frames pass even when
  // there is nothing to load.
  for (int frame = 0; frame < 120; ++frame) {
    co_await bw::NextFrame();
    if (!level) co_return;
    const bool eyesIn = !eyesRef || record.EyeStyleID < 0 || (!eyesRef->IsLoading() && eyesRef->assetToUnload);
    const bool lipsIn = !lipsRef || record.LipStyleID < 0 || (!lipsRef->IsLoading() && lipsRef->assetToUnload);
    if (frame >= 1 && eyesIn && lipsIn) break;
  }
  // After the wait, because the mirror is copied from the loaded style.
  if (eyesRef && record.EyeMirrorMade) levelresume_keeper::RemakeMirror(*eyesRef);
  // What was just copied in sets itself up on its first frames (its defaults): the record goes on top.
  for (int frame = 0; frame < 3; ++frame) {
    co_await bw::NextFrame();
    if (!level) co_return;
  }
  resume::ApplyCounts counts =
      resume::Apply(record, levelresume_keeper::CharacterObject(), level->gameObject(), MaskManager::Instance);
  bw::Log::Info("[resume] ", record.LevelName, " is back at task ", record.TaskIndex, " (", counts.objects,
                " objects, ", counts.sprites, " sprites, ", counts.masks, " masks, ", counts.steps,
                " steps; ", counts.missing, " no longer there)");
  // Last, so that the task starts on the restored scene.
  level->ResumeAtTask(record.TaskIndex);
}

}  // namespace game
