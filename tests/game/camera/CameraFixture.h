#pragma once
// A small camera rig built in code: a screen of a chosen size, the main face camera with its
// virtual-camera brain and state driver, an outline camera above it, the three zoomable rigs
// with their follow targets, a face rig for every other state, and the state animator with the
// twelve states. Objects are built hidden and shown by ShowRig(), so fields are set before wake.
#include <gtest/gtest.h>

#include "../core/GameSceneFixture.h"
#include "game/camera/CameraStates_Manager.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/VirtualCamera.h"
#include "platform/render/VirtualCameraBrain.h"
#include "platform/render/VirtualCameraStateDriver.h"

namespace game::test {

inline const char* const kStateNames[] = {"FullFace", "RightEye",    "LeftEye",  "Lips",
                                          "BlushOn",  "SS",          "EarRings", "Lips_Wide",
                                          "FullBody", "GoingToDate", "Dating",   "MainMenu"};

class CameraRigTest : public GameSceneTest {
 protected:
  explicit CameraRigTest(bw::Vec2 screen = {1080, 1920}) {
    world->AddSystem<bw::Input>()->SetScreenSize(screen);
    root = Make("Cameras");
    mainObj = MakeShown("MainCamera", root);
    mainObj->SetLocalPosition({0, 0, -10});
    mainCam = mainObj->AddComponent<bw::Camera>();
    mainCam->depth = 0;
    brain = mainObj->AddComponent<bw::VirtualCameraBrain>();
    outlineObj = MakeShown("OutLineCamera", root);
    outline = outlineObj->AddComponent<bw::Camera>();
    outline->depth = 1;

    rigObj = MakeShown("Rig", root);
    animator = rigObj->AddComponent<bw::Animator>();
    for (const char* name : kStateNames) {
      bw::AnimState s;
      s.name = name;
      animator->states.push_back(s);
    }
    animator->defaultState = "FullFace";
    driver = rigObj->AddComponent<bw::VirtualCameraStateDriver>();
    face = MakeRig("CM_Face", 6.4f, {0, 0, 0});
    rEye = MakeRig("CM_REye", 5, {-1, 1, 0});
    lEye = MakeRig("CM_LEye", 5, {1, 1, 0});
    lips = MakeRig("CM_Lips", 5, {0, -1.5f, 0});
    for (const char* name : kStateNames) {
      std::string n = name;
      bw::VirtualCamera* cam = n == "RightEye" || n == "Lips_Wide" ? rEye
                               : n == "LeftEye"                    ? lEye
                               : n == "Lips"                       ? lips
                                                                   : face;
      driver->instructions.push_back({n, cam});
    }
    brain->stateDriver = driver;

    managerObj = Make("CameraStates");
    manager = managerObj->AddComponent<CameraStates_Manager>();
    manager->OutLineCamera = outline;
    manager->MainFaceCamera = mainCam;
    manager->CM_REye = rEye;
    manager->CM_LEye = lEye;
    manager->CM_Lips = lips;
    manager->CamStateAnimator = animator;
  }

  bw::VirtualCamera* MakeRig(const std::string& name, float size, bw::Vec3 target) {
    bw::GameObject* follow = MakeShown(name + "_Target", root);
    follow->SetLocalPosition(target);
    auto* cam = MakeShown(name, rigObj)->AddComponent<bw::VirtualCamera>();
    cam->orthographicSize = size;
    cam->follow = follow;
    return cam;
  }

  void ShowRig() {
    Show(root);
    Show(managerObj);
  }

  // A sprite `widthUnits` wide (100 pixels per unit) at a world position.
  bw::SpriteRenderer* MakeSprite(const std::string& name, float widthUnits, bw::Vec3 at) {
    auto texture = bw::Texture::Create(static_cast<int>(widthUnits * 100), 50);
    EXPECT_TRUE(texture.ok());
    bw::GameObject* o = MakeShown(name);
    o->SetLocalPosition(at);
    auto* sr = o->AddComponent<bw::SpriteRenderer>();
    sr->SetSprite(bw::Sprite::FromTexture(texture.value(), 100));
    return sr;
  }

  bw::GameObject* root{};
  bw::GameObject* mainObj{};
  bw::Camera* mainCam{};
  bw::VirtualCameraBrain* brain{};
  bw::GameObject* outlineObj{};
  bw::Camera* outline{};
  bw::GameObject* rigObj{};
  bw::Animator* animator{};
  bw::VirtualCameraStateDriver* driver{};
  bw::VirtualCamera* face{};
  bw::VirtualCamera* rEye{};
  bw::VirtualCamera* lEye{};
  bw::VirtualCamera* lips{};
  bw::GameObject* managerObj{};
  CameraStates_Manager* manager{};
};

}  // namespace game::test
