/*
 * Animates a burst of coins from one place to another with routines. CoinsTo copies the coin
 * picture at scattered points and starts a separate CashMove_Routine for each copy, so flights
 * overlap while it goes on spawning. Objects are held through references and looked up again after
 * waits, since they may be destroyed meanwhile.
 */
#include "game/economy/CashEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace game::cash {
namespace {

// A point inside the unit disc (the coins lie in the canvas plane), uniform over its area.
bw::Vec3 InsideUnitDisc(bw::World& world) {
  const float angle = world.RandomRange(0.0f, 6.2831853f);
  // The root keeps the spread even: a quarter of the area lies within half the radius, and
  // sqrt(0.25) is 0.5.
  const float r = std::sqrt(world.RandomRange(0.0f, 1.0f));
  return {r * std::cos(angle), r * std::sin(angle), 0};
}

}  // namespace

bw::Routine CoinsTo(bw::Ref<bw::Component> host, bw::Ref<bw::GameObject> coinPicture, bw::Vec3 from, bw::Vec3 to,
                    float radius, std::function<void()> then) {
  for (int i = 0; i < kCoins; ++i) {
    bw::GameObject* picture = coinPicture.get();
    // Ending here, or on a failed copy below, skips the final callback.
    if (!picture) co_return;
    bw::World& world = picture->world();
    auto made = world.Instantiate(*picture, picture->parent());
    if (!made) {
      bw::Log::Warn("coins: ", made.message());
      co_return;
    }
    bw::GameObject* coin = made.value();
    coin->SetPosition(from + InsideUnitDisc(world) * radius);
    coin->SetLocalScale(picture->localScale());
    coin->SetActive(true);
    co_await bw::Seconds(world.RandomRange(0.01f, 0.05f));
    if (bw::Component* h = host.get()) h->StartRoutine(CashMove_Routine(bw::Ref<bw::GameObject>(coin), to));
    co_await bw::Seconds(world.RandomRange(0.01f, 0.05f));
  }
  co_await bw::Seconds(0.5f);
  if (then) then();
}

bw::Routine CashMove_Routine(bw::Ref<bw::GameObject> coin, bw::Vec3 TargetPos) {
  if (!coin) co_return;
  const bw::Vec3 start = coin->position();
  float T = 0;
  while (T <= 1) {
    bw::GameObject* c = coin.get();
    if (!c) co_return;
    T += c->world().clock().deltaTime / kFlightSeconds;
    // The last step may carry T past 1, so it is capped to land the coin exactly on the target.
    c->SetPosition(bw::Lerp(start, TargetPos, std::min(T, 1.0f)));
    co_await bw::NextFrame();
  }
  if (bw::GameObject* c = coin.get()) c->world().Destroy(c);
}

}  // namespace game::cash
