#pragma once
// UI_ResumeOffer: the panel that offers, on the first main menu of a run, to continue the level a
// crash or a kill interrupted. It shows once per run, when the main menu is up with its Start button
// and no welcome panel, and only when the keeper has a usable record. Continue loads that level and
// brings it back to where it stopped; New forgets it. Either closes the panel, and so does the menu
// going away (a level started by a script's press past the panel).
//
// Detail says which look and how far it got ("Day 3 · 2 of 4 zones done" style, from the record:
// the day, and how many of the level's tasks had ended).
#include <string>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class Button;
class Text;
}  // namespace bw

namespace game {

class LevelResume_Keeper;

class UI_ResumeOffer : public bw::Component {
  BW_COMPONENT(UI_ResumeOffer, bw::Component)
 public:
  bw::Ref<LevelResume_Keeper> Keeper;
  bw::Ref<bw::GameObject> Panel;  // hidden until offered
  bw::Ref<bw::Button> ContinueButton;
  bw::Ref<bw::Button> NewButton;
  bw::Ref<bw::Text> Detail;
  BW_FIELDS(Keeper, Panel, ContinueButton, NewButton, Detail)

  bool Offered() const { return offered_; }
  void ContinuePressed();
  void NewPressed();

 protected:
  void Start() override;
  void Update() override;

 private:
  static bool MenuShown();
  static bool MenuReady();
  bool decided_ = false;
  bool offered_ = false;
};

}  // namespace game
