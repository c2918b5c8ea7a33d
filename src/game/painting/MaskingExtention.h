#pragma once
// MaskingExtention: the painting step of the multi-step makeup tasks. InitializeNewTask prepares
// one step (camera, surface, tool, particles) and arms DelayEnable: 3 s later Next is enabled
// (shown 0.5 s after that), whatever was painted. Every touch that begins on the painting area
// schedules DelayEnable again 5 s later. One per game scene (Instance set on wake).
#include <functional>

#include "game/painting/MaskSurface.h"
#include "game/painting/ToolsBase.h"
#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
class SpriteRenderer;
}

namespace game {

class MaskingExtention : public bw::Component {
  BW_COMPONENT(MaskingExtention, bw::Component)
 public:
  static inline MaskingExtention* Instance = nullptr;

  // One painting step.
  struct maskingBaseicInfo {
    Tools tool = Tools::None;
    bw::Ref<bw::SpriteRenderer> spriteRenderer;
    ScratchMode scratchMode = ScratchMode::Erase;
    ExtraScratchMode extraScratchMode = ExtraScratchMode::None;
    int CamState = 0;  // camera-state value (0: the whole face)
    ParticelsType particelsType = ParticelsType::None;
    bw::Color ParticleColor{1, 1, 1, 0};
    BW_RECORD_FIELDS(tool, spriteRenderer, scratchMode, extraScratchMode, CamState, particelsType,
                     ParticleColor)
  };

  Tools tool = Tools::None;
  ParticelsType particelsType = ParticelsType::None;
  bw::Color color;
  bw::Ref<bw::SpriteRenderer> spriteRenderer;
  int CamState = 0;
  float CurrentTask_MinProgressLimit = 0;
  float CurrentTask_Progress = 0;
  ScratchMode scratchMode = ScratchMode::Erase;
  ExtraScratchMode extraScratchMode = ExtraScratchMode::None;
  float Progress = 0;
  float Min_ProgressLimit = 0.2f;
  bool OneTime = false;
  bool OneTime2 = false;
  float ReSampledProgress = 0;

  BW_FIELDS(tool, particelsType, color, spriteRenderer, CamState, CurrentTask_MinProgressLimit, scratchMode,
            extraScratchMode, Min_ProgressLimit)

  // Starts a painting step. CompleteAction is not kept: the calling task sets Next's action itself.
  void InitializeNewTask(std::function<void()> CompleteAction, const maskingBaseicInfo& _maskingBaseicInfo);
  // Starts the delayed enable of Next (the timed call "DelayEnable" runs this too).
  void DelayEnable();
  // Presses Next on the gameplay screen.
  void MoveToNext();
  BW_METHODS(DelayEnable, MoveToNext)

  // Seconds from DelayEnable to the enable request.
  static constexpr float kEnableDelay = 3.0f;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bw::Routine DelayEnableRoutine();
};

}  // namespace game
