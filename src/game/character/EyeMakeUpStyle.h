#pragma once
// An authored eye look: a template whose children are the layer items (base colour, shade,
// highlight, liner) that the layered eye task paints one after the other.
//
// EyemakeUpStyle (on the template's root) holds every layer item in the order of their ID;
// EyemakeUpStyle_Info holds the painting order: DefulatSetting() rebuilds its collection from the
// style's items at the indices of LevelFlow, which may repeat, skip or reorder layers. An index
// outside the style's items is a content fault: it is logged as an error and left out.
//
// The character keeps its eye looks in an EyeMakeUp_Manager (Character._EyeMakeUp_Manager).
#include <vector>

#include "game/character/CharItem_Base.h"
#include "game/common/MakeupKinds.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class CharItem_EyeMakeUp_MaskNoColor;
class EyemakeUpStyle_Info;

class EyemakeUpStyle : public bw::Component {
  BW_COMPONENT(EyemakeUpStyle, bw::Component)
 public:
  bw::Ref<bw::GameObject> OpenEye;  // the open eye with the finished makeup (optional)
  std::vector<bw::Ref<CharItem_EyeMakeUp_MaskNoColor>> collection;  // every layer item, by ID
  BW_FIELDS(OpenEye, collection)

  // Initialises every item whose ID is `ID` (none, one or several).
  void Activate(int ID);
};

class EyemakeUpStyle_Info : public bw::Component {
  BW_COMPONENT(EyemakeUpStyle_Info, bw::Component)
 public:
  // One painting step as the style describes it.
  struct info {
    Tools tools = Tools::None;
    bw::Ref<bw::SpriteRenderer> spriteRenderer;
    ScratchMode scratchMode = ScratchMode::Erase;
    BW_RECORD_FIELDS(tools, spriteRenderer, scratchMode)
  };

  std::vector<bw::Ref<CharItem_EyeMakeUp_MaskNoColor>> collection;  // the layers to paint, in order
  bw::Ref<EyemakeUpStyle> _EyemakeUpStyle;                          // the style whose items are used
  std::vector<int> LevelFlow;  // indices into the style's collection: the painting order
  bool IsBlinking = false;     // not read
  BW_FIELDS(collection, _EyemakeUpStyle, LevelFlow, IsBlinking)

  // Shows the style's object and rebuilds collection from LevelFlow.
  void DefulatSetting();
  void InitializeStyle() {}
  void EnableEyeOpening() {}
  // Makes this info use a mirrored copy of its style, made beside the style's object.
  void MirrorEye();
};

class EyeMakeUp_Manager : public CharItem_Base {
  BW_COMPONENT(EyeMakeUp_Manager, CharItem_Base)
 public:
  std::vector<bw::Ref<EyemakeUpStyle_Info>> Collection_EyeMakeUpStyle;
  bw::Ref<EyemakeUpStyle_Info> CurrentStyle;
  int TotalTask_Count = 0;  // not used: the order lives in the infos and the tasks
  int Currenttask = 0;      // not used
  BW_FIELDS(Collection_EyeMakeUpStyle, CurrentStyle, TotalTask_Count, Currenttask)

  using CharItem_Base::Initilaize;
  void Initilaize(int) override {}
  void UpdateProgress() override {}
  void FinishedAlltasks() override {}

  // Adds a mirrored copy of the x-th look and returns its index; -1 (logged) for an x outside the list.
  int Mirror_Obj(int x);
};

}  // namespace game
