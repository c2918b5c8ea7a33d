#pragma once
// The steps and expectations a scripted session may use, by key. Modules register theirs at start-up
// (input: tap, drag, type, key; interface: the "text" expectation); the application's script runner
// (app/Script.h) looks them up. Kept here, below every module, so registering needs no upward include.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "platform/scene/JsonFwd.h"

namespace bw {

class World;

enum class StepState { Running, Done, Failed };

class ScriptStep {
 public:
  virtual ~ScriptStep() = default;
  // Called once per frame until it returns Done or Failed; dt is the frame's real seconds.
  virtual StepState Tick(World& world, float dt, std::string& failure) = 0;
};

class ScriptSteps {
 public:
  using StepFactory = std::function<Result<std::unique_ptr<ScriptStep>>(const Json& step)>;
  // An expectation: returns an empty text when it holds, else what went wrong.
  using Expectation = std::function<std::string(World& world, const Json& value)>;
  // A later registration under the same key replaces the earlier one. `options`: the other keys a
  // step of this kind may carry (a drag's "seconds"); a step object holds exactly one step key
  // and nothing but that step's options, so a second step in the same object cannot go unrun.
  static void RegisterStep(const std::string& key, StepFactory factory, std::vector<std::string> options = {});
  static void RegisterExpectation(const std::string& key, Expectation check);
  // Null when nothing is registered under the key.
  static const StepFactory* FindStep(const std::string& key);
  // The options registered with a step; empty for a key that is not a step.
  static const std::vector<std::string>& StepOptions(const std::string& key);
  static const Expectation* FindExpectation(const std::string& key);
};

}  // namespace bw
