// The camera rig as content authors write it: a scene file with the manager, its rigs, the state
// animator and driver, and the brain, loaded and then switched by state name; and the errors a
// typo in such a file gives.
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "platform/scene/SceneLoader.h"

namespace game::test {
namespace {

// Loads a camera rig from scene text and checks the framing it gives, then breaks that text one
// field at a time and checks the error. Load writes the text to a file, makes it the only scene in
// the build list and loads it. The first test reaches the manager through Instance, and its state
// changes pass through the animator and the state driver to the brain, which blends the main
// camera. The second test expects Load itself to fail.
constexpr const char* kScene = R"({
  "name": "Cameras",
  "objects": [
    { "name": "MainCamera", "position": [0, 0, -10], "components": [
        { "type": "Camera", "orthographicSize": 6.4 },
        { "type": "VirtualCameraBrain", "stateDriver": {"ref": "Rig"}, "defaultBlend": 0.5,
          "customBlends": [{"from": "CM_Face", "to": "CM_Lips", "seconds": 0.2}] } ] },
    { "name": "OutLineCamera", "components": [ { "type": "Camera", "depth": 1 } ] },
    { "name": "LipsTarget", "position": [0, -1.5, 0] },
    { "name": "Rig", "components": [
        { "type": "Animator", "defaultState": "FullFace",
          "states": [ {"name": "FullFace"}, {"name": "Lips"}, {"name": "Dating"} ] },
        { "type": "VirtualCameraStateDriver", "instructions": [
            {"state": "FullFace", "camera": {"ref": "Rig/CM_Face"}},
            {"state": "Dating", "camera": {"ref": "Rig/CM_Face"}},
            {"state": "Lips", "camera": {"ref": "Rig/CM_Lips"}} ] } ],
      "children": [
        { "name": "CM_Face", "position": [0, 0, -10], "components": [ { "type": "VirtualCamera", "orthographicSize": 6.4 } ] },
        { "name": "CM_Lips", "components": [ { "type": "VirtualCamera", "orthographicSize": 3,
            "follow": {"ref": "LipsTarget"} } ] } ] },
    { "name": "CameraStates", "components": [
        { "type": "CameraStates_Manager", "OutLineCamera": {"ref": "OutLineCamera"},
          "MainFaceCamera": {"ref": "MainCamera"}, "CM_Lips": {"ref": "Rig/CM_Lips"},
          "CamStateAnimator": {"ref": "Rig"}, "Control": 1.5, "CurrentCamState": "FullFace",
          "animationCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]} } ] }
  ] })";

class CameraSceneFileTest : public GameSceneTest {
 protected:
  // Each text goes to a file of its own: parsed files are kept by path.
  bw::Status Load(const std::string& text) {
    // The counter gives scenes/cameras0.json, then cameras1.json and so on, so the four loads of
    // the typo test cannot get an earlier case's parsed text.
    std::string file = "scenes/cameras" + std::to_string(files++) + ".json";
    bw::test::WriteText(assets.path() / file, text);
    // The list holds just this file, so index 0 below is the text that was written.
    world->scenes().SetBuildList({file});
    return world->scenes().LoadNow(0);
  }
  int files = 0;
};

TEST_F(CameraSceneFileTest, AnAuthoredRigLoadsAndFramesEachStateByName) {
  ASSERT_TRUE(Load(kScene).ok());
  CameraStates_Manager* manager = CameraStates_Manager::Instance;
  ASSERT_NE(manager, nullptr);
  EXPECT_FLOAT_EQ(manager->Control, 1.5f);
  ASSERT_NE(manager->CM_Lips.get(), nullptr);
  // One frame lets the brain take CM_Face as its first live camera, which makes the next change a
  // CM_Face to CM_Lips blend.
  Frames(1);
  manager->UpdateCamState_Routine(CameraStates_Manager::CamStates::Lips, nullptr);
  Advance(0.3f);
  bw::Camera* main = world->Find("MainCamera")->GetComponent<bw::Camera>();
  EXPECT_FLOAT_EQ(main->orthographicSize, 3);  // the custom 0.2 s blend is over
  EXPECT_NEAR(main->gameObject()->position().y, -1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(world->Find("OutLineCamera")->GetComponent<bw::Camera>()->orthographicSize, 3);
  // Going back is CM_Lips to CM_Face, a pair with no custom entry, so it takes 0.5 s: 0.3 s in it
  // is unfinished, 0.6 s in it is done.
  manager->UpdateCamState_Routine(CameraStates_Manager::CamStates::Dating, nullptr);
  Advance(0.3f);
  EXPECT_GT(main->orthographicSize, 3);  // the default 0.5 s blend is under way
  Advance(0.3f);
  EXPECT_FLOAT_EQ(main->orthographicSize, 6.4f);
}

TEST_F(CameraSceneFileTest, TyposInTheRigAreContentErrorsNamingTheField) {
  struct Case {
    const char* from;
    const char* to;
    const char* mentions;
  };
  // In turn: a state name that does not exist, a state mapped twice, a negative time, and curve
  // keys that run backwards (0, then -1).
  const Case cases[] = {
      {R"("CurrentCamState": "FullFace")", R"("CurrentCamState": "FullFac")", "CurrentCamState"},
      {R"({"state": "Lips", "camera")", R"({"state": "FullFace", "camera")", "FullFace"},
      {R"("defaultBlend": 0.5)", R"("defaultBlend": -1)", "defaultBlend"},
      {R"({"time": 1, "value": 1})", R"({"time": -1, "value": 1})", "animationCurve"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    std::string text = kScene;
    size_t at = text.find(c.from);
    // Without this, a fragment edited out of kScene would pass npos to replace, which throws.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.from).size(), c.to);
    bw::Status s = Load(text);
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.message().find(c.mentions), std::string::npos) << s.message();
  }
}

}  // namespace
}  // namespace game::test
