#pragma once
// InputController: reads the first touch for painting. It sits on a full-screen element of the
// gameplay screen, behind the buttons: a touch that begins on a button never reaches it (IsInside
// stays false), a touch that the interface does not take does.
//
// Every frame while Enable_Input is on it writes the static touch flags (TouchDown on the first
// frame of a touch, TouchnHold on the following ones, TouchUp otherwise) and the drag vector Dir
// (the finger's movement since the previous frame, in tools-camera world units, times Scenctivity,
// the tool's travel per unit of the finger's) to the virtual
// axes named Horizonal_Input / Verticle_Input ("Hor", "Ver"). After release Dir decays toward 0
// at DeScenctivity per second, so the tool coasts briefly. With Enable_Input off the flags are
// cleared every frame.
#include <string>

#include "platform/base/Math.h"
#include "platform/input/Touch.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/ui/PointerEvents.h"

namespace game::PersonalInputController {

class InputController : public bw::Component, public bw::PointerDownHandler, public bw::PointerUpHandler {
  BW_COMPONENT_NAMED(InputController, bw::Component, "PersonalInputController.InputController")
 public:
  bool Enable_Input = false;
  float Scenctivity = 1;
  float DeScenctivity = 10;  // per second
  bool IsSwerl = false;
  static inline bool TouchDown = false;
  static inline bool TouchnHold = false;
  static inline bool TouchUp = false;
  std::string Horizonal_Input = "Hor";
  std::string Verticle_Input = "Ver";
  bool InvertX = false;
  bool InvertY = false;
  bw::Vec2 Dir{0, 0};
  float H_Res = 0;
  float Min_Input_Treshhold = 0.1f;
  bw::Vec3 Ini_Pos;
  bw::Touch m_Touch;
  float Delta_X = 0;
  float Delta_Y = 0;
  bw::Vec2 m_Dir{0, 0};
  bw::Vec2 DeltaPos{0, 0};
  bool IsInside = false;
  bool IsSoundPlaying = false;
  BW_FIELDS(Enable_Input, Scenctivity, DeScenctivity, IsSwerl, Horizonal_Input, Verticle_Input, InvertX,
            InvertY, Min_Input_Treshhold)

  void EnableInput();
  void DisableInput();

  // Pointer events of the element: down sets IsInside, up clears it. The element needs a graphic
  // that takes touches (raycastTarget) covering the screen, behind the buttons.
  void OnPointerDown(const bw::PointerEventData& e) override;
  void OnPointerUp(const bw::PointerEventData& e) override;

  // Clears the static flags (a new world, a test).
  static void ResetStatics();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ReleaseDecay(float dt);
  void WriteAxes();
};

}  // namespace game::PersonalInputController
