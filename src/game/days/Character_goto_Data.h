#pragma once
// Character_goto_Data: the date at the end of a day's look. A full-body rig carries the made-up
// face (the running level and the character, attached to characteface_pos) to a chair; the camera
// follows (GoingToDate), the love meter on the gameplay screen rises by a quarter on arrival
// (Dating), an emoji bubble tells how the date went, the fourth date in a row ends with a kiss,
// and the day is over.
//
// InitializeFullBody_DefulatClothes() comes first (the dating clothes on, the limbs in the face's
// skin tone, bubbles and meter hidden, the face attached to the rig, the rig idle at DefualtLocation); GotoDate() starts the
// walk: IsWalkingTowardsDate is set, 1 s later the rig walks ("Walk") toward ChairLocation at
// `speed` world units per second and, within 0.001 of it, sits ("Sit"), clears the flag and runs
// the meter 0.5 s later. After the meter: the bubble of the new value (Smile 0.25, Drool 0.5,
// Heart 0.75, Kiss 1; none otherwise), "Go_Kiss" and 0.5 s more at 1, 2 s, the day-complete
// panel (OnDayComplete, where the game has one), 0.25 s, the gameplay screen hidden, 1 s,
// everything put back and the love meter hidden (Disable_All), and the rig hidden 1 s later.
// Without a day-complete panel the day ends there on the main menu, and the game scene reloads.
//
// Hidden mid-way, the routines and timed calls stop; the face stays on the rig until the next
// preparation and IsWalkingTowardsDate stays set until the service locator is next enabled.
// Published as ReferenceManager._Character_goto_Data in the scene; the date task reaches it there.
#include <functional>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
class Animator;
}

namespace game {

class CharItem_Replaceable_DatingClothes;
class FullBodyChar_ToneChanger;

class Character_goto_Data : public bw::Component {
  BW_COMPONENT(Character_goto_Data, bw::Component)
 public:
  static constexpr float kWalkDelay = 1.0f;
  static constexpr float kArrivalDistance = 0.001f;

  bw::Ref<bw::GameObject> FullChar;
  bw::Ref<bw::Animator> _Animator;
  bw::Ref<bw::GameObject> DefualtLocation;
  bw::Ref<bw::GameObject> ChairLocation;
  bw::Ref<bw::GameObject> characteface_pos;
  bool DoMove = false;  // not read from scene files
  float speed = 1;
  bw::Ref<bw::GameObject> Orignal_CharParent;
  bw::Ref<bw::GameObject> Level_Parent;
  bw::Vec3 Char_IniPos;
  bw::Ref<bw::GameObject> Smile;
  bw::Ref<bw::GameObject> Drool;
  bw::Ref<bw::GameObject> Heart;
  bw::Ref<bw::GameObject> Kiss;
  bw::Ref<CharItem_Replaceable_DatingClothes> _CharItem_Replaceable_DatingClothes;
  bw::Ref<FullBodyChar_ToneChanger> _FullBodyChar_ToneChanger;  // the limbs in the face's skin tone
  BW_FIELDS(FullChar, _Animator, DefualtLocation, ChairLocation, characteface_pos, speed,
            Orignal_CharParent, Level_Parent, Char_IniPos, Smile, Drool, Heart,
            Kiss, _CharItem_Replaceable_DatingClothes, _FullBodyChar_ToneChanger)

  void InitializeFullBody_DefulatClothes();
  void GotoDate();
  void StratDo_Moving();
  bw::Routine AfterTaking_Picture();
  void After_LoveBar_Progress(float loveProgress);
  bw::Routine AfterLoveBar(float loveProgress);
  void UpdateEmoji(float loveProgress);
  void DisableAllEmojies();
  void PutBackParentsWhereTheyBelong();
  void Disable_All();
  void WaitBeforeDisabling();
  BW_METHODS(InitializeFullBody_DefulatClothes, GotoDate, StratDo_Moving, DisableAllEmojies,
             PutBackParentsWhereTheyBelong, Disable_All, WaitBeforeDisabling)

  // The day's end after the date. The game sets it where a day-complete panel exists; unset, the
  // main menu opens and the game scene reloads.
  static inline std::function<void()> OnDayComplete;

 protected:
  void Awake() override;
  void Update() override;

 private:
  static void EndOnMainMenu();
};

}  // namespace game
