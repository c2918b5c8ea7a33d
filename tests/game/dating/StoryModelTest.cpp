// The dating story model over real story files: first and second runs, how a story advances
// through each kind of message, the go-and-play gate by day, replies and emoji that are stored
// but never branch, the end of a story, matching, a broken story file, and names that must not
// become files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DatingFixture.h"
#include "game/dating/CreateSubstrings.h"
#include "game/screens/UI_Handler.h"

namespace Tinder::test {
namespace {

namespace fs = std::filesystem;

std::vector<Message_V2> EveryKind() {
  return {AiText("Hi there!", {0, 1}), Reply({"Hello!", "Hey you"}, 2), Photo("DAY 01", 3), GoPlay(3),
          AiText("Welcome back", {4, 5})};
}

TEST_F(DatingTest, FirstRunWritesTheScriptInItsResetStateAndTheSecondRunReadsTheFile) {
  std::vector<Message_V2> script = EveryKind();
  script[0].UsedOnce = true;  // an authoring leftover the reset clears
  script[0].aI_TextMessage.PlayerEmojiReactionChoice = 1;
  Build({{"Lina", script}, {"Maya", {AiText("Hello")}}});

  bw::Json file = StoryFile("Lina");
  std::vector<std::string> keys;
  for (const auto& [key, value] : file.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"contant_Height", "isMatchedOnce", "IsChar_Live", "characterName",
                                            "ProfileImage_URL", "CharacterBio", "LastTypedMessage",
                                            "LastTypedMessage_Index", "message_V2"}));
  EXPECT_EQ(file["characterName"], "Lina");
  EXPECT_EQ(file["CharacterBio"], "Loves long walks");
  EXPECT_EQ(file["LastTypedMessage_Index"], 0);
  EXPECT_EQ(file["contant_Height"], bw::Json::parse(R"({"x":0.0,"y":0.0})"));
  ASSERT_EQ(file["message_V2"].size(), 5u);
  const bw::Json& first = file["message_V2"][0];
  EXPECT_EQ(first["UsedOnce"], false);
  EXPECT_EQ(first["aI_TextMessage"]["PlayerEmojiReactionChoice"], -1);
  // Enumerations are numbers; the authoring label and tint stay out of the file.
  EXPECT_EQ(first["messenger"], 1);
  EXPECT_EQ(first["messageSmilieType"], 1);
  EXPECT_EQ(first["tinderMessageType"], 1);
  EXPECT_FALSE(first.contains("name"));
  EXPECT_FALSE(first.contains("FilesColor"));
  EXPECT_EQ(file["message_V2"][3]["MessageIndex"], 3);
  EXPECT_TRUE(fs::exists(data.path() / "Maya.txt"));

  // Progress on the first run, then a second run whose scene script changed: the file wins.
  StoryOf(0).UpdateStoryProgress();
  StoryOf(0).GetNextMessage();
  Restart([](std::vector<AuthoredProfile>& authored) { authored[0].script = {AiText("A rewritten line")}; });
  ASSERT_EQ(StoryOf(0).message_V2.size(), 5u);
  EXPECT_EQ(StoryOf(0).message_V2[0].aI_TextMessage.Message_Text, "Hi there!");
  EXPECT_EQ(StoryOf(0).LastTypedMessage_Index, 1);
  EXPECT_TRUE(StoryOf(0).message_V2[0].UsedOnce);
  EXPECT_EQ(StoryOf(0).message_V2[2].tinderMessageType, TinderMessageType::Image_Player);
  EXPECT_EQ(StoryOf(0).message_V2[2].messenger, Messenger::Player);
}

