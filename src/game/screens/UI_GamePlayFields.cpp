// The gameplay screen's field list, apart from its registration: it names the step bar and the step
// panel by declaration only. A file that includes platform/scene/Registry.h (RefCodec.h) compiles
// the reference codec of every Ref field it sees and would need those classes complete, so this
// file includes nothing else; each class's own .cpp provides its codec.
#include "game/screens/UI_GamePlay.h"

namespace game {

void UI_GamePlay::VisitFields(bw::FieldVisitor& v) {
  bw::Component::VisitFields(v);
  v("DayNumber", DayNumber);
  v("DaysInfo_Text", DaysInfo_Text);
  v("_uI_Steps", _uI_Steps);
  v("_uI_StepCompleted", _uI_StepCompleted);
  v("uI_GameplayExit", uI_GameplayExit);
  v("ExitGamePlay_Button", ExitGamePlay_Button);
  v("NextButton", NextButton);
  v("SkipButton", SkipButton);
  v("PreviousTaskButton", PreviousTaskButton);
  v("CashImage", CashImage);
  v("CashText", CashText);
  v("wantToEnableSkip", wantToEnableSkip);
}

}  // namespace game
