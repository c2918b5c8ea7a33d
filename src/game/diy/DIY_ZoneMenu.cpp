/*
 * Opens a zone's item menu with its choices, and can also put a choice on an item directly without
 * any menu. OpenZoneMenu starts a routine on the menu host that builds the buttons, labels them,
 * shows the menu and, if asked, repeats an earlier pick. LastPickOf reads back what was chosen,
 * which can serve as the pick for the mirrored eye. ApplyChoice takes the same choices and index
 * but colours the item through MaskManager and Character. The handle of the current fill is shared
 * by all menus, so only one is tracked at a time.
 */
#include "game/diy/DIY_ZoneMenu.h"

#include "game/character/Character.h"
#include "game/diy/DIY_CharItems.h"
#include "game/painting/MaskManager.h"
#include "game/painting/MaskPrograms.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteAsset.h"
#include "platform/render/SpriteRenderer.h"
#include "game/common/ReferenceManager.h"
#include "game/menus/MakeUp_ScrolMenu.h"
#include "game/menus/UI_ItemSelection_Base.h"
#include "game/menus/UI_ItemsInfoHolder.h"
#include "platform/base/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/time/Routine.h"

namespace game::diy {
namespace {

// The fill running now and the host it runs on (a handle means nothing to another host or world).
bw::RoutineHandle running;
bw::Ref<MakeUp_ScrolMenu> runningHost;

// The names and pictures the builders do not set.
void Label(UI_ItemsInfoHolder& menu, const ZoneChoices& choices) {
  // Buttons, names and previews are paired by index. Shorter lists are allowed: buttons beyond
  // their end, and empty entries, keep what the builder gave them.
  for (int c = 0; c < menu.EntryCount(); ++c) {
    UI_ItemSelection_Base* button = menu.ButtonAt(c);
    if (!button) continue;
    const size_t i = static_cast<size_t>(c);
    if (i < choices.names.size() && !choices.names[i].empty())
      if (bw::GameObject* label = button->gameObject()->Find("Root/Name"))
        if (auto* text = label->GetComponent<bw::Text>()) text->text = choices.names[i];
    if (i < choices.previews.size() && !choices.previews[i].empty() && button->image) {
      button->image->SetSpriteAsset(choices.previews[i]);
      // White leaves the preview untinted, as the builder may have coloured the image.
      button->image->color = bw::Color::White();
    }
  }
}

// The arguments are taken by value because the routine outlives the call that started it. The menu
// can be destroyed during any wait, so its reference is tested again after each one before it is
// used.
bw::Routine FillRoutine(bw::Ref<UI_ItemsInfoHolder> menu, ZoneChoices choices, bool eyeForm, int pick) {
  if (!menu) co_return;
  if (!choices.colors.empty())
    co_await menu->DIY_CreateDynamicMenu_Colors(choices.colors);
  else if (!choices.images.empty())
    co_await menu->DIY_CreateDynamicMenu_Images(choices.images, eyeForm);
  else if (!choices.gradients.empty())
    co_await menu->DIY_CreateDynamicMenu_Gradients(choices.gradients);
  if (!menu) co_return;
  Label(*menu, choices);
  menu->gameObject()->SetActive(true);
  // A negative pick leaves the menu's own press on the first entry as the choice.
  if (pick < 0) co_return;
  // After the slide-in (which presses the first entry), the kept choice goes on top.
  auto settled = [menu] { return !menu || !menu->Sliding(); };
  // Lets one frame pass so that a slide-in that has not yet begun is not taken for one already
  // over.
  co_await bw::NextFrame();
  co_await bw::Until(settled);
  if (!menu) co_return;
  // ButtonAt may give null, for instance when pick came from a longer list; the first entry then
  // stays chosen.
  if (UI_ItemSelection_Base* button = menu->ButtonAt(pick)) {
    button->ActivateItem();
    menu->UpdateSelectedUnSelected_Visuals(pick);
    // Recorded here so that LastPickOf reports the repeated choice too.
    menu->NotePick(pick);
  }
}

}  // namespace

UI_ItemsInfoHolder* ZoneMenuOf(ItemType kind) {
  MakeUp_ScrolMenu* host = MakeUp_ScrolMenu::Instance;
  return host ? host->Get_uiMenuItemInfo_Holder_WithoutEnabling(kind) : nullptr;
}

void OpenZoneMenu(ItemType kind, const ZoneChoices& choices, TextureSize size, int pick) {
  MakeUp_ScrolMenu* host = MakeUp_ScrolMenu::Instance;
  if (!host) {
    bw::Log::Warn("DIY: no item menu in the scene for ", ItemTypeName(kind));
    return;
  }
  UI_ItemsInfoHolder* menu = host->Get_uiMenuItemInfo_Holder_WithoutEnabling(kind);
  if (!menu) return;
  // Set before the fill starts, because the first button is pressed during it and the character
  // needs the size by then. Colours and gradients leave the flag alone.
  if (size == TextureSize::Follow && !choices.images.empty()) {
    ReferenceManager* refs = ReferenceManager::Instance;
    if (Character* character = refs ? refs->_Character.get() : nullptr) character->IstextureBig = choices.imagesBig;
  }
  host->gameObject()->SetActive(true);
  // A handle is stopped only on the host that issued it. After a scene change the host differs,
  // and the old handle is simply overwritten.
  if (runningHost.get() == host) host->StopRoutine(running);
  runningHost.Reset(host);
  running = host->StartRoutine(
      FillRoutine(bw::Ref<UI_ItemsInfoHolder>(menu), choices, size == TextureSize::Follow, pick));
}

// Gives -1 both when nothing was picked and when there is no host or menu; passed on to
// OpenZoneMenu, that means no repeat.
int LastPickOf(ItemType kind) {
  MakeUp_ScrolMenu* host = MakeUp_ScrolMenu::Instance;
  UI_ItemsInfoHolder* menu = host ? host->Get_uiMenuItemInfo_Holder_Dirty_InEditor(kind) : nullptr;
  return menu ? menu->LastPick() : -1;
}

}  // namespace game::diy


