#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace bw::test {
namespace {

AnimState PanelShow() {
  AnimState s;
  s.name = "Show";
  s.tracks = {AnimTrack{"Panel", "scale", {{0, {0.5f}}, {0.25f, {1.0f}}}},
              AnimTrack{"Panel", "active", {{0, {1}}}},
              AnimTrack{"Panel", "color", {{0, {1, 1, 1, 0}}, {0.25f, {1, 1, 1, 1}}}}};
  return s;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = world.CreateObject("Root");
    panel = world.CreateObject("Panel", root);
    panel->SetActive(false);
    sprite = panel->AddComponent<SpriteRenderer>();
    animator = root->AddComponent<Animator>();
    AnimState hide;
    hide.name = "Hide";
    hide.tracks = {AnimTrack{"Panel", "position", {{0, {0, 0}}, {0.2f, {0, -3}}}},
                   AnimTrack{"Panel", "active", {{0, {1}}, {0.2f, {0}}}}};
    animator->states = {PanelShow(), hide};
    animator->transitions = {AnimTransition{"", "Show", "isOpen", true}, AnimTransition{"Show", "Hide", "isOpen", false}};
  }
  World world;
  GameObject* root;
  GameObject* panel;
  SpriteRenderer* sprite;
  Animator* animator;
};

TEST_F(AnimatorTest, TracksInterpolateBetweenKeysAndHoldTheEnd) {
  animator->Play("Show");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(panel->localScale().x, 0.5f);
  animator->Advance(0.125f);
  EXPECT_NEAR(panel->localScale().x, 0.75f, 1e-5);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5);
  animator->Advance(1.0f);
  EXPECT_FLOAT_EQ(panel->localScale().y, 1.0f);
  EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f) << "a state that does not loop holds its end";
}

TEST_F(AnimatorTest, BooleanParametersDriveTransitions) {
  animator->SetBool("isOpen", true);
  EXPECT_TRUE(animator->IsInState("Show"));
  animator->SetBool("isOpen", false);
  EXPECT_TRUE(animator->IsInState("Hide"));
  for (int i = 0; i < 30; ++i) world.Step(1 / 60.0f);
  EXPECT_FALSE(panel->activeSelf()) << "the hide state ends hidden";
  EXPECT_NEAR(panel->localPosition().y, -3, 1e-4);
}

TEST_F(AnimatorTest, LoopsAndChainsAndUnknownStates) {
  AnimState spin;
  spin.name = "Spin";
  spin.loop = true;
  spin.tracks = {AnimTrack{"", "rotation", {{0, {0}}, {1, {360}}}}};
  AnimState once;
  once.name = "Once";
  once.next = "Spin";
  once.tracks = {AnimTrack{"", "rotation", {{0, {-90}}, {0.5f, {-45}}}}};
  animator->states.push_back(spin);
  animator->states.push_back(once);
  animator->Play("Once");
  animator->Advance(0.6f);
  EXPECT_TRUE(animator->IsInState("Spin"));
  animator->Advance(1.25f);
  EXPECT_NEAR(root->localRotation(), 90, 1e-3) << "looped back to a quarter turn";
  animator->Play("NoSuchState");
  EXPECT_TRUE(animator->IsInState("Spin"));
}

TEST(AnimatorFile, UnknownTrackPropertyIsAContentError) {
  TempDir dir;
  WriteText(dir / "scenes/a.json", R"({"name": "A", "objects": [{"name": "Root", "components": [{"type": "Animator",
      "states": [{"name": "Pop", "tracks": [{"target": "", "property": "scael", "keys": [{"time": 0, "value": [1]}]}]}]}]}]})");
  WorldOptions o;
  o.assetsDir = dir.path();
  World world(o);
  auto s = SceneLoader::LoadScene(world, "scenes/a.json");
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.message().find("\"Root\""), std::string::npos) << s.message();
  EXPECT_NE(s.message().find("\"scael\""), std::string::npos) << s.message();
}

TEST(ParticleSystemTest, EmissionBurstChildrenAndLifetime) {
  World world;
  GameObject* tip = world.CreateObject("Tip");
  auto* puffs = tip->AddComponent<ParticleSystem>();
  puffs->rateOverTime = 60;
  puffs->startLifetime = 0.5f;
  puffs->burst = 5;
  GameObject* sparkleObj = world.CreateObject("Sparkles", tip);
  auto* sparkles = sparkleObj->AddComponent<ParticleSystem>();
  sparkles->rateOverTime = 30;
  world.Step(1 / 60.0f);
  EXPECT_EQ(puffs->particleCount(), 0) << "nothing before Play";
  puffs->Play();
  EXPECT_EQ(puffs->particleCount(), 5) << "the burst comes at once";
  EXPECT_TRUE(sparkles->isEmitting()) << "a child system plays with its parent";
  for (int i = 0; i < 30; ++i) world.Step(1 / 60.0f);
  EXPECT_GE(puffs->particleCount(), 25);
  EXPECT_LE(puffs->particleCount(), 36);
  puffs->Stop();
  EXPECT_FALSE(sparkles->isEmitting());
  for (int i = 0; i < 40; ++i) world.Step(1 / 60.0f);
  EXPECT_EQ(puffs->particleCount(), 0) << "every particle dies after its lifetime";
  EXPECT_FALSE(puffs->isPlaying());
}

TEST(ParticleSystemTest, SameSeedSameParticles) {
  auto run = [] {
    WorldOptions o;
    o.seed = 42;
    World world(o);
    auto* ps = world.CreateObject("P")->AddComponent<ParticleSystem>();
    ps->Play();
    for (int i = 0; i < 10; ++i) world.Step(1 / 60.0f);
    std::vector<float> xs;
    for (const auto& p : ps->particles()) xs.push_back(p.position.x);
    return xs;
  };
  auto a = run();
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, run());
}

TEST(LineRendererTest, DrawsAWorldSpaceLineAcrossTheFrame) {
  WorldOptions o;
  o.fontsDir = BW_DEFAULT_FONTS;
  World world(o);
  auto* render = world.AddSystem<RenderSystem>(world, 200, 100);
  auto* cam = world.CreateObject("Camera")->AddComponent<Camera>();
  cam->orthographicSize = 0.5f;
  cam->backgroundColor = Color::Black();
  GameObject* lineObj = world.CreateObject("Line");
  lineObj->SetLocalPosition({5, 5, 0});  // ignored in world space
  auto* line = lineObj->AddComponent<LineRenderer>();
  line->useWorldSpace = true;
  line->positions = {{-0.8f, 0}, {0.8f, 0}};
  line->startWidth = 0.1f;
  line->endWidth = 0.3f;
  line->color = Color(0, 1, 0, 1);
  world.Step(1 / 60.0f);
  auto frame = render->frame();
  EXPECT_EQ(frame->ArgbAt(100, 50), 0xFF00FF00u);
  EXPECT_EQ(frame->ArgbAt(30, 43), 0xFF000000u) << "thin at the start";
  EXPECT_EQ(frame->ArgbAt(170, 43), 0xFF00FF00u) << "wide at the end";
  line->useWorldSpace = false;  // now the line sits around its object, far off screen
  world.Step(1 / 60.0f);
  EXPECT_EQ(frame->ArgbAt(100, 50), 0xFF000000u);
}

}  // namespace
}  // namespace bw::test
