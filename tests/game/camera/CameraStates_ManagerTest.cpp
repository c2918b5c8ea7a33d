// The camera states: the zoom size of a sprite and the zoom itself, which rig each state zooms,
// the twelve states switched at once and by routine, the outline camera that follows the main
// camera, and the toggles by name.
#include <gtest/gtest.h>

#include "CameraFixture.h"

namespace game::test {
namespace {

using CamStates = CameraStates_Manager::CamStates;

// Drives the manager over the fixture's rig and checks the zoom rigs, the animator, the outline
// camera and the running routines. A state change has two forms: UpdateCamState acts at once and
// only zooms for the zoomable states, while UpdateCamState_Routine plays each newly requested
// state and holds the outline camera off for a second. Both treat a request for CurrentCamState as
// a repeat, so the loops over the states depend on where the last step left it. Optional manager
// fields are set before ShowRig wakes the objects.
struct ZoomCase {
  float spriteWidth;
  float expected;
};

TEST_F(CameraRigTest, ZoomSizeFollowsTheFormulaAndIsClamped) {
  ShowRig();
  // (w + 1) * 1920 / 1080 * 0.5 on a 1080 x 1920 screen.
  const ZoomCase cases[] = {
      {2, 4}, {30, 20}, {9, 10.0f * 1920 / 1080 * 0.5f}, {5.5f, 6.5f * 1920 / 1080 * 0.5f}};
  // Width 2 gives 2.67 and is raised to 4, width 30 gives 27.56 and is cut to 20, and 9 and 5.5
  // give 8.89 and 5.78, inside the range.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spriteWidth);
    bw::SpriteRenderer* sprite = MakeSprite("Sprite", c.spriteWidth, {2.5f, 0.7f, 0});
    Frames(1);
    const float startY = rEye->follow->position().y;
    ASSERT_TRUE(manager->UpdateO_Size(CamStates::RightEye, sprite));
    EXPECT_EQ(manager->SR_s.get(), sprite);
    Advance(0.4f);
    EXPECT_NEAR(rEye->orthographicSize, c.expected, 1e-4f);
    // The follow target moves to the sprite's x only; its y stays.
    EXPECT_NEAR(rEye->follow->position().x, 2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(rEye->follow->position().y, startY);
    world->Destroy(sprite->gameObject());
    rEye->orthographicSize = 5;
  }
}

TEST_F(CameraRigTest, TheZoomTakesAQuarterSecondAndTheSizeMovesLinearly) {
  ShowRig();
  bw::SpriteRenderer* sprite = MakeSprite("Sprite", 9, {3, 0, 0});  // size 8.888...
  Frames(1);
  manager->animationCurve = {};  // an empty curve: the x move is linear in t too
  manager->UpdateO_Size(CamStates::Lips, sprite);
  // The first step runs at once with the last frame's time (1/60 s), then one per 0.01 s frame.
  const float target = 10.0f * 1920 / 1080 * 0.5f;
  Advance(0.11f, 0.01f);
  // The zoom covers 4 units of t per second, so one in 0.25 s: 0.067 from the first step plus 0.44
  // from eleven frames is about 0.507, which puts the size near 6.97 and x near 1.52.
  const float t = 4.0f / 60 + 11 * 0.04f;
  EXPECT_NEAR(lips->orthographicSize, 5 + (target - 5) * t, 1e-3f);
  EXPECT_NEAR(lips->follow->position().x, 3 * t, 1e-3f);
  Advance(0.2f, 0.01f);
  EXPECT_FLOAT_EQ(lips->orthographicSize, target);
  EXPECT_EQ(world->scheduler().RunningRoutines(manager), 0u);
}

TEST_F(CameraRigTest, EachZoomableStateZoomsItsOwnRigAndTheOthersNone) {
  ShowRig();
  struct Case {
    CamStates state;
    bw::VirtualCamera* rig;
  };
  const Case cases[] = {
      {CamStates::RightEye, rEye},       {CamStates::LeftEye, lEye},     {CamStates::Lips, lips},
      {CamStates::Lips_Wide, rEye},      {CamStates::FullFace, nullptr}, {CamStates::BlushOn, nullptr},
      {CamStates::SS, nullptr},          {CamStates::EarRings, nullptr}, {CamStates::FullBody, nullptr},
      {CamStates::GoingToDate, nullptr}, {CamStates::Dating, nullptr},   {CamStates::MainMenu, nullptr}};
  bw::SpriteRenderer* sprite = MakeSprite("Wide", 30, {1, 0, 0});
  Frames(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(bw::EnumName(c.state));
    // Lips_Wide shares rEye with RightEye, so sizes left from an earlier case would hide a wrong
    // rig; 20 is the clamped size for a width of 30.
    for (auto* r : {rEye, lEye, lips}) r->orthographicSize = 5;
    // Cleared so the check below proves that this call recorded the sprite, even for a state that
    // returns false.
    manager->SR_s = nullptr;
    EXPECT_EQ(manager->UpdateO_Size(c.state, sprite), c.rig != nullptr);
    EXPECT_EQ(manager->SR_s.get(), sprite);
    Advance(0.3f);
    for (auto* r : {rEye, lEye, lips})
      EXPECT_FLOAT_EQ(r->orthographicSize, r == c.rig ? 20.0f : 5.0f) << r->name();
  }
}

TEST_F(CameraRigTest, TheTwelveStatesSwitchAtOnce) {
  ShowRig();
  bw::SpriteRenderer* sprite = MakeSprite("Sprite", 2, {0, 0, 0});
  Frames(1);
  ASSERT_EQ(animator->currentState(), "FullFace");
  std::string lastPlayed = "FullFace";
  // Starts at 1 because the manager is already in state 0 and a repeated request is no change;
  // FullFace comes last, when it is a change again.
  for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}) {
    auto state = static_cast<CamStates>(i);
    SCOPED_TRACE(kStateNames[i]);
    manager->UpdateCamState(state, sprite);
    EXPECT_EQ(manager->CurrentCamState, state);
    // The animator stays on FullFace through states 1 to 3, moves to BlushOn at 4, and keeps
    // EarRings while Lips_Wide at 7 is only recorded.
    bool zoomable = manager->RigFor(state) != nullptr;
    // A zoomable state is only recorded: its task's routine plays the animator state.
    if (!zoomable) lastPlayed = kStateNames[i];
    EXPECT_EQ(animator->currentState(), lastPlayed);
    // The short outline follow starts on every real change (beside a zoom for zoomable states).
    EXPECT_GE(world->scheduler().RunningRoutines(manager), zoomable ? 2u : 1u);
    // Long enough for the zoom and the outline follow to end, so the next state's count starts
    // from zero.
    Advance(0.6f);
    EXPECT_EQ(world->scheduler().RunningRoutines(manager), 0u);
  }
}

