#pragma once
// ShadeNameTip: the bubble that names an item when its button is held (a long press, see
// LongPress.h): the item's name in large type beside a swatch of its colour, above the held
// button. It stays while the press lasts and ShowSeconds of real time after the release, then
// hides; a press on another button moves it there. One per item menu (on the menu host); the
// buttons reach it through Instance and do nothing without one.
//
// Every shade has a name: it is the label under its button ("Root/Name"), authored with the menu
// or set from the style's colour names for the DIY menus.
#include <string>

#include "game/common/ItemType.h"
#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class RectTransform;
class Text;
class UiImage;
}  // namespace bw

namespace game {

class UI_ItemSelection_Base;

class ShadeNameTip : public bw::Component {
  BW_COMPONENT(ShadeNameTip, bw::Component)
 public:
  static inline ShadeNameTip* Instance = nullptr;

  bw::Ref<bw::GameObject> Bubble;     // shown and hidden; placed above the held button
  bw::Ref<bw::Text> NameText;
  bw::Ref<bw::UiImage> Swatch;        // takes the button's picture colour; hidden without a picture
  float ShowSeconds = 1.5f;           // real seconds the bubble stays after the release
  float Lift = 150;                   // canvas units from the button's centre up to the bubble's
  BW_FIELDS(Bubble, NameText, Swatch, ShowSeconds, Lift)

  // Shows the bubble for `button` (nothing when it has no name).
  void ShowFor(UI_ItemSelection_Base& button);
  // The held button was let go: the bubble hides ShowSeconds later.
  void Released();
  void Hide();
  bool Shown() const;
  const std::string& ShownName() const { return shown_; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  std::string shown_;
  double hideAt_ = -1;  // real time; -1 while held or hidden
};

// The kinds whose entries are shades (colours, gradients and glitters of a zone): their names go
// with the item analytics.
bool IsShadeKind(ItemType kind);

}  // namespace game