TEST_F(DatingTest, AStoryAdvancesThroughEachKindAndSavesBeforeHandingOutAMessage) {
  game::UI_Handler::CurrentDayID = 5;
  Build({{"Lina", EveryKind()}});
  Story_V2& story = StoryOf(0);
  std::vector<TinderMessageType> seen;
  while (Message_V2* m = story.GetNextMessage()) {
    // Every hand-out saves first: the file's index is the one being handed out.
    EXPECT_EQ(StoryFile("Lina")["LastTypedMessage_Index"], story.LastTypedMessage_Index);
    seen.push_back(m->tinderMessageType);
    story.UpdateStoryProgress();
    EXPECT_TRUE(StoryFile("Lina")["message_V2"][seen.size() - 1]["UsedOnce"]);
  }
  EXPECT_EQ(seen, (std::vector<TinderMessageType>{TinderMessageType::AI_Text, TinderMessageType::Player_Text,
                                                  TinderMessageType::Image_Player,
                                                  TinderMessageType::Player_ButtonAction, TinderMessageType::AI_Text}));
  // The end: nothing more, nothing saved; the file keeps the last index with every message used.
  bw::Json file = StoryFile("Lina");
  EXPECT_EQ(file["LastTypedMessage_Index"], 4);
  for (const auto& m : file["message_V2"]) EXPECT_TRUE(m["UsedOnce"]);
  EXPECT_EQ(story.GetNextMessage(), nullptr);
  story.UpdateStoryProgress();  // past the end: nothing happens
  EXPECT_EQ(story.LastTypedMessage_Index, 5);
  EXPECT_EQ(StoryFile("Lina")["LastTypedMessage_Index"], 4);

  // The next opening plays the last message again, already answered, and stays at the end.
  Restart();
  Message_V2* again = StoryOf(0).GetNextMessage();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->aI_TextMessage.Message_Text, "Welcome back");
  EXPECT_TRUE(again->UsedOnce);
}

TEST_F(DatingTest, KindRulesSetSenderEmojiTypeLabelAndTint) {
  struct Case {
    Message_V2 message;
    Messenger messenger;
    MessageSmilieType smilie;
    std::string label;
  };
  Message_V2 noOption = Msg(TinderMessageType::Player_Text);
  Message_V2 action = Msg(TinderMessageType::Player_ButtonAction);
  action.messageSmilieType = MessageSmilieType::None;
  action.OnMessageSettingChange();
  const std::vector<Case> cases = {
      {Reply({"Sure!"}), Messenger::Player, MessageSmilieType::Fixed, "Player_Text: Sure!"},
      {noOption, Messenger::Player, MessageSmilieType::Fixed, "player_TextMessage"},
      {AiText("Hey"), Messenger::AI, MessageSmilieType::Selectable, "AI_Text: Hey"},
      {Photo("DAY 02"), Messenger::Player, MessageSmilieType::Fixed, "DAY 02"},
      {Photo(), Messenger::Player, MessageSmilieType::Fixed, "player_ImageMessage"},
      {Msg(TinderMessageType::Image_AI), Messenger::AI, MessageSmilieType::Selectable, "aI_ImageMessage"},
      {action, Messenger::Player, MessageSmilieType::None, "Player_ButtonAction"},  // emoji type unchanged
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.message.messenger, c.messenger) << c.label;
    EXPECT_EQ(c.message.messageSmilieType, c.smilie) << c.label;
    EXPECT_EQ(c.message.name, c.label);
    EXPECT_EQ(c.message.FilesColor, c.messenger == Messenger::AI ? Message_V2::AITint : Message_V2::PlayerTint);
  }
}

