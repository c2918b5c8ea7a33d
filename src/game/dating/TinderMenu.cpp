/*
 * Switches the dating canvas between its screens and works out whether a story has something new
 * to show. The parts find each other through TinderMenu::Instance, which Awake sets, so they
 * depend on that having run. The header's handlers show one screen and close the others, and
 * opening the menu from outside goes through the same handlers. A chat is opened by character name
 * through SetUpNewStory, from the match panel or from an entry of the conversation list.
 */
#include "game/dating/TinderMenu.h"

#include "game/dating/TimeLine.h"
#include "game/dating/TinderProfiles.h"
#include "game/dating/UI_Tinder_MessageManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(Tinder::TinderMenu)
BW_REGISTER_COMPONENT(Tinder::TinderHeader)
BW_REGISTER_COMPONENT(Tinder::TinderOpen_Button)
BW_REGISTER_COMPONENT(Tinder::UI_MatchPanel)
BW_REGISTER_COMPONENT(Tinder::Tinder_Msg_MenuButton)
BW_REGISTER_COMPONENT(Tinder::TInder_AllMesssgaes_Panel)

namespace Tinder {

namespace {

template <class T>
void Hide(const bw::Ref<T>& part) {
  if (part) part->gameObject()->SetActive(false);
}

}  // namespace

// ---- menu -------------------------------------------------------------------------------------

void TinderMenu::Awake() { Instance = this; }

void TinderMenu::OnDestroy() {
  // Another menu may already have taken Instance in its Awake; clearing it just when it is still
  // this one leaves that menu reachable.
  if (Instance == this) Instance = nullptr;
}

void TinderMenu::Start() {
  if (TinderCanvas) TinderCanvas->SetActive(false);
}

void TinderMenu::Initialized() {
  if (TinderCanvas) TinderCanvas->SetActive(true);
  // Going through the header's handler gives an opening from outside the same result as a tap on
  // its button: stack shown, other screens closed.
  if (_TinderHeader) _TinderHeader->TimeLineButtonPressed();
}

void TinderMenu::StraightGoto_MessgingSection() {
  if (TinderCanvas) TinderCanvas->SetActive(true);
  if (_TinderHeader) _TinderHeader->AllMessageMenu_ButtonPressed();
}

void TinderMenu::Deactivate() {
  if (TinderCanvas) TinderCanvas->SetActive(false);
}

void TinderMenu::CheckForTinder_Apperance(int currentLevel) {
  if (currentLevel == 1) Initialized();
}

// ---- header -----------------------------------------------------------------------------------

void TinderHeader::Start() {
  // AddListener adds to what the button already does, so SetnewBack_ButtonAction replaces this
  // default only if it runs after Start.
  if (Back_Button) Back_Button->onClick.AddListener([this] { disable_TinderMenu(); });
  if (TimeLine_Button) TimeLine_Button->onClick.AddListener([this] { TimeLineButtonPressed(); });
  if (AllMessageMenu_Button) AllMessageMenu_Button->onClick.AddListener([this] { AllMessageMenu_ButtonPressed(); });
}

void TinderHeader::TimeLineButtonPressed() {
  TinderMenu* menu = TinderMenu::Instance;
  if (!menu) return;
  // The other screens are closed without asking which one was open, so this works from any of
  // them.
  if (menu->_UI_TimeLine_Scrool) menu->_UI_TimeLine_Scrool->Initialize();
  Hide(menu->_TInder_AllMesssgaes_Panel);
  if (menu->_UI_Tinder_MessageManager) menu->_UI_Tinder_MessageManager->DeactivateMenu();
  Hide(menu->_UI_MatchPanel);
}

void TinderHeader::AllMessageMenu_ButtonPressed() {
  TinderMenu* menu = TinderMenu::Instance;
  if (!menu) return;
  if (menu->_TInder_AllMesssgaes_Panel) menu->_TInder_AllMesssgaes_Panel->Initialize();
  if (menu->_UI_TimeLine_Scrool) menu->_UI_TimeLine_Scrool->DeInitialize();
  if (menu->_UI_Tinder_MessageManager) menu->_UI_Tinder_MessageManager->DeactivateMenu();
  Hide(menu->_UI_MatchPanel);
}

void TinderHeader::disable_TinderMenu() {
  TinderMenu* menu = TinderMenu::Instance;
  if (!menu) return;
  // The match panel is not hidden here; both ways of opening the menu go through a header handler
  // that hides it.
  if (menu->_UI_TimeLine_Scrool) menu->_UI_TimeLine_Scrool->DeInitialize();
  Hide(menu->_TInder_AllMesssgaes_Panel);
  if (menu->_UI_Tinder_MessageManager) menu->_UI_Tinder_MessageManager->DeactivateMenu();
  menu->Deactivate();
}

void TinderHeader::SetnewBack_ButtonAction(std::function<void()> backAction) {
  if (!Back_Button) return;
  // Calls from the scene file and listeners added in code are held apart, so both must be emptied.
  // An empty backAction leaves the button without an action.
  Back_Button->onClick.persistentCalls.clear();
  Back_Button->onClick.RemoveAllListeners();
  if (backAction) Back_Button->onClick.AddListener(std::move(backAction));
}

// ---- open button ------------------------------------------------------------------------------

bool TinderOpen_Button::AnyMessageWaiting() {
  TinderProfileManager* registry = TinderProfileManager::Instance;
  if (!registry) return false;
  for (TinderChar_Profile* profile : registry->GetAllMatchedProfiles()) {
    const Story_V2& story = profile->story_V2;
    if (story.AtEnd()) continue;
    const Message_V2& next = story.message_V2[static_cast<size_t>(story.LastTypedMessage_Index)];
    if (next.UsedOnce) continue;  // the end of the story, replayed
    // Such a step stays quiet up to and including its level's day: with completedLevel_ID 3 it is
    // skipped on day 3 and counts from day 4.
    if (next.tinderMessageType == TinderMessageType::Player_ButtonAction &&
        next.goToGameAction.completedLevel_ID >= CurrentDayNumber())
      continue;  // waits on a later day
    return true;
  }
  return false;
}

void TinderOpen_Button::RefreshMark() {
  if (NewMessageMark) NewMessageMark->SetActive(HasNewMessage || AnyMessageWaiting());
}

void TinderOpen_Button::Update() {
  // Unscaled time keeps the mark up to date when game time is slowed or stopped. Checking twice a
  // second spares a walk through the stories in each frame.
  sinceCheck_ += world().clock().unscaledDeltaTime;
  if (sinceCheck_ < 0.5f) return;
  sinceCheck_ = 0;
  RefreshMark();
}

void TinderOpen_Button::Press() {
  TinderMenu* menu = TinderMenu::Instance;
  if (!menu) {
    bw::Log::Warn("[Tinder] no dating menu in this scene");
    return;
  }
  if (HasNewMessage)
    menu->StraightGoto_MessgingSection();
  else
    menu->Initialized();
}

// ---- match panel ------------------------------------------------------------------------------

void UI_MatchPanel::Initialize(TinderChar_Profile* profile) {
  // Kept for GoChat. With a null profile the panel still opens, its picture and name unchanged,
  // and GoChat then just closes it.
  _tinderChar_Profile = profile;
  if (matchedImage && profile) matchedImage->SetSpriteAsset(profile->charProfileInfo.ProfileImage);
  if (matchedName && profile) matchedName->text = "You and " + profile->charProfileInfo.char_name + " matched!";
  gameObject()->SetActive(true);
}

void UI_MatchPanel::GoChat() {
  TinderMenu* menu = TinderMenu::Instance;
  if (menu && _tinderChar_Profile) {
    if (menu->_UI_TimeLine_Scrool) menu->_UI_TimeLine_Scrool->DeInitialize();
    if (menu->_UI_Tinder_MessageManager)
      menu->_UI_Tinder_MessageManager->SetUpNewStory(_tinderChar_Profile->charProfileInfo.char_name);
  }
  DeInitialize();
}

void UI_MatchPanel::DeInitialize() { gameObject()->SetActive(false); }

// ---- conversation list ------------------------------------------------------------------------

void Tinder_Msg_MenuButton::InitiliazeButton(TinderChar_Profile* profile) {
  // Fill calls this again for an entry it reuses, which is how lastMsg picks up the latest
  // message. The pointer is kept for Open, so the profile must outlive the entry.
  _tinderChar_Profile = profile;
  if (!profile) return;
  if (Profilename) Profilename->text = profile->charProfileInfo.char_name;
  if (lastMsg) lastMsg->text = profile->story_V2.LastTypedMessage;
  if (image) image->SetSpriteAsset(profile->charProfileInfo.ProfileImage);
}

void Tinder_Msg_MenuButton::Open() {
  TinderMenu* menu = TinderMenu::Instance;
  if (!menu || !_tinderChar_Profile) return;
  if (menu->_TInder_AllMesssgaes_Panel) menu->_TInder_AllMesssgaes_Panel->Deactivate();
  if (menu->_UI_Tinder_MessageManager)
    menu->_UI_Tinder_MessageManager->SetUpNewStory(_tinderChar_Profile->charProfileInfo.char_name);
}

void TInder_AllMesssgaes_Panel::Awake() {
  if (Prefeb) Prefeb->gameObject()->SetActive(false);
}

void TInder_AllMesssgaes_Panel::Initialize() {
  gameObject()->SetActive(true);
  if (ContentHolder)
    if (auto* rect = ContentHolder->GetComponent<bw::RectTransform>())
      rect->anchoredPosition = {rect->anchoredPosition.x, 0};
  // Stops a fill still running from an earlier opening, so that one routine at a time walks the
  // list.
  StopAllRoutines();
  StartRoutine(Fill());
}

bw::Routine TInder_AllMesssgaes_Panel::Fill() {
  TinderProfileManager* registry = TinderProfileManager::Instance;
  // The loop spans several frames, so it walks a list of its own; a match made meanwhile shows up
  // at the next Initialize.
  const std::vector<TinderChar_Profile*> matched =
      registry ? registry->GetAllMatchedProfiles() : std::vector<TinderChar_Profile*>();
  if (NoMSG_Avalible) NoMSG_Avalible->SetActive(matched.empty());
  if (!Prefeb) co_return;
  for (TinderChar_Profile* profile : matched) {
    const std::string& name = profile->charProfileInfo.char_name;
    // Entries are kept by character name and refilled at each opening, so reopening the list adds
    // no second entry for a name. Two profiles with the same name would share one.
    if (auto it = Dic_AllMsg_ProfileButtons.find(name); it != Dic_AllMsg_ProfileButtons.end() && it->second) {
      it->second->InitiliazeButton(profile);
    } else {
      bw::GameObject* parent = ContentHolder ? ContentHolder.get() : Prefeb->gameObject()->parent();
      auto copy = world().Instantiate(*Prefeb->gameObject(), parent);
      if (!copy) {
        bw::Log::Warn("[Tinder] a conversation entry could not be made: ", copy.message());
        // Nothing is stored for this name, so the next opening tries again.
        continue;
      }
      copy.value()->SetName("Chat_" + name);
      if (auto* entry = copy.value()->GetComponent<Tinder_Msg_MenuButton>()) {
        entry->InitiliazeButton(profile);
        copy.value()->SetActive(true);
        Dic_AllMsg_ProfileButtons[name] = entry;
      }
    }
    co_await bw::NextFrame();
  }
}

void TInder_AllMesssgaes_Panel::Deactivate() { gameObject()->SetActive(false); }

}  // namespace Tinder
