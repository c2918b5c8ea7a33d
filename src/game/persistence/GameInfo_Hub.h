#pragma once
// What the save component needs from the persistent hub (UI_Handler) and the running level, as
// an interface, so the save data works before and without the hub (boot scene, tests).
//
// The save component finds its hub as the first component on its own object that implements
// GameInfo_Hub, unless one is set with GameInfo_jsonData::SetHub. Without a hub, cash displays
// are not updated and a day look cannot be recorded (there is no day label); both are logged.
#include <string>

#include "platform/scene/Reflection.h"

namespace game {

// How a cash change is shown (the hub's enumeration).
enum class CoinAnimBehaviour { None = 0, JustAnimateText = 1, AnimateWaithCoinsAnimation = 2 };

class GameInfo_Hub {
 public:
  virtual ~GameInfo_Hub() = default;
  // The day being played (UI_Handler.CurrentDayID) and its label (CurrentDayID_String, "DAY 07").
  virtual int CurrentDayID() const = 0;
  virtual std::string CurrentDayID_String() const = 0;
  // Hearts of the level being played (ReferenceManager.CurrentLevel's HeartCount).
  virtual int CurrentLevelHeartCount() const = 0;
  // The balance on the hub's counter and on the in-level counter.
  virtual void UpdateCashValue(int cash, CoinAnimBehaviour behaviour) = 0;
  virtual void UpdateCashValueInGame(int cash, CoinAnimBehaviour behaviour) = 0;
  // UI_Handler.PlayerName and the class-wide UI_Handler.TotalHeartCount.
  virtual void SetPlayerName(const std::string& name) = 0;
  virtual void SetTotalHeartCount(int hearts) = 0;
};

}  // namespace game

BW_ENUM(game::CoinAnimBehaviour, None, JustAnimateText, AnimateWaithCoinsAnimation)
