#pragma once
// One row of the chat (UI_TinderMessage_Obj) and the views it shows a message in: a text bubble
// on the left (the character) or right (the player), a photo bubble on either side, the emoji
// holder under the bubble and the typing indicator. Rows are copies of the chat's hidden template
// row; the chat controller (UI_Tinder_MessageManager) creates them and calls createTextMessage.
//
// Bubble sizes follow their text: a view sets its bubble to the label's preferred size plus
// `Padding`, and the row's height to the bubble's plus room for an emoji, so the content's
// vertical layout stacks the rows.
#include <string>
#include <vector>

#include "game/dating/TinderMessage.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
class Button;
class RectTransform;
class Text;
class UiImage;
}  // namespace bw

namespace Tinder {

class UI_TinderMessage_Obj;
class UI_Tinder_MessageManager;

// Base of the four views: the message shown and its row.
class UI_TinderMsg_Base : public bw::Component {
  BW_COMPONENT(UI_TinderMsg_Base, bw::Component)
 public:
  Message_V2* message = nullptr;
  UI_TinderMessage_Obj* uI_TinderMessage_Obj = nullptr;
  float Padding = 18;
  float MaxWidth = 520;
  BW_FIELDS(Padding, MaxWidth)

  // Records both and applies the recorded layout.
  virtual void NewMsg(Message_V2* Message, UI_TinderMessage_Obj* row);
  // Records both only.
  virtual void NewMsg_Preloaded(Message_V2* Message, UI_TinderMessage_Obj* row);
  // The bubble's rectangle (this object's).
  bw::RectTransform* Bubble() const;

 protected:
  // The chat controller, through the dating menu's single instance.
  static UI_Tinder_MessageManager* Chat();
  // Sizes the bubble to `content` (design pixels) and the row around it.
  void FitBubble(float contentWidth, float contentHeight);
  // The stored emoji of a replayed message.
  void SetChosenSmilie();
};

class UI_TinderTxt_Msg : public UI_TinderMsg_Base {
  BW_COMPONENT(UI_TinderTxt_Msg, UI_TinderMsg_Base)
 public:
  bw::Ref<bw::Text> m_Text;
  std::string textAsset;
  std::string justreview;  // the unwrapped text shown
  BW_FIELDS(m_Text)

  void NewMsg(Message_V2* Message, UI_TinderMessage_Obj* row) override;
  // The player's reply choice (also replayed for a used message).
  void playerChosedMessage(int Index);

 private:
  void ShowText(const std::string& text, int wrap);
};

class UI_TinderImage_Msg : public UI_TinderMsg_Base {
  BW_COMPONENT(UI_TinderImage_Msg, UI_TinderMsg_Base)
 public:
  bw::Ref<bw::UiImage> m_image;
  float PhotoSize = 240;
  BW_FIELDS(m_image, PhotoSize)

  void NewMsg(Message_V2* Message, UI_TinderMessage_Obj* row) override;
  // The photo-send panel's answer: with a picture the view shows it and the story moves on.
  void OnPictureSent(bool hasPicture);
};

// The emoji under a message: two buttons the player picks from, or one fixed reaction.
class UI_TinderMsgResponceEmoji : public bw::Component {
  BW_COMPONENT(UI_TinderMsgResponceEmoji, bw::Component)
 public:
  bw::Ref<bw::Button> emoji_01;
  bw::Ref<bw::Button> emoji_02;
  BW_FIELDS(emoji_01, emoji_02)

  void setEmoji_forUserToChose(int e_1, int e_2);
  void setEmoji_Fixed(int e_1);
  void PrefloadEmogi(int e_1, bw::RectTransform* Obj);
  void select_Emoji(int Index);
  void select_Emoji_01() { select_Emoji(0); }
  void select_Emoji_02() { select_Emoji(1); }
  BW_METHODS(select_Emoji_01, select_Emoji_02)

  UI_TinderMessage_Obj* row = nullptr;

 private:
  void SetPicture(bw::Button* button, int emojiIndex);
};

class UI_TinderMessage_Obj : public bw::Component {
  BW_COMPONENT(UI_TinderMessage_Obj, bw::Component)
 public:
  std::vector<std::string> AllTextTemplets;
  TinderMessageType MessageType = TinderMessageType::Player_Text;
  UI_TinderMsg_Base* msg_Base = nullptr;
  bw::Ref<bw::GameObject> Text_Right;
  bw::Ref<bw::GameObject> Text_left;
  bw::Ref<bw::GameObject> Image_Right;
  bw::Ref<bw::GameObject> Image_Left;
  bw::Ref<bw::GameObject> Smilie;
  bw::Ref<UI_TinderTxt_Msg> Player_TextMsg;
  bw::Ref<UI_TinderTxt_Msg> AI_TextMsg;
  bw::Ref<UI_TinderImage_Msg> Player_ImageMsg;
  bw::Ref<UI_TinderImage_Msg> AI_ImageMsg;
  bw::Ref<bw::GameObject> WaitingAnimation;
  bool IsEmogiCreated = false;
  float EmojiRoom = 46;  // extra row height when an emoji sits under the bubble
  BW_FIELDS(AllTextTemplets, Text_Right, Text_left, Image_Right, Image_Left, Smilie, Player_TextMsg, AI_TextMsg,
            Player_ImageMsg, AI_ImageMsg, WaitingAnimation, EmojiRoom)

  Message_V2* message = nullptr;

  void createTextMessage(Message_V2* message);
  void CreateEmoji_Selectable(int emoji_01, int emoji_02);
  void CreateEmoji_Fixed(int emoji_01);
  void SetLastChosenSmilie(int emojiIndex);
  void updateEmoji_StatusOnDataBase(int emojiIndex);
  void DisableAll();
  UI_TinderMsgResponceEmoji* Emoji() const;
  // Places the emoji holder by the bubble: beside its far edge, below it.
  void PlaceEmoji(bw::RectTransform* bubble);
  bool HasEmojiRoom() const { return emojiRoom_; }
  void SetEmojiRoom(bool room);

 private:
  bool emojiRoom_ = false;
};

}  // namespace Tinder
