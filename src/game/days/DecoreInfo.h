#pragma once
// DecoreInfo: one decoration of the player's room (the salon behind the character), switched on
// by an upgrade of its list (Upgrade_Order). Switching it on hides what it replaces
// (LastDecoreInfo) and shows its object; Activate() also shows and enables every animator below
// it, in hierarchy order, so its entrance plays from the start; Activate_WihoutAnimation() shows
// those objects but leaves the animators as the scene has them (a disabled one stays disabled),
// so a rebuilt room stands in its final look. An animator meant to play on purchase is therefore
// authored disabled.
//
// DecoreType names the kind of item (a description; the game's logic does not read it), as do
// decorsArray_path. The upgrade families are DecoreBaseType (mirror, decor, furniture), declared
// with the save data that keeps their levels.
#include <string>
#include <vector>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

enum class DecoreType : int { BG = 0, Mirror = 1, Lamps = 2, Carpts = 3, Chairs = 4, Plants = 5, Pictures = 6, Shelf = 7, Stand = 8 };

class DecoreInfo : public bw::Component {
  BW_COMPONENT(DecoreInfo, bw::Component)
 public:
  int level = 0;      // position in its upgrade list, set by the list
  int cashCount = 0;  // price of this upgrade
  int ID = 0;
  std::vector<std::string> decorsArray_path;
  DecoreType decoreType = DecoreType::BG;
  std::vector<bw::Ref<bw::GameObject>> LastDecoreInfo;  // hidden when this one is switched on
  BW_FIELDS(level, cashCount, ID, decorsArray_path, decoreType, LastDecoreInfo)

  void Activate();
  void Activate_WihoutAnimation();
  void Deactivate();
  void GetPaths() {}
  BW_METHODS(Activate, Activate_WihoutAnimation, Deactivate)

 private:
  void ShowOverReplaced();
};

}  // namespace game

BW_ENUM(game::DecoreType, BG, Mirror, Lamps, Carpts, Chairs, Plants, Pictures, Shelf, Stand)
