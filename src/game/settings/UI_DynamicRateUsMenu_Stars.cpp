/*
 * Lights a row of stars, either at once through Initialize() or one by one through the
 * LightStars() routine that a press starts. The press gives the dialog its rating immediately,
 * while the end of the routine moves the dialog on.
 */
#include "game/settings/UI_DynamicRateUsMenu_Stars.h"

#include <algorithm>

#include "game/settings/UI_DynamicRateUsMenu.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::UI_DynamicRateUsMenu_Stars)

namespace game {

void UI_DynamicRateUsMenu_Stars::Initialize() { Initialize(0); }

void UI_DynamicRateUsMenu_Stars::Initialize(int startValue) {
  int lit = std::clamp(startValue, 0, kStars);
  // Star i is lit when its index is below the count: with 3, indexes 0 to 2 light up and the
  // others go out.
  for (size_t i = 0; i < Stars_Gold.size(); ++i)
    if (bw::GameObject* star = Stars_Gold[i].get()) star->SetActive(static_cast<int>(i) < lit);
}

int UI_DynamicRateUsMenu_Stars::LitCount() const {
  int n = 0;
  for (const auto& s : Stars_Gold)
    if (bw::GameObject* star = s.get(); star && star->activeSelf()) ++n;
  return n;
}

void UI_DynamicRateUsMenu_Stars::ChoseStars(int p) {
  p = std::clamp(p, 1, kStars);
  if (UI_DynamicRateUsMenu* menu = UI_DynamicRateUsMenu::Instance) menu->ChoseStars(p);
  // Without this, a routine from an earlier press would keep lighting stars and advance the dialog
  // too early.
  StopAllRoutines();
  Initialize();
  StartRoutine(LightStars(p));
}

bw::Routine UI_DynamicRateUsMenu_Stars::LightStars(int p) {
  for (int i = 0; i < p; ++i) {
    if (i > 0) co_await bw::Seconds(kStarInterval);
    if (i < static_cast<int>(Stars_Gold.size()))
      if (bw::GameObject* star = Stars_Gold[i].get()) star->SetActive(true);
  }
  // For p = 3 the stars light at about 0, 0.1 and 0.2 s, and the dialog moves on at about 0.45 s.
  co_await bw::Seconds(kAfterLastStar);
  if (UI_DynamicRateUsMenu* menu = UI_DynamicRateUsMenu::Instance) menu->ReveivedPlayerRating();
}

}  // namespace game
