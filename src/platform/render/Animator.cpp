/*
 * Plays keyframed states on scene objects. Each frame Update hands Advance the scaled clock delta;
 * Advance moves time_ through the current state, then loops, chains to the next state or holds the
 * end, and Apply samples the tracks and writes them to their targets. State changes all go through
 * Play, which sets current_ and time_ together. Transitions are checked when SetBool runs, not
 * every frame.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <set>

#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Tintable.h"
#include "platform/scene/World.h"

namespace bw {

BW_REGISTER_COMPONENT(Animator)

namespace {
const std::set<std::string> kProperties{"active", "position", "scale", "rotation", "color"};

// Relies on keys sorted by time, which ValidateFields checks. Before the first key or after the
// last, that key's value holds. With keys 10 at 1 s and 20 at 3 s, t = 1.5 gives k = 0.25 and a
// result of 12.5. An empty result means the track has no keys.
std::vector<float> Sample(const AnimTrack& track, float t, bool step) {
  const auto& keys = track.keys;
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    const auto& a = keys[i - 1];
    const auto& b = keys[i];
    if (step) return a.value;
    float span = b.time - a.time;
    float k = span > 0 ? (t - a.time) / span : 1;
    // Neighbouring keys may differ in component count; only those both have are blended, so
    // neither is read past its end.
    std::vector<float> out(std::min(a.value.size(), b.value.size()));
    for (size_t c = 0; c < out.size(); ++c) out[c] = Lerp(a.value[c], b.value[c], k);
    return out;
  }
  return keys.back().value;
}
}  // namespace

Status Animator::ValidateFields() const {
  for (const auto& s : states)
    for (const auto& t : s.tracks) {
      if (!kProperties.count(t.property))
        return MakeError("state \"" + s.name + "\": unknown track property \"" + t.property +
                         "\" (use active, position, scale, rotation or color)");
      // Equal times pass, which lets two keys at one time make an instant jump.
      for (size_t i = 1; i < t.keys.size(); ++i)
        if (t.keys[i].time < t.keys[i - 1].time)
          return MakeError("state \"" + s.name + "\", track " + t.property + ": key times must not go back");
    }
  for (const auto& tr : transitions)
    if (!tr.to.empty() && !std::any_of(states.begin(), states.end(), [&](const AnimState& s) { return s.name == tr.to; }))
      return MakeError("transition to an unknown state \"" + tr.to + "\"");
  return Ok();
}

const AnimState* Animator::FindState(const std::string& name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// An explicit length wins even when keys run later: length 1 with a last key at 2 s never plays
// the second half.
float Animator::StateLength(const AnimState& s) const {
  if (s.length > 0) return s.length;
  float end = 0;
  for (const auto& t : s.tracks)
    if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
  return end;
}

void Animator::OnEnable() {
  // Enabling again keeps the state and time already reached, since current_ is then set.
  if (current_.empty() && !defaultState.empty()) Play(defaultState);
}

void Animator::Play(const std::string& state, float normalizedTime) {
  const AnimState* s = FindState(state);
  if (!s) {
    Log::Warn("animator on \"", gameObject()->Path(), "\": no state \"", state, "\"");
    return;
  }
  current_ = state;
  time_ = Clamp01(normalizedTime) * StateLength(*s);
  // Shows the new pose at once instead of waiting for the next Update.
  Apply();
}

void Animator::SetBool(const std::string& parameter, bool value) {
  for (auto& p : parameters)
    if (p.name == parameter) {
      p.value = value;
      CheckTransitions();
      return;
    }
  // An undeclared parameter is added on first use, so transitions can test it from then on.
  parameters.push_back({parameter, value});
  CheckTransitions();
}

bool Animator::GetBool(const std::string& parameter) const {
  for (const auto& p : parameters)
    if (p.name == parameter) return p.value;
  return false;
}

float Animator::normalizedTime() const {
  const AnimState* s = FindState(current_);
  if (!s) return 0;
  float len = StateLength(*s);
  // A state without length counts as finished, which also avoids dividing by zero.
  return len > 0 ? time_ / len : 1;
}

// The first match in list order wins, with at most one switch per call. A transition into the
// current state is skipped so that it does not restart.
void Animator::CheckTransitions() {
  for (const auto& tr : transitions) {
    if (!tr.from.empty() && tr.from != current_) continue;
    if (tr.to == current_) continue;
    if (GetBool(tr.parameter) == tr.value) {
      Play(tr.to);
      return;
    }
  }
}

void Animator::Update() {
  Advance((useUnscaledTime ? world().clock().unscaledDeltaTime : world().clock().deltaTime) * speed);
}

void Animator::Advance(float dt) {
  const AnimState* s = FindState(current_);
  if (!s) return;
  time_ += dt;
  float len = StateLength(*s);
  if (time_ >= len) {
    if (s->loop && len > 0) {
      // Keeps the overshoot so loops stay in step: length 2 and time 2.2 continue at 0.2.
      time_ = std::fmod(time_, len);
    } else if (!s->next.empty() && FindState(s->next)) {
      Apply();  // land the last pose before moving on
      Play(s->next);
      return;
    } else {
      time_ = len;  // hold the end
    }
  }
  Apply();
}

void Animator::Apply() {
  const AnimState* s = FindState(current_);
  if (!s) return;
  // Advance can call this with time_ past the end just before changing state, so the time is
  // capped here.
  float t = std::min(time_, StateLength(*s));
  for (const auto& track : s->tracks) {
    GameObject* target = track.target.empty() ? gameObject() : gameObject()->Find(track.target);
    if (!target) continue;
    std::vector<float> v = Sample(track, t, track.property == "active");
    if (v.empty()) continue;
    if (track.property == "active") {
      target->SetActive(v[0] >= 0.5f);
    } else if (track.property == "position") {
      Vec3 p = target->localPosition();
      // Axes the key leaves out keep the object's present values.
      target->SetLocalPosition({v[0], v.size() > 1 ? v[1] : p.y, v.size() > 2 ? v[2] : p.z});
    } else if (track.property == "scale") {
      target->SetLocalScale({v[0], v.size() > 1 ? v[1] : v[0], 1});
    } else if (track.property == "rotation") {
      target->SetLocalRotation(v[0]);
    } else if (track.property == "color") {
      for (const auto& c : target->components())
        if (auto* tint = dynamic_cast<Tintable*>(c.get())) {
          Color old = tint->GetTint();
          tint->SetTint({v[0], v.size() > 1 ? v[1] : old.g, v.size() > 2 ? v[2] : old.b, v.size() > 3 ? v[3] : old.a});
          break;
        }
    }
  }
}

}  // namespace bw
