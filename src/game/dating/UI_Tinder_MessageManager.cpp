/*
 * Plays a character's story as a chat: it rebuilds the rows of earlier messages, then shows new
 * ones one at a time. NextMessage picks the message and InitializeRealMessages waits and builds
 * its row; StartLayout, called with the row's view, runs SetPosnHeight, which records the layout,
 * advances the story and calls NextMessage again. A button action halts this loop until its day
 * has passed. The steps are routines spread over frames and share Story, the row list and
 * running_, which is raised and lowered by hand on the ways through them.
 */
#include "game/dating/UI_Tinder_MessageManager.h"

#include <algorithm>
#include <cmath>

#include "game/dating/ChatPanels.h"
#include "game/dating/ChatRow.h"
#include "game/dating/TimeLine.h"
#include "game/dating/TinderMenu.h"
#include "game/dating/TinderProfiles.h"
#include "game/dating/Tinder_DataBase.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(Tinder::UI_Tinder_MessageManager)

namespace Tinder {

namespace {

// The comparison is strict: with completedLevel_ID 3 the message still waits on day 3 and counts
// as passed from day 4.
bool IsPassedAction(const Message_V2& m) {
  return m.tinderMessageType == TinderMessageType::Player_ButtonAction &&
         m.goToGameAction.completedLevel_ID < CurrentDayNumber();
}

// A player photo whose stored name could leave the data folder (an edited story file).
bool HasRefusedImageName(const Message_V2& m) {
  if (m.tinderMessageType != TinderMessageType::Image_Player) return false;
  const std::string& name = m.player_ImageMessage.Image_Name;
  // An empty name is not treated as refused here, although IsSafeImageName rejects it, so such a
  // message still gets its row.
  return !name.empty() && !IsSafeImageName(name);
}

// Smooth start and stop: 0.25 gives about 0.16, 0.5 gives 0.5. The clamp matters because
// SetContentHeight's last step passes a value above 1.
float Ease(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

void UI_Tinder_MessageManager::OnEnable() {
  if (messageSelection_Menu) messageSelection_Menu->gameObject()->SetActive(false);
  if (_UI_TinderMessage_GotoGameButton) _UI_TinderMessage_GotoGameButton->gameObject()->SetActive(false);
  if (_PlayerSend_Imagemessage_View) _PlayerSend_Imagemessage_View->gameObject()->SetActive(false);
}

std::string UI_Tinder_MessageManager::getEmojiResponceSprite(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(All_MSG_ResponeEmojis.size())) return {};
  return All_MSG_ResponeEmojis[static_cast<size_t>(Index)];
}

void UI_Tinder_MessageManager::SaveStory() {
  if (tinderChar_Profile) tinderChar_Profile->SaveStory_AtCurrentInstance();
}

void UI_Tinder_MessageManager::SetUpNewStory(const std::string& ProfileName) {
  // The chat covers the menu's other screens, wherever it is opened from.
  if (TinderMenu* menu = TinderMenu::Instance) {
    if (menu->TinderCanvas) menu->TinderCanvas->SetActive(true);
    if (menu->_UI_TimeLine_Scrool) menu->_UI_TimeLine_Scrool->DeInitialize();
    if (menu->_TInder_AllMesssgaes_Panel) menu->_TInder_AllMesssgaes_Panel->Deactivate();
  }
  gameObject()->SetActive(true);
  // Routines of the previous chat hold pointers to its messages and would advance whatever Story
  // points to, so they are stopped before Story changes.
  StopAllRoutines();
  // Stopped routines no longer reach their own decrement, so the counter is reset here.
  running_ = 0;
  // Called directly so that panels left open by another character are hidden even if the chat was
  // already showing.
  OnEnable();
  TinderProfileManager* registry = TinderProfileManager::Instance;
  TinderChar_Profile* profile = registry ? registry->GetCharProfile(ProfileName) : nullptr;
  if (!profile) return;
  tinderChar_Profile = profile;
  Story = &profile->story_V2;
  if (Title) Title->text = ProfileName;
  DestroyRows();
  // History and the next message are built side by side. They do not get mixed up, because history
  // rows go in at the front and new ones at the back, both among the siblings and in
  // AllTinderMessageObjects.
  StartRoutine(PreloadMessages());
  NextMessage();
}

void UI_Tinder_MessageManager::DeactivateMenu() {
  if (messageSelection_Menu) messageSelection_Menu->DeactivateMenu();
  gameObject()->SetActive(false);
}

void UI_Tinder_MessageManager::DestroyRows() {
  for (UI_TinderMessage_Obj* row : AllTinderMessageObjects) {
    if (!row) continue;
    row->gameObject()->SetActive(false);  // out of the layout at once; gone at the frame's end
    world().Destroy(row->gameObject());
  }
  AllTinderMessageObjects.clear();
}

UI_TinderMessage_Obj* UI_Tinder_MessageManager::CreateRow(bool first) {
  if (!Prefeb) {
    bw::Log::Warn("[Tinder] the chat has no template row");
    return nullptr;
  }
  bw::GameObject* parent = contantMenu ? contantMenu->gameObject() : Prefeb->gameObject()->parent();
  auto copy = world().Instantiate(*Prefeb->gameObject(), parent);
  if (!copy) {
    bw::Log::Warn("[Tinder] a chat row could not be made: ", copy.message());
    return nullptr;
  }
  bw::GameObject* object = copy.value();
  if (first)
    object->SetAsFirstSibling();
  else
    object->SetAsLastSibling();
  // The template itself is switched off by the routines, so the copy is switched on explicitly.
  object->SetActive(true);
  return object->GetComponent<UI_TinderMessage_Obj>();
}

bw::Routine UI_Tinder_MessageManager::PreloadMessages() {
  ++running_;
  co_await bw::NextFrame();
  if (Prefeb) Prefeb->gameObject()->SetActive(false);
  // Walks backwards from the message before the current one, putting each row in front: at index 3
  // it visits 2, 1, 0 and the chat reads 0, 1, 2. The minimum keeps the start inside the script.
  for (int i = Story ? std::min(Story->LastTypedMessage_Index, static_cast<int>(Story->message_V2.size())) - 1 : -1; i >= 0;
       --i) {
    Message_V2* m = Story->GetNextMessage(i);
    if (!m) continue;
    if (IsPassedAction(*m)) m->UsedOnce = true;
    // An unused message ends the history; anything older than it is not shown.
    if (!m->UsedOnce) break;
    if (m->tinderMessageType == TinderMessageType::Player_ButtonAction) continue;
    if (m->tinderMessageType == TinderMessageType::Image_AI || HasRefusedImageName(*m)) continue;
    UI_TinderMessage_Obj* row = CreateRow(true);
    if (!row) continue;
    // Replayed messages are already marked used, which makes SetPosnHeight stop before it advances
    // the story.
    row->createTextMessage(m);
    AllTinderMessageObjects.insert(AllTinderMessageObjects.begin(), row);
    co_await bw::NextFrame();
  }
  co_await bw::NextFrame();
  co_await SetContentHeight();
  --running_;
}

void UI_Tinder_MessageManager::NextMessage() {
  if (!Story) return;
  // Passed actions are skipped in a loop, so several in a row cost no waiting. Returning at the
  // end avoids one more GetNextMessage call, which would only log.
  while (Message_V2* m = Story->GetNextMessage()) {
    if (IsPassedAction(*m)) {
      Story->UpdateStoryProgress();
      if (Story->AtEnd()) return;
      continue;
    }
    StartRoutine(InitializeRealMessages(m));
    return;
  }
}

// Moves on past a message that gets no row. Without a row there is no view to start the layout,
// and the story would stand still at it.
void UI_Tinder_MessageManager::PassOver(Message_V2* message, const char* why) {
  bw::Log::Warn("[Tinder] message ", message->MessageIndex, " of \"", Story ? Story->characterName : "", "\" is passed over: ",
                why);
  if (!Story) return;
  Story->UpdateStoryProgress();
  if (!Story->AtEnd()) NextMessage();
}

bw::Routine UI_Tinder_MessageManager::InitializeRealMessages(Message_V2* message) {
  ++running_;
  if (Prefeb) Prefeb->gameObject()->SetActive(false);
  co_await bw::Seconds(kFirstWait);
  if (message->tinderMessageType == TinderMessageType::Player_ButtonAction) {
    // The story is not advanced here. The index stays on this message, and a later NextMessage
    // skips it once its day has passed.
    if (_UI_TinderMessage_GotoGameButton) _UI_TinderMessage_GotoGameButton->NewMsg(message);
    --running_;
    co_return;
  }
  if (message->tinderMessageType == TinderMessageType::Image_AI) {
    --running_;
    // A message already marked used can come up again: a story saved at its end is stored with the
    // index of its last message. Passing over it a second time is not needed.
    if (!message->UsedOnce) PassOver(message, "nothing supplies a character's photo");
    co_return;
  }
  if (HasRefusedImageName(*message)) {
    --running_;
    if (!message->UsedOnce) PassOver(message, "its photo name could leave the data folder");
    co_return;
  }
  UI_TinderMessage_Obj* row = CreateRow(false);
  if (!row) {
    --running_;
    co_return;
  }
  AllTinderMessageObjects.push_back(row);
  // A character's message first appears as a waiting row of height 70 and the view scrolls to it
  // during the typing time; the text replaces it afterwards. The player's own messages skip this.
  if (message->messenger == Messenger::AI) {
    row->DisableAll();
    if (row->WaitingAnimation) row->WaitingAnimation->SetActive(true);
    if (auto* rect = row->GetComponent<bw::RectTransform>()) rect->sizeDelta = {rect->sizeDelta.x, 70};
    StartRoutine(SetContentHeight());
    co_await bw::Seconds(kTypingTime);
  }
  row->createTextMessage(message);
  --running_;
}

void UI_Tinder_MessageManager::StartLayout(UI_TinderMsg_Base* view) { StartRoutine(SetPosnHeight(view)); }

void UI_Tinder_MessageManager::AdjustContentHeightBasedOnEmoji(UI_TinderMsg_Base* view) {
  UI_TinderMessage_Obj* row = view->uI_TinderMessage_Obj;
  Message_V2* m = view->message;
  if (!row || !m) return;
  if (m->messageSmilieType == MessageSmilieType::Fixed) {
    int fixed = m->Get_EmojiChoices_Fixed();
    if (fixed >= 0) row->CreateEmoji_Fixed(fixed);
  } else if (m->messageSmilieType == MessageSmilieType::Selectable) {
    std::vector<int> offer = m->Get_EmojiChoices_Selectable();
    // Only the first two offered emoji are used. An offer of {7} is passed on as 7 and -1, where
    // -1 means no second emoji.
    if (!offer.empty()) row->CreateEmoji_Selectable(offer[0], offer.size() > 1 ? offer[1] : -1);
  }
}

bw::Routine UI_Tinder_MessageManager::SetPosnHeight(UI_TinderMsg_Base* view) {
  ++running_;
  // The view may be destroyed during the waits, so the reference is tested after them before the
  // raw pointer is used again.
  bw::Ref<UI_TinderMsg_Base> keep = view;
  co_await bw::NextFrame();
  if (!keep) {
    --running_;
    co_return;
  }
  AdjustContentHeightBasedOnEmoji(view);
  co_await bw::NextFrame();
  co_await SetContentHeight();
  if (!keep) {
    --running_;
    co_return;
  }
  UI_TinderMessage_Obj* row = view->uI_TinderMessage_Obj;
  Message_V2* m = view->message;
  // Runs as a routine of its own, so the delay before the emoji appears does not hold up the next
  // message.
  if (row) StartRoutine(CheckForResponceEmoji(row));
  // Replayed rows end here, and so does the last message of a finished story that was loaded
  // again: it is drawn once more but does not advance anything.
  if (!m || m->UsedOnce || !Story) {
    --running_;
    co_return;
  }
  Vector2 content, at, size;
  if (contantMenu) content = {contantMenu->sizeDelta.x, contantMenu->sizeDelta.y};
  if (!AllTinderMessageObjects.empty() && AllTinderMessageObjects.back())
    if (auto* rect = AllTinderMessageObjects.back()->GetComponent<bw::RectTransform>()) {
      at = {rect->anchoredPosition.x, rect->anchoredPosition.y};
      size = {rect->sizeDelta.x, rect->sizeDelta.y};
    }
  // Must precede UpdateStoryProgress: the sizes go into the message at the current index, and the
  // save made there then includes them.
  Story->SetUiInfo(content, at, size);
  Story->UpdateStoryProgress();
  --running_;
  NextMessage();
}

bw::Routine UI_Tinder_MessageManager::CheckForResponceEmoji(UI_TinderMessage_Obj* row) {
  bw::Ref<UI_TinderMessage_Obj> keep = row;
  if (!row->message || row->message->messageSmilieType == MessageSmilieType::None || !row->IsEmogiCreated) co_return;
  co_await bw::Seconds(kEmojiReveal);
  if (keep && keep->Smilie) keep->Smilie->SetActive(true);
}

bw::Routine UI_Tinder_MessageManager::SetContentHeight() {
  if (!contantMenu) co_return;
  const float viewHeight = viewPort ? viewPort->rect().height : 0;
  const bw::Vec2 start = contantMenu->anchoredPosition;
  // The content hangs from the top of the view; the newest row is at its bottom.
  const bw::Vec2 target{start.x, std::max(0.0f, contantMenu->rect().height - viewHeight)};
  // Duration is distance divided by Speed, held between 0.1 and 1: a distance of 300 at Speed 600
  // takes 0.5. The lower bound on Speed prevents a division by zero.
  const float d = std::clamp(std::fabs(target.y - start.y) / std::max(Speed, 1e-3f), 0.1f, 1.0f);
  bw::Ref<bw::RectTransform> content = contantMenu;
  // The condition is tested before t grows, so the last pass runs with t above 1; Ease turns that
  // into exactly 1 and the content lands on the target.
  for (float t = 0; t <= 1;) {
    t += world().clock().deltaTime / d;
    if (!content) co_return;
    content->anchoredPosition = start + (target - start) * Ease(t);
    co_await bw::NextFrame();
  }
}

}  // namespace Tinder
