#pragma once
// The chat's panels: the two-option reply menu, the photo-send panel, the go-and-play button and
// the typing indicator.
//
// The photo-send panel offers the player's finished looks: the thumbnails the save records name
// ("<name>_Thumbnail.png" in the data folder), newest first, at most `Choices`. The message's own
// Image_Name is preselected when it names one of them, else the newest. The send button works only
// once the preview has loaded; a thumbnail that cannot be loaded (or no look at all) shows the
// retry button and the story waits. Sending stores the chosen name in the message.
#include <functional>
#include <string>
#include <vector>

#include "game/dating/TinderMessage.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class Button;
class RectTransform;
class Text;
class UiImage;
}  // namespace bw

namespace Tinder {

class MessageSelection_Menu : public bw::Component {
  BW_COMPONENT(MessageSelection_Menu, bw::Component)
 public:
  bw::Ref<bw::Button> button_01;
  bw::Ref<bw::Button> button_02;
  bw::Ref<bw::Text> text_01;
  bw::Ref<bw::Text> text_02;
  BW_FIELDS(button_01, button_02, text_01, text_02)

  std::function<void(int)> UserChoise_Action;

  void ActivateMenu(std::function<void(int)> action, const std::vector<std::string>& msgs);
  void ReceiveSelection_Info(int choice);
  void Choose_01() { ReceiveSelection_Info(0); }
  void Choose_02() { ReceiveSelection_Info(1); }
  void DeactivateMenu();
  BW_METHODS(Choose_01, Choose_02, DeactivateMenu)
};

// The player's finished looks that have a thumbnail, newest first: names as the save records them.
std::vector<std::string> PlayerLookNames(const bw::World& world);
// The thumbnail file of a look; "" when the name is refused or there is no data folder.
std::string ThumbnailPath(const bw::World& world, const std::string& name);
// Loads a look's thumbnail into `target` (when given); false with the reason in `error` otherwise.
bool ShowThumbnail(bw::World& world, const std::string& name, bw::UiImage* target, std::string* error);

class PlayerSend_Imagemessage_View : public bw::Component {
  BW_COMPONENT(PlayerSend_Imagemessage_View, bw::Component)
 public:
  bw::Ref<bw::Button> button_01;
  bw::Ref<bw::UiImage> image;
  bw::Ref<bw::GameObject> loadingImage;
  bw::Ref<bw::Button> RetryButton;
  std::vector<bw::Ref<bw::Button>> ChoiceButtons;  // the looks to pick from
  bw::Ref<bw::Text> Hint;
  BW_FIELDS(button_01, image, loadingImage, RetryButton, ChoiceButtons, Hint)

  std::function<void(bool)> sprite_loadEvent;
  Message_V2* message = nullptr;
  std::vector<std::string> looks;
  std::string chosen;

  void ActivateMenu(Message_V2* message_V2, std::function<void(bool)> callback);
  void DeactivateMenu();
  void Retry();
  void SendMessageBack();
  void Completed();
  void OnMessageLoadFail(const std::string& ErrorMsg);
  void Choose(int index);
  void Choose_0() { Choose(0); }
  void Choose_1() { Choose(1); }
  void Choose_2() { Choose(2); }
  void Choose_3() { Choose(3); }
  BW_METHODS(Retry, SendMessageBack, Choose_0, Choose_1, Choose_2, Choose_3)

 private:
  void LoadPreview();
};

class UI_TinderMessage_GotoGameButton : public bw::Component {
  BW_COMPONENT(UI_TinderMessage_GotoGameButton, bw::Component)
 public:
  bw::Ref<bw::Button> Button;
  bw::Ref<bw::Text> ResonTExt;
  BW_FIELDS(Button, ResonTExt)

  void NewMsg(Message_V2* message);
  // Closes the dating menu and starts the day's look.
  void OnButtonPress();
  void Deactivate();
  BW_METHODS(OnButtonPress, Deactivate)
};

// The three bouncing dots: each frame currentTime += dt × Frequency; dot i sits at
// IniPos.y + y_offset × curve(currentTime + i ÷ Frequency_Offset); currentTime wraps at 1.
class MessgaeWaiting_Anim : public bw::Component {
  BW_COMPONENT(MessgaeWaiting_Anim, bw::Component)
 public:
  std::vector<bw::Ref<bw::RectTransform>> allDots;
  float y_offset = 10;
  float Frequency = 1.5f;
  float Frequency_Offset = 3;
  float currentTime = 0;
  float curveTime = 0;
  bw::Vec2 IniPos;
  BW_FIELDS(allDots, y_offset, Frequency, Frequency_Offset)

  // A smooth bump: 0 at the ends of [0, 1], 1 in the middle.
  static float Curve(float t);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool started_ = false;
};

}  // namespace Tinder
