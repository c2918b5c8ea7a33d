#pragma once
// The end of a level built in code: the hub with its save data, gameplay screen and hub cash
// counter; the photo panel (capture button, flash) on the screen; the service locator with a
// photo camera (a 64 x 64 picture) looking at one coloured square; a level with a heart count; the
// level counters; the day-complete panel with its photo post; and a rewarded gate whose answers
// the test gives (or holds back) itself. Interstitial requests are recorded.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../core/GameSceneFixture.h"
#include "game/common/LevelRun.h"
#include "game/core/LevelManager.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/persistence/LevelManagerForEvents.h"
#include "game/photo/CaptureImage.h"
#include "game/photo/PhotoCamera_Target.h"
#include "game/photo/UI_DayComplete.h"
#include "game/photo/UI_InstaPost.h"
#include "game/screens/UI_GamePlay.h"
#include "game/settings/ServiceSeams.h"
#include "game/settings/WarningPanel.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/FileIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace game::test {

class PhotoLevel : public LevelRun {
  BW_COMPONENT(PhotoLevel, LevelRun)
 public:
  int hearts = 0;
  void NextTask() override {}
  void PriviousTask() override {}
  int LevelHeartCount() const override { return hearts; }
};

class PhotoTest : public GameSceneTest {
 protected:
  PhotoTest() {
    CaptureImage::DateAfterPhoto = nullptr;
    world->AddSystem<bw::RenderSystem>(*world, 72, 128);
    seams::SetInterstitialHandler([this](const std::string& p) { interstitials.push_back(p); });
    seams::SetRewardedHandler([this](const std::string& placement, std::function<void(bool)> granted) {
      rewardedAsked.push_back(placement);
      pendingAnswer = std::move(granted);
      return true;
    });
    gate = MakeShown("Warnings")->AddComponent<WarningPanel>();

    bw::GameObject* hubObj = Make("UI_Handler");
    hub = hubObj->AddComponent<UI_Handler>();
    hub->isPersistant = false;
    save = hubObj->AddComponent<GameInfo_jsonData>();
    Show(hubObj);
    screenObj = MakeShown("GamePlay", hubObj);
    gamePlay = screenObj->AddComponent<UI_GamePlay>();
    bw::GameObject* cashObj = MakeShown("Cash", hubObj);
    hubCash = MakeShown("Amount", cashObj)->AddComponent<bw::Text>();

    panelObj = Make("CaptureImage", screenObj);
    button = MakeShown("CaptureButton", panelObj)->AddComponent<bw::Button>();
    flash = Make("Flash", panelObj)->AddComponent<bw::UiImage>();
    panel = panelObj->AddComponent<CaptureImage>();
    panel->RendertextureDefulatColors = {bw::Color(1, 0.8f, 0.9f, 0.2f)};
    panel->CaptureImageButton = button;
    panel->ScreenShot_SplashImage = flash;
    panel->SplashAlphaCurve.keys = {{0, 0}, {0.5f, 1}, {1, 0}};
    panel->CapturingTime = 0.1f;
    Show(panelObj);
    panelObj->SetActive(false);

    refs = MakeShown("ReferenceManager")->AddComponent<ReferenceManager>();
    bw::GameObject* camObj = Make("PhotoCamera");
    camObj->SetPosition({0, 0, -10});
    photoCam = camObj->AddComponent<bw::Camera>();
    photoCam->orthographicSize = 2;
    auto* target = camObj->AddComponent<PhotoCamera_Target>();
    target->Width = 64;
    target->Height = 64;
    WriteArt("square", "#8040c0");
    auto* square = MakeShown("Square")->AddComponent<bw::SpriteRenderer>();
    square->sprite = bw::SpriteAsset{"art/square.svg"};
    square->gameObject()->SetLocalScale({20, 20, 1});
    refs->ScreenshotCam = photoCam;
    refs->BokehParticles = Make("Sparkles");

    levelObj = MakeShown("Level");
    level = levelObj->AddComponent<PhotoLevel>();
    level->hearts = 120;
    refs->CurrentLevel = level;
    levels = MakeShown("LevelManager")->AddComponent<LevelManager>();
    events = MakeShown("LevelManagerForEvents")->AddComponent<LevelManagerForEvents>();

    dayObj = Make("DayComplete", hubObj);
    day = dayObj->AddComponent<UI_DayComplete>();
    postObj = Make("InstaPost", dayObj);
    post = postObj->AddComponent<UI_InstaPost>();
    post->HeartsText = MakeShown("Likes", postObj)->AddComponent<bw::Text>();
    post->Name = MakeShown("Name", postObj)->AddComponent<bw::Text>();
    post->Instaimage = MakeShown("Photo", postObj)->AddComponent<bw::RawImage>();
    post->CashRecieved_text = MakeShown("Collected", postObj)->AddComponent<bw::Text>();
    post->CashgeneratePos = MakeShown("CoinStart", postObj);
    noThanks = MakeShown("NoThanks", postObj)->AddComponent<bw::Button>();
    getMore = MakeShown("Get3X", postObj)->AddComponent<bw::Button>();
    post->LositItButton = noThanks;
    post->GetMore_Button = getMore;
    // As the scene wires them.
    noThanks->onClick.AddListener([this] { post->noThanks_ButtonPressed(); });
    getMore->onClick.AddListener([this] { post->WatchAdButton_Get3X_Cash(); });
    day->_UI_InstaPost = post;

    // Named after the hub has woken, so its start-up does not hide the screen first.
    hub->_UI_GamePlay = gamePlay;
    hub->_UI_DayComplete = day;
    hub->Cashtext_Obj = cashObj;
    hub->Cashtext_text = hubCash;
    gamePlay->_CaptureImage = panel;
    Advance(0.6f);  // the hub's start-up: the save is read
  }
  ~PhotoTest() override {
    seams::SetInterstitialHandler(nullptr);
    seams::SetRewardedHandler(nullptr);
    CaptureImage::DateAfterPhoto = nullptr;
  }

