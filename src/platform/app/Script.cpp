/*
 * Checks a JSON script completely before it runs, then plays it from BeginFrame. Parse has the
 * registered factory build each step once to validate it, but keeps only the JSON. BeginFrame
 * builds the step again when its turn comes and ticks it until it is done, still running or
 * failed. Checks and presses report through a string, where empty means success, and the runner
 * puts the file and step number in front of a failure. The first failure ends the script for good.
 */
#include "platform/app/Script.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/scene/Json.h"
#include "platform/scene/Pressable.h"
#include "platform/scene/World.h"

namespace bw {

ScriptRunner::ScriptRunner() = default;
ScriptRunner::ScriptRunner(ScriptRunner&&) noexcept = default;
ScriptRunner::~ScriptRunner() = default;
// A failed script does not count as finished, because next_ stays on the step that failed. An
// empty script is finished from the start.
bool ScriptRunner::finished() const { return next_ >= steps_.size() && !current_; }
namespace {

// With 0.05 s to wait and frames of 0.02 s, the first tick only starts the wait, the next three
// leave 0.03, 0.01 and -0.01, and the step is done on the fourth.
class WaitStep : public ScriptStep {
 public:
  explicit WaitStep(float seconds) : left_(seconds) {}
  StepState Tick(World&, float dt, std::string&) override {
    // The first tick lands in the frame the wait starts; it counts from then.
    if (!started_) {
      started_ = true;
      return left_ <= 0 ? StepState::Done : StepState::Running;
    }
    left_ -= dt;
    // The small tolerance keeps float rounding from costing one more frame.
    return left_ <= 1e-6f ? StepState::Done : StepState::Running;
  }

 private:
  float left_;
  bool started_ = false;
};

// Runs its function once and never reports Running, so the script moves on or fails within the
// same frame.
class InstantStep : public ScriptStep {
 public:
  explicit InstantStep(std::function<std::string(World&)> run) : run_(std::move(run)) {}
  StepState Tick(World& world, float, std::string& failure) override {
    failure = run_(world);
    return failure.empty() ? StepState::Done : StepState::Failed;
  }

 private:
  std::function<std::string(World&)> run_;
};

// Frames until the expectations hold (each checked at the start of a frame, as "expect" is), for
// at most `seconds` of real time; then it fails with what the last check said.
class UntilStep : public ScriptStep {
 public:
  UntilStep(std::function<std::string(World&)> check, float seconds) : check_(std::move(check)), left_(seconds) {}
  StepState Tick(World& world, float dt, std::string& failure) override {
    // The first tick's dt covers time before this step began, so it is not charged against the
    // limit.
    if (started_) left_ -= dt;
    started_ = true;
    // The check comes before the time test, so a condition that comes true on the last frame still
    // passes, and a limit of 0 means exactly one check.
    std::string why = check_(world);
    if (why.empty()) return StepState::Done;
    if (left_ > 1e-6f) return StepState::Running;
    failure = "still after waiting: " + why;
    return StepState::Failed;
  }