TEST_F(CameraRigTest, RequestingTheCurrentStateAtOnceReZoomsButPlaysAndFollowsNothing) {
  ShowRig();
  bw::SpriteRenderer* first = MakeSprite("First", 2, {0, 0, 0});
  bw::SpriteRenderer* second = MakeSprite("Second", 30, {1, 0, 0});
  manager->UpdateCamState(CamStates::RightEye, first);
  Advance(0.6f);
  // Played directly on the animator, so CurrentCamState stays RightEye and any state the manager
  // played would replace this name.
  animator->Play("Dating");
  manager->UpdateCamState(CamStates::RightEye, second);
  EXPECT_EQ(world->scheduler().RunningRoutines(manager), 1u);  // the zoom only
  Advance(0.3f);
  EXPECT_FLOAT_EQ(rEye->orthographicSize, 20);
  EXPECT_EQ(animator->currentState(), "Dating");

  manager->UpdateCamState(CamStates::FullFace, first);  // not zoomable: a real change plays
  animator->Play("Dating");
  manager->UpdateCamState(CamStates::FullFace, first);
  EXPECT_EQ(animator->currentState(), "Dating");
}

TEST_F(CameraRigTest, TheTwelveStatesSwitchByRoutineWithTheOutlineCameraOffForASecond) {
  ShowRig();
  bw::GameObject* caller = MakeShown("Task");
  auto* host = caller->AddComponent<bw::VirtualCamera>();  // any component can host the routine
  Frames(1);
  for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}) {
    auto state = static_cast<CamStates>(i);
    SCOPED_TRACE(kStateNames[i]);
    host->StartRoutine(manager->UpdateCamState_Routine(state));
    // These hold before any frame runs, since StartRoutine carries the routine to its first wait
    // at once.
    EXPECT_EQ(manager->CurrentCamState, state);
    EXPECT_EQ(animator->currentState(), kStateNames[i]);
    EXPECT_FALSE(outline->enabled());
    Advance(0.9f);
    EXPECT_FALSE(outline->enabled());
    Advance(0.2f);
    EXPECT_TRUE(outline->enabled());
    EXPECT_EQ(world->scheduler().RunningRoutines(host), 0u);
    // The brain has blended the main camera onto the state's virtual camera.
    bw::CameraPose pose = driver->CameraFor(kStateNames[i])->Pose();
    EXPECT_NEAR(mainObj->position().x, pose.position.x, 1e-4f);
    EXPECT_NEAR(mainObj->position().y, pose.position.y, 1e-4f);
    EXPECT_FLOAT_EQ(mainCam->orthographicSize, pose.orthographicSize);
    EXPECT_FLOAT_EQ(outline->orthographicSize, mainCam->orthographicSize);
  }
}

