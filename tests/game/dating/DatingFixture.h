#pragma once
// A dating registry built in code over a real data folder, with "runs": Restart() ends the world
// and builds it again on the same folder, as a new start of the game would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../core/GameSceneFixture.h"
#include "game/dating/TinderProfiles.h"
#include "game/dating/Tinder_DataBase.h"
#include "platform/scene/Json.h"

namespace Tinder::test {

inline Message_V2 Msg(TinderMessageType kind) {
  Message_V2 m;
  m.tinderMessageType = kind;
  m.OnMessageSettingChange();
  return m;
}
inline Message_V2 AiText(const std::string& text, std::vector<int> offer = {}) {
  Message_V2 m = Msg(TinderMessageType::AI_Text);
  m.aI_TextMessage.Message_Text = text;
  m.aI_TextMessage.EmojiReaction = std::move(offer);
  m.OnMessageSettingChange();
  return m;
}
inline Message_V2 Reply(std::vector<std::string> options, int reaction = -1) {
  Message_V2 m = Msg(TinderMessageType::Player_Text);
  m.player_TextMessage.Message_Text = std::move(options);
  m.player_TextMessage.AI_EmojiReaction = reaction;
  m.OnMessageSettingChange();
  return m;
}
inline Message_V2 Photo(const std::string& name = "", int reaction = -1) {
  Message_V2 m = Msg(TinderMessageType::Image_Player);
  m.player_ImageMessage.Image_Name = name;
  m.player_ImageMessage.AI_EmojiReaction = reaction;
  m.OnMessageSettingChange();
  return m;
}
inline Message_V2 GoPlay(int day, const std::string& label = "Go play") {
  Message_V2 m = Msg(TinderMessageType::Player_ButtonAction);
  m.goToGameAction.completedLevel_ID = day;
  m.goToGameAction.ActionMessage = label;
  m.OnMessageSettingChange();
  return m;
}

// One profile as a scene would author it.
struct AuthoredProfile {
  std::string name;
  std::vector<Message_V2> script;
  std::string bio = "Loves long walks";
};

class DatingTest : public game::test::GameSceneTest {
 protected:
  // Builds the registry with these profiles (in scene order) and starts it.
  void Build(const std::vector<AuthoredProfile>& authored) {
    authored_ = authored;
    registryObj = Make("Profiles");
    registry = registryObj->AddComponent<TinderProfileManager>();
    profiles.clear();
    for (const auto& entry : authored) {
      bw::GameObject* o = MakeShown(entry.name.empty() ? "Unnamed" : entry.name, registryObj);
      auto* profile = o->AddComponent<TinderChar_Profile>();
      profile->charProfileInfo.char_name = entry.name;
      profile->charProfileInfo.char_Bio = entry.bio;
      profile->story_V2.message_V2 = entry.script;
      profiles.push_back(profile);
    }
    Show(registryObj);
    Frames(1);
  }
  // A new start of the game on the same data folder; `edit` may change the scene's scripts first.
  void Restart(const std::function<void(std::vector<AuthoredProfile>&)>& edit = {}) {
    world.reset();
    game::filelayer::ForgetRun();
    bw::WorldOptions options;
    options.dataDir = data.path();
    options.assetsDir = assets.path();
    world = std::make_unique<bw::World>(options);
    std::vector<AuthoredProfile> authored = authored_;
    if (edit) edit(authored);
    Build(authored);
  }
  bw::Json StoryFile(const std::string& name) {
    return bw::Json::parse(bw::test::ReadText(data.path() / (name + ".txt")));
  }
  Story_V2& StoryOf(size_t i) { return profiles.at(i)->story_V2; }

  bw::GameObject* registryObj = nullptr;
  TinderProfileManager* registry = nullptr;
  std::vector<TinderChar_Profile*> profiles;

 private:
  std::vector<AuthoredProfile> authored_;
};

}  // namespace Tinder::test
