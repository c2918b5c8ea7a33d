#pragma once
// SymmetryBrush: the free mirror of the eye looks. While the first eye of a mirrored pair is being
// painted (an eye task that a later IsEyeMirror task names as its MirrorEyeStyle), the gameplay
// screen offers a toggle, off at the start of every level. Turned on, the other eye shows a live
// mirror of the first eye's look, flipped through the face's middle exactly as the mirrored eye's
// art is: its layers draw with the first eye's own materials, masks included, so every stroke on
// the first eye appears on the other at the same time. Turned off, the mirror goes and the second
// eye is painted by hand as before.
//
// When the first eye's task finishes with the mirror on, its pair needs no painting: when the level
// starts that task, it places the finished mirrored look as a granted Skip does (no advertisement)
// and moves on. The rewarded Skip itself is untouched: without the mirror, the second eye offers
// it as before.
//
// One per gameplay screen (Instance). Its Icon objects show the toggle's state.
#include <vector>

#include "platform/scene/Pressable.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/ui/PointerEvents.h"

namespace bw {
class SpriteRenderer;
}

namespace game {

class Task_EyeMakeup_Masking;

class SymmetryBrush : public bw::Component, public bw::Pressable, public bw::PointerClickHandler {
  BW_COMPONENT(SymmetryBrush, bw::Component)
 public:
  static inline SymmetryBrush* Instance = nullptr;

  bw::Ref<bw::GameObject> OffIcon;  // shown while offered and off
  bw::Ref<bw::GameObject> OnIcon;   // shown while offered and on
  BW_FIELDS(OffIcon, OnIcon)

  void Toggle();
  BW_METHODS(Toggle)
  bool ScriptPress() override;
  void OnPointerClick(const bw::PointerEventData& e) override;

  bool IsOn() const { return on_; }
  // The first eye's task the toggle is offered for now (null: not offered).
  Task_EyeMakeup_Masking* OfferedFor() const { return first_.get(); }
  // Whether `mirrorTask`'s eye was painted through the mirror (its first eye ended with it on).
  bool PaintedByMirror(const Task_EyeMakeup_Masking* mirrorTask) const;
  // The first eye's task finished (its last layer done): with the mirror on, its pair is painted.
  void FirstEyeFinished(const Task_EyeMakeup_Masking* first);
  // The mirrored task places its finished look: the live mirror is no longer needed.
  void MirrorTaken(const Task_EyeMakeup_Masking* mirrorTask);
  // The live mirror's root (null when there is none).
  bw::GameObject* LiveMirror() const { return mirror_.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  // Follows the running level and its current task (the pair offered, what was mirrored).
  void Refresh();
  // The pair the current task belongs to, or none.
  void FindPair(Task_EyeMakeup_Masking*& first, Task_EyeMakeup_Masking*& second) const;
  void MakeMirror();
  void DropMirror();
  void SyncMirror();
  void ShowIcons(bool offered);

  bool on_ = false;
  bw::Ref<Task_EyeMakeup_Masking> first_;   // the first eye's task while offered
  bw::Ref<Task_EyeMakeup_Masking> second_;  // its mirrored pair
  bw::Ref<bw::GameObject> mirror_;           // the live mirror
  bw::Ref<bw::GameObject> source_;           // what it mirrors (the first eye's look)
  std::vector<bw::Ref<Task_EyeMakeup_Masking>> paintedByMirror_;
  // Parallel objects of the look and its mirror, by tree order.
  struct Pair {
    bw::Ref<bw::GameObject> from, to;
    bw::Ref<bw::SpriteRenderer> fromSprite, toSprite;
  };
  std::vector<Pair> pairs_;
  bw::Ref<bw::Component> level_;  // the level the flags belong to
};

}  // namespace game
