#pragma once
// PrimerMasking_Manager: the spreading layer of the foundation. On the character (Character::
// _PrimerMasking_Manager). One entry per shade and skin tone: MaskObj is the layer the spreading
// task paints (an object with a CharItem_Info whose renderer is the surface), FinishedObj the
// finished foundation of that shade shown once the spreading is done.
//
// Initilaize: shows the manager, takes the character's shade (Primer_Active_Index), hides every
// layer and finished look, shows the shade's MaskObj of the character's tone (light_Skin or
// Dark_Skin by Character::DarkColorTone), makes its renderer this item's spriteRenderer (what the
// spreading task paints) and shows the zone's outline OutLineObj.
// FinishedAlltasks: every MaskObj hides, the shade's FinishedObj shows, the dabs of the character's
// primer spots hide (spread into the foundation, they would show through it), Next is enabled and
// the outline hides. Disabling the manager hides every layer.
// A shade outside the tone's list shows no layer and leaves spriteRenderer empty (logged).
#include <vector>

#include "game/character/CharItem_Base.h"

namespace game {

class PrimerMasking_Manager : public CharItem_Base {
  BW_COMPONENT(PrimerMasking_Manager, CharItem_Base)
 public:
  struct PrimerMakingData {
    bw::Ref<bw::GameObject> MaskObj;      // the spreading layer of one shade
    bw::Ref<bw::GameObject> FinishedObj;  // the finished foundation of that shade
    BW_RECORD_FIELDS(MaskObj, FinishedObj)
  };

  bw::Ref<bw::GameObject> OutLineObj;
  std::vector<PrimerMakingData> light_Skin;
  std::vector<PrimerMakingData> Dark_Skin;
  std::vector<bw::Ref<bw::GameObject>> MakeUp_Comple;  // finished look per character
  std::vector<bw::Ref<bw::GameObject>> WithoutMakeUp;  // bare look per character
  int lastPrimerUsedIndex = 0;
  BW_FIELDS(OutLineObj, light_Skin, Dark_Skin, MakeUp_Comple, WithoutMakeUp, lastPrimerUsedIndex)

  using CharItem_Base::Initilaize;
  void Initilaize() override;
  void FinishedAlltasks() override;
  void DisableAllTones();
  void ActivateAccurateTone();
  // The finished look of character ID: every MakeUp_Comple entry hides, entry ID shows.
  void Activate_MakeupFinishToon_2(int ID);

 protected:
  void OnDisable() override;

 private:
  const std::vector<PrimerMakingData>& ToneList() const;
};

}  // namespace game
