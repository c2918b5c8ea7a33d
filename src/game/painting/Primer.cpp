// The foundation dabs and the spreading layer: the spots manager, the spots, the masking manager.
#include "game/character/CharItems.h"
#include "game/character/Character.h"
#include "game/common/LevelRun.h"
#include "game/common/ReferenceManager.h"
#include "game/economy/AnalyticsCalls.h"
#include "game/painting/OutLineManager_Local.h"
#include "game/painting/PrimerMasking_Manager.h"
#include "game/painting/PrimerSpots_ActivationManager.h"
#include "game/painting/Primer_Interactable.h"
#include "game/painting/ToolsInfo_Holder.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/settings/MusicManager.h"
#include "platform/base/Log.h"
#include "platform/input/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::PrimerSpots_ActivationManager)
BW_REGISTER_COMPONENT(game::PrimerMasking_Manager)
BW_REGISTER_COMPONENT(game::Primer_Interactable)

namespace game {
namespace {

Character* SceneCharacter() {
  ReferenceManager* refs = ReferenceManager::Instance;
  return refs ? refs->_Character.get() : nullptr;
}

// Without a character the light lists are used.
bool DarkTone() {
  Character* character = SceneCharacter();
  return character && character->DarkColorTone;
}

void SetShown(const bw::Ref<bw::GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

// The size is cast to int so that a negative index compares as negative and is refused; callers
// index with a size_t cast only after this test.
template <class T>
bool InRange(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size());
}

}  // namespace

// ---- PrimerSpots_ActivationManager -------------------------------------------------------------

void PrimerSpots_ActivationManager::OnEnable() { PreInitialization(); }

// Initilaize shows spot 0 but draws the outline of Currenttask, and it resets neither Currenttask
// nor finished_ itself. The two agree, and taps count again, only once this has run.
void PrimerSpots_ActivationManager::PreInitialization() {
  Currenttask = 0;
  finished_ = false;
  for (const auto& spot : ActiveSpots) {
    if (!spot) continue;
    spot->SetActive(false);
    // Action switches a tapped spot's colliders off, so they must come back on here or the spot
    // could not be tapped in the next run. The animator goes the other way: it stays off until
    // Action starts it.
    for (bw::Collider2D* collider : spot->GetComponentsInChildren<bw::Collider2D>(true))
      collider->SetEnabled(true);
    if (auto* animator = spot->GetComponent<bw::Animator>()) animator->SetEnabled(false);
  }
  for (const auto& dab : SpriteRenders)
    if (dab) dab->gameObject()->SetActive(false);
}

void PrimerSpots_ActivationManager::Initilaize() {
  SetActive();
  for (const auto& spot : ActiveSpots) SetShown(spot, false);
  for (const auto& dab : SpriteRenders)
    if (dab) dab->gameObject()->SetActive(false);
  // UpdateProgress indexes ActiveSpots by comparing with this count alone, so it is taken from the
  // list itself and replaces any value set in the scene data.
  TotalTask_Count = static_cast<int>(ActiveSpots.size());
  if (!ActiveSpots.empty()) SetShown(ActiveSpots[0], true);
  ActivateOutLine(Currenttask);
  if (ToolsInfo_Holder* tools = ToolsInfo_Holder::Instance) tools->ActivateTool(Tools::Fingure);
  // Besides dressing the dabs this sets the character's Primer_Active_Index to 0, which
  // PrimerMasking_Manager later reads to pick its layer.
  UpdatePrimerTone(CharacterItems::None, 0);
}

// After PreInitialization Currenttask is already 0 and in range, but spot 0 is still hidden; the
// activeInHierarchy test is what makes the answer null until Initilaize shows it.
bw::GameObject* PrimerSpots_ActivationManager::OfferedSpot() const {
  if (finished_ || !InRange(ActiveSpots, Currenttask)) return nullptr;
  bw::GameObject* spot = ActiveSpots[static_cast<size_t>(Currenttask)].get();
  return spot && spot->activeInHierarchy() ? spot : nullptr;
}

// An index outside the list, such as kHideAllOutlines (100) with a shorter list, fails the range
// test, so only the hiding loop has an effect.
void PrimerSpots_ActivationManager::ActivateOutLine(int i) {
  for (const auto& outline : OutLines) SetShown(outline, false);
  if (InRange(OutLines, i) && OutLines[static_cast<size_t>(i)])
    OutLineManager_Local::GiveOutlineLook(*OutLines[static_cast<size_t>(i)]);
}

void PrimerSpots_ActivationManager::UpdatePrimerTone(CharacterItems, int ID) {
  const auto& shades = DarkTone() ? DarkSpots : lightSpots;
  if (!InRange(shades, ID) || !shades[static_cast<size_t>(ID)]) {
    bw::Log::Warn(gameObject()->Path(), ": no dab for shade ", ID, " of this tone; the dabs keep their look");
    return;
  }
  const bw::SpriteRenderer& shade = *shades[static_cast<size_t>(ID)];
  for (const auto& dab : SpriteRenders) {
    if (!dab) continue;
    dab->SetSpriteAsset(shade.sprite);
    dab->color = shade.color;
  }
  // Written only after the dabs have changed. A missing shade returns earlier, so the character's
  // index keeps naming the last shade that was really applied.
  if (Character* character = SceneCharacter()) character->Primer_Active_Index = ID;
}

// Currenttask still names the tapped spot when its dab is shown, so the dab must come before the
// increment. With 5 spots, taps at 0 to 3 each offer the next one; the tap at 4 fails 4 < 4 and
// ends the dabbing, leaving Currenttask at 4. Earlier spots are not hidden here.
void PrimerSpots_ActivationManager::UpdateProgress() {
  if (finished_) return;
  // The skin-tone button is hidden here once the tone menu (UI_SkinToneSelection) is on the
  // gameplay screen.
  if (InRange(SpriteRenders, Currenttask) && SpriteRenders[static_cast<size_t>(Currenttask)])
    SpriteRenders[static_cast<size_t>(Currenttask)]->gameObject()->SetActive(true);
  if (Currenttask < TotalTask_Count - 1) {
    ++Currenttask;
    SetShown(ActiveSpots[static_cast<size_t>(Currenttask)], true);
    ActivateOutLine(Currenttask);
  } else {
    FinishedAlltasks();
  }
  if (MusicManager* music = MusicManager::Instance) music->PlayOneShot(SoundType::PrimerSpot);
}

// finished_ is set before NextTask runs, so a call that comes back in while the level moves on
// finds no offered spot and UpdateProgress returns at once. Without a running level the event is
// still sent and the outlines still hide.
void PrimerSpots_ActivationManager::FinishedAlltasks() {
  finished_ = true;
  ReferenceManager* refs = ReferenceManager::Instance;
  analytics::ReportGameDataV3(refs ? refs->WithShadeName(refs->appliedItemInfoo) : std::vector<std::string>{});
  if (LevelRun* level = refs ? refs->CurrentLevel.get() : nullptr)
    level->NextTask();
  else
    bw::Log::Warn(gameObject()->Path(), ": no running level to move on after the last dab");
  ActivateOutLine(kHideAllOutlines);
}

// ---- Primer_Interactable -----------------------------------------------------------------------

void Primer_Interactable::Action() {
  Character* character = SceneCharacter();
  PrimerSpots_ActivationManager* spots = character ? character->_PrimerApplymanager.get() : nullptr;
  if (!spots) {
    bw::Log::Warn(gameObject()->Path(), ": tapped, but the character has no primer spots manager");
    return;
  }
  bw::GameObject* offered = spots->OfferedSpot();
  // The component may sit on the spot object itself or on one of its children, so both count as a
  // tap on the offered spot. Its colliders and animator are therefore looked up from offered, not
  // from this object.
  if (!offered || (offered != gameObject() && !gameObject()->IsDescendantOf(offered))) {
    bw::Log::Info(gameObject()->Path(), ": not the spot offered now; the tap is ignored");
    return;
  }
  SetShown(ExtraObj, false);
  for (bw::Collider2D* collider : offered->GetComponentsInChildren<bw::Collider2D>(true))
    collider->SetEnabled(false);
  if (auto* animator = offered->GetComponent<bw::Animator>()) {
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    // Our animators keep their state across a re-enable: the tap animation is started over by name.
    if (!animator->defaultState.empty()) animator->Play(animator->defaultState);
  }
  spots->UpdateProgress();
}

// ---- PrimerMasking_Manager ---------------------------------------------------------------------

const std::vector<PrimerMasking_Manager::PrimerMakingData>& PrimerMasking_Manager::ToneList() const {
  return DarkTone() ? Dark_Skin : light_Skin;
}

// The shade is copied once here, while the tone is read afresh by every ToneList call. A later
// change of Primer_Active_Index has no effect until this runs again. Without a character the index
// keeps its present value.
void PrimerMasking_Manager::Initilaize() {
  SetActive();
  if (Character* character = SceneCharacter()) lastPrimerUsedIndex = character->Primer_Active_Index;
  DisableAllTones();
  ActivateAccurateTone();
}

// Both tone lists are hidden, not just the current one; otherwise a layer shown before
// DarkColorTone changed would stay visible.
void PrimerMasking_Manager::DisableAllTones() {
  for (const auto* list : {&light_Skin, &Dark_Skin})
    for (const PrimerMakingData& entry : *list) {
      SetShown(entry.MaskObj, false);
      SetShown(entry.FinishedObj, false);
    }
  for (const auto& look : MakeUp_Comple) SetShown(look, false);
}

void PrimerMasking_Manager::ActivateAccurateTone() {
  const auto& tones = ToneList();
  // Cleared before the checks, so a missing shade leaves no renderer rather than the one of the
  // previous layer. That early return also skips the outline.
  spriteRenderer.Reset();
  if (!InRange(tones, lastPrimerUsedIndex) || !tones[static_cast<size_t>(lastPrimerUsedIndex)].MaskObj) {
    bw::Log::Warn(gameObject()->Path(), ": no foundation layer for shade ", lastPrimerUsedIndex,
                  " of this tone");
    return;
  }
  bw::GameObject* layer = tones[static_cast<size_t>(lastPrimerUsedIndex)].MaskObj.get();
  layer->SetActive(true);
  // The renderer named by CharItem_Info wins; a layer without that component, or with an empty
  // reference in it, falls back to the renderer on the layer object itself.
  if (auto* info = layer->GetComponent<CharItem_Info>(); info && info->spriteRenderer)
    spriteRenderer = info->spriteRenderer;
  else
    spriteRenderer = layer->GetComponent<bw::SpriteRenderer>();
  if (OutLineObj) OutLineManager_Local::GiveOutlineLook(*OutLineObj);
}

// Uses the shade copied by Initilaize. The finished look shown here lasts only while the manager
// stays enabled, because OnDisable hides it along with the layers.
void PrimerMasking_Manager::FinishedAlltasks() {
  for (const auto* list : {&light_Skin, &Dark_Skin})
    for (const PrimerMakingData& entry : *list) SetShown(entry.MaskObj, false);
  const auto& tones = ToneList();
  if (InRange(tones, lastPrimerUsedIndex))
    SetShown(tones[static_cast<size_t>(lastPrimerUsedIndex)].FinishedObj, true);
  // The dabs are spread into the finished foundation: none shows through it.
  if (Character* character = SceneCharacter())
    if (PrimerSpots_ActivationManager* spots = character->_PrimerApplymanager.get())
      for (const auto& dab : spots->SpriteRenders)
        if (dab) dab->gameObject()->SetActive(false);
  UI_Handler* hub = UI_Handler::Instance;
  if (UI_GamePlay* screen = hub ? hub->_UI_GamePlay.get() : nullptr) screen->EnableNextButton();
  SetShown(OutLineObj, false);
}

// An ID outside the list leaves every finished look hidden.
void PrimerMasking_Manager::Activate_MakeupFinishToon_2(int ID) {
  for (const auto& look : MakeUp_Comple) SetShown(look, false);
  if (InRange(MakeUp_Comple, ID)) SetShown(MakeUp_Comple[static_cast<size_t>(ID)], true);
}

void PrimerMasking_Manager::OnDisable() { DisableAllTones(); }

}  // namespace game
