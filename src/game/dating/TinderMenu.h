#pragma once
// The dating menu: a full-screen canvas with a header and three screens (the card stack, the
// conversation list with its chat, the match panel). TinderMenu is its single instance and the
// way every part reaches the others; the canvas is hidden when the menu starts.
//
// TinderOpen_Button is the main menu's phone button. It is open from the first day (the dating
// story has no unlock flag); a tap opens the conversation list when HasNewMessage is set in the
// scene, else the card stack. Its NewMessageMark shows while a matched character's story has a
// message the player has not seen yet (one that is not waiting on a later day).
#include <functional>
#include <map>
#include <string>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
class Button;
class Text;
class UiImage;
}  // namespace bw

namespace Tinder {

class TInder_AllMesssgaes_Panel;
class TinderChar_Profile;
class TinderHeader;
class UI_MatchPanel;
class UI_TimeLine_Scrool;
class UI_Tinder_MessageManager;

class TinderMenu : public bw::Component {
  BW_COMPONENT(TinderMenu, bw::Component)
 public:
  static inline TinderMenu* Instance = nullptr;

  bw::Ref<bw::GameObject> TinderCanvas;
  bw::Ref<UI_TimeLine_Scrool> _UI_TimeLine_Scrool;
  bw::Ref<TInder_AllMesssgaes_Panel> _TInder_AllMesssgaes_Panel;
  bw::Ref<UI_Tinder_MessageManager> _UI_Tinder_MessageManager;
  bw::Ref<TinderHeader> _TinderHeader;
  bw::Ref<UI_MatchPanel> _UI_MatchPanel;
  BW_FIELDS(TinderCanvas, _UI_TimeLine_Scrool, _TInder_AllMesssgaes_Panel, _UI_Tinder_MessageManager, _TinderHeader,
            _UI_MatchPanel)

  void Initialized();
  void StraightGoto_MessgingSection();
  void Deactivate();
  void CheckForTinder_Apperance(int currentLevel);
  BW_METHODS(Initialized, StraightGoto_MessgingSection, Deactivate)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

class TinderHeader : public bw::Component {
  BW_COMPONENT(TinderHeader, bw::Component)
 public:
  bw::Ref<bw::Button> Back_Button;
  bw::Ref<bw::Button> TimeLine_Button;
  bw::Ref<bw::Button> AllMessageMenu_Button;
  BW_FIELDS(Back_Button, TimeLine_Button, AllMessageMenu_Button)

  void TimeLineButtonPressed();
  void AllMessageMenu_ButtonPressed();
  void disable_TinderMenu();
  // Replaces every action of the back button (scene-file and code listeners) by one.
  void SetnewBack_ButtonAction(std::function<void()> backAction);
  BW_METHODS(TimeLineButtonPressed, AllMessageMenu_ButtonPressed, disable_TinderMenu)

 protected:
  void Start() override;
};

class TinderOpen_Button : public bw::Component {
  BW_COMPONENT(TinderOpen_Button, bw::Component)
 public:
  bool HasNewMessage = false;
  bw::Ref<bw::GameObject> NewMessageMark;
  BW_FIELDS(HasNewMessage, NewMessageMark)

  void Press();
  BW_METHODS(Press)
  // Whether a matched character has a message waiting for the player.
  static bool AnyMessageWaiting();

 protected:
  void OnEnable() override { RefreshMark(); }
  void Update() override;

 private:
  void RefreshMark();
  float sinceCheck_ = 0;
};

class UI_MatchPanel : public bw::Component {
  BW_COMPONENT(UI_MatchPanel, bw::Component)
 public:
  bw::Ref<bw::UiImage> matchedImage;
  bw::Ref<bw::Button> ChatNow_btn;
  bw::Ref<bw::Text> matchedName;
  BW_FIELDS(matchedImage, ChatNow_btn, matchedName)

  TinderChar_Profile* _tinderChar_Profile = nullptr;

  void Initialize(TinderChar_Profile* profile);
  void GoChat();
  void DeInitialize();
  BW_METHODS(GoChat, DeInitialize)
};

// One entry of the conversation list.
class Tinder_Msg_MenuButton : public bw::Component {
  BW_COMPONENT(Tinder_Msg_MenuButton, bw::Component)
 public:
  bw::Ref<bw::Text> Profilename;
  bw::Ref<bw::Text> lastMsg;
  bw::Ref<bw::UiImage> image;
  BW_FIELDS(Profilename, lastMsg, image)

  TinderChar_Profile* _tinderChar_Profile = nullptr;

  void InitiliazeButton(TinderChar_Profile* profile);
  void Open();
  BW_METHODS(Open)
};

class TInder_AllMesssgaes_Panel : public bw::Component {
  BW_COMPONENT(TInder_AllMesssgaes_Panel, bw::Component)
 public:
  bw::Ref<Tinder_Msg_MenuButton> Prefeb;
  bw::Ref<bw::GameObject> ContentHolder;
  bw::Ref<bw::GameObject> ViewPort;
  bw::Ref<bw::GameObject> NoMSG_Avalible;
  BW_FIELDS(Prefeb, ContentHolder, ViewPort, NoMSG_Avalible)

  std::map<std::string, Tinder_Msg_MenuButton*> Dic_AllMsg_ProfileButtons;

  // Shows the list and fills it, one entry per frame.
  void Initialize();
  void Deactivate();

 protected:
  void Awake() override;

 private:
  bw::Routine Fill();
};

}  // namespace Tinder
