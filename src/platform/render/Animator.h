#pragma once
// Animator: named states with authored tracks, boolean parameters and transitions.
//
// A state plays its tracks from time 0 to its length (the last key's time when 0), then holds the
// end, loops, or moves on to `next`. A track drives one property of the animator's object or of a
// descendant (`target` is a path below the animator's object; empty for the object itself):
//   "active"    show (value >= 0.5) or hide
//   "position"  local position [x, y] or [x, y, z]
//   "scale"     local scale [s] or [x, y]
//   "rotation"  local z rotation in degrees [deg]
//   "color"     the colour of the target's first tintable component [r, g, b, a]
// Keys are {"time": seconds, "value": [...]}; values between keys are interpolated linearly
// ("active" steps). Transitions switch to `to` when parameter == value, from `from` (or any state
// when `from` is empty). Play(name) switches at once. Time is game time unless useUnscaledTime.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Reflection.h"

namespace bw {

struct AnimKey {
  float time = 0;
  std::vector<float> value;
  BW_RECORD_FIELDS(time, value)
};

struct AnimTrack {
  std::string target;
  std::string property;
  std::vector<AnimKey> keys;
  BW_RECORD_FIELDS(target, property, keys)
};

struct AnimState {
  std::string name;
  float length = 0;
  bool loop = false;
  std::string next;
  std::vector<AnimTrack> tracks;
  BW_RECORD_FIELDS(name, length, loop, next, tracks)
};

struct AnimTransition {
  std::string from;
  std::string to;
  std::string parameter;
  bool value = true;
  BW_RECORD_FIELDS(from, to, parameter, value)
};

struct AnimParameter {
  std::string name;
  bool value = false;
  BW_RECORD_FIELDS(name, value)
};

class Animator : public Component {
  BW_COMPONENT(Animator, Component)
 public:
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  std::vector<AnimParameter> parameters;
  std::string defaultState;
  float speed = 1;
  bool useUnscaledTime = false;
  BW_FIELDS(states, transitions, parameters, defaultState, speed, useUnscaledTime)

  Status ValidateFields() const override;

  // Switches to a state now (from its start); an unknown name is logged and ignored.
  void Play(const std::string& state, float normalizedTime = 0);
  void SetBool(const std::string& parameter, bool value);
  bool GetBool(const std::string& parameter) const;
  bool HasState(const std::string& state) const { return FindState(state) != nullptr; }
  const std::string& currentState() const { return current_; }
  bool IsInState(const std::string& state) const { return current_ == state; }
  // 0 at the start of the state, 1 at its end (and beyond while held).
  float normalizedTime() const;
  // Advances and applies; Update calls it with the frame's time.
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  const AnimState* FindState(const std::string& name) const;
  float StateLength(const AnimState& s) const;
  void Apply();
  void CheckTransitions();

  std::string current_;
  float time_ = 0;
};

}  // namespace bw
