/*
 * Lets the player answer in the chat by picking a reply, sending a photo of a finished look or
 * leaving for the game, and animates the waiting dots. The reply menu and the photo panel both
 * open through ActivateMenu, which stores a callback for the answer. The reply menu gives its
 * callback up after one use, while the photo panel keeps it so that Retry can open again with the
 * same one. Each photo preview passes through LoadPreview and ends in Completed or
 * OnMessageLoadFail, which decide whether sending is possible.
 */
#include "game/dating/ChatPanels.h"

#include <algorithm>
#include <cmath>

#include "game/common/ReferenceManager.h"
#include "game/dating/CreateSubstrings.h"
#include "game/dating/TinderMenu.h"
#include "game/dating/Tinder_DataBase.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/resources/ConvertToSpriteExtensiton.h"
#include "game/screens/UI_Handler.h"
#include "game/screens/UI_LoadingPanel.h"
#include "game/screens/UI_mainMenu.h"
#include "platform/base/Log.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/Texture.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(Tinder::MessageSelection_Menu)
BW_REGISTER_COMPONENT(Tinder::PlayerSend_Imagemessage_View)
BW_REGISTER_COMPONENT(Tinder::UI_TinderMessage_GotoGameButton)
BW_REGISTER_COMPONENT(Tinder::MessgaeWaiting_Anim)