TEST_F(DatingTest, AGoAndPlayActionWaitsUntilItsDayHasPassed) {
  for (int day = 1; day <= 5; ++day) {
    SCOPED_TRACE(day);
    fs::remove_all(data.path() / "Lina.txt");
    fs::remove_all(data.path() / "Lina.txt.bak");
    world.reset();
    game::filelayer::ForgetRun();
    bw::WorldOptions options;
    options.dataDir = data.path();
    world = std::make_unique<bw::World>(options);
    game::UI_Handler::CurrentDayID = day;
    Build({{"Lina", {GoPlay(3), AiText("You made it")}}});
    Story_V2& story = StoryOf(0);
    // The chat's rule: a passed action is marked used and skipped.
    Message_V2* m = story.GetNextMessage();
    ASSERT_NE(m, nullptr);
    const bool passed = m->goToGameAction.completedLevel_ID < CurrentDayNumber();
    EXPECT_EQ(passed, day >= 4);
    if (passed) {
      story.UpdateStoryProgress();
      EXPECT_TRUE(story.message_V2[0].UsedOnce);
      EXPECT_EQ(story.GetNextMessage()->tinderMessageType, TinderMessageType::AI_Text);
    }
  }
}

TEST_F(DatingTest, RepliesAndEmojiAreStoredButNeverChangeWhatComesNext) {
  for (int choice : {0, 1}) {
    SCOPED_TRACE(choice);
    Message_V2 reply = Reply({"Coffee", "Tea"});
    reply.player_TextMessage.Set_PlayerMessageChoice(choice);
    Story_V2 story;
    story.message_V2 = {reply, AiText("Either is lovely")};
    story.UpdateStoryProgress();
    EXPECT_EQ(story.GetNextMessage()->aI_TextMessage.Message_Text, "Either is lovely");
    EXPECT_EQ(story.message_V2[0].player_TextMessage.Get_PlayerMessageChoice(), choice);
  }

  Message_V2 offer = AiText("Look!", {5, 9});
  offer.Set_EmojiResponceFromuser(1);
  EXPECT_EQ(offer.aI_TextMessage.PlayerEmojiReactionChoice, 9);  // the emoji, not its place
  EXPECT_EQ(offer.Get_EmojiResponceLastSetByUser(), 9);
  offer.Set_EmojiResponceFromuser(7);  // outside the offer: kept as it was
  EXPECT_EQ(offer.aI_TextMessage.PlayerEmojiReactionChoice, 9);

  Message_V2 empty = AiText("Nothing offered");
  empty.Set_EmojiResponceFromuser(0);
  EXPECT_EQ(empty.Get_EmojiResponceLastSetByUser(), -1);
  Message_V2 reply = Reply({"Hi"}, 4);
  reply.Set_EmojiResponceFromuser(0);  // a player message takes no pick
  EXPECT_EQ(reply.Get_EmojiResponceLastSetByUser(), 4);
  EXPECT_EQ(reply.Get_EmojiChoices_Fixed(), 4);
  EXPECT_TRUE(reply.Get_EmojiChoices_Selectable().empty());
  EXPECT_EQ(offer.Get_EmojiChoices_Fixed(), -1);
  EXPECT_EQ(GoPlay(2).Get_EmojiResponceLastSetByUser(), -1);
}

TEST_F(DatingTest, MatchingMovesAProfileOnceAndKeepsTheTimelineCountInRange) {
  Build({{"Ana", {AiText("a")}}, {"Bea", {AiText("b")}}, {"Cleo", {AiText("c")}}});
  EXPECT_EQ(registry->GetNextProfile(), profiles[0]);
  EXPECT_EQ(registry->lastProfileCount, 1);

  // Cleo was never handed out: the count still drops by one and Bea comes next.
  registry->MarkAsMatched("Cleo");
  EXPECT_EQ(registry->lastProfileCount, 0);
  EXPECT_EQ(registry->tinderChar_Profiles_NeverMatched, (std::vector<TinderChar_Profile*>{profiles[0], profiles[1]}));
  EXPECT_TRUE(StoryFile("Cleo")["isMatchedOnce"]);
  // Again at 0: it stays 0 rather than pointing before the list.
  registry->MarkAsMatched("Ana");
  EXPECT_EQ(registry->lastProfileCount, 0);
  EXPECT_EQ(registry->GetNextProfile(), profiles[1]);
  EXPECT_EQ(registry->GetNextProfile(), nullptr);
  registry->MarkAsMatched("Ana");  // already matched: nothing changes
  EXPECT_EQ(registry->GetAllMatchedProfiles(), (std::vector<TinderChar_Profile*>{profiles[2], profiles[0]}));
  EXPECT_EQ(registry->GetCharProfile("Nobody"), nullptr);

  // Matches survive a restart, in loading order.
  Restart();
  EXPECT_EQ(registry->GetAllMatchedProfiles(), (std::vector<TinderChar_Profile*>{profiles[0], profiles[2]}));
  EXPECT_TRUE(profiles[2]->IsMatchedOnce());
}

