#pragma once
// UI_DynamicRateUsMenu_Stars: one row of five rating stars. Stars_Gold are the lit star objects,
// in order (star 1 first).
//
// Initialize() puts every star out; Initialize(n) lights stars 1..n (n is clamped to 0..5).
// ChoseStars(p), bound to the five star buttons with 1 to 5 (ChoseStars1 ... ChoseStars5 for
// scene files): tells the rate-us dialog the rating (UI_DynamicRateUsMenu::ChoseStars), then
// lights stars 1..p one after another, the first at once and each further one 0.1 s later, and
// 0.25 s after the last asks the dialog to go on (ReveivedPlayerRating). A new press restarts the
// row. Values outside 1..5 are clamped.
#include <vector>

#include "platform/scene/Reflection.h"
#include "platform/time/Routine.h"

namespace game {

class UI_DynamicRateUsMenu_Stars : public bw::Component {
  BW_COMPONENT(UI_DynamicRateUsMenu_Stars, bw::Component)
 public:
  static constexpr int kStars = 5;
  static constexpr float kStarInterval = 0.1f;
  static constexpr float kAfterLastStar = 0.25f;

  std::vector<bw::Ref<bw::GameObject>> Stars_Gold;
  BW_FIELDS(Stars_Gold)

  void Initialize();
  void Initialize(int startValue);
  void ChoseStars(int p);
  void ChoseStars1() { ChoseStars(1); }
  void ChoseStars2() { ChoseStars(2); }
  void ChoseStars3() { ChoseStars(3); }
  void ChoseStars4() { ChoseStars(4); }
  void ChoseStars5() { ChoseStars(5); }
  BW_METHODS(Initialize, ChoseStars1, ChoseStars2, ChoseStars3, ChoseStars4, ChoseStars5)

  // How many stars are lit now.
  int LitCount() const;

 private:
  bw::Routine LightStars(int p);
};

}  // namespace game
