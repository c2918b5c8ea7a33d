#pragma once
// LevelResume_Keeper: keeps the level in progress across runs (on the hub, one per game scene;
// Instance set when it wakes). It installs itself in the level flow (core/LevelProgress.h):
//
//   - After each finished task of a level (a zone painted, a choice made) it takes the scene's
//     snapshot on the main thread (a copy of the masks) and hands the coding and the atomic write of
//     "LevelResume.json" to a worker thread, so the frame pays only for the copy. One write runs at
//     a time: a save that comes while one is in flight waits in memory (only the newest) and starts
//     when that one is done, so the frame never waits for the disk; a removal drops the waiting one
//     and waits for the one in flight, and the keeper's end writes the waiting one too.
//     The second eye of a DIY look is not a point to resume at (its copy of the style is made by the
//     first eye as it starts): a kill there resumes at the first eye. A studio look is not kept.
//   - When the look is recorded (the photo) or the player goes home from the level, the file goes.
//   - Stored() reads the file once per run: a file that cannot be used (broken, another version,
//     naming no level) is kept aside as ".corrupt" and logged, never used; the save file is never
//     touched.
//   - Continue(record): the level named by the record is loaded the way it was (the Start button or
//     the DAY card) and, when it starts, the keeper takes its start over: 1 s later (the level's own
//     start delay; every task has set itself up), DIY styles picked before are loaded again, the
//     snapshot is put back, and the record's task starts (Level_Base1::ResumeAtTask). A level that
//     does not match the record (another level, a changed task list) starts as usual; the record is
//     dropped with a log line.
//   - New(): the file goes; the next level starts from the beginning.
// Without a data folder nothing is kept.
#include <filesystem>
#include <future>
#include <optional>

#include "game/persistence/LevelResume_Record.h"
#include "game/resume/LevelSnapshot.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace game {

class Level_Base1;

class LevelResume_Keeper : public bw::Component {
  BW_COMPONENT(LevelResume_Keeper, bw::Component)
 public:
  static inline LevelResume_Keeper* Instance = nullptr;

  // The record the last run left, read (and checked) once per run; none when there is none.
  const std::optional<LevelResume_Record>& Stored();
  void Continue(const LevelResume_Record& record);
  void New();

  // What the level flow calls (public for tests).
  void SaveAfterTask(Level_Base1& level, int nextIndex);
  bool TakeStart(Level_Base1& level);
  void Forget(const char* why);
  // Blocks until the write in flight and the waiting one (if any) are on disk; outcomes are logged.
  void WaitForWrite();

  std::filesystem::path File() const;
  int WritesDone() const { return writesDone_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool WriteInFlight() const;
  void StartQueuedWrite();
  void CollectWrite();
  bw::Routine Restore(bw::Ref<Level_Base1> level, LevelResume_Record record);
  static bool SameLevel(const LevelResume_Record& record, const LevelResume_Record& running, std::string& why);
  LevelResume_Record Describe(Level_Base1& level) const;

  std::future<bw::Status> write_;
  std::optional<resume::Snapshot> queued_;
  std::optional<LevelResume_Record> stored_;
  bool read_ = false;
  std::optional<LevelResume_Record> pending_;
  int writesDone_ = 0;
  int homeListener_ = -1;
};

}  // namespace game