TEST_F(CameraRigTest, ARoutineRequestForTheCurrentStateOnlyEnablesTheOutlineForOneFrame) {
  ShowRig();
  bw::GameObject* caller = MakeShown("Task");
  auto* host = caller->AddComponent<bw::VirtualCamera>();
  Frames(1);
  outline->SetEnabled(false);
  animator->Play("Dating");
  // The manager still has FullFace recorded although the animator shows Dating, so this takes the
  // short path: outline on, nothing played, done after a frame.
  host->StartRoutine(manager->UpdateCamState_Routine(CamStates::FullFace));
  EXPECT_TRUE(outline->enabled());
  EXPECT_EQ(animator->currentState(), "Dating");
  Frames(1);
  EXPECT_EQ(world->scheduler().RunningRoutines(host), 0u);
}

TEST_F(CameraRigTest, AHiddenCallerStopsTheRoutineAndLeavesTheOutlineOff) {
  ShowRig();
  bw::GameObject* caller = MakeShown("Task");
  auto* host = caller->AddComponent<bw::VirtualCamera>();
  host->StartRoutine(manager->UpdateCamState_Routine(CamStates::Lips));
  Advance(0.3f);
  // Hiding the host 0.3 s in ends the routine before the step that turns the outline back on.
  caller->SetActive(false);
  Advance(1.0f);
  EXPECT_FALSE(outline->enabled());
  // The next routine request turns it back on.
  caller->SetActive(true);
  // Lips was recorded when the first routine started, so this is a repeated request, which enables
  // the outline at once.
  host->StartRoutine(manager->UpdateCamState_Routine(CamStates::Lips));
  EXPECT_TRUE(outline->enabled());
}

TEST_F(CameraRigTest, TheCallbackFormRunsOnTheManagerAndCallsBackAtTheEnd) {
  ShowRig();
  Frames(1);
  int calls = 0;
  manager->UpdateCamState_Routine(CamStates::Dating, [&] { ++calls; });
  Advance(0.9f);
  EXPECT_EQ(calls, 0);
  Advance(0.2f);
  EXPECT_EQ(calls, 1);
  // Dating is already current, so this also covers the short path with a null callback.
  manager->UpdateCamState_Routine(CamStates::Dating, nullptr);  // no callback: nothing to call
  Advance(0.1f);
  EXPECT_EQ(calls, 1);
}

