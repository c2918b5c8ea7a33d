/*
 * Moves a real camera to the pose of the live virtual camera, once per frame. UpdateNow asks
 * ChooseLive for the camera; a change stores the pose on screen and a time from BlendTimeFor, and
 * later frames advance blendTime_ and mix the stored pose with the live one. The blend fields
 * alone tell whether a blend runs, so a zero time is a cut.
 */
#include "platform/render/VirtualCameraBrain.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteAsset.h"
#include "platform/render/VirtualCameraStateDriver.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace bw {

BW_REGISTER_COMPONENT(VirtualCameraBrain)

namespace {
// Ease in and out, as a camera move should start and land softly.
float SmoothStep(float t) {
  t = Clamp01(t);
  // Slow at both ends: 0.25 gives about 0.156, 0.5 gives 0.5, 0.75 about 0.844.
  return t * t * (3 - 2 * t);
}
}  // namespace

Status VirtualCameraBrain::ValidateFields() const {
  if (defaultBlend < 0) return MakeError("defaultBlend must not be negative");
  for (const auto& b : customBlends)
    if (b.seconds < 0) return MakeError("blend \"" + b.from + "\" -> \"" + b.to + "\" has a negative time");
  return Ok();
}

float VirtualCameraBrain::BlendTimeFor(const VirtualCamera* from, const VirtualCamera& to) const {
  const std::string fromName = from ? from->gameObject()->name() : std::string();
  const std::string& toName = to.gameObject()->name();
  const VirtualCameraBlend* anyToThis = nullptr;
  const VirtualCameraBlend* thisToAny = nullptr;
  for (const auto& b : customBlends) {
    // With no outgoing camera, an entry that names one cannot match.
    bool fromMatches = b.from.empty() || (from && b.from == fromName);
    bool toMatches = b.to.empty() || b.to == toName;
    if (!fromMatches || !toMatches) continue;
    // An exact pair ends the search at once; wildcard entries are remembered, the first of each
    // kind winning, since an exact one may still follow.
    if (!b.from.empty() && !b.to.empty()) return b.seconds;
    if (b.from.empty() && !b.to.empty() && !anyToThis) anyToThis = &b;
    if (!b.from.empty() && b.to.empty() && !thisToAny) thisToAny = &b;
  }
  if (anyToThis) return anyToThis->seconds;
  if (thisToAny) return thisToAny->seconds;
  return defaultBlend;
}

VirtualCamera* VirtualCameraBrain::ChooseLive() const {
  if (VirtualCameraStateDriver* driver = stateDriver.get())
    if (VirtualCamera* chosen = driver->LiveCamera()) return chosen;
  // Priority therefore decides under a driver just while nothing is live yet.
  if (live_ && stateDriver) return live_.get();  // the state names none: keep what is shown
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : world().FindObjectsOfType<VirtualCamera>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->activationOrder() > best->activationOrder()))
      best = c;
  }
  return best;
}

float VirtualCameraBrain::BlendProgress() const {
  // Also keeps the division below from a zero blendSeconds_.
  if (!IsBlending()) return 1;
  return blendTime_ / blendSeconds_;
}

void VirtualCameraBrain::UpdateNow() {
  uint64_t frame = world().clock().frameCount;
  if (frame == appliedFrame_) return;
  // Marked before the checks below, so a frame without a camera or a live choice is used up too.
  appliedFrame_ = frame;

  Camera* camera = gameObject()->GetComponent<Camera>();
  if (!camera) {
    if (!warnedNoCamera_)
      Log::Warn("virtual camera brain on \"", gameObject()->Path(), "\" has no Camera beside it");
    warnedNoCamera_ = true;
    return;
  }
  const float dt = ignoreTimeScale ? world().clock().unscaledDeltaTime : world().clock().deltaTime;
  VirtualCamera* next = ChooseLive();
  if (!next) return;

  // Read before the camera is moved, so a change in mid-blend carries on from what is on screen.
  CameraPose shown{camera->gameObject()->position(), camera->orthographicSize};
  if (next != live_.get()) {
    float seconds = live_ ? BlendTimeFor(live_.get(), *next) : 0;
    live_ = next;
    blendFrom_ = shown;
    blendSeconds_ = seconds;
    // No time is added on the frame of the change: a blend begins exactly at the shown pose.
    blendTime_ = 0;
    // The art the new framing shows at a new size is rasterised while the blend runs.
    const float to = next->Pose().orthographicSize;
    if (seconds > 0 && to > 0 && shown.orthographicSize > 0)
      world().Service<SpriteLibrary>().PrepareZoom(shown.orthographicSize / to);
  } else if (IsBlending()) {
    // The cap makes the time land on the end, where IsBlending turns false: steps of 0.4 in a 1
    // second blend give 0.4, 0.8, 1.
    blendTime_ = std::min(blendTime_ + dt, blendSeconds_);
  }

  CameraPose target = next->Pose();
  CameraPose pose = IsBlending() ? LerpPose(blendFrom_, target, SmoothStep(BlendProgress())) : target;
  camera->gameObject()->SetPosition(pose.position);
  camera->orthographicSize = pose.orthographicSize;
}

}  // namespace bw
