#pragma once
// An authored lipstick look, the same shape as an eye look without the eye extras: LipMakeUp_Style
// holds every layer item (by ID), LipmakeUpStyle_Info the painting order (LevelFlow, authored by
// hand). The character keeps its lip looks in a LipsMakeUp_Manager (Character._LipsMakeUp_Manager).
#include <vector>

#include "game/character/CharItem_Base.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class CharItem_LipMakeUp;

class LipMakeUp_Style : public bw::Component {
  BW_COMPONENT(LipMakeUp_Style, bw::Component)
 public:
  std::vector<bw::Ref<CharItem_LipMakeUp>> collection;
  BW_FIELDS(collection)

  // Initialises every item whose ID is `ID` (none, one or several).
  void Activate(int ID);
};

class LipmakeUpStyle_Info : public bw::Component {
  BW_COMPONENT(LipmakeUpStyle_Info, bw::Component)
 public:
  std::vector<bw::Ref<CharItem_LipMakeUp>> collection;  // the layers to paint, in order
  bw::Ref<LipMakeUp_Style> _LipMakeUp_Style;
  std::vector<int> LevelFlow;
  BW_FIELDS(collection, _LipMakeUp_Style, LevelFlow)

  // Shows the style's object and rebuilds collection from LevelFlow (a bad index is logged, left out).
  void DefulatSetting();
  void InitializeStyle() {}
  void EnableEyeOpening() {}
};

class LipsMakeUp_Manager : public CharItem_Base {
  BW_COMPONENT(LipsMakeUp_Manager, CharItem_Base)
 public:
  std::vector<bw::Ref<LipmakeUpStyle_Info>> Collection_LipsMakeUpStyle;
  bw::Ref<LipmakeUpStyle_Info> CurrentStyle;
  int TotalTask_Count = 0;  // not used
  int Currenttask = 0;      // not used
  BW_FIELDS(Collection_LipsMakeUpStyle, CurrentStyle, TotalTask_Count, Currenttask)

  using CharItem_Base::Initilaize;
  void Initilaize(int) override {}
  void UpdateProgress() override {}
  void FinishedAlltasks() override {}
};

}  // namespace game
