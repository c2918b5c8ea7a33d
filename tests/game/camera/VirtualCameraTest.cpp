// The engine's virtual cameras: which one is live (state driver, then priority), the cut to the
// first one, the eased blend over the authored time, the blend-time lookup, and a follow target
// that moves during a blend.
#include <gtest/gtest.h>

#include "CameraFixture.h"

namespace game::test {
namespace {

class VirtualCameraTest : public GameSceneTest {
 protected:
  VirtualCameraTest() {
    camObj = MakeShown("Main");
    cam = camObj->AddComponent<bw::Camera>();
    brain = camObj->AddComponent<bw::VirtualCameraBrain>();
  }
  bw::VirtualCamera* Virtual(const std::string& name, bw::Vec3 at, float size, int priority = 10) {
    bw::GameObject* o = MakeShown(name);
    o->SetLocalPosition(at);
    auto* v = o->AddComponent<bw::VirtualCamera>();
    v->orthographicSize = size;
    v->priority = priority;
    return v;
  }
  bw::GameObject* camObj{};
  bw::Camera* cam{};
  bw::VirtualCameraBrain* brain{};
};

TEST_F(VirtualCameraTest, TheFirstLiveCameraIsTakenAtOnceThenChangesBlendWithAnEase) {
  bw::VirtualCamera* a = Virtual("A", {0, 0, -10}, 4);
  Frames(1);
  EXPECT_EQ(brain->LiveCamera(), a);
  EXPECT_EQ(camObj->position(), (bw::Vec3{0, 0, -10}));
  EXPECT_FLOAT_EQ(cam->orthographicSize, 4);

  brain->defaultBlend = 1;
  bw::VirtualCamera* b = Virtual("B", {4, 2, -10}, 8, 20);
  Frames(1, 0.25f);  // the change is seen: the blend starts from what was shown
  EXPECT_EQ(brain->LiveCamera(), b);
  EXPECT_TRUE(brain->IsBlending());
  Frames(1, 0.25f);  // a quarter through: the ease is slower than linear at the start
  float quarter = (camObj->position().x - 0) / 4;
  EXPECT_GT(quarter, 0.0f);
  EXPECT_LT(quarter, 0.25f);
  Frames(1, 0.25f);  // halfway: the ease is symmetric
  EXPECT_NEAR(camObj->position().x, 2, 1e-4f);
  EXPECT_NEAR(cam->orthographicSize, 6, 1e-4f);
  Frames(2, 0.25f);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(camObj->position(), (bw::Vec3{4, 2, -10}));
  EXPECT_FLOAT_EQ(cam->orthographicSize, 8);
}

TEST_F(VirtualCameraTest, PriorityPicksTheLiveCameraAndTiesGoToTheOneEnabledLast) {
  brain->defaultBlend = 0;
  bw::VirtualCamera* low = Virtual("Low", {1, 0, 0}, 3, 5);
  bw::VirtualCamera* high = Virtual("High", {2, 0, 0}, 3, 15);
  Frames(1);
  EXPECT_EQ(brain->LiveCamera(), high);
  bw::VirtualCamera* tie = Virtual("Tie", {3, 0, 0}, 3, 15);
  Frames(1);
  EXPECT_EQ(brain->LiveCamera(), tie);
  EXPECT_FLOAT_EQ(camObj->position().x, 3);  // a zero blend cuts
  tie->gameObject()->SetActive(false);
  high->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(brain->LiveCamera(), low);
  low->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(brain->LiveCamera(), low);  // nothing is live: the camera stays where it is
  EXPECT_FLOAT_EQ(camObj->position().x, 1);
}

TEST_F(VirtualCameraTest, TheStateDriverMakesTheAnimatorsStateChooseTheCamera) {
  bw::GameObject* rig = MakeShown("Rig");
  auto* animator = rig->AddComponent<bw::Animator>();
  for (const char* n : {"Face", "Eye", "Unmapped"}) {
    bw::AnimState s;
    s.name = n;
    animator->states.push_back(s);
  }
  auto* driver = rig->AddComponent<bw::VirtualCameraStateDriver>();
  bw::VirtualCamera* faceCam = Virtual("FaceCam", {0, 0, -10}, 6);
  bw::VirtualCamera* eyeCam =
      Virtual("EyeCam", {-1, 1, -10}, 2, 0);  // low priority: only the driver picks it
  driver->instructions = {{"Face", faceCam}, {"Eye", eyeCam}};
  brain->stateDriver = driver;
  brain->defaultBlend = 0;
  animator->Play("Face");
  Frames(1);
  EXPECT_EQ(brain->LiveCamera(), faceCam);
  animator->Play("Eye");
  Frames(1);
  EXPECT_EQ(brain->LiveCamera(), eyeCam);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 2);
  animator->Play("Unmapped");  // a state without a camera keeps what is shown
  Frames(1);
  EXPECT_EQ(brain->LiveCamera(), eyeCam);
  EXPECT_TRUE(driver->ValidateFields().ok());
  driver->instructions.push_back({"Eye", faceCam});
  EXPECT_FALSE(driver->ValidateFields().ok());
}

TEST_F(VirtualCameraTest, BlendTimesPreferTheExactPairThenAnyToThisThenThisToAny) {
  bw::VirtualCamera* a = Virtual("A", {}, 1);
  bw::VirtualCamera* b = Virtual("B", {}, 1);
  bw::VirtualCamera* c = Virtual("C", {}, 1);
  brain->defaultBlend = 9;
  brain->customBlends = {{"A", "", 3}, {"", "B", 2}, {"A", "B", 1}};
  EXPECT_FLOAT_EQ(brain->BlendTimeFor(a, *b), 1);
  EXPECT_FLOAT_EQ(brain->BlendTimeFor(c, *b), 2);
  EXPECT_FLOAT_EQ(brain->BlendTimeFor(a, *c), 3);
  EXPECT_FLOAT_EQ(brain->BlendTimeFor(c, *a), 9);
  EXPECT_FLOAT_EQ(brain->BlendTimeFor(nullptr, *b), 2);
  brain->customBlends.push_back({"C", "A", -1});
  EXPECT_FALSE(brain->ValidateFields().ok());
}

TEST_F(VirtualCameraTest, AFollowTargetCarriesTheFramingEvenDuringABlend) {
  bw::VirtualCamera* a = Virtual("A", {0, 0, -10}, 5);
  Frames(1);
  bw::GameObject* target = MakeShown("Target");
  bw::VirtualCamera* b = Virtual("B", {}, 5, 20);
  b->follow = target;
  b->followOffset = {0, 0, -10};
  brain->defaultBlend = 1;
  Frames(1, 0.1f);
  for (int i = 0; i < 12; ++i) {
    target->SetLocalPosition({float(i), 0, 0});
    Frames(1, 0.1f);
  }
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(camObj->position(), (bw::Vec3{11, 0, -10}));
  (void)a;
}

}  // namespace
}  // namespace game::test