TEST_F(DatingTest, AStoryFileThatIsNotJsonIsKeptAsideAndTheLastGoodCopyIsPlayed) {
  Build({{"Lina", EveryKind()}});
  StoryOf(0).UpdateStoryProgress();  // saves message 0 used at index 0, then moves on
  StoryOf(0).GetNextMessage();       // saves index 1; the copy before it becomes the ".bak"
  bw::test::WriteText(data.path() / "Lina.txt", "{\"characterName\": \"Lina\", \"message_V2\": [");
  Restart();
  EXPECT_TRUE(fs::exists(data.path() / "Lina.txt.corrupt"));
  EXPECT_EQ(bw::test::ReadText(data.path() / "Lina.txt.corrupt"), "{\"characterName\": \"Lina\", \"message_V2\": [");
  // Played from the ".bak" (the copy before the last write), and the file restored.
  EXPECT_EQ(StoryOf(0).message_V2.size(), 5u);
  EXPECT_EQ(StoryOf(0).LastTypedMessage_Index, 0);
  EXPECT_TRUE(StoryOf(0).message_V2[0].UsedOnce);
  EXPECT_EQ(StoryFile("Lina")["LastTypedMessage_Index"], 0);

  // Broken with no usable copy: the scene's script starts again, written over it.
  fs::remove(data.path() / "Lina.txt.bak");
  bw::test::WriteText(data.path() / "Lina.txt", "not json at all");
  Restart();
  EXPECT_EQ(StoryOf(0).LastTypedMessage_Index, 0);
  EXPECT_EQ(StoryFile("Lina")["message_V2"].size(), 5u);
}

TEST_F(DatingTest, NamesThatWouldLeaveTheDataFolderOrNameAnotherFileAreRefused) {
  struct Case {
    std::string name;
    bool story;  // may name a story file
    bool image;  // may name a thumbnail
  };
  const std::vector<Case> cases = {
      {"Lina", true, true},
      {"DAY 01", true, true},
      {"Zoë", true, true},
      {"", false, false},
      {"../Lina", false, false},
      {"..", false, false},
      {"a/b", false, false},
      {"a\\b", false, false},
      {"Li\nna", false, false},
      {std::string("Li\0na", 5), false, false},
      {"Li\x7Fna", false, false},
      {"TestingFile", false, true},
      {"testingfile", false, true},
      {"UnlockedItem_Filename", false, true},
      {"AdsNetworkData", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSafeStoryName(c.name), c.story) << c.name;
    EXPECT_EQ(IsSafeImageName(c.name), c.image) << c.name;
  }

  // In a registry: the refused profile plays in memory and writes nothing; the others keep
  // their file names and the game's own files stay as they were.
  bw::test::WriteText(data.path() / "TestingFile.txt", "{\"CurrentDay\":4}");
  Build({{"TestingFile", {AiText("x")}}, {"../escape", {AiText("y")}}, {"Zoë", {AiText("z")}}});
  EXPECT_EQ(bw::test::ReadText(data.path() / "TestingFile.txt"), "{\"CurrentDay\":4}");
  EXPECT_FALSE(fs::exists(data.path().parent_path() / "escape.txt"));
  EXPECT_TRUE(fs::exists(data.path() / "Zoë.txt"));
  ASSERT_EQ(registry->tinderChar_Profiles.size(), 3u);
  registry->MarkAsMatched("TestingFile");
  EXPECT_TRUE(profiles[0]->IsMatchedOnce());
  EXPECT_EQ(bw::test::ReadText(data.path() / "TestingFile.txt"), "{\"CurrentDay\":4}");
  int files = 0;
  for (const auto& entry : fs::directory_iterator(data.path())) files += entry.path().extension() == ".txt";
  EXPECT_EQ(files, 2);  // TestingFile.txt and Zoë.txt
}

