/*
 * Holds the process-wide tables behind the script keys: step factories, step options and
 * expectations. Factories and options sit in separate maps under the same key, and RegisterStep
 * writes both together.
 */
#include "platform/scene/ScriptSteps.h"

#include <map>

namespace bw {
namespace {
// Built on first use, so a registration made during static initialisation finds the map ready.
std::map<std::string, ScriptSteps::StepFactory>& Steps() {
  static std::map<std::string, ScriptSteps::StepFactory> steps;
  return steps;
}
std::map<std::string, std::vector<std::string>>& Options() {
  static std::map<std::string, std::vector<std::string>> options;
  return options;
}
std::map<std::string, ScriptSteps::Expectation>& Expectations() {
  static std::map<std::string, ScriptSteps::Expectation> checks;
  return checks;
}
}  // namespace

void ScriptSteps::RegisterStep(const std::string& key, StepFactory factory, std::vector<std::string> options) {
  Steps()[key] = std::move(factory);
  // Always written, so registering a key again without options also clears the earlier ones.
  Options()[key] = std::move(options);
}
const std::vector<std::string>& ScriptSteps::StepOptions(const std::string& key) {
  // Static because a reference to it is returned.
  static const std::vector<std::string> kNone;
  auto it = Options().find(key);
  return it == Options().end() ? kNone : it->second;
}
void ScriptSteps::RegisterExpectation(const std::string& key, Expectation check) {
  Expectations()[key] = std::move(check);
}
const ScriptSteps::StepFactory* ScriptSteps::FindStep(const std::string& key) {
  auto it = Steps().find(key);
  return it == Steps().end() ? nullptr : &it->second;
}
const ScriptSteps::Expectation* ScriptSteps::FindExpectation(const std::string& key) {
  auto it = Expectations().find(key);
  return it == Expectations().end() ? nullptr : &it->second;
}

}  // namespace bw