namespace Tinder {

namespace {

void ShowButton(bw::Button* button, bool show) {
  if (!button) return;
  button->gameObject()->SetActive(show);
  button->interactable = show;
}

}  // namespace

// ---- reply menu -------------------------------------------------------------------------------

void MessageSelection_Menu::ActivateMenu(std::function<void(int)> action, const std::vector<std::string>& msgs) {
  // Both buttons are hidden first, so one left from an earlier question cannot show when this
  // question has fewer options. With no options the panel stays open without buttons.
  ShowButton(button_01.get(), false);
  ShowButton(button_02.get(), false);
  gameObject()->SetActive(true);
  UserChoise_Action = std::move(action);
  if (msgs.empty()) {
    bw::Log::Warn("[Tinder] a reply without options; nothing to choose");
    return;
  }
  if (text_01) text_01->text = CreateSubstrings(msgs[0], kWrapReplyOption);
  // A single option leaves the second button hidden; options after the second are not shown.
  if (msgs.size() > 1) {
    if (text_02) text_02->text = CreateSubstrings(msgs[1], kWrapReplyOption);
    ShowButton(button_02.get(), true);
  }
  ShowButton(button_01.get(), true);
}

void MessageSelection_Menu::ReceiveSelection_Info(int choice) {
  // The action is taken out and the buttons are hidden before it runs. A second press then finds
  // nothing to call, and an action that opens the menu for the next question does not have its new
  // callback or buttons cleared afterwards.
  auto action = std::move(UserChoise_Action);
  UserChoise_Action = nullptr;
  ShowButton(button_01.get(), false);
  ShowButton(button_02.get(), false);
  if (action) action(choice);
}

void MessageSelection_Menu::DeactivateMenu() {
  // The waiting action is dropped without being called.
  UserChoise_Action = nullptr;
  gameObject()->SetActive(false);
}

// ---- photos -----------------------------------------------------------------------------------

std::string ThumbnailPath(const bw::World& world, const std::string& name) {
  // The name becomes part of a file path, so it is checked first; callers treat the empty result
  // as "no thumbnail".
  if (world.dataDir().empty() || !IsSafeImageName(name)) return {};
  return (world.dataDir() / (name + "_Thumbnail.png")).string();
}

std::vector<std::string> PlayerLookNames(const bw::World& world) {
  std::vector<std::string> names;
  game::UI_Handler* hub = game::UI_Handler::Instance;
  game::GameInfo_jsonData* save = hub ? hub->_GameInfo_JsonData.get() : nullptr;
  if (!save) return names;
  for (const auto& record : save->GetThumbnails_Adresses()) {
    std::string path = ThumbnailPath(world, record.name);
    if (path.empty() || !std::filesystem::exists(path)) continue;
    // A repeated name keeps the place of its first record: with files present for records a, b, a,
    // the list is a, b here and b, a after the reverse.
    if (std::find(names.begin(), names.end(), record.name) == names.end()) names.push_back(record.name);
  }
  std::reverse(names.begin(), names.end());  // the save keeps them oldest first
  return names;
}

// Each step that can fail returns before the target is touched, so on failure it keeps the picture
// it had. With a null target the call only tests whether the thumbnail loads.
bool ShowThumbnail(bw::World& world, const std::string& name, bw::UiImage* target, std::string* error) {
  std::string path = ThumbnailPath(world, name);
  if (path.empty()) {
    if (error) *error = "no thumbnail may be named \"" + name + "\"";
    return false;
  }
  auto image = bw::ReadImageFile(path);
  if (!image) {
    if (error) *error = image.message();
    return false;
  }
  auto texture = bw::Texture::FromImage(image.value());
  if (!texture) {
    if (error) *error = texture.message();
    return false;
  }
  if (target) target->SetSprite(game::ConvertToSpriteExtensiton::ConvertToSprite(std::move(texture).value()));
  return true;
}

void PlayerSend_Imagemessage_View::ActivateMenu(Message_V2* message_V2, std::function<void(bool)> callback) {
  message = message_V2;
  sprite_loadEvent = std::move(callback);
  gameObject()->SetActive(true);
  looks = PlayerLookNames(world());
  // The conditional yields a temporary copy whose life the reference extends, so `wanted` stays
  // valid even when there is no message.
  const std::string& wanted = message ? message->player_ImageMessage.Image_Name : std::string();
  // With looks c, b, a, a wanted "b" is chosen as it is, an unknown "x" gives c, and an empty list
  // gives an empty name, which LoadPreview reports as a failure.
  chosen = std::find(looks.begin(), looks.end(), wanted) != looks.end() ? wanted
           : looks.empty()                                              ? std::string()
                                                                        : looks.front();
  for (size_t i = 0; i < ChoiceButtons.size(); ++i) {
    bw::Button* button = ChoiceButtons[i].get();
    if (!button) continue;
    // Button i stands for looks[i], the same index Choose receives. With four buttons and two
    // looks the last two buttons are hidden; looks beyond the number of buttons are not offered.
    const bool has = i < looks.size();
    button->gameObject()->SetActive(has);
    if (has)
      if (auto* image = button->GetComponent<bw::UiImage>()) ShowThumbnail(world(), looks[i], image, nullptr);
  }
  LoadPreview();
}

void PlayerSend_Imagemessage_View::LoadPreview() {
  // Sending is blocked before the load starts and only Completed allows it again. The load runs
  // within this call, so one of the two outcomes is set by the time it returns.
  if (button_01) button_01->interactable = false;
  if (RetryButton) RetryButton->gameObject()->SetActive(false);
  if (loadingImage) loadingImage->SetActive(true);
  std::string error;
  if (chosen.empty()) {
    OnMessageLoadFail("no finished look to send yet");
    // Written after OnMessageLoadFail, which sets its own general hint and would otherwise replace
    // this one.
    if (Hint) Hint->text = "Finish a look to send a photo";
    return;
  }
  if (ShowThumbnail(world(), chosen, image.get(), &error)) {
    Completed();
  } else {
    OnMessageLoadFail(error);
  }
}

void PlayerSend_Imagemessage_View::Choose(int index) {
  // An index without a look behind it leaves the current choice and preview alone.
  if (index < 0 || index >= static_cast<int>(looks.size())) return;
  chosen = looks[static_cast<size_t>(index)];
  LoadPreview();
}

void PlayerSend_Imagemessage_View::Completed() {
  if (button_01) button_01->interactable = true;
  if (RetryButton) RetryButton->gameObject()->SetActive(false);
  if (loadingImage) loadingImage->SetActive(false);
  if (Hint) Hint->text = "Send your look";
}

void PlayerSend_Imagemessage_View::OnMessageLoadFail(const std::string& ErrorMsg) {
  if (RetryButton) RetryButton->gameObject()->SetActive(true);
  if (loadingImage) loadingImage->SetActive(false);
  if (button_01) button_01->interactable = false;
  if (Hint) Hint->text = "The photo could not be loaded";
  bw::Log::Warn("ErrorLoadingImage=", ErrorMsg);
}

// Opens the panel afresh, so the list of looks is read again and the choice returns to the
// message's own name or the first look. The callback parameter is taken by value, so the member is
// copied before it is assigned back to itself.
void PlayerSend_Imagemessage_View::Retry() { ActivateMenu(message, sprite_loadEvent); }

void PlayerSend_Imagemessage_View::SendMessageBack() {
  if (chosen.empty() || !message) return;
  // The name must be in the message before the callback runs, because the photo view reads it from
  // there. The panel is closed first as well, so a callback that opens it again does not find it
  // shut afterwards.
  message->player_ImageMessage.Image_Name = chosen;
  auto callback = sprite_loadEvent;
  DeactivateMenu();
  if (callback) callback(true);
}

void PlayerSend_Imagemessage_View::DeactivateMenu() { gameObject()->SetActive(false); }

// ---- go and play ------------------------------------------------------------------------------

void UI_TinderMessage_GotoGameButton::NewMsg(Message_V2* message) {
  gameObject()->SetActive(true);
  if (ResonTExt && message) ResonTExt->text = message->goToGameAction.ActionMessage;
  if (Button) Button->interactable = true;
}

void UI_TinderMessage_GotoGameButton::OnButtonPress() {
  Deactivate();
  if (TinderMenu* menu = TinderMenu::Instance)
    if (TinderHeader* header = menu->_TinderHeader.get()) header->disable_TinderMenu();
  // The day's look, behind the loading panel, as the main menu's day-level load does it.
  game::UI_Handler* hub = game::UI_Handler::Instance;
  game::UI_LoadingPanel* loading = hub ? hub->_UI_LoadingPanel.get() : nullptr;
  game::UI_mainMenu* mainMenu = hub ? hub->_UI_mainMenu.get() : nullptr;
  if (!loading) {
    bw::Log::Warn("[Tinder] no loading panel; the day's look cannot start from the chat");
    return;
  }
  game::ReferenceManager::IsDIYLevel = false;
  // The callback may run after this method has returned, so it holds a Ref and checks it instead
  // of keeping a raw pointer.
  bw::Ref<game::UI_mainMenu> menuRef = mainMenu;
  loading->StartLoading(
      [menuRef](bool success) {
        if (game::UI_mainMenu* m = menuRef.get()) m->CheckLoadLevelStatus(success);
      },
      false);
}

void UI_TinderMessage_GotoGameButton::Deactivate() { gameObject()->SetActive(false); }

// ---- typing indicator -------------------------------------------------------------------------

float MessgaeWaiting_Anim::Curve(float t) {
  // Keeps only the fractional part, so the bump repeats with period 1: t = 1.25 becomes 0.25 and
  // gives about 0.71.
  t = std::clamp(t - std::floor(t), 0.0f, 1.0f);
  return std::sin(t * 3.14159265f);
}

void MessgaeWaiting_Anim::OnEnable() {
  // Taken only on the first enable, because Update moves the dots and a later reading could record
  // a raised one. The first dot's height serves as the rest height of the whole row.
  if (!started_ && !allDots.empty() && allDots[0]) IniPos = allDots[0]->anchoredPosition;
  started_ = true;
  currentTime = 0;
}

void MessgaeWaiting_Anim::Update() {
  currentTime += world().clock().deltaTime * Frequency;
  for (size_t i = 0; i < allDots.size(); ++i) {
    bw::RectTransform* dot = allDots[i].get();
    if (!dot) continue;
    // With the default offset of 3 the dots are a third of a cycle apart. At currentTime 0, dot 0
    // rests while dots 1 and 2 both get about 0.87, or 8.7 units up with y_offset 10.
    float c = std::clamp(Curve(currentTime + static_cast<float>(i) / Frequency_Offset), 0.0f, 1.0f);
    dot->anchoredPosition = {dot->anchoredPosition.x, IniPos.y + y_offset * c};
  }
  // The excess over 1 is dropped, not carried over. At the default Frequency of 1.5 a cycle takes
  // about 0.67 seconds.
  if (currentTime >= 1) currentTime = 0;
}

}  // namespace Tinder