namespace game::diy {
namespace {
// Anything outside the list becomes 0, not the nearest end: with 3 entries, 2 stays 2 while 5 and
// -1 both give 0. The list must not be empty, which the callers check first.
int Clamp(int pick, size_t n) { return pick >= 0 && pick < static_cast<int>(n) ? pick : 0; }
}  // namespace

// The item is shown even if it has no renderer. The surface must be registered with MaskManager
// before its progress can be filled, and the extra look follows both.
void ApplyChoice(DIY_CharItem_EyeMakeUp& item, const ZoneChoices& choices, int pick) {
  bw::SpriteRenderer* renderer = item.spriteRenderer.get();
  item.gameObject()->SetActive(true);
  if (!renderer) return;
  if (MaskManager* masks = MaskManager::Instance) {
    masks->SetScratchAbleTexture(renderer, item.scratchMode, item.extraScratchMode);
    masks->UpdateprogressTo_Full(item.scratchMode);
  }
  UseExtraLook(*renderer, item.extraScratchMode);
  ReferenceManager* refs = ReferenceManager::Instance;
  Character* character = refs ? refs->_Character.get() : nullptr;
  if (!character) return;
  // Narrows the character's colour targets to this renderer, so the updates below reach no other
  // sprite. They are cleared at the end so later colour changes do not touch the finished item.
  character->SetNewColorDependentSprites({bw::Ref<bw::SpriteRenderer>(renderer)});
  if (!choices.colors.empty()) {
    character->UpdateColor(choices.colors[static_cast<size_t>(Clamp(pick, choices.colors.size()))].color);
  } else if (!choices.images.empty()) {
    const auto& picture = choices.images[static_cast<size_t>(Clamp(pick, choices.images.size()))].imagetex;
    // A picture that cannot be loaded leaves the item with its present look; the targets are still
    // cleared below.
    if (auto sprite = item.world().Service<bw::SpriteLibrary>().Get(picture)) {
      character->IstextureBig = choices.imagesBig;
      character->UpdateGliterTexture(sprite.value().texture, picture);
    }
  } else if (!choices.gradients.empty()) {
    const auto& g = choices.gradients[static_cast<size_t>(Clamp(pick, choices.gradients.size()))];
    character->UpdateGradient(g.gradiant, g.angle);
  }
  character->Clear_ColorDependenetSprites();
}

void UseExtraLook(bw::SpriteRenderer& renderer, ExtraScratchMode extra) {
  if (extra == ExtraScratchMode::None) return;
  std::optional<bw::Sprite> image = renderer.CurrentSprite();
  std::shared_ptr<bw::Texture> texture = image ? image->texture : nullptr;
  bw::MaterialDesc& desc = renderer.material().desc();
  // Every extra mode other than None and RestoreWith_Gradient takes the pattern program. The two
  // programs read the sprite's picture from differently named slots, so program and slot must
  // change together.
  if (extra == ExtraScratchMode::RestoreWith_Gradient) {
    desc.program = MaskPrograms::kGradient;
    desc.textures["_SpriteTex"].texture = texture;
  } else {
    desc.program = MaskPrograms::kPattern;
    desc.textures["_Patern"].texture = texture;
  }
}

}  // namespace game::diy
