/*
 * Gives the full-body figure the skin tone of the face. The tone number and dark flag come from
 * the scene's character, or from id and isDark when Next() steps through the tones. Both routes
 * end in SetFullBody_BasedOnColorTone, which hides the old variants before it shows one and swaps
 * the body and limb sprites.
 */
#include "game/character/FullBodyChar_ToneChanger.h"

#include "game/character/CharItems.h"
#include "game/character/Character.h"
#include "game/common/ReferenceManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::FullBodyChar_ToneChanger)
BW_REGISTER_COMPONENT(game::FullLength_ToneID_Updater)

namespace game {

void FullBodyChar_ToneChanger::InitializeFullBody_ColorTone() {
  ReferenceManager* refs = ReferenceManager::Instance;
  Character* character = refs ? refs->_Character.get() : nullptr;
  if (!character) return;
  id = character->BaseCharacter_Index;
  SetFullBody_BasedOnColorTone(id, character->DarkColorTone);
}

void FullBodyChar_ToneChanger::Daibale_All() {
  for (bw::GameObject* parent : {Light_parent.get(), Dark_parent.get()}) {
    if (!parent) continue;
    // Only objects carrying a CharItem_Info are hidden, so a tone child without one would stay on
    // show.
    for (CharItem_Info* item : parent->GetComponentsInChildren<CharItem_Info>(true)) item->gameObject()->SetActive(false);
  }
}

void FullBodyChar_ToneChanger::SetFullBody_BasedOnColorTone(int ID, bool IsDark) {
  Daibale_All();
  const std::vector<FullBody_CharTones>& tones = IsDark ? Dark_Tones : Light_Tones;
  bw::GameObject* parent = IsDark ? Dark_parent.get() : Light_parent.get();
  if (ID < 0 || ID >= static_cast<int>(tones.size())) return;
  // Children and tone entries are checked separately: with 3 children and 5 tones, ID 4 shows no
  // child but still swaps the sprites.
  if (parent && ID < static_cast<int>(parent->childCount())) parent->children()[static_cast<size_t>(ID)]->SetActive(true);
  const FullBody_CharTones& tone = tones[static_cast<size_t>(ID)];
  auto put = [](bw::SpriteRenderer* renderer, const bw::SpriteAsset& sprite) {
    if (renderer && !sprite.empty()) renderer->SetSpriteAsset(sprite);
  };
  put(Body.get(), tone.Body);
  put(L_Arm.get(), tone.L_Arm);
  put(R_Arm.get(), tone.R_Arm);
  put(L_Hand.get(), tone.R_Hand);
  put(R_Hand.get(), tone.L_Hand);
  put(L_Leg.get(), tone.L_Leg);
  put(R_Leg.get(), tone.R_Leg);
}

void FullBodyChar_ToneChanger::Next() {
  SetFullBody_BasedOnColorTone(id, isDark);
  id += 1;
  if (id >= static_cast<int>(Light_Tones.size())) id = 0;
}

}  // namespace game
