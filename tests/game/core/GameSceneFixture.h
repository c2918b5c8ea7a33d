#pragma once
// A small game scene built in code, for the level run, task, character and resource tests.
// Objects are made inactive so fields can be set before their components wake; Show() wakes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../support/TempDir.h"
#include "game/persistence/FileHandler.h"
#include "game/common/ReferenceManager.h"
#include "game/economy/AnalyticsClients.h"
#include "game/economy/ThreadDispatcher.h"
#include "game/painting/InputController.h"
#include "game/screens/UI_Handler.h"
#include "platform/base/Log.h"
#include "platform/scene/Json.h"
#include "platform/scene/World.h"
#include "platform/storage/Preferences.h"

namespace game::test {

inline void ResetGameStatics() {
  UI_Handler::PlayerName.clear();
  UI_Handler::CurrentDayID = 0;
  UI_Handler::CurrentDayID_String.clear();
  ReferenceManager::IsDIYLevel = false;
  ReferenceManager::OnEyeStateChange.Clear();
  ReferenceManager::eyesState_Static = EyesState::Blinking;
  PersonalInputController::InputController::ResetStatics();
  ThreadDispatcher::ClearQueue();
  AnalyticsLog::Clear();
  game::filelayer::ForgetRun();
}

class GameSceneTest : public ::testing::Test {
 protected:
  GameSceneTest() {
    ResetGameStatics();
    bw::WorldOptions options;
    options.dataDir = data.path();
    options.assetsDir = assets.path();
    world = std::make_unique<bw::World>(options);
  }
  ~GameSceneTest() override {
    world.reset();
    ResetGameStatics();
  }

  // A new, hidden object.
  bw::GameObject* Make(const std::string& name, bw::GameObject* parent = nullptr) {
    bw::GameObject* o = world->CreateObject(name, parent);
    o->SetActive(false);
    return o;
  }
  // A new object that is shown (its components wake as they are added).
  bw::GameObject* MakeShown(const std::string& name, bw::GameObject* parent = nullptr) {
    return world->CreateObject(name, parent);
  }
  static void Show(bw::GameObject* o) { o->SetActive(true); }

  // Runs frames of dt seconds until `seconds` have passed.
  void Advance(float seconds, float dt = 0.01f) {
    int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) world->Step(dt);
  }
  void Frames(int n = 1, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) world->Step(dt);
  }

  // A small SVG in the test's assets folder at art/<resourcePath>.svg (a resource-store sprite).
  void WriteArt(const std::string& resourcePath, const char* colour = "#f4a3b5") {
    auto file = assets.path() / "art" / (resourcePath + ".svg");
    std::filesystem::create_directories(file.parent_path());
    bw::test::WriteText(file, std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">") +
                                  "<rect width=\"8\" height=\"8\" fill=\"" + colour + "\"/></svg>");
  }

  // The analytics events reported so far, in the design service's form "GameDataV3:Level_1:x:start".
  static std::vector<std::string> DesignEvents() {
    ThreadDispatcher::RunPass();
    std::vector<std::string> out;
    for (const auto& line : AnalyticsLog::Lines()) {
      auto j = bw::Json::parse(line, nullptr, false);
      if (j.is_object() && j.value("service", "") == "design" && j.contains("event"))
        out.push_back(j["event"].get<std::string>());
    }
    return out;
  }

  bw::test::TempDir data;
  bw::test::TempDir assets;
  std::unique_ptr<bw::World> world;
};

}  // namespace game::test
