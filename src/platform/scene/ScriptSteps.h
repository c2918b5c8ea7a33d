#pragma once
// The steps and expectations a scripted session may use, by key. Modules register theirs at start-up
// (input: tap, drag, type, key; interface: the "text" expectation); the application's script runner
// (app/Script.h) looks them up. Kept here, below every module, so registering needs no upward include.
#include <functional>
#include <memory>
#include <string>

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
  // A later registration under the same key replaces the earlier one.
  static void RegisterStep(const std::string& key, StepFactory factory);
  static void RegisterExpectation(const std::string& key, Expectation check);
  // Null when nothing is registered under the key.
  static const StepFactory* FindStep(const std::string& key);
  static const Expectation* FindExpectation(const std::string& key);
};

}  // namespace bw
