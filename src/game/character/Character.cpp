/*
 * Answers requests for the character's slots and passes colour choices on to its renderers. On
 * wake the slot list is copied into a map, and holder lookups go through that map. Colour,
 * gradient and glitter changes go to the renderers in Current_ColorChangeableSprite, which must be
 * set before recolouring and which AfterNext empties. Plain colours and gradients also give the
 * paint particles a start colour, kept here and raised as an event.
 */
#include "game/character/Character.h"

#include "game/common/ItemMenuHost.h"

#include <string>

#include "game/character/CharacterItems_InfoHolder.h"
#include "platform/base/Log.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Character)

namespace game {
namespace {

std::string Indexed(const char* format, size_t index) { return std::string(format) + std::to_string(index); }

}  // namespace

void Character::Awake() { BuildSlotMap(); }

// Entries are copied, so a later change to AllItems shows up only after another call. With a slot
// listed twice, the first entry is stored and the second is logged and skipped.
void Character::BuildSlotMap() {
  Dic_AllItems.clear();
  for (const CharItem& entry : AllItems) {
    if (Dic_AllItems.count(entry.characterItems)) {
      bw::Log::Warn(gameObject()->Path(), ": slot ", bw::EnumName(entry.characterItems),
                    " is listed twice; the first holder serves it");
      continue;
    }
    Dic_AllItems.emplace(entry.characterItems, entry);
  }
}

// Uses find so that asking for an unknown slot adds no entry to the map. An entry whose holder
// reference is empty counts as missing too, so callers must test the result for null.
CharacterItems_InfoHolder* Character::Get_CharItemHolder_Info(CharacterItems slot) {
  auto it = Dic_AllItems.find(slot);
  if (it == Dic_AllItems.end() || !it->second._CharacterItems_InfoHolder) {
    bw::Log::Info(gameObject()->Path(), ": the character has no holder for slot ", bw::EnumName(slot));
    return nullptr;
  }
  return it->second._CharacterItems_InfoHolder.get();
}

void Character::InitializeCharacterSettings(const std::vector<SetStruct>& settings) {
  for (const SetStruct& s : settings)
    if (CharacterItems_InfoHolder* holder = Get_CharItemHolder_Info(s.characterItems)) holder->ActiaveItem(s.ID);
}

void Character::SetNewColorDependentSprites(std::vector<bw::Ref<bw::SpriteRenderer>> list) {
  Current_ColorChangeableSprite = std::move(list);
}

void Character::UpdateColor(bw::Color col) {
  bw::Color opaque{col.r, col.g, col.b, 1};
  for (const auto& r : Current_ColorChangeableSprite)
    if (r) r->color = opaque;
  // Stored and raised even when there are no colour targets, so the powder follows the colour
  // regardless.
  powderParticleColor_ = opaque;
  OnPaintParticleColour.Raise(ParticelsType::Powder, opaque);
}

void Character::UpdateGradient(const ColorGradient& gradient, float angle) {
  for (const auto& r : Current_ColorChangeableSprite) {
    if (!r) continue;
    bw::Material& own = r->material();
    GradientUpdate(own, gradient);
    own.SetFloat("_Angle", angle);
  }
}

void Character::GradientUpdate(bw::Material& material, const ColorGradient& gradient) {
  if (!gradient.colorKeys.empty()) {
    // The pick indexes colorKeys directly, hence the check for an empty list. UpdateGradient gets
    // here once per live target, so with several targets the last pick stays.
    auto pick = world().RandomRange(0, static_cast<int>(gradient.colorKeys.size()));
    glitterParticleColor_ = gradient.colorKeys[static_cast<size_t>(pick)].color;
    OnPaintParticleColour.Raise(ParticelsType::Glitter, glitterParticleColor_);
  }
  for (size_t j = 0; j < gradient.colorKeys.size(); ++j) {
    material.SetColor(Indexed("_Color", j), gradient.colorKeys[j].color);
    material.SetFloat(Indexed("_ColorTime", j), gradient.colorKeys[j].time);
  }
  for (size_t k = 0; k < gradient.alphaKeys.size(); ++k) {
    material.SetFloat(Indexed("_Alpha", k), gradient.alphaKeys[k].alpha);
    material.SetFloat(Indexed("_AlphaTime", k), gradient.alphaKeys[k].time);
  }
  // Keys of an earlier, longer gradient are not removed: after three colours and then two, _Color2
  // keeps its old value while _Colors says 2.
  material.SetInt("_Colors", static_cast<int>(gradient.colorKeys.size()));
  material.SetInt("_Alphas", static_cast<int>(gradient.alphaKeys.size()));
}

void Character::UpdateGliterTexture(std::shared_ptr<bw::Texture> texture, const bw::SpriteAsset& picture) {
  const bw::Vec2 tiling = IstextureBig ? bw::Vec2{1.5f, 1.5f} : bw::Vec2{10, 10};
  for (const auto& r : Current_ColorChangeableSprite) {
    if (!r) continue;
    bw::Material& own = r->material();
    own.SetTextureScale("_GlitterTex", tiling);
    own.SetTexture("_GlitterTex", texture);
    // Assigned on every call, so a call without a picture replaces an earlier one with the empty
    // default.
    own.desc().textures["_GlitterTex"].asset = picture;
  }
}

void Character::AfterNext() {
  HideItemMenus();
  Clear_ColorDependenetSprites();
}

void Character::ActiavteEyeBrowCollider(bool IsLeft) {
  if (EyeBrowCollider_L) EyeBrowCollider_L->SetActive(IsLeft);
  if (EyeBrowCollider_R) EyeBrowCollider_R->SetActive(!IsLeft);
}

void Character::ActivateEyeBrows() {
  if (DummyEyeBrows) DummyEyeBrows->SetActive(true);
}

void Character::DeactiveEyeBrows() {
  if (DummyEyeBrows) DummyEyeBrows->SetActive(false);
}

}  // namespace game
