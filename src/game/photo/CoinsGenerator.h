#pragma once
// The coin spray of a reward panel.
//
// CoinsGenerator, when enabled: takes its own local position as the centre, waits `delay`, then
// makes totalNumOfCoins copies of `coin` under `parent`, one every waitInGenerate seconds, each
// shown at a random local point within randomDifference of the centre (x and y) and, when
// endingPosition is set, sent there.
//
// MoveCoins (on the coin), when it starts: waits Delay, flies to `target` (when set) in 1 / speed
// seconds, shrinks to nothing in 0.5 s, sets startMove and removes itself.
#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
class RectTransform;
}

namespace game {

class MoveCoins : public bw::Component {
  BW_COMPONENT(MoveCoins, bw::Component)
 public:
  static constexpr float kShrinkSeconds = 0.5f;

  float speed = 10;
  bw::Ref<bw::RectTransform> target;
  float Delay = 0;
  bool startMove = false;  // set when the coin is done
  BW_FIELDS(speed, target, Delay, startMove)

  bw::Routine Fly();

 protected:
  void Start() override;
};

class CoinsGenerator : public bw::Component {
  BW_COMPONENT(CoinsGenerator, bw::Component)
 public:
  bw::Vec3 startingPosition;
  bw::Ref<bw::RectTransform> endingPosition;
  bw::Ref<bw::GameObject> parent;
  bw::Ref<MoveCoins> coin;
  float speed = 5;  // authored, not read: each coin has its own speed
  float delay = 0;
  float randomDifference = 5;
  float waitInGenerate = 0.125f;
  int totalNumOfCoins = 0;
  bw::Ref<bw::GameObject> tempCoins;  // the coin made last
  BW_FIELDS(startingPosition, endingPosition, parent, coin, speed, delay, randomDifference, waitInGenerate,
            totalNumOfCoins, tempCoins)

  bw::Routine Generate();
  int Made() const { return made_; }

 protected:
  void OnEnable() override;

 private:
  int made_ = 0;
};

}  // namespace game
