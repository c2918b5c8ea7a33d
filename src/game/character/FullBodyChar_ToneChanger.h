#pragma once
// FullBodyChar_ToneChanger: the full-body figure in the skin tone of the face.
//
// Light_parent and Dark_parent hold one child per tone (child n is tone n); Light_Tones and
// Dark_Tones hold the body, arm and hand sprites of each tone. Applying a tone hides every item
// below both parents, shows child n of the parent of its kind and gives the figure's renderers the
// tone's sprites. The hands are drawn crossed: the left-hand renderer takes the tone's right hand
// and the other way round; the arms are not crossed. A tone outside its list applies nothing
// beyond the hiding.
//
// FullLength_ToneID_Updater marks a tone variant with its number; it does nothing by itself.
#include <vector>

#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class SpriteRenderer;
}

namespace game {

struct FullBody_CharTones {
  bw::SpriteAsset Body, L_Arm, R_Arm, L_Hand, R_Hand;
  BW_RECORD_FIELDS(Body, L_Arm, R_Arm, L_Hand, R_Hand)
};

class FullBodyChar_ToneChanger : public bw::Component {
  BW_COMPONENT(FullBodyChar_ToneChanger, bw::Component)
 public:
  bw::Ref<bw::GameObject> Light_parent;
  bw::Ref<bw::GameObject> Dark_parent;
  bw::Ref<bw::SpriteRenderer> Body, L_Arm, R_Arm, L_Hand, R_Hand;
  std::vector<FullBody_CharTones> Light_Tones;
  std::vector<FullBody_CharTones> Dark_Tones;
  bool isDark = false;
  int id = 0;
  BW_FIELDS(Light_parent, Dark_parent, Body, L_Arm, R_Arm, L_Hand, R_Hand, Light_Tones, Dark_Tones, isDark, id)

  // The tone the face was made up in: the character's primer tone and dark-tone flag.
  void InitializeFullBody_ColorTone();
  void SetFullBody_BasedOnColorTone(int ID, bool IsDark);
  void Daibale_All();
  // Tries the tones one after another: applies (id, isDark), then moves id on, wrapping after
  // the last light tone.
  void Next();
  BW_METHODS(Next)
};

class FullLength_ToneID_Updater : public bw::Component {
  BW_COMPONENT(FullLength_ToneID_Updater, bw::Component)
 public:
  int ID = 0;
  BW_FIELDS(ID)
};

}  // namespace game