  void PlayDay(int day) { hub->InitializeDayNumber_UIInfo(day); }
  // Shows the capture button, presses it, and runs the sparkles, the flash and the capture.
  void TakePhoto() {
    panel->Activate_ImageCaptureButton();
    ASSERT_TRUE(button->ScriptPress());
    Advance(CaptureImage::kSparkleSeconds + 0.3f);
  }
  std::filesystem::path DataFile(const std::string& name) const { return data.path() / name; }
  // The post as the day-complete panel opens it, its cash set to `cash`.
  void OpenPost(int cash) {
    day->Activate();
    post->SetupLevelCash(cash);
  }
  void Answer(bool granted) {
    ASSERT_TRUE(pendingAnswer) << "no advertisement was asked for";
    auto answer = std::move(pendingAnswer);
    pendingAnswer = nullptr;
    answer(granted);
  }

  std::vector<std::string> interstitials;
  std::vector<std::string> rewardedAsked;
  std::function<void(bool)> pendingAnswer;
  WarningPanel* gate{};
  UI_Handler* hub{};
  GameInfo_jsonData* save{};
  bw::GameObject* screenObj{};
  UI_GamePlay* gamePlay{};
  bw::Text* hubCash{};
  bw::GameObject* panelObj{};
  bw::Button* button{};
  bw::UiImage* flash{};
  CaptureImage* panel{};
  ReferenceManager* refs{};
  bw::Camera* photoCam{};
  bw::GameObject* levelObj{};
  PhotoLevel* level{};
  LevelManager* levels{};
  LevelManagerForEvents* events{};
  bw::GameObject* dayObj{};
  UI_DayComplete* day{};
  bw::GameObject* postObj{};
  UI_InstaPost* post{};
  bw::Button* noThanks{};
  bw::Button* getMore{};
};

}  // namespace game::test
