#include "platform/scene/ScriptSteps.h"

#include <map>

namespace bw {
namespace {
std::map<std::string, ScriptSteps::StepFactory>& Steps() {
  static std::map<std::string, ScriptSteps::StepFactory> steps;
  return steps;
}
std::map<std::string, ScriptSteps::Expectation>& Expectations() {
  static std::map<std::string, ScriptSteps::Expectation> checks;
  return checks;
}
}  // namespace

void ScriptSteps::RegisterStep(const std::string& key, StepFactory factory) { Steps()[key] = std::move(factory); }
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
