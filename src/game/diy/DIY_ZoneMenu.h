#pragma once
// DIY_ZoneMenu: fills the item menu of one kind with the choices of a DIY zone and shows it.
//
// The list that decides is the first non-empty one, in the order colours, small pictures, big
// pictures, gradients; its menu builder (UI_ItemsInfoHolder::DIY_CreateDynamicMenu_*) makes one
// button per entry with the entry's index as its number. With a zone of no choices no buttons are
// made and the menu is shown with whatever it held. The menu presses its first button once it
// has slid in; `pick` (>= 0) then applies entry `pick` on top (the mirrored eye repeats the right
// eye's choice this way, without asking for an advertisement a second time).
//
// One fill runs at a time: opening another zone's menu stops a fill still making buttons, so two
// zones never share one menu's buttons. Runs on the item menu's host; without a host nothing is
// shown (logged).
#include <string>
#include <vector>

#include "game/common/ItemType.h"
#include "game/common/MakeupKinds.h"
#include "game/diy/DIY_ZoneRecords.h"

namespace bw {
class SpriteRenderer;
}

namespace game {

class Character;
class UI_ItemsInfoHolder;

namespace diy {

struct ZoneChoices {
  std::vector<game::TintColor> colors;
  std::vector<game::ImageSmall> images;
  bool imagesBig = false;
  std::vector<game::JianBian> gradients;
  std::vector<std::string> names;          // shown under each button (empty: the button's own label)
  std::vector<bw::SpriteAsset> previews;   // gradient buttons' pictures (empty: the first colour)
};

enum class TextureSize { Keep, Follow };

template <class Value>
ZoneChoices ChoicesOf(const Value& v) {
  ZoneChoices c;
  if (!v.tintColor.empty()) {
    c.colors = MenuColors(v.tintColor);
    for (const auto& t : v.tintColor) c.names.push_back(t.colorName);
  } else if (!v.imageSmall.empty() || !v.imageBig.empty()) {
    c.imagesBig = v.imageSmall.empty();
    const auto& list = c.imagesBig ? v.imageBig : v.imageSmall;
    c.images = MenuImages(list);
    for (const auto& i : list) c.names.push_back(i.colorName);
  } else if (!v.jianBian.empty()) {
    c.gradients = MenuGradients(v.jianBian);
    for (const auto& g : v.jianBian) {
      c.names.push_back(g.colorId);
      c.previews.push_back(g.preview);
    }
  }
  return c;
}

// The sub-menu of `kind`, not shown yet (null when there is none).
UI_ItemsInfoHolder* ZoneMenuOf(ItemType kind);

// Fills and shows the menu of `kind`. TextureSize::Follow sets the character's IstextureBig from
// the picture list used (eye zones); Keep leaves it.
void OpenZoneMenu(ItemType kind, const ZoneChoices& choices, TextureSize size, int pick = -1);

// The entry the player applied last in the menu of `kind` (-1: none).
int LastPickOf(ItemType kind);

}  // namespace diy
}  // namespace game

namespace game {
class DIY_CharItem_EyeMakeUp;
namespace diy {
// Gives `item` its finished look at once: it shows, becomes a painting surface of its own
// (mode and extra of the item) completed in full, and wears choice `pick` of `choices` (the first
// when pick is outside the list). The character's colour targets are cleared afterwards.
void ApplyChoice(DIY_CharItem_EyeMakeUp& item, const ZoneChoices& choices, int pick);
// A DIY zone is painted on (Erase: strokes reveal it) and keeps its gradient or pattern look while
// it is: the surface's own material copy takes the gradient or pattern program of the item's
// extra mode (the surface materials give those looks only to surfaces that are wiped away).
void UseExtraLook(bw::SpriteRenderer& renderer, ExtraScratchMode extra);
}  // namespace diy
}  // namespace game
