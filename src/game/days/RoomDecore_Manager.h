#pragma once
// RoomDecore_Manager: the player's room in the game scene, three upgrade families (mirror, decor,
// furniture; DecoreBaseType) of Upgrade_Order lists. Every time the scene starts the room is
// rebuilt at the saved levels (GameInfo_jsonData::GetRoom_UpGradeInfo) without animation, as
// soon as the hub's save is there. Buy(family) spends the next upgrade's price through the save's
// MakeTransection: refused (nothing changes) when the cash is short or the family is complete;
// bought, the next decoration plays its entrance and the family's level goes up in the save.
// Instance is the live manager (set when it wakes).
#include <string>

#include "game/persistence/GameInfo_jsonData.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace game {

class Upgrade_Order;

class RoomDecore_Manager : public bw::Component {
  BW_COMPONENT(RoomDecore_Manager, bw::Component)
 public:
  static inline RoomDecore_Manager* Instance = nullptr;

  enum class BuyResult { Bought, NotEnoughCash, AllDone, NoRoom };

  bw::Ref<Upgrade_Order> Mirror_Upgrades;
  bw::Ref<Upgrade_Order> Decore_Upgrades;
  bw::Ref<Upgrade_Order> Furniture_Upgrades;
  BW_FIELDS(Mirror_Upgrades, Decore_Upgrades, Furniture_Upgrades)

  Upgrade_Order* Order(DecoreBaseType family) const;
  // Builds every family at its saved level, without animation.
  void RebuildFromSave();
  BuyResult Buy(DecoreBaseType family);
  bool Rebuilt() const { return rebuilt_; }

 protected:
  void Awake() override { Instance = this; }
  void Start() override;
  void OnDestroy() override;

 private:
  bw::Routine RebuildWhenSaved();
  bool rebuilt_ = false;
};

}  // namespace game
