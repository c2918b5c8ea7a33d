/*
 * Opens and closes the end-of-level panel together with its photo post, which handles the payout.
 * Opening also advances the character choice and reports completion, so each call to Activate()
 * counts as one finished level.
 */
#include "game/photo/UI_DayComplete.h"

#include "game/character/CharacterSelection.h"
#include "game/common/AN.h"
#include "game/economy/AnalyticsCalls.h"
#include "game/photo/UI_InstaPost.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::UI_DayComplete)

namespace game {

void UI_DayComplete::Activate() {
  gameObject()->SetActive(true);
  // The next level dresses the next character.
  if (CharacterSelection* selection = CharacterSelection::Instance) selection->onlevelcomplete();
  if (UI_InstaPost* post = _UI_InstaPost.get())
    post->Activate();
  else
    bw::Log::Error("UI_DayComplete: no photo post (_UI_InstaPost); nothing pays the level's cash");
  analytics::ReportGameDataV3({AN::complete});
}

void UI_DayComplete::DeActivate() {
  // The post is closed before the panel.
  if (UI_InstaPost* post = _UI_InstaPost.get()) post->DeActivate();
  gameObject()->SetActive(false);
}

}  // namespace game
