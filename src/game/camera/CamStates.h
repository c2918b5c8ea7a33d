#pragma once
// The camera framings of the game and the record that names the animator state of each.
// CameraStates_Manager::CamStates is this enumeration; tasks name their framing with it (as a
// number or a name in scene files: "CamState": "RightEye").
#include <cstdint>
#include <string>

#include "platform/scene/Reflection.h"

namespace game {

enum class CamStates : int32_t {
  FullFace = 0,  // the whole face; the state every game scene starts in
  RightEye = 1,  // zoomable through CM_REye
  LeftEye = 2,   // zoomable through CM_LEye
  Lips = 3,      // zoomable through CM_Lips
  BlushOn = 4,
  SS = 5,  // the photo
  EarRings = 6,
  Lips_Wide = 7,  // zoomable through CM_REye (not CM_Lips)
  FullBody = 8,
  GoingToDate = 9,
  Dating = 10,
  MainMenu = 11,
};

// One state and the animator state played for it.
struct CamSetting {
  CamStates camStates = CamStates::FullFace;
  std::string StateString;
  CamSetting() = default;
  CamSetting(CamStates state, std::string stateString)
      : camStates(state), StateString(std::move(stateString)) {}
  BW_RECORD_FIELDS(camStates, StateString)
};

}  // namespace game

BW_ENUM(game::CamStates, FullFace, RightEye, LeftEye, Lips, BlushOn, SS, EarRings, Lips_Wide, FullBody,
        GoingToDate, Dating, MainMenu)
