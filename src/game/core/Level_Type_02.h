#pragma once
// Level_Type_02: the level of this game. Before the base start hook it dresses the character for
// a makeup look: the full-body figure hidden, the hair shown, shirt 0 on, and no pants, shoes,
// newer hair styles, glasses or newer necklaces; after it, the face spots are shown.
#include <vector>

#include "game/core/Level_Base1.h"
#include "platform/render/SpriteAsset.h"

namespace game {

class Level_Type_02 : public Level_Base1 {
  BW_COMPONENT(Level_Type_02, Level_Base1)

 protected:
  void Start() override;

 private:
  void PrepareCharacter();
};

// Authoring aid on a level object: fills the level's task list from the task objects below it.
class Level_Type_02_Helper : public bw::Component {
  BW_COMPONENT(Level_Type_02_Helper, bw::Component)
 public:
  bw::Ref<Level_Type_02> _Level_Type_02;
  std::vector<bw::SpriteAsset> AllUsesSprites;
  BW_FIELDS(_Level_Type_02, AllUsesSprites)

  // Alltasks = every Task_Base among the level's descendants (inactive included), in tree order.
  void GetherAllData();
  // Finds the Level_Type_02 on the same object when none is set.
  void Checkref();
};

}  // namespace game
