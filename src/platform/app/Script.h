#pragma once
// Scripted sessions: a JSON list of timed steps, run one after another at the start of frames.
//   [{"wait": 1.2}, {"press": "NextButton"}, {"expect": {"active": "UI_StepCompleted"}}]
// Built-in steps: "wait" (real seconds, so a paused game still moves on), "press" (an active object
// by name, through its listeners), "expect" with "active", "inactive" or "file" (a path in the data
// folder) or "shown" (some active object of the name, what "press" needs, where "active" reads the
// first object of the name), and "until", which waits frame by frame for the same expectations to hold, at most
// "seconds" (10 unless given): {"until": {"active": "NextButton"}, "seconds": 8}, so a session does
// not depend on how fast frames come. Other modules add steps (tap, drag, type, screenshot) and expectations through
// ScriptSteps (scene/ScriptSteps.h). A step object holds exactly one step key and only that step's
// own options ({"drag": [...], "seconds": 0.5}): two steps in one object, or a key nobody knows,
// is an error naming the step's number and its keys.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "platform/scene/FrameSystem.h"
#include "platform/scene/JsonFwd.h"
#include "platform/scene/ScriptSteps.h"

namespace bw {

class World;

class ScriptRunner : public FrameSystem {
 public:
  // Parses a script (a JSON list of steps); an unknown step or a bad value is an error.
  static Result<std::unique_ptr<ScriptRunner>> Parse(const Json& script, const std::string& file);
  static Result<std::unique_ptr<ScriptRunner>> Load(const std::string& path);

  // Out of line: the steps are JSON, complete only in Script.cpp.
  ScriptRunner();
  ScriptRunner(ScriptRunner&&) noexcept;
  ~ScriptRunner() override;
  void BeginFrame(World& world) override;

  bool finished() const;
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  size_t stepsDone() const { return next_; }

 private:
  std::vector<Json> steps_;
  std::string file_;
  size_t next_ = 0;
  std::unique_ptr<ScriptStep> current_;
  std::string failure_;
};

}  // namespace bw
