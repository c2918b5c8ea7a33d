#pragma once
// FullBodyChar_ToneChanger: the full-body figure in the skin tone of the face.
//
// Light_parent and Dark_parent hold one child per tone (child n is tone n); Light_Tones and
// Dark_Tones hold the body, arm and hand sprites of each tone. Applying a tone hides every item
// below both parents, shows child n of the parent of its kind and gives the figure's renderers the
// tone's sprites (a sprite a tone leaves empty keeps what the renderer shows). The hands are drawn crossed: the left-hand renderer takes the tone's right hand
// and the other way round; the arms are not crossed. A tone outside its list applies nothing
// beyond the hiding. Both lists are indexed by tone number (the face's tone, Character's
// BaseCharacter_Index), not by foundation shade: a foundation shade says nothing about the skin
// under it, and the limbs must match the face they carry.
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
  bw::SpriteAsset L_Leg{}, R_Leg{};  // the date rig's legs (empty: the leg renderers keep their sprite)
  BW_RECORD_FIELDS(Body, L_Arm, R_Arm, L_Hand, R_Hand, L_Leg, R_Leg)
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
  bw::Ref<bw::SpriteRenderer> L_Leg, R_Leg;
  BW_FIELDS(Light_parent, Dark_parent, Body, L_Arm, R_Arm, L_Hand, R_Hand, Light_Tones, Dark_Tones, isDark, id,
            L_Leg, R_Leg)

  // The face's tone: the character's tone number and dark-tone flag.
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
