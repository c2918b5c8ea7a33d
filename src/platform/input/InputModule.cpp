// The script steps that drive Input (the application adds Input to every world it makes):
//   {"tap": [x, y]}                                  press and release at a design point
//   {"drag": [[x, y], ...], "seconds": s}            press at the first point, move along the
//                                                    points at an even speed for s seconds of frames,
//                                                    release at the last point
//   {"type": "text"}                                 text typed into the focused field
//   {"key": "Enter"}                                 one key pressed and released (names: Touch.h)
// Points are design coordinates: 720 x 1280, origin at the top-left, y down, as a player reads
// the screen. A step ends once Input has applied its last record, so the next step sees the
// effect (a tap's click has run before an "expect" that follows it).
#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/Json.h"
#include "platform/scene/ScriptSteps.h"
#include "platform/scene/World.h"

namespace bw {
namespace {


Result<Vec2> ReadPoint(const Json& j, const char* what) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    return MakeError(std::string(what) + " needs a point [x, y] in design pixels");
  Vec2 p{j[0].get<float>(), j[1].get<float>()};
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return MakeError(std::string(what) + ": the point is not finite");
  return p;
}

// Runs a list of records, one phase per frame, then waits until Input has applied them.
class TouchPathStep : public ScriptStep {
 public:
  TouchPathStep(std::vector<Vec2> points, float seconds) : points_(std::move(points)), seconds_(seconds) {
    for (size_t i = 1; i < points_.size(); ++i) length_ += Vec2::Distance(points_[i - 1], points_[i]);
  }

  StepState Tick(World& world, float dt, std::string& failure) override {
    Input* input = Input::Of(world);
    if (!input) {
      failure = "no input system in this world";
      return StepState::Failed;
    }
    if (waitFor_ && input->consumedThrough() < waitFor_) return StepState::Running;
    if (released_) return StepState::Done;
    if (!pressed_) {
      pressed_ = true;
      waitFor_ = input->PushTouch({TouchAction::Down, input->ScreenFromDesign(points_.front())});
      return StepState::Running;
    }
    elapsed_ += dt;
    float f = seconds_ > 0 ? std::min(1.0f, elapsed_ / seconds_) : 1.0f;
    Vec2 p = input->ScreenFromDesign(PointAt(f));
    waitFor_ = input->PushTouch({TouchAction::Move, p});
    if (f >= 1.0f) {
      waitFor_ = input->PushTouch({TouchAction::Up, p});
      released_ = true;
    }
    return StepState::Running;
  }

 private:
  Vec2 PointAt(float f) const {
    if (points_.size() == 1 || length_ <= 0) return points_.back();
    float along = f * length_;
    for (size_t i = 1; i < points_.size(); ++i) {
      float seg = Vec2::Distance(points_[i - 1], points_[i]);
      if (along <= seg && seg > 0) return Lerp(points_[i - 1], points_[i], along / seg);
      along -= seg;
    }
    return points_.back();
  }

  std::vector<Vec2> points_;
  float seconds_;
  float length_ = 0;
  float elapsed_ = 0;
  bool pressed_ = false;
  bool released_ = false;
  uint64_t waitFor_ = 0;
};

class PushStep : public ScriptStep {
 public:
  explicit PushStep(std::function<uint64_t(Input&)> push) : push_(std::move(push)) {}
  StepState Tick(World& world, float, std::string& failure) override {
    Input* input = Input::Of(world);
    if (!input) {
      failure = "no input system in this world";
      return StepState::Failed;
    }
    if (!pushed_) {
      waitFor_ = push_(*input);
      pushed_ = true;
    }
    return input->consumedThrough() >= waitFor_ ? StepState::Done : StepState::Running;
  }

 private:
  std::function<uint64_t(Input&)> push_;
  bool pushed_ = false;
  uint64_t waitFor_ = 0;
};

using StepResult = Result<std::unique_ptr<ScriptStep>>;

StepResult MakeTap(const Json& s) {
  auto p = ReadPoint(s["tap"], "\"tap\"");
  if (!p) return p.error();
  return std::unique_ptr<ScriptStep>(std::make_unique<TouchPathStep>(std::vector<Vec2>{p.value()}, 0.0f));
}

StepResult MakeDrag(const Json& s) {
  const Json& pts = s["drag"];
  if (!pts.is_array() || pts.empty()) return MakeError("\"drag\" needs a list of points [[x, y], ...]");
  std::vector<Vec2> points;
  for (const Json& j : pts) {
    auto p = ReadPoint(j, "\"drag\"");
    if (!p) return p.error();
    points.push_back(p.value());
  }
  float seconds = 0.5f;
  if (s.contains("seconds")) {
    if (!s["seconds"].is_number() || !(s["seconds"].get<float>() >= 0) || !std::isfinite(s["seconds"].get<float>()))
      return MakeError("\"seconds\" of a drag must be a number of seconds, 0 or more");
    seconds = s["seconds"].get<float>();
  }
  return std::unique_ptr<ScriptStep>(std::make_unique<TouchPathStep>(std::move(points), seconds));
}

StepResult MakeType(const Json& s) {
  if (!s["type"].is_string()) return MakeError("\"type\" needs the text to type");
  std::string text = s["type"].get<std::string>();
  return std::unique_ptr<ScriptStep>(std::make_unique<PushStep>([text](Input& in) { return in.PushText(text); }));
}

StepResult MakeKey(const Json& s) {
  if (!s["key"].is_string()) return MakeError("\"key\" needs a key name such as \"Enter\"");
  Key key = KeyFromName(s["key"].get<std::string>());
  if (key == Key::None) return MakeError("unknown key \"" + s["key"].get<std::string>() + "\"");
  return std::unique_ptr<ScriptStep>(std::make_unique<PushStep>([key](Input& in) {
    in.PushKey({key, true});
    return in.PushKey({key, false});
  }));
}

const bool registered = [] {
  ScriptSteps::RegisterStep("tap", MakeTap);
  ScriptSteps::RegisterStep("drag", MakeDrag, {"seconds"});
  ScriptSteps::RegisterStep("type", MakeType);
  ScriptSteps::RegisterStep("key", MakeKey);
  return true;
}();

}  // namespace
}  // namespace bw