TEST_F(CameraRigTest, TheOutlineCameraKeepsTheMainCamerasSizeEveryFrameOfABlend) {
  ShowRig();
  Frames(2);
  // Dating and FullFace share the face rig, so the live virtual camera stays the same and only its
  // size changes.
  manager->UpdateCamState(CamStates::Dating, nullptr);
  face->orthographicSize = 9;  // the live rig's lens changes; the brain eases the camera there
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    EXPECT_FLOAT_EQ(outline->orthographicSize, mainCam->orthographicSize);
  }
}

TEST_F(CameraRigTest, EnableDisableTogglesOneCameraByName) {
  bw::Camera* tools = MakeShown("Tools", root)->AddComponent<bw::Camera>();
  bw::Camera* thumbnail = MakeShown("Thumb", root)->AddComponent<bw::Camera>();
  bw::Camera* ui = MakeShown("UI", root)->AddComponent<bw::Camera>();
  manager->ToolsCamera = tools;
  manager->Thumbnail_Camera = thumbnail;
  manager->UI_Cam = ui;
  ShowRig();
  const std::pair<const char*, bw::Camera*> cases[] = {{"FaceCam", mainCam},
                                                       {"OutLineCam", outline},
                                                       {"UICam", ui},
                                                       {"ThumbnailCam", thumbnail},
                                                       {"ToolsCam", tools}};
  for (const auto& [name, camera] : cases) {
    SCOPED_TRACE(name);
    manager->EnableDisable(name);
    EXPECT_FALSE(camera->enabled());
    manager->EnableDisable(name);
    EXPECT_TRUE(camera->enabled());
  }
  // Names match whole and by case: FaceCam is known, facecam is not. One call each is enough, as a
  // toggle would leave a camera off for the last check.
  for (const char* other : {"", "facecam", "MainCam"}) manager->EnableDisable(other);
  for (const auto& [name, camera] : cases) EXPECT_TRUE(camera->enabled()) << name;
}

TEST_F(CameraRigTest, MissingSpriteOrRigIsSkippedButTheStateIsStillRecorded) {
  // Lips lacks both rig and sprite here, while RightEye further down has its rig and lacks only
  // the sprite.
  manager->CM_Lips = nullptr;
  ShowRig();
  Frames(1);
  manager->UpdateCamState(CamStates::Lips, nullptr);
  EXPECT_EQ(manager->CurrentCamState, CamStates::Lips);
  manager->UpdateCamState(CamStates::RightEye, nullptr);
  EXPECT_EQ(manager->CurrentCamState, CamStates::RightEye);
  Advance(0.3f);
  EXPECT_FLOAT_EQ(rEye->orthographicSize, 5);
}

TEST_F(CameraRigTest, TheManagerPublishesItselfAndStartsAtTheWholeFace) {
  // Instance is set when the manager wakes, and the fixture keeps it hidden until ShowRig.
  EXPECT_EQ(CameraStates_Manager::Instance, nullptr);
  ShowRig();
  EXPECT_EQ(CameraStates_Manager::Instance, manager);
  EXPECT_EQ(manager->CurrentCamState, CamStates::FullFace);
  ASSERT_EQ(manager->camSetting.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    // The settings follow the enum's order, and kStateNames has the same order; the loops above
    // rely on that when they cast an index to a state.
    EXPECT_EQ(static_cast<int>(manager->camSetting[i].camStates), i);
    EXPECT_EQ(manager->camSetting[i].StateString, kStateNames[i]);
  }
  // Instance must be cleared with its object, or it would point at a destroyed manager.
  world->Destroy(managerObj);
  EXPECT_EQ(CameraStates_Manager::Instance, nullptr);
}

}  // namespace
}  // namespace game::test
