/*
 * Fills, places and times the bubble that names a held button. ShowFor sets it up and cancels a
 * pending hide, Released sets the time to hide, and Update hides it once the real-time clock
 * reaches hideAt_. A negative hideAt_ means no hide is pending. IsShadeKind stands apart and only
 * sorts item kinds.
 */
#include "game/menus/ShadeNameTip.h"

#include <algorithm>

#include "game/menus/UI_ItemSelection_Base.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::ShadeNameTip)

namespace game {

bool IsShadeKind(ItemType kind) {
  switch (kind) {
    case ItemType::SkinFoundation_Light:
    case ItemType::SkinFoundation_Dark:
    case ItemType::EyeBrowsColor_Shades:
    case ItemType::EyeColor_Shades:
    case ItemType::EyeColor_Gradient:
    case ItemType::EyeColor_Texture:
    case ItemType::EyeLiner_Color:
    case ItemType::EyeLiner_Glitter:
    case ItemType::EyeLiner_Gradient:
    case ItemType::BlushOnColor_Shades:
    case ItemType::LipStick_Shades:
    case ItemType::LipStick_FairyDust_Shades:
    case ItemType::LipStick_GradientColorShades: return true;
    default: return false;
  }
}

void ShadeNameTip::Awake() { Instance = this; }

void ShadeNameTip::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool ShadeNameTip::Shown() const { return Bubble && Bubble->activeSelf(); }

void ShadeNameTip::ShowFor(UI_ItemSelection_Base& button) {
  const std::string name = button.ShownName();
  // A button without a name leaves a bubble that is already up untouched, its hide time included.
  if (name.empty() || !Bubble) return;
  shown_ = name;
  hideAt_ = -1;
  if (NameText) NameText->text = name;
  if (Swatch) {
    bw::UiImage* picture = button.image.get();
    Swatch->gameObject()->SetActive(picture != nullptr);
    if (picture) {
      Swatch->color = picture->color;
      // Cleared, or the sprite of the button shown before would stay in the swatch.
      if (picture->sprite.empty())
        Swatch->ClearSprite();
      else
        Swatch->SetSpriteAsset(picture->sprite);
    }
  }
  Bubble->SetActive(true);
  // Above the held button, kept inside the menu's width.
  auto* bubble = Bubble->GetComponent<bw::RectTransform>();
  auto* held = button.gameObject()->GetComponent<bw::RectTransform>();
  bw::GameObject* parent = Bubble->parent();
  auto* area = parent ? parent->GetComponent<bw::RectTransform>() : nullptr;
  // Without laid-out rectangles the bubble still shows, at the position it last had.
  if (!bubble || !held || !area || !held->laidOut() || !area->laidOut()) return;
  const bw::Rect heldRect = held->canvasRect(), areaRect = area->canvasRect();
  const float half = bubble->sizeDelta.x / 2;
  float x = heldRect.x + heldRect.width / 2 - areaRect.x;
  // With an area 1000 wide and a bubble 300 wide, x = 40 becomes 150 and x = 980 becomes 850. The
  // half-width terms keep the lower bound from passing the upper, which std::clamp requires: a
  // bubble 1200 wide gets 500 for both and sits centred.
  x = std::clamp(x, std::min(half, areaRect.width / 2), std::max(areaRect.width - half, areaRect.width / 2));
  const float y = heldRect.y + heldRect.height / 2 - areaRect.y + Lift;
  bubble->anchorMin = bubble->anchorMax = {0, 0};
  bubble->pivot = {0.5f, 0.5f};
  bubble->anchoredPosition = {x, y};
}

void ShadeNameTip::Released() {
  if (Shown()) hideAt_ = world().clock().realTime + ShowSeconds;
}

void ShadeNameTip::Hide() {
  hideAt_ = -1;
  if (Bubble) Bubble->SetActive(false);
}

void ShadeNameTip::Update() {
  // The first test keeps -1 from counting as a time already past.
  if (hideAt_ >= 0 && world().clock().realTime >= hideAt_) Hide();
}

}  // namespace game
