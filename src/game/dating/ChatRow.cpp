/*
 * Turns a chat message into a visible row and tells the chat when it has been shown or answered.
 * createTextMessage resets the row, picks the view for the message type and calls its NewMsg. A
 * message with UsedOnce set is replayed from its stored answer and emoji. A new one from the
 * character shows at once, while a new one from the player stays hidden until a panel's callback
 * brings the answer; both then go to the chat's StartLayout. Views and row share raw pointers to
 * the message, so it must outlive their use of it.
 */
#include "game/dating/ChatRow.h"

#include <algorithm>

#include "game/dating/ChatPanels.h"
#include "game/dating/CreateSubstrings.h"
#include "game/dating/TinderMenu.h"
#include "game/dating/TinderProfiles.h"
#include "game/dating/UI_Tinder_MessageManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(Tinder::UI_TinderMsg_Base)
BW_REGISTER_COMPONENT(Tinder::UI_TinderTxt_Msg)
BW_REGISTER_COMPONENT(Tinder::UI_TinderImage_Msg)
BW_REGISTER_COMPONENT(Tinder::UI_TinderMsgResponceEmoji)
BW_REGISTER_COMPONENT(Tinder::UI_TinderMessage_Obj)

namespace Tinder {

namespace {

void ShowObject(const bw::Ref<bw::GameObject>& o, bool show) {
  if (o) o->SetActive(show);
}

}  // namespace

// ---- views ------------------------------------------------------------------------------------

UI_Tinder_MessageManager* UI_TinderMsg_Base::Chat() {
  // Null while there is no dating menu, so callers check the result before using it.
  TinderMenu* menu = TinderMenu::Instance;
  return menu ? menu->_UI_Tinder_MessageManager.get() : nullptr;
}

bw::RectTransform* UI_TinderMsg_Base::Bubble() const { return GetComponent<bw::RectTransform>(); }

void UI_TinderMsg_Base::NewMsg(Message_V2* Message, UI_TinderMessage_Obj* row) {
  // The recorded layout is not applied back: the content's vertical layout places every row and
  // each bubble is fitted to its text again, which gives the same rows.
  NewMsg_Preloaded(Message, row);
}

void UI_TinderMsg_Base::NewMsg_Preloaded(Message_V2* Message, UI_TinderMessage_Obj* row) {
  message = Message;
  uI_TinderMessage_Obj = row;
}

void UI_TinderMsg_Base::FitBubble(float contentWidth, float contentHeight) {
  bw::RectTransform* bubble = Bubble();
  if (!bubble) return;
  // Padding counts on both sides: with the defaults a 200 wide label gives 236, and a 600 wide one
  // is capped at 520. The height has no cap, so a label 40 high gives 76.
  const float w = std::min(MaxWidth, contentWidth + 2 * Padding);
  const float h = contentHeight + 2 * Padding;
  bubble->sizeDelta = {w, h};
  // Passes the row's own flag back unchanged; the call is made for its side effect of working out
  // the row height from the new bubble.
  if (uI_TinderMessage_Obj) uI_TinderMessage_Obj->SetEmojiRoom(uI_TinderMessage_Obj->HasEmojiRoom());
}

void UI_TinderMsg_Base::SetChosenSmilie() {
  if (!message || !uI_TinderMessage_Obj) return;
  // A negative index means no emoji is stored, and the row then gets no room for one.
  int index = message->Get_EmojiResponceLastSetByUser();
  if (index >= 0) uI_TinderMessage_Obj->SetLastChosenSmilie(index);
}

void UI_TinderTxt_Msg::ShowText(const std::string& text, int wrap) {
  gameObject()->SetActive(true);
  justreview = text;
  if (!m_Text) return;
  // The text must be set before the bubble is fitted, since the preferred size is measured from
  // it.
  m_Text->text = CreateSubstrings(text, wrap);
  FitBubble(m_Text->preferredWidth(), m_Text->preferredHeight());
}

void UI_TinderTxt_Msg::NewMsg(Message_V2* Message, UI_TinderMessage_Obj* row) {
  // Must come first: fitting the bubble and showing the stored emoji both use the message and row
  // recorded here.
  UI_TinderMsg_Base::NewMsg(Message, row);
  UI_Tinder_MessageManager* chat = Chat();
  if (Message->tinderMessageType == TinderMessageType::AI_Text) {
    ShowText(Message->aI_TextMessage.Message_Text, kWrapCharacterText);
    // A replayed message only gets its emoji back. Updating the chat's last message and calling
    // StartLayout are kept for new messages, so reopening a chat does not repeat them.
    if (Message->UsedOnce) {
      SetChosenSmilie();
    } else if (chat) {
      if (chat->Story) chat->Story->UpdatelastMessage(Message->aI_TextMessage.Message_Text);
      chat->StartLayout(this);
    }
    return;
  }
  if (Message->UsedOnce) {
    playerChosedMessage(Message->player_TextMessage.Get_PlayerMessageChoice());
    SetChosenSmilie();
    return;
  }
  // Hidden until the player answers; ShowText turns the bubble on again once playerChosedMessage
  // has the reply.
  gameObject()->SetActive(false);
  MessageSelection_Menu* menu = chat ? chat->messageSelection_Menu.get() : nullptr;
  if (!menu) {
    bw::Log::Warn("[Tinder] the chat has no reply menu; the reply waits");
    return;
  }
  // The row may be gone (the chat reopened) before the player answers.
  bw::Ref<UI_TinderTxt_Msg> view = this;
  menu->ActivateMenu(
      [view](int choice) {
        if (view) view->playerChosedMessage(choice);
      },
      Message->player_TextMessage.Message_Text);
}

void UI_TinderTxt_Msg::playerChosedMessage(int Index) {
  if (!message) return;
  const auto& options = message->player_TextMessage.Message_Text;
  if (options.empty()) return;
  // A stored choice outside the options (an edited file) shows the first one.
  const int chosen = Index >= 0 && Index < static_cast<int>(options.size()) ? Index : 0;
  // Stores the corrected index, so with two options a stored 5 becomes 0 in the message as well as
  // on screen.
  message->player_TextMessage.Set_PlayerMessageChoice(chosen);
  ShowText(options[static_cast<size_t>(chosen)], kWrapPlayerReply);
  // A replay ends here. Only a fresh answer reaches the chat.
  if (message->UsedOnce) return;
  if (UI_Tinder_MessageManager* chat = Chat()) {
    if (chat->Story) chat->Story->UpdatelastMessage(options[static_cast<size_t>(chosen)]);
    chat->StartLayout(this);
  }
}

void UI_TinderImage_Msg::NewMsg(Message_V2* Message, UI_TinderMessage_Obj* row) {
  UI_TinderMsg_Base::NewMsg(Message, row);
  // The message and row are already recorded at this point, but the view is neither filled nor
  // handed to StartLayout.
  if (Message->tinderMessageType != TinderMessageType::Image_Player) return;  // nothing supplies a character's photo
  if (Message->UsedOnce) {
    gameObject()->SetActive(true);
    std::string error;
    if (!ShowThumbnail(world(), Message->player_ImageMessage.Image_Name, m_image.get(), &error))
      bw::Log::Warn("ErrorLoadingImage=", error);
    // Fitted even when the thumbnail failed to load, so the row keeps its usual height. With the
    // defaults a photo bubble is 240 + 36 = 276 on each side.
    FitBubble(PhotoSize, PhotoSize);
    SetChosenSmilie();
    return;
  }
  // Hidden while the photo panel is open; OnPictureSent shows it again.
  gameObject()->SetActive(false);
  UI_Tinder_MessageManager* chat = Chat();
  PlayerSend_Imagemessage_View* panel = chat ? chat->_PlayerSend_Imagemessage_View.get() : nullptr;
  if (!panel) {
    bw::Log::Warn("[Tinder] the chat has no photo-send panel; the photo waits");
    return;
  }
  bw::Ref<UI_TinderImage_Msg> view = this;
  panel->ActivateMenu(Message, [view](bool hasPicture) {
    if (view) view->OnPictureSent(hasPicture);
  });
}

void UI_TinderImage_Msg::OnPictureSent(bool hasPicture) {
  // Without a picture the bubble stays hidden and StartLayout is not called.
  if (!hasPicture || !message) return;
  gameObject()->SetActive(true);
  std::string error;
  // The panel wrote the chosen name into this same message before calling back, so the look the
  // player picked is the one loaded.
  if (!ShowThumbnail(world(), message->player_ImageMessage.Image_Name, m_image.get(), &error))
    bw::Log::Warn("ErrorLoadingImage=", error);
  FitBubble(PhotoSize, PhotoSize);
  if (UI_Tinder_MessageManager* chat = Chat()) {
    if (chat->Story) chat->Story->UpdatelastMessage("Photo");
    chat->StartLayout(this);
  }
}

// ---- emoji ------------------------------------------------------------------------------------

void UI_TinderMsgResponceEmoji::SetPicture(bw::Button* button, int emojiIndex) {
  if (!button) return;
  UI_Tinder_MessageManager* chat = TinderMenu::Instance ? TinderMenu::Instance->_UI_Tinder_MessageManager.get() : nullptr;
  std::string sprite = chat ? chat->getEmojiResponceSprite(emojiIndex) : std::string();
  if (auto* image = button->GetComponent<bw::UiImage>()) {
    // With no chat or no sprite for the index, the picture is cleared, so the button does not keep
    // one from earlier use.
    if (sprite.empty())
      image->ClearSprite();
    else
      image->SetSpriteAsset(bw::SpriteAsset{sprite});
  }
}

void UI_TinderMsgResponceEmoji::setEmoji_forUserToChose(int e_1, int e_2) {
  gameObject()->SetActive(true);
  for (auto [button, index] : {std::pair{emoji_01.get(), e_1}, std::pair{emoji_02.get(), e_2}}) {
    if (!button) continue;
    // A negative index hides that button, so one choice can be offered alone.
    button->gameObject()->SetActive(index >= 0);
    // Needed on each use, because setEmoji_Fixed and select_Emoji both switch the buttons off.
    button->interactable = true;
    SetPicture(button, index);
  }
}

void UI_TinderMsgResponceEmoji::setEmoji_Fixed(int e_1) {
  if (emoji_01) {
    emoji_01->gameObject()->SetActive(true);
    emoji_01->interactable = false;
    SetPicture(emoji_01.get(), e_1);
  }
  if (emoji_02) emoji_02->gameObject()->SetActive(false);
}

void UI_TinderMsgResponceEmoji::PrefloadEmogi(int e_1, bw::RectTransform* Obj) {
  setEmoji_Fixed(e_1);
  gameObject()->SetActive(true);
  // The row is set by createTextMessage; without it the emoji is shown but not moved.
  if (row) row->PlaceEmoji(Obj);
}

void UI_TinderMsgResponceEmoji::select_Emoji(int Index) {
  // Both buttons are locked before the choice is stored, so it can be made only once.
  if (emoji_01) emoji_01->interactable = false;
  if (emoji_02) emoji_02->interactable = false;
  // What is passed on is the position of the button, 0 or 1, not the emoji index it was filled
  // with.
  if (row) row->updateEmoji_StatusOnDataBase(Index);
  // The picked emoji stays visible as the reaction and the other one goes: Index 0 hides emoji_02,
  // and any other value hides emoji_01.
  bw::Button* other = Index == 0 ? emoji_02.get() : emoji_01.get();
  if (other) other->gameObject()->SetActive(false);
}

// ---- row --------------------------------------------------------------------------------------

UI_TinderMsgResponceEmoji* UI_TinderMessage_Obj::Emoji() const {
  return Smilie ? Smilie->GetComponent<UI_TinderMsgResponceEmoji>() : nullptr;
}

void UI_TinderMessage_Obj::DisableAll() {
  // The list holds pointers so the references are not copied. The waiting animation is not in it;
  // createTextMessage hides that separately.
  for (const auto* o : {&Text_Right, &Text_left, &Image_Right, &Image_Left, &Smilie}) ShowObject(*o, false);
  IsEmogiCreated = false;
  SetEmojiRoom(false);
}

void UI_TinderMessage_Obj::createTextMessage(Message_V2* m) {
  message = m;
  ShowObject(WaitingAnimation, false);
  DisableAll();
  // Must be set before NewMsg below, because replaying a stored emoji places it through this
  // pointer.
  if (auto* emoji = Emoji()) emoji->row = this;
  MessageType = m->tinderMessageType;
  switch (m->tinderMessageType) {
    // msg_Base has to be chosen before NewMsg runs, since fitting the bubble comes back to
    // SetEmojiRoom, which reads it. A button action has no bubble, so it leaves msg_Base null and
    // the row only cleared.
    case TinderMessageType::Player_Text: msg_Base = Player_TextMsg.get(); break;
    case TinderMessageType::AI_Text: msg_Base = AI_TextMsg.get(); break;
    case TinderMessageType::Image_Player: msg_Base = Player_ImageMsg.get(); break;
    case TinderMessageType::Image_AI: msg_Base = AI_ImageMsg.get(); break;
    case TinderMessageType::Player_ButtonAction: msg_Base = nullptr; break;
  }
  if (msg_Base) msg_Base->NewMsg(m, this);
}

void UI_TinderMessage_Obj::CreateEmoji_Selectable(int emoji_01, int emoji_02) {
  SetEmojiRoom(true);
  if (auto* emoji = Emoji()) emoji->setEmoji_forUserToChose(emoji_01, emoji_02);
  if (msg_Base) PlaceEmoji(msg_Base->Bubble());
}

void UI_TinderMessage_Obj::CreateEmoji_Fixed(int emoji_01) {
  IsEmogiCreated = true;
  SetEmojiRoom(true);
  if (auto* emoji = Emoji()) emoji->setEmoji_Fixed(emoji_01);
  if (msg_Base) PlaceEmoji(msg_Base->Bubble());
}

void UI_TinderMessage_Obj::SetLastChosenSmilie(int emojiIndex) {
  SetEmojiRoom(true);
  // Without a view the bubble is null, and PlaceEmoji then leaves the holder where it is.
  if (auto* emoji = Emoji()) emoji->PrefloadEmogi(emojiIndex, msg_Base ? msg_Base->Bubble() : nullptr);
}

void UI_TinderMessage_Obj::updateEmoji_StatusOnDataBase(int emojiIndex) {
  if (!message) return;
  // The message is changed first, so the save that follows includes the choice.
  message->Set_EmojiResponceFromuser(emojiIndex);
  if (TinderMenu* menu = TinderMenu::Instance)
    if (UI_Tinder_MessageManager* chat = menu->_UI_Tinder_MessageManager.get()) chat->SaveStory();
}

void UI_TinderMessage_Obj::PlaceEmoji(bw::RectTransform* bubble) {
  if (!bubble || !Smilie) return;
  auto* holder = Smilie->GetComponent<bw::RectTransform>();
  if (!holder) return;
  const bool left = message && message->messenger == Messenger::AI;
  const bw::Vec2 size = bubble->sizeDelta;
  const bw::Vec2 at = bubble->anchoredPosition;
  // The character's bubble sits on the left: its emoji go by its far (right) edge; the player's
  // bubble sits on the right: its emoji by its left edge. Both just below the bubble.
  holder->anchorMin = holder->anchorMax = {left ? 0.0f : 1.0f, 1.0f};
  // The pivot is the holder's top left corner, so the position below gives that corner on both
  // sides.
  holder->pivot = {0, 1};
  // A character's bubble at x 10, 236 wide, puts the emoji at 10 + 236 - 20 = 226. A player's at x
  // -10 gives -10 - 236 - 24 = -270, counted from the right edge. For a bubble at y -6 and 76
  // high, y is -6 - 76 + 18 = -64.
  holder->anchoredPosition = {left ? at.x + size.x - 20 : at.x - size.x - 24, at.y - size.y + 18};
}

void UI_TinderMessage_Obj::SetEmojiRoom(bool room) {
  // Recorded before the early returns, so a call made while there is no view still counts when
  // FitBubble later reads the flag back.
  emojiRoom_ = room;
  auto* rect = GetComponent<bw::RectTransform>();
  if (!rect || !msg_Base) return;
  bw::RectTransform* bubble = msg_Base->Bubble();
  if (!bubble) return;
  // A bubble 76 high gives a row of 76 + 12 = 88, or 134 with the default 46 for an emoji. The
  // width is left alone.
  rect->sizeDelta = {rect->sizeDelta.x, bubble->sizeDelta.y + 12 + (room ? EmojiRoom : 0)};
}

}  // namespace Tinder
