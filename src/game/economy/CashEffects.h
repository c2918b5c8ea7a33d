#pragma once
// The coins that fly to a cash counter when cash comes in. The hub runs them
// (UI_Handler::BubbleEffect_WithCash); they are copies of one coin picture, made under that
// picture's parent, so they fly in the picture's own canvas:
//   CoinsTo          11 coins, each appearing at a random point within `radius` of `from` and
//                    starting 0.01..0.05 s after the one before, each flying to `to` in 0.75 s and
//                    then removed; 0.5 s after the last has started, `then` runs (the counter's bubble)
//   CashMove_Routine one coin's flight, straight and at an even pace; it ends early, harmlessly, when
//                    the coin is gone (its scene unloaded)
// Positions are world positions, which for interface objects are canvas units.
#include <functional>

#include "platform/base/Math.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace game::cash {

constexpr int kCoins = 11;
constexpr float kFlightSeconds = 0.75f;

// Runs on `host` and starts each coin's flight on it too, so all of it stops with the host.
bw::Routine CoinsTo(bw::Ref<bw::Component> host, bw::Ref<bw::GameObject> coinPicture, bw::Vec3 from, bw::Vec3 to,
                    float radius, std::function<void()> then);
bw::Routine CashMove_Routine(bw::Ref<bw::GameObject> coin, bw::Vec3 TargetPos);

}  // namespace game::cash
