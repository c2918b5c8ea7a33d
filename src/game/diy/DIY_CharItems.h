#pragma once
// The character items of a DIY style and the style components that list them.
//
// DIY_CharItem_EyeMakeUp / DIY_CharItem_LipMakeUp: one painted zone of a style (an eyelid part,
// a brow, a lip part, or a shape made at run time). When the item wakes it hides itself unless
// EnableByDefulat. Initilaize() shows it and, when it has a colour, texture or gradient option,
// makes its renderer the character's only colour target, so the menu's buttons act on it. At most
// one option flag is set (the style's preparation sets them from the zone's kind). `itemType`
// (the base's) is the item menu kind of its zone (ItemType values).
//
// DIY_EyesMakeUp_Style, DIY_GeneralMakeUp_Style, DIY_LipMakeUp_Style: on a painting task's
// object, the items the task paints, in order. Activate(ID) initialises every listed item of
// that ID.
#include <vector>

#include "game/character/CharItem_Base.h"
#include "game/common/ItemType.h"
#include "game/common/MakeupKinds.h"
#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"

namespace game {

class DIY_CharItem_EyeMakeUp : public CharItem_Base {
  BW_COMPONENT(DIY_CharItem_EyeMakeUp, CharItem_Base)
 public:
  bool EnableByDefulat = false;
  bool HasColorOption = false;
  bool HastextureOption = false;
  bool HasGradientOption = false;
  Tools tool = Tools::None;
  ScratchMode scratchMode = ScratchMode::Erase;  // Erase: strokes reveal the zone
  ExtraScratchMode extraScratchMode = ExtraScratchMode::None;
  ParticelsType particelsType = ParticelsType::None;
  bw::Color color{1, 1, 1, 0};  // particle colour
  int OutLineIndex = -10;       // outline shown while it is painted (< 0: none)
  BW_FIELDS(EnableByDefulat, HasColorOption, HastextureOption, HasGradientOption, tool, scratchMode,
            extraScratchMode, particelsType, color, OutLineIndex)

  void Initilaize() override;
  ItemType Kind() const { return static_cast<ItemType>(itemType); }
  bool HasOption() const { return HasColorOption || HastextureOption || HasGradientOption; }

 protected:
  void Awake() override;
};

class DIY_CharItem_LipMakeUp : public DIY_CharItem_EyeMakeUp {
  BW_COMPONENT(DIY_CharItem_LipMakeUp, DIY_CharItem_EyeMakeUp)
};

template <class Item>
class DIY_StyleOf : public bw::Component {
 public:
  std::vector<bw::Ref<Item>> collection;
  void Activate(int ID) {
    for (const auto& item : collection)
      if (item && item->ID == ID) item->Initilaize();
  }
};

class DIY_EyesMakeUp_Style : public DIY_StyleOf<DIY_CharItem_EyeMakeUp> {
  BW_COMPONENT(DIY_EyesMakeUp_Style, bw::Component)
 public:
  BW_FIELDS(collection)
};
class DIY_GeneralMakeUp_Style : public DIY_StyleOf<DIY_CharItem_EyeMakeUp> {
  BW_COMPONENT(DIY_GeneralMakeUp_Style, bw::Component)
 public:
  BW_FIELDS(collection)
};
class DIY_LipMakeUp_Style : public DIY_StyleOf<DIY_CharItem_LipMakeUp> {
  BW_COMPONENT(DIY_LipMakeUp_Style, bw::Component)
 public:
  BW_FIELDS(collection)
};

}  // namespace game