TEST_F(DatingTest, TheAuthoringAssetWritesAndReadsItsStoryFileThroughTheDataBase) {
  bw::GameObject* assetObj = MakeShown("AnaScript");
  auto* asset = assetObj->AddComponent<StoryScriptableObject>();
  asset->story_V2.characterName = "Ana";
  asset->story_V2.message_V2 = {AiText("Hello"), Reply({"Hi"})};
  asset->SaveToJson();  // no data base in the scene: nothing happens
  EXPECT_FALSE(fs::exists(data.path() / "Ana.txt"));

  MakeShown("DataBase")->AddComponent<Tinder_DataBase>();
  asset->SaveToJson();
  ASSERT_TRUE(fs::exists(data.path() / "Ana.txt"));
  EXPECT_EQ(StoryFile("Ana")["message_V2"].size(), 2u);
  asset->story_V2.message_V2.clear();
  asset->ReadFromJson();
  EXPECT_EQ(asset->story_V2.message_V2.size(), 2u);

  auto* profile = MakeShown("Ana")->AddComponent<TinderChar_Profile>();
  profile->_StoryScriptableObject = asset;
  profile->CreateAllStory();
  EXPECT_EQ(profile->story_V2.message_V2.at(1).player_TextMessage.Message_Text, std::vector<std::string>{"Hi"});
}

TEST_F(DatingTest, AnEditedIndexOutsideTheScriptIsKeptWithinIt) {
  Build({{"Lina", EveryKind()}});
  for (const auto& [stored, expected] : std::vector<std::pair<int, int>>{{-5, 0}, {2000000000, 5}, {3, 3}}) {
    bw::Json file = StoryFile("Lina");
    file["LastTypedMessage_Index"] = stored;
    bw::test::WriteText(data.path() / "Lina.txt", file.dump());
    Restart();
    EXPECT_EQ(StoryOf(0).LastTypedMessage_Index, expected) << stored;
  }
}

TEST(CreateSubstrings, WrapsAtSpacesAndCutsWordsLongerThanALine) {
  const std::string nine = "abcdefghi";
  std::string nineWords = nine;
  for (int i = 0; i < 8; ++i) nineWords += " " + nine;
  ASSERT_EQ(nineWords.size(), 89u);
  struct Case {
    std::string text;
    int size;
    std::vector<size_t> lines;  // lengths; empty: unchanged
  };
  const std::vector<Case> cases = {
      {std::string(39, 'x'), 40, {}},
      {std::string(40, 'x'), 40, {40, 0}},
      {nineWords, 40, {39, 39, 10}},
      {std::string(95, 'x'), 40, {40, 40, 16}},
      {"short", 30, {}},
  };
  for (const auto& c : cases) {
    std::string out = CreateSubstrings(c.text, c.size);
    if (c.lines.empty()) {
      EXPECT_EQ(out, c.text);
      continue;
    }
    std::vector<size_t> lengths;
    size_t start = 0;
    for (size_t i = 0; i <= out.size(); ++i)
      if (i == out.size() || out[i] == '\n') {
        lengths.push_back(i - start);
        start = i + 1;
      }
    EXPECT_EQ(lengths, c.lines) << c.text;
  }
  EXPECT_EQ(CreateSubstrings(nineWords, 40).back(), ' ');
  std::string cut = CreateSubstrings(std::string(95, 'x'), 40);
  EXPECT_EQ(cut.substr(cut.size() - 16), std::string(15, 'x') + " ");
}

}  // namespace
}  // namespace Tinder::test
