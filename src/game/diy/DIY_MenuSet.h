#pragma once
// DIY_MenuSet: the item sub-menus a DIY level brings (style menus, shape catalogues, the run-time
// zone menus with their button templates). When the level shows, the sub-menus below `Menus` join
// the persistent item menu: they move beside its own sub-menus and take over their kinds for as
// long as the level lives. When the level goes they are removed and destroyed, and the menu's own
// sub-menus of those kinds answer again (the first level's shades are untouched by DIY menus).
#include <vector>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class UI_ItemsInfoHolder;

class DIY_MenuSet : public bw::Component {
  BW_COMPONENT(DIY_MenuSet, bw::Component)
 public:
  bw::Ref<bw::GameObject> Menus;
  BW_FIELDS(Menus)

  int JoinedCount() const { return static_cast<int>(joined_.size()); }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Join();
  void Leave();
  std::vector<bw::Ref<UI_ItemsInfoHolder>> joined_;
};

}  // namespace game
