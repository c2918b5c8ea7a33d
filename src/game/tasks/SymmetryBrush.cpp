#include "game/tasks/SymmetryBrush.h"

#include <algorithm>

#include "game/character/CharItem_MakeUpMasks.h"
#include "game/common/LevelRun.h"
#include "game/common/ReferenceManager.h"
#include "game/tasks/LayeredTaskSupport.h"
#include "game/tasks/Task_EyeMakeup_Masking.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::SymmetryBrush)

namespace game {

namespace {

// Both trees in the same order: a copy made by Instantiate has the source's shape.
void SymmetryPairUp(bw::GameObject* from, bw::GameObject* to, std::vector<bw::GameObject*>& froms,
                    std::vector<bw::GameObject*>& tos) {
  froms.push_back(from);
  tos.push_back(to);
  const size_t n = std::min(from->childCount(), to->childCount());
  for (size_t i = 0; i < n; ++i) SymmetryPairUp(from->child(i), to->child(i), froms, tos);
}

}  // namespace

void SymmetryBrush::Awake() { Instance = this; }

void SymmetryBrush::OnDestroy() {
  DropMirror();
  if (Instance == this) Instance = nullptr;
}

bool SymmetryBrush::PaintedByMirror(const Task_EyeMakeup_Masking* mirrorTask) const {
  return mirrorTask && std::any_of(paintedByMirror_.begin(), paintedByMirror_.end(),
                                   [mirrorTask](const auto& t) { return t.get() == mirrorTask; });
}

void SymmetryBrush::FirstEyeFinished(const Task_EyeMakeup_Masking* first) {
  Refresh();
  if (!on_ || !first || first_.get() != first || !second_) return;
  if (!PaintedByMirror(second_.get())) paintedByMirror_.push_back(second_);
}

void SymmetryBrush::MirrorTaken(const Task_EyeMakeup_Masking* mirrorTask) {
  std::erase_if(paintedByMirror_, [mirrorTask](const auto& t) { return !t || t.get() == mirrorTask; });
  if (second_.get() == mirrorTask) {
    on_ = false;
    first_.Reset();
    second_.Reset();
  }
  DropMirror();
}

void SymmetryBrush::FindPair(Task_EyeMakeup_Masking*& first, Task_EyeMakeup_Masking*& second) const {
  first = second = nullptr;
  ReferenceManager* refs = ReferenceManager::Instance;
  auto* current = refs ? dynamic_cast<Task_EyeMakeup_Masking*>(refs->CurrTask.get()) : nullptr;
  if (!current || current->IsEyeMirror || !current->StyleObject()) return;
  for (Task_EyeMakeup_Masking* t : world().FindObjectsOfType<Task_EyeMakeup_Masking>(true))
    if (t->IsEyeMirror && t->MirrorEyeStyle.get() == current && !PaintedByMirror(t)) {
      first = current;
      second = t;
      return;
    }
}

void SymmetryBrush::Toggle() {
  Refresh();
  if (!first_) return;
  on_ = !on_;
  if (on_)
    MakeMirror();
  else
    DropMirror();
  ShowIcons(true);
}

bool SymmetryBrush::ScriptPress() {
  Refresh();
  if (!first_) return false;
  Toggle();
  return true;
}

void SymmetryBrush::OnPointerClick(const bw::PointerEventData&) { Toggle(); }

void SymmetryBrush::MakeMirror() {
  DropMirror();
  Task_EyeMakeup_Masking* first = first_.get();
  Task_EyeMakeup_Masking* second = second_.get();
  if (!first || !second || !first->StyleObject()) return;
  bw::GameObject* source = first->StyleObject();
  // Where the granted Skip puts the finished eye, so the mirror stands where that look will.
  bw::GameObject* copy = MirroredCopy(*source, second->gameObject()->parent());
  if (!copy) return;
  std::vector<bw::GameObject*> froms, tos;
  SymmetryPairUp(source, copy, froms, tos);
  for (size_t i = 0; i < froms.size(); ++i) {
    Pair p;
    p.from.Reset(froms[i]);
    p.to.Reset(tos[i]);
    p.fromSprite.Reset(froms[i]->GetComponent<bw::SpriteRenderer>());
    p.toSprite.Reset(tos[i]->GetComponent<bw::SpriteRenderer>());
    pairs_.push_back(std::move(p));
    // The mirror only shows: its layers are not paintable items of their own.
    for (auto* item : tos[i]->GetComponents<CharItem_EyeMakeUp_MaskNoColor>()) world().Destroy(item);
  }
  mirror_.Reset(copy);
  source_.Reset(source);
  SyncMirror();
}

void SymmetryBrush::DropMirror() {
  if (bw::GameObject* m = mirror_.get()) world().Destroy(m);
  mirror_.Reset();
  source_.Reset();
  pairs_.clear();
}

// The mirror follows the look every frame: what is shown, the tint, and the very material the
// first eye draws with (its mask and colours), so a stroke shows on both eyes in the same frame.
void SymmetryBrush::SyncMirror() {
  for (Pair& p : pairs_) {
    bw::GameObject* from = p.from.get();
    bw::GameObject* to = p.to.get();
    if (!from || !to) continue;
    if (to->activeSelf() != from->activeSelf()) to->SetActive(from->activeSelf());
    bw::SpriteRenderer* fs = p.fromSprite.get();
    bw::SpriteRenderer* ts = p.toSprite.get();
    if (!fs || !ts) continue;
    if (ts->sharedMaterial() != fs->sharedMaterial()) ts->SetSharedMaterial(fs->sharedMaterial());
    if (!(ts->color == fs->color)) ts->color = fs->color;
  }
}

void SymmetryBrush::ShowIcons(bool offered) {
  if (bw::GameObject* off = OffIcon.get(); off && off->activeSelf() != (offered && !on_)) off->SetActive(offered && !on_);
  if (bw::GameObject* onIcon = OnIcon.get(); onIcon && onIcon->activeSelf() != (offered && on_))
    onIcon->SetActive(offered && on_);
}

void SymmetryBrush::LateUpdate() {
  Refresh();
  if (mirror_ && source_) SyncMirror();
  ShowIcons(first_ != nullptr);
}

void SymmetryBrush::Refresh() {
  ReferenceManager* refs = ReferenceManager::Instance;
  // Every level starts with the mirror off.
  bw::Component* level = refs ? refs->CurrentLevel.get() : nullptr;
  if (level != level_.get()) {
    level_.Reset(level);
    on_ = false;
    paintedByMirror_.clear();
    first_.Reset();
    second_.Reset();
    DropMirror();
  }
  Task_EyeMakeup_Masking* first = nullptr;
  Task_EyeMakeup_Masking* second = nullptr;
  FindPair(first, second);
  if (first != first_.get()) {
    // The first eye's task is no longer the current one. Finished with the mirror on, its pair
    // keeps the live mirror until it takes the look; left any other way (a step back), the mirror
    // goes and the pair is painted by hand.
    if (!PaintedByMirror(second_.get())) DropMirror();
    on_ = false;
    first_.Reset(first);
    second_.Reset(second);
  }
}

}  // namespace game
