#pragma once
// The chat controller: plays one character's story as a messenger conversation.
//
// SetUpNewStory(name) shows the chat, destroys the previous rows and rebuilds the history (the
// messages before LastTypedMessage_Index, one row per frame, oldest on top, stored choices and
// emoji shown again), then plays on: NextMessage() takes the story's next message; a go-and-play
// action for a day already passed is marked used and skipped; one for today or later shows its
// button and the story waits. Any other message waits 0.5 s (a character's shows the typing
// indicator 3 s more), is shown, answered (reply menu, photo-send panel), laid out, scrolled to,
// recorded (SetUiInfo, UpdateStoryProgress) and the next one follows. A character photo message
// (Image_AI), which nothing can supply, is marked used and passed over with a log line; a message
// whose photo name could leave the data folder is skipped the same way.
//
// Delays run on game time (the world clock), so tests step them.
#include <string>
#include <vector>

#include "game/dating/TinderMessage.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
class RectTransform;
class Text;
}  // namespace bw

namespace Tinder {

class MessageSelection_Menu;
class PlayerSend_Imagemessage_View;
struct Story_V2;
class TinderChar_Profile;
class UI_TinderMessage_GotoGameButton;
class UI_TinderMessage_Obj;
class UI_TinderMsg_Base;

class UI_Tinder_MessageManager : public bw::Component {
  BW_COMPONENT(UI_Tinder_MessageManager, bw::Component)
 public:
  static constexpr bw::Color Player_Color{0.094f, 0.674f, 0.901f, 1};
  static constexpr bw::Color AI_Color{1, 0.427f, 0.458f, 1};
  static constexpr float kFirstWait = 0.5f;
  static constexpr float kTypingTime = 3.0f;
  static constexpr float kEmojiReveal = 1.0f;

  bw::Ref<UI_TinderMessage_Obj> Prefeb;
  float Speed = 10;
  bw::Ref<bw::RectTransform> contantMenu;
  bw::Ref<bw::RectTransform> viewPort;
  bw::Ref<MessageSelection_Menu> messageSelection_Menu;
  bw::Ref<UI_TinderMessage_GotoGameButton> _UI_TinderMessage_GotoGameButton;
  bw::Ref<PlayerSend_Imagemessage_View> _PlayerSend_Imagemessage_View;
  std::vector<std::string> All_MSG_ResponeEmojis;  // sprite paths; every emoji index of the stories
  bw::Ref<bw::Text> Title;
  BW_FIELDS(Prefeb, Speed, contantMenu, viewPort, messageSelection_Menu, _UI_TinderMessage_GotoGameButton,
            _PlayerSend_Imagemessage_View, All_MSG_ResponeEmojis, Title)

  TinderChar_Profile* tinderChar_Profile = nullptr;
  Story_V2* Story = nullptr;
  std::vector<UI_TinderMessage_Obj*> AllTinderMessageObjects;

  static bw::Color GetButtonColor(Messenger messenger) {
    return messenger == Messenger::AI ? AI_Color : Player_Color;
  }

  void SetUpNewStory(const std::string& ProfileName);
  void NextMessage();
  void DeactivateMenu();
  BW_METHODS(DeactivateMenu)

  // "" for an index outside the list.
  std::string getEmojiResponceSprite(int Index) const;
  // Starts the layout routine of a view whose message was just shown.
  void StartLayout(UI_TinderMsg_Base* view);
  void SaveStory();
  // True while the history rebuild or a live message is running.
  bool Busy() const { return running_ > 0; }

 protected:
  void OnEnable() override;

 private:
  bw::Routine PreloadMessages();
  bw::Routine InitializeRealMessages(Message_V2* message);
  bw::Routine SetPosnHeight(UI_TinderMsg_Base* view);
  bw::Routine CheckForResponceEmoji(UI_TinderMessage_Obj* row);
  void AdjustContentHeightBasedOnEmoji(UI_TinderMsg_Base* view);
  bw::Routine SetContentHeight();
  UI_TinderMessage_Obj* CreateRow(bool first);
  void DestroyRows();
  // Skips a message the chat cannot show, so the story goes on.
  void PassOver(Message_V2* message, const char* why);
  int running_ = 0;
};

}  // namespace Tinder
