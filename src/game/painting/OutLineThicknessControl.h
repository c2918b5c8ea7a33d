#pragma once
// OutLineThicknessControl: keeps an outline's lines as thick as the zoom wants. Added by the
// outline manager to every outline line it shows.
//
// When enabled it collects the line renderers of its object and its descendants (once). After
// every frame's camera moves, with SizeRatio = the outline camera's orthographic size / 15:
// Width = lerp(MInMax_Thickness, SizeRatio) and TillingOffset = lerp(MInMax_TillingOffset,
// SizeRatio), the factor clamped to 0..1; every line takes Width as its start and end width and
// the shared outline material takes (TillingOffset, 1) as its "_MainTex" scale. Zoomed in, lines
// are thin with dense dashes; zoomed out, thick with sparse ones. (The dash texture is the same
// all across the line, so its across-scale is 1: a zero would turn the texture off here.)
// Without an outline camera (CameraStates_Manager) nothing changes.
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class LineRenderer;
}

namespace game {

class OutLineThicknessControl : public bw::Component {
  BW_COMPONENT(OutLineThicknessControl, bw::Component)
 public:
  static constexpr float kFullSize = 15;  // outline camera size at which the upper limits apply

  std::vector<bw::Ref<bw::LineRenderer>> LRs;
  float SizeRatio = 1;
  float Width = 1;
  float TillingOffset = 1;
  bw::Vec2 MInMax_Thickness{0.01f, 0.05f};
  bw::Vec2 MInMax_TillingOffset{2.5f, 0.75f};
  BW_FIELDS(LRs, SizeRatio, Width, TillingOffset, MInMax_Thickness, MInMax_TillingOffset)

  // One step for a camera of this orthographic size (what LateUpdate does with the outline camera's).
  void ApplyForSize(float orthographicSize);

 protected:
  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace game