 private:
  std::function<std::string(World&)> check_;
  float left_;
  bool started_ = false;
};

// "script.json: step 3" (built with += to keep g++ 12's false -Wrestrict quiet).
std::string StepName(const std::string& file, size_t index) {
  std::string out = file;
  out += ": step ";
  out += std::to_string(index + 1);
  return out;
}

// The first enabled Pressable on the object decides: if it refuses, later ones are not tried.
// Disabled components are passed over. An empty result means the press went through.
std::string Press(World& world, const std::string& name) {
  GameObject* object = world.FindByName(name);
  if (!object) return "press: no active object named \"" + name + "\"";
  for (const auto& c : object->components())
    if (auto* p = dynamic_cast<Pressable*>(c.get()); p && c->isActiveAndEnabled()) {
      if (!p->ScriptPress()) return "press: \"" + name + "\" cannot be pressed now";
      return {};
    }
  return "press: \"" + name + "\" has nothing to press";
}

// An "until" gives up after this long unless it says otherwise.
constexpr float kUntilSeconds = 10;

// The check of an "expect" or "until" object: empty when every expectation in it holds.
Result<std::function<std::string(World&)>> Expectations(const Json& e, const std::string& step) {
  if (!e.is_object() || e.empty()) return MakeError("\"" + step + "\" needs an object such as {\"active\": \"Name\"}");
  // Unknown names are refused here, while the script is parsed, which is what lets the check below
  // dereference the lookup without testing it.
  for (auto it = e.begin(); it != e.end(); ++it)
    if (!ScriptSteps::FindExpectation(it.key())) return MakeError("unknown expectation \"" + it.key() + "\"");
  // The closure outlives the arguments, so it owns copies of the JSON and the step name. It stops
  // at the first expectation that does not hold and gives text such as: expect active: "Menu" is
  // not active.
  return std::function<std::string(World&)>([copy = Json(e), step](World& w) {
    for (auto it = copy.begin(); it != copy.end(); ++it) {
      std::string why = (*ScriptSteps::FindExpectation(it.key()))(w, it.value());
      if (!why.empty()) return step + " " + it.key() + ": " + why;
    }
    return std::string();
  });
}

// Parse calls this for each script, and the flag makes later calls do nothing.
void RegisterBuiltIns() {
  static bool done = false;
  if (done) return;
  done = true;
  ScriptSteps::RegisterStep("wait", [](const Json& s) -> Result<std::unique_ptr<ScriptStep>> {
    if (!s["wait"].is_number() || s["wait"].get<float>() < 0) return MakeError("\"wait\" needs seconds");
    return std::unique_ptr<ScriptStep>(std::make_unique<WaitStep>(s["wait"].get<float>()));
  });
  ScriptSteps::RegisterStep("press", [](const Json& s) -> Result<std::unique_ptr<ScriptStep>> {
    if (!s["press"].is_string()) return MakeError("\"press\" needs an object name");
    std::string name = s["press"].get<std::string>();
    return std::unique_ptr<ScriptStep>(std::make_unique<InstantStep>([name](World& w) { return Press(w, name); }));
  });
  ScriptSteps::RegisterStep("expect", [](const Json& s) -> Result<std::unique_ptr<ScriptStep>> {
    auto check = Expectations(s["expect"], "expect");
    if (!check) return check.error();
    return std::unique_ptr<ScriptStep>(std::make_unique<InstantStep>(std::move(check.value())));
  });
  // The list at the end names the extra keys this step allows. StepKind reads it, so an option
  // missing there is rejected before the factory runs.
  ScriptSteps::RegisterStep(
      "until",
      [](const Json& s) -> Result<std::unique_ptr<ScriptStep>> {
        auto check = Expectations(s["until"], "until");
        if (!check) return check.error();
        float seconds = kUntilSeconds;
        if (s.contains("seconds")) {
          // Written as !(x >= 0) so that NaN, which fails every comparison, is refused along with
          // negative numbers.
          if (!s["seconds"].is_number() || !(s["seconds"].get<float>() >= 0) || !std::isfinite(s["seconds"].get<float>()))
            return MakeError("\"seconds\" of an \"until\" must be a number of seconds, 0 or more");
          seconds = s["seconds"].get<float>();
        }
        return std::unique_ptr<ScriptStep>(std::make_unique<UntilStep>(std::move(check.value()), seconds));
      },
      {"seconds"});
  ScriptSteps::RegisterExpectation("active", [](World& w, const Json& v) -> std::string {
    if (!v.is_string()) return "needs an object name";
    // The true lets the lookup return an inactive object as well, so the message can tell a
    // missing object from one that is switched off.
    GameObject* o = w.FindByName(v.get<std::string>(), true);
    if (!o) return "no object named \"" + v.get<std::string>() + "\"";
    return o->activeInHierarchy() ? "" : "\"" + v.get<std::string>() + "\" is not active";
  });
  // What "press" needs: some active object of that name (others of the name may be inactive).
  ScriptSteps::RegisterExpectation("shown", [](World& w, const Json& v) -> std::string {
    if (!v.is_string()) return "needs an object name";
    return w.FindByName(v.get<std::string>()) ? "" : "no active object named \"" + v.get<std::string>() + "\"";
  });
  ScriptSteps::RegisterExpectation("inactive", [](World& w, const Json& v) -> std::string {
    if (!v.is_string()) return "needs an object name";
    GameObject* o = w.FindByName(v.get<std::string>(), true);
    // A name that matches no object passes too: only an active object fails this.
    if (o && o->activeInHierarchy()) return "\"" + v.get<std::string>() + "\" is active";
    return {};
  });
  ScriptSteps::RegisterExpectation("file", [](World& w, const Json& v) -> std::string {
    if (!v.is_string()) return "needs a file name";
    auto path = w.dataDir() / v.get<std::string>();
    return std::filesystem::exists(path) ? "" : "no file " + path.string();
  });
}

// "\"wait\", \"expect\"": the keys of a step, as a message lists them.
std::string KeyList(const Json& step) {
  std::string out;
  for (auto it = step.begin(); it != step.end(); ++it) {
    if (!out.empty()) out += ", ";
    out += "\"" + it.key() + "\"";
  }
  return out;
}

// The one step key of a step object. Two steps in one object would run only the first, and a
// misspelt option would be dropped, so both are errors naming the keys.
Result<std::string> StepKind(const Json& step, const std::string& where) {
  std::vector<std::string> kinds;
  for (auto it = step.begin(); it != step.end(); ++it)
    if (ScriptSteps::FindStep(it.key())) kinds.push_back(it.key());
  if (kinds.empty()) return MakeError(where + ": unknown step (keys " + KeyList(step) + ")");
  if (kinds.size() > 1) return MakeError(where + ": one step per object, not " + KeyList(step));
  // For example, "seconds" beside "until" passes, but beside "wait" it is an error, since "wait"
  // registers no options.
  const auto& options = ScriptSteps::StepOptions(kinds[0]);
  for (auto it = step.begin(); it != step.end(); ++it)
    if (it.key() != kinds[0] && std::find(options.begin(), options.end(), it.key()) == options.end())
      return MakeError(where + ": unknown key \"" + it.key() + "\" in a \"" + kinds[0] + "\" step (keys " +
                       KeyList(step) + ")");
  return kinds[0];
}

}  // namespace

Result<std::unique_ptr<ScriptRunner>> ScriptRunner::Parse(const Json& script, const std::string& file) {
  // Must come before the loop, which looks up step and expectation names in the registry.
  RegisterBuiltIns();
  if (!script.is_array()) return MakeError(file + ": a script is a list of steps");
  auto runner = std::make_unique<ScriptRunner>();
  runner->file_ = file;
  for (size_t i = 0; i < script.size(); ++i) {
    const Json& step = script[i];
    std::string where = StepName(file, i);
    if (!step.is_object() || step.empty()) return MakeError(where + ": a step is an object such as {\"wait\": 1}");
    auto kind = StepKind(step, where);
    if (!kind) return kind.error();
    // Built only to bring out bad values now; the object is dropped at the end of the pass. A
    // factory therefore runs again at play time and should do no work of its own before Tick.
    auto made = (*ScriptSteps::FindStep(kind.value()))(step);
    if (!made) return MakeError(where + ": " + made.message());
    runner->steps_.push_back(step);
  }
  return runner;
}

Result<std::unique_ptr<ScriptRunner>> ScriptRunner::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return MakeError("cannot open script " + path);
  std::stringstream text;
  text << in.rdbuf();
  auto json = ParseJson(text.str());
  if (!json) return MakeError(path + ": " + json.message());
  // The path doubles as the script's name in later messages.
  return Parse(json.value(), path);
}

