/*
 * Tells a tap from a long press on the undo control. Pointer down starts a hold, Update wipes the
 * zone once the hold is long enough, and pointer up undoes a stroke only if that hold has not
 * wiped.
 */
#include "game/painting/UndoButton.h"

#include "game/common/ReferenceManager.h"
#include "game/painting/MaskManager.h"
#include "game/painting/MaskSurface.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::UndoButton)

namespace game {

// The mask manager's surface comes first; the scene reference serves when the manager is absent or
// has none.
MaskSurface* UndoButton::Surface() const {
  if (MaskManager* masks = MaskManager::Instance)
    if (MaskSurface* s = masks->Surface()) return s;
  if (ReferenceManager* refs = ReferenceManager::Instance) return refs->_MaskSurface.get();
  return nullptr;
}

bool UndoButton::Available(const MaskSurface* surface) {
  return surface && (surface->UndoCount() > 0 || surface->CanWipe());
}

void UndoButton::Undo() {
  if (MaskSurface* s = Surface()) s->UndoStroke();
}

void UndoButton::Wipe() {
  if (MaskSurface* s = Surface()) s->WipeZone();
}

bool UndoButton::ScriptPress() {
  MaskSurface* s = Surface();
  if (!s || s->UndoCount() == 0) return false;
  return s->UndoStroke();
}

void UndoButton::OnPointerDown(const bw::PointerEventData&) {
  if (!Available(Surface())) return;
  held_ = true;
  wipedThisHold_ = false;
  heldSince_ = world().clock().realTime;
}

void UndoButton::OnPointerUp(const bw::PointerEventData&) {
  if (!held_) return;
  held_ = false;
  if (!wipedThisHold_) Undo();
}

// With the hold dropped, a later pointer up does not undo and Update does not wipe.
void UndoButton::OnDisable() { held_ = false; }

void UndoButton::Update() {
  if (held_ && !wipedThisHold_ && world().clock().realTime - heldSince_ >= double(LongPressSeconds)) {
    wipedThisHold_ = true;
    Wipe();
  }
  if (bw::GameObject* icon = Icon.get()) {
    // A hold counts as well, so the picture does not vanish under the finger when a wipe leaves
    // nothing to take back.
    const bool show = held_ || Available(Surface());
    if (icon->activeSelf() != show) icon->SetActive(show);
  }
}

}  // namespace game
