// The coins that fly to a cash counter: how many, where they go, that they are cleaned up, and
// that the flight stops harmlessly with its host or its coin picture.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/economy/CashEffects.h"
#include "platform/scene/World.h"

namespace game {
namespace {

// Has no behaviour of its own. It is there to run the coin routines, which stop when its object is
// destroyed.
class Host : public bw::Component {
  BW_COMPONENT(Host, bw::Component)
};

class CashEffectsTest : public ::testing::Test {
 protected:
  // The picture is a hidden template at half scale. Both facts are checked later: the copies must
  // be shown and keep the scale, while the picture itself stays hidden.
  CashEffectsTest() {
    canvas = world.CreateObject("Canvas");
    picture = world.CreateObject("Coin", canvas);
    picture->SetLocalScale({0.5f, 0.5f, 1});
    picture->SetActive(false);
    host = world.CreateObject("Hub")->AddComponent<Host>();
    world.Step(1 / 60.0f);
  }
  // Coins are copies of the picture under its parent.
  std::vector<bw::GameObject*> Coins() {
    std::vector<bw::GameObject*> out;
    // The copies carry the picture's name, so the picture itself has to be left out by its
    // address.
    for (const auto& child : canvas->children())
      if (child.get() != picture && child->name() == picture->name()) out.push_back(child.get());
    return out;
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1 / 60.0f) world.Step(1 / 60.0f);
  }

  bw::World world{bw::WorldOptions{}};
  bw::GameObject* canvas = nullptr;
  bw::GameObject* picture = nullptr;
  Host* host = nullptr;
};

TEST_F(CashEffectsTest, ElevenCoinsFlyFromAroundTheStartToTheTargetAndAreRemoved) {
  const bw::Vec3 from{100, 200, 0}, to{600, 1200, 0};
  int thenRan = 0;
  size_t most = 0;
  float farthestStart = 0;
  std::vector<bw::GameObject*> seen;
  host->StartRoutine(cash::CoinsTo(bw::Ref<bw::Component>(host), bw::Ref<bw::GameObject>(picture), from, to, 40,
                                   [&] { ++thenRan; }));
  // Three seconds of frames leave room for the coins to appear and for the last one to finish its
  // flight.
  for (int frame = 0; frame < 60 * 3; ++frame) {
    for (bw::GameObject* c : Coins()) {
      if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
      seen.push_back(c);
      // The distance is taken once, when a coin is first noticed, since later frames would measure
      // the flight and not the starting place.
      farthestStart = std::max(farthestStart, (c->position() - from).Length());
      EXPECT_TRUE(c->activeSelf());
      EXPECT_FLOAT_EQ(c->localScale().x, 0.5f) << "the picture's own scale";
    }
    // The largest number alive at one moment. A value above one proves that the flights overlap.
    most = std::max(most, Coins().size());
    world.Step(1 / 60.0f);
  }
  EXPECT_EQ(seen.size(), size_t(cash::kCoins));
  EXPECT_LE(farthestStart, 40.5f) << "coins appear within the radius of the start";
  EXPECT_GT(most, 1u) << "they fly together, not one after another";
  EXPECT_TRUE(Coins().empty()) << "each coin is removed when it arrives";
  EXPECT_EQ(thenRan, 1);
  EXPECT_FALSE(picture->activeSelf()) << "the picture itself is left as it was";
}

TEST_F(CashEffectsTest, ACoinFliesStraightAndEvenlyInThreeQuartersOfASecond) {
  bw::GameObject* coin = world.CreateObject("Coin", canvas);
  coin->SetPosition({0, 0, 0});
  bw::Ref<bw::GameObject> ref(coin);
  host->StartRoutine(cash::CashMove_Routine(ref, {300, 600, 0}));
  // A flight of 0.75 seconds at 60 frames a second takes 45 moves, so after 22 frames the coin is
  // still on its way and the reference must hold.
  for (int frame = 0; frame < 22; ++frame) world.Step(1 / 60.0f);
  ASSERT_TRUE(ref);
  // Its first move is made when it starts, so 22 frames later it has made 23 of its 45.
  EXPECT_NEAR(coin->position().x, 300.0f * 23 / 45, 0.01f);
  // The target's y is twice its x, so the same must hold anywhere on the path: about 153.3 and
  // 306.7 after 23 of 45 moves.
  EXPECT_NEAR(coin->position().y, 2 * coin->position().x, 0.01f) << "on the straight line";
  // About 27 more frames, enough for the 22 moves that are left and the removal after them.
  Run(0.45f);
  EXPECT_FALSE(ref) << "removed once it has arrived";
}

TEST_F(CashEffectsTest, TheFlightStopsHarmlesslyWithItsHostOrItsPicture) {
  // The host is lost in the first pass and the picture in the second, so the second pass has to
  // make a new host before it can start another flight.
  for (bool loseHost : {true, false}) {
    SCOPED_TRACE(loseHost ? "host gone" : "picture gone");
    if (!picture) {
      picture = world.CreateObject("Coin", canvas);
      picture->SetActive(false);
    }
    if (!host) host = world.CreateObject("Hub")->AddComponent<Host>();
    int thenRan = 0;
    host->StartRoutine(cash::CoinsTo(bw::Ref<bw::Component>(host), bw::Ref<bw::GameObject>(picture), {0, 0, 0},
                                     {10, 10, 0}, 5, [&] { ++thenRan; }));
    // About six frames in, long before a coin could have finished its 0.75 seconds.
    Run(0.1f);
    if (loseHost) {
      world.Destroy(host->gameObject());
      // A plain pointer does not notice the destruction, so it is cleared here; the next pass
      // tests it to know that a new host is needed.
      host = nullptr;
    } else {
      world.Destroy(picture);
      picture = nullptr;
    }
    // Longer than a whole flight, so a callback that was merely delayed would have run by now.
    Run(3);
    EXPECT_EQ(thenRan, 0) << "a flight cut short never reports that it ended";
    for (bw::GameObject* c : Coins()) world.Destroy(c);
    world.Step(1 / 60.0f);
  }
}

}  // namespace
}  // namespace game
