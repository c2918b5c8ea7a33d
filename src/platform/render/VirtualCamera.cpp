/*
 * Turns a virtual camera's fields into a pose and stamps each enabling with a rising number, by
 * which the brain breaks priority ties.
 */
#include "platform/render/VirtualCamera.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace bw {

BW_REGISTER_COMPONENT(VirtualCamera)

namespace {
// Shared by all virtual cameras and starting at 1, so 0 marks one never enabled.
uint64_t nextActivation = 1;
}

CameraPose LerpPose(const CameraPose& a, const CameraPose& b, float t) {
  return {Lerp(a.position, b.position, t), Lerp(a.orthographicSize, b.orthographicSize, t)};
}

CameraPose VirtualCamera::Pose() const {
  CameraPose pose;
  GameObject* target = follow.get();
  pose.position = target ? target->position() + followOffset : gameObject()->position();
  // A zero or negative lens would make the real camera's projection degenerate.
  pose.orthographicSize = std::max(orthographicSize, 0.01f);
  return pose;
}

void VirtualCamera::OnEnable() { activation_ = nextActivation++; }

}  // namespace bw
