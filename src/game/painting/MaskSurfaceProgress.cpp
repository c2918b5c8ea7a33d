#include "game/painting/MaskSurfaceProgress.h"

#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::MaskSurfaceProgress)

namespace game {

void MaskSurfaceProgress::Reset() { isCompleted = false; }

void MaskSurfaceProgress::SetSurface(MaskSurface* surface) {
  Surface.Reset(surface);
  Attach();
  Measure();
}

void MaskSurfaceProgress::Attach() {
  if (attached_.get() == Surface.get()) return;
  Detach();
  if (MaskSurface* s = Surface.get()) {
    s->AddMeter(this);
    attached_.Reset(s);
  }
}

void MaskSurfaceProgress::Detach() {
  if (MaskSurface* s = attached_.get()) s->RemoveMeter(this);
  attached_.Reset();
}

void MaskSurfaceProgress::Measure() {
  MaskSurface* s = Surface.get();
  if (!s) return;
  if (!haveMode_ || s->GetMode() != lastMode_) {
    lastMode_ = s->GetMode();
    haveMode_ = true;
    isCompleted = false;
  }
  // The share is kept exact by the surface, so reading it costs nothing: measure on every change,
  // also after completion, so the value always belongs to the surface as it is now.
  currentProgress = s->CoveredShare();
}

// Measurement continues while the meter is disabled (tasks may read it any time); only the events
// wait for the per-frame step.
void MaskSurfaceProgress::OnEnable() {
  Attach();
  Measure();
}

void MaskSurfaceProgress::OnDestroy() { Detach(); }

void MaskSurfaceProgress::Update() {
  Attach();  // the surface reference may have been re-pointed
  if (MaskSurface* s = Surface.get(); s && haveMode_ && s->GetMode() != lastMode_) {
    lastMode_ = s->GetMode();
    isCompleted = false;
  }
  OnProgress.Raise(currentProgress);
  if (isCompleted || !Surface) return;
  const bool done = (lastMode_ == ScratchMode::Erase && currentProgress == 1.0f) ||
                    (lastMode_ == ScratchMode::Restore && currentProgress == 0.0f);
  if (done) {
    isCompleted = true;
    OnCompleted.Raise(currentProgress);
  }
}

}  // namespace game
