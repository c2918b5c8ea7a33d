#pragma once
// MaskSurfaceProgress: the progress meter of the scene's mask surface.
//
// currentProgress is the covered share of the surface's sprite (0..1): it rises from 0 while
// painting in Erase mode and falls from 1 while wiping in Restore mode. It is measured
// synchronously whenever the surface changes (stamp, fill, clear, texture copy), so a task that
// reads it in the same frame, even right after preparing a new surface, reads the new surface.
// Without changes it keeps its last value, also across Reset().
//
// Events, every frame while enabled: OnProgress(currentProgress); and once per surface run, when
// the value is exactly 1 in Erase mode or exactly 0 in Restore mode, OnCompleted(currentProgress)
// and isCompleted. Reset() and a change of the surface's mode clear isCompleted.
#include "game/common/GameEvent.h"
#include "game/painting/MaskSurface.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class MaskSurfaceProgress : public bw::Component {
  BW_COMPONENT(MaskSurfaceProgress, bw::Component)
 public:
  bw::Ref<MaskSurface> Surface;  // the surface it measures
  float currentProgress = 0;
  bool isCompleted = false;
  BW_FIELDS(Surface)

  // Raised with currentProgress (see above). Pass the listening component as owner so a listener
  // of a destroyed object is dropped.
  GameEvent<float> OnProgress;
  GameEvent<float> OnCompleted;

  // Points the meter at a surface and starts measuring it now (setting Surface directly takes
  // effect when the meter is next enabled or at its next frame).
  void SetSurface(MaskSurface* surface);

  // Clears isCompleted; currentProgress keeps its value until the next measurement.
  void Reset();

  // Reads the surface now (the surface calls this on every change).
  void Measure();
  // The mode seen at the last measurement.
  ScratchMode lastMode() const { return lastMode_; }

 protected:
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Attach();
  void Detach();

  ScratchMode lastMode_ = ScratchMode::Erase;
  bool haveMode_ = false;
  bw::Ref<MaskSurface> attached_;
};

}  // namespace game
