/*
 * Sprays copies of a template coin around a centre and lets each copy fly off by itself.
 * Generate() spaces the copies in time, hands each its target and place, then shows it. After that
 * the copy's own Fly() moves it, shrinks it and destroys its object.
 */
#include "game/photo/CoinsGenerator.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/RectTransform.h"

BW_REGISTER_COMPONENT(game::MoveCoins)
BW_REGISTER_COMPONENT(game::CoinsGenerator)

namespace game {

void MoveCoins::Start() { StartRoutine(Fly()); }

bw::Routine MoveCoins::Fly() {
  if (Delay > 0) co_await bw::Seconds(Delay);
  // Read after the wait, so a coin moved during the delay leaves from its new place.
  const bw::Vec3 start = gameObject()->position();
  float t = 0;
  // speed must be positive or t never reaches 1. The target is read again every frame, so a moving
  // one is followed. At speed 10 and 0.016 s frames t grows by 0.16, and the seventh step, 1.12,
  // is clamped to land exactly on the target.
  while (t < 1) {
    t += world().clock().deltaTime * speed;
    if (bw::RectTransform* to = target.get())
      gameObject()->SetPosition(bw::Lerp(start, to->gameObject()->position(), std::min(t, 1.0f)));
    co_await bw::NextFrame();
  }
  // Kept once so that each step scales the original size; scaling the current one would compound.
  const bw::Vec3 scale = gameObject()->localScale();
  t = 0;
  while (t < 1) {
    t += world().clock().deltaTime / kShrinkSeconds;
    gameObject()->SetLocalScale(scale * (1 - std::min(t, 1.0f)));
    co_await bw::NextFrame();
  }
  startMove = true;
  world().Destroy(gameObject());
}

void CoinsGenerator::OnEnable() {
  startingPosition = gameObject()->localPosition();
  StartRoutine(Generate());
}

bw::Routine CoinsGenerator::Generate() {
  made_ = 0;
  if (delay > 0) {
    co_await bw::Seconds(delay);
    // An interface object is placed by the layout, which runs after it is enabled: read it again.
    startingPosition = gameObject()->localPosition();
  }
  for (int i = 0; i < totalNumOfCoins; ++i) {
    co_await bw::Seconds(waitInGenerate);
    // Looked up again for each coin, since the template may disappear during a wait.
    MoveCoins* templateCoin = coin.get();
    if (!templateCoin) {
      bw::Log::Warn("CoinsGenerator: no coin to copy");
      co_return;
    }
    bw::GameObject* under = parent ? parent.get() : gameObject()->parent();
    auto copy = world().Instantiate(*templateCoin->gameObject(), under);
    if (!copy) {
      bw::Log::Warn("CoinsGenerator: ", copy.message());
      co_return;
    }
    bw::GameObject* made = copy.value();
    if (auto* mover = made->GetComponent<MoveCoins>(); mover && endingPosition) mover->target = endingPosition;
    // A centre of 100 with a difference of 5 gives 95 to 105.
    const float x = world().RandomRange(startingPosition.x - randomDifference, startingPosition.x + randomDifference);
    const float y = world().RandomRange(startingPosition.y - randomDifference, startingPosition.y + randomDifference);
    made->SetLocalPosition({x, y, 0});
    made->SetActive(true);
    tempCoins = made;
    ++made_;
  }
}

}  // namespace game
