/*
 * Runs scene changes through a small world whose build list holds a boot scene (index 0) and a
 * game scene (index 1), and checks what is gone, what survives and when the switch takes place.
 * LoadNow switches at once; LoadScene, ReloadActiveScene and LoadSceneAsync only ask for a load,
 * so the tests call Step before looking at the result. Both scenes hold a Hub, whose static
 * Instance tells the surviving copy from the new one.
 */
#include <gtest/gtest.h>

#include "../../support/TempDir.h"
#include "Recorder.h"
#include "platform/scene/Registry.h"

namespace bw::test {
namespace {

// A persistent manager: the first copy publishes itself and survives loads; later copies go.
class Hub : public Component {
  BW_COMPONENT(Hub, Component)
 public:
  static inline Hub* Instance = nullptr;
  int id = 0;
  BW_FIELDS(id)

 protected:
  void Awake() override {
    // A second copy removes its whole object and returns before it can take over Instance or be
    // marked to survive loads.
    if (Instance && Instance != this) {
      world().Destroy(gameObject());
      return;
    }
    Instance = this;
    world().DontDestroyOnLoad(gameObject());
  }
  void OnDestroy() override {
    // The copy that gives way is destroyed too, and must not clear the pointer to the one that
    // stays.
    if (Instance == this) Instance = nullptr;
  }
};
BW_REGISTER_COMPONENT(Hub)

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointer is static and outlives a world, so a value left by an earlier test would make
    // the first Hub destroy itself.
    Hub::Instance = nullptr;
    WriteText(dir / "scenes/build.json", R"({"scenes": ["scenes/boot.json", "scenes/game.json"]})");
    WriteText(dir / "scenes/boot.json", R"({"name": "Boot", "objects": [
        {"name": "Hub", "components": [{"type": "Hub", "id": 1}]}, {"name": "BootOnly"}]})");
    WriteText(dir / "scenes/game.json", R"({"name": "Game", "objects": [
        {"name": "Hub", "components": [{"type": "Hub", "id": 2}]}, {"name": "GameOnly",
         "components": [{"type": "Recorder", "label": "g"}]}]})");
    WorldOptions o;
    o.assetsDir = dir.path();
    world = std::make_unique<World>(o);
    ASSERT_TRUE(world->scenes().LoadBuildList().ok());
  }
  void TearDown() override { world.reset(); }
  int Count(const std::string& name) {
    int n = 0;
    world->ForEachRoot([&](GameObject& r) { n += r.name() == name; });
    return n;
  }
  TempDir dir;
  std::unique_ptr<World> world;
};

TEST_F(SceneManagerTest, PersistentObjectSurvivesAndItsSecondCopyDestroysItself) {
  ASSERT_TRUE(world->scenes().LoadNow(0).ok());
  EXPECT_EQ(world->scenes().activeSceneName(), "Boot");
  ASSERT_NE(Hub::Instance, nullptr);
  Hub* first = Hub::Instance;
  world->scenes().LoadScene(1);
  EXPECT_NE(world->Find("BootOnly"), nullptr) << "a load waits for the end of the frame";
  world->Step(0.016f);
  world->Step(0.016f);
  EXPECT_EQ(world->scenes().activeSceneIndex(), 1);
  EXPECT_EQ(world->Find("BootOnly"), nullptr);
  EXPECT_NE(world->Find("GameOnly"), nullptr);
  EXPECT_EQ(Hub::Instance, first);
  EXPECT_EQ(first->id, 1);
  EXPECT_EQ(Count("Hub"), 1) << "the game scene's copy destroyed itself";
}

TEST_F(SceneManagerTest, ReloadBuildsTheSceneAfresh) {
  ASSERT_TRUE(world->scenes().LoadNow(1).ok());
  Ref<GameObject> old(world->Find("GameOnly"));
  world->scenes().ReloadActiveScene();
  world->Step(0.016f);
  EXPECT_FALSE(old);
  EXPECT_NE(world->Find("GameOnly"), nullptr);
  EXPECT_EQ(world->scenes().scenesLoaded(), 2);
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsActivationUntilAllowed) {
  ASSERT_TRUE(world->scenes().LoadNow(0).ok());
  auto op = world->scenes().LoadSceneAsync(1);
  op->allowSceneActivation = false;
  for (int i = 0; i < 5; ++i) world->Step(0.016f);
  // Held back, the load stops at 0.9; the last tenth comes with activation.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_NE(world->Find("BootOnly"), nullptr);
  op->allowSceneActivation = true;
  world->Step(0.016f);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_NE(world->Find("GameOnly"), nullptr);
}

TEST_F(SceneManagerTest, BrokenSceneKeepsTheOldOneAndReportsIt) {
  // Replaces the good game scene before anything has loaded it. The build list holds only paths,
  // so the broken text is what the load reads.
  WriteText(dir / "scenes/game.json", R"({"name": "Game", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  ASSERT_TRUE(world->scenes().LoadNow(0).ok());
  world->scenes().LoadScene(1);
  world->Step(0.016f);
  ASSERT_TRUE(world->fatalError().has_value());
  EXPECT_NE(world->fatalError()->message.find("scenes/game.json"), std::string::npos);
  EXPECT_NE(world->Find("BootOnly"), nullptr);
  // The build list has only the indexes 0 and 1.
  EXPECT_FALSE(world->scenes().LoadNow(7).ok());
}

}  // namespace
}  // namespace bw::test