void ScriptRunner::BeginFrame(World& world) {
  if (failed()) return;
  float dt = world.clock().unscaledDeltaTime;
  // Steps that finish at once run back to back within one frame.
  for (int guard = 0; guard < 1000; ++guard) {
    // The loop's cap of 1000 passes bounds the work of one frame; a longer run of instant steps
    // carries on in the next frame from next_.
    if (!current_) {
      if (next_ >= steps_.size()) return;
      const Json& step = steps_[next_];
      // Parse let through exactly one key that has a factory, so this passes over options such as
      // "seconds" and stops at the step's own key.
      for (auto it = step.begin(); it != step.end(); ++it)
        if (const auto* factory = ScriptSteps::FindStep(it.key())) {
          auto made = (*factory)(step);
          if (made) current_ = std::move(made.value());
          break;
        }
      if (!current_) {
        failure_ = StepName(file_, next_) + " could not start";
        return;
      }
    }
    std::string why;
    StepState state = current_->Tick(world, dt, why);
    // current_ is kept, so the next frame ticks the same object with its elapsed time intact.
    if (state == StepState::Running) return;
    if (state == StepState::Failed) {
      // next_ is not advanced, so stepsDone() counts only the steps completed before this one.
      failure_ = StepName(file_, next_) + ": " + why;
      Log::Error(failure_);
      current_.reset();
      return;
    }
    // Clearing current_ makes the next pass build the following step, still within this frame.
    current_.reset();
    ++next_;
  }
}

}  // namespace bw
