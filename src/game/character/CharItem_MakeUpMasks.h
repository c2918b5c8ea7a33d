#pragma once
// The eye and lip mask items: the records from which the makeup masking tasks build their painting
// steps (tool, renderer, mode, particle kind and colour). Each one is shown on wake when
// EnableByDefulat is set and hidden otherwise. Initialising one shows it, asks the level's outline
// manager for its outline (an index below 0 means none) and, with a colour option, opens the
// colour menu and makes its renderer the character's only colour target. An item first woken by
// being initialised stays shown (its default applies only to a wake that is not a show).
#include <functional>

#include "game/character/CharItem_Base.h"
#include "game/common/CharacterItems.h"
#include "game/common/MakeupKinds.h"
#include "platform/base/Math.h"

namespace game {

// Where the mask items send the outline they ask for when they are initialised (an index of 0 or
// more): the running level's outline manager installs itself here when outlines join the level.
// Until one does, a request shows nothing (logged).
// The layered tasks hide every outline of that manager through DisableAll between layers (unset:
// there are no outlines to hide).
struct MaskItemOutlines {
  static inline std::function<void(int outline)> Actiavte;
  static inline std::function<void()> DisableAll;
};

class CharItem_EyeMakeUp_MaskNoColor : public CharItem_Base {
  BW_COMPONENT(CharItem_EyeMakeUp_MaskNoColor, CharItem_Base)
 public:
  bool EnableByDefulat = false;
  bool HasColorOption = false;
  Tools tool = Tools::None;
  ScratchMode scratchMode = ScratchMode::Erase;
  ParticelsType particelsType = ParticelsType::None;
  bw::Color color{1, 1, 1, 0};
  int R_OutLineIndex = -10;
  int L_OutLineIndex = -10;
  bool Is_Mirrored = false;
  // The eyes while this layer is painted (a lid layer shuts them, a liner opens them); None: the
  // eye task's own state.
  EyesState eyesState = EyesState::None;
  BW_FIELDS(EnableByDefulat, HasColorOption, tool, scratchMode, particelsType, color, R_OutLineIndex, L_OutLineIndex,
            Is_Mirrored, eyesState)

  using CharItem_Base::Initilaize;
  void Initilaize() override;
  // The outline this item asks for: L_OutLineIndex when mirrored, else R_OutLineIndex.
  int OutlineIndex() const { return Is_Mirrored ? L_OutLineIndex : R_OutLineIndex; }

 protected:
  void Awake() override;

 private:
  bool shown_ = false;  // an explicit show before the first wake wins over EnableByDefulat
};

class CharItem_LipMakeUp : public CharItem_Base {
  BW_COMPONENT(CharItem_LipMakeUp, CharItem_Base)
 public:
  bool EnableByDefulat = false;
  bool HasColorOption = false;
  Tools tool = Tools::None;
  ScratchMode scratchMode = ScratchMode::Erase;
  ParticelsType particelsType = ParticelsType::None;
  bw::Color color{1, 1, 1, 0};
  int OutLineIndex = -10;
  BW_FIELDS(EnableByDefulat, HasColorOption, tool, scratchMode, particelsType, color, OutLineIndex)

  using CharItem_Base::Initilaize;
  void Initilaize() override;

 protected:
  void Awake() override;

 private:
  bool shown_ = false;
};

}  // namespace game
