// The phone in the real game, headless: a new player opens the dating menu from the main menu,
// swipes a card, matches, chats (an emoji, replies, the photo of her last look), is sent to play
// the day's look, which starts; after a restart on a later day the chat goes on from the story file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/RunGame.h"
#include "../support/Screenshot.h"
#include "../support/TempDir.h"
#include "platform/image/ImageCodec.h"
#include "platform/scene/Json.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

class DatingPhoneTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(GameBinary().empty()) << "BW_BINARY is not set"; }

  GameRun Run(const std::string& script, const std::string& shot) {
    return RunGame({"--headless", "--assets", BW_SOURCE_DIR "/assets", "--data-dir", data.str(), "--script",
                    BW_SOURCE_DIR "/tests/data/scripts/" + script, "--screenshot", (out.path() / shot).string()});
  }
  // The save as the photo task leaves it after a finished look: the day reached and the look's
  // record, with its thumbnail beside it.
  void WriteSave(int day) {
    WriteText(data.path() / "TestingFile.txt",
              "{\"CurrentDay\":" + std::to_string(day) +
                  ",\"levelInfos\":[{\"DayNumgber\":1,\"name\":\"DAY 01\",\"IsCleared\":true,\"HeartCount\":3,"
                  "\"ThumbNail_Address\":\"DAY 01_Version_1\",\"ImageVersion\":1}]}");
  }
  void WriteThumbnail() {
    Image look(120, 120);
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x) {
        const int dx = x - 60, dy = y - 58;
        look.Row(y)[x] = dx * dx + dy * dy * 3 / 4 < 1600 ? 0xFFF6D2B8 : 0xFFFF9CC4;
      }
    ASSERT_TRUE(WritePngFile(data.path() / "DAY 01_Thumbnail.png", look).ok());
  }

  TempDir data, out;
};

TEST_F(DatingPhoneTest, ANewPlayerMatchesChatsSendsHerLookAndTheChatGoesOnAfterARestart) {
  WriteSave(2);
  WriteThumbnail();
  auto first = Run("dating_phone.json", "first.png");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  for (const char* shot : {"cards.png", "match.png", "photo.png", "goplay.png", "look.png"})
    EXPECT_TRUE(fs::exists(out.path() / shot)) << shot;

  // The story file holds the conversation: the pick, the replies, the photo and the wait at the
  // go-and-play action (Leo's twelfth message, for day 2).
  Json story = Json::parse(ReadText(data.path() / "Leo.txt"));
  EXPECT_TRUE(story["isMatchedOnce"]);
  EXPECT_EQ(story["LastTypedMessage_Index"], 11);
  const Json& messages = story["message_V2"];
  EXPECT_EQ(messages[0]["aI_TextMessage"]["PlayerEmojiReactionChoice"], 2);
  EXPECT_EQ(messages[1]["player_TextMessage"]["PlayerMessageChoice"], 1);
  EXPECT_EQ(messages[3]["player_TextMessage"]["PlayerMessageChoice"], 0);
  EXPECT_EQ(messages[5]["player_TextMessage"]["PlayerMessageChoice"], 1);
  EXPECT_EQ(messages[7]["player_ImageMessage"]["Image_Name"], "DAY 01");
  EXPECT_EQ(messages[9]["player_TextMessage"]["PlayerMessageChoice"], 0);
  for (int i = 0; i < 11; ++i) EXPECT_TRUE(messages[i]["UsedOnce"]) << i;
  EXPECT_FALSE(messages[11]["UsedOnce"]);
  EXPECT_EQ(messages[11]["tinderMessageType"], 4);
  // The other characters wait, unmatched, in their own files.
  for (const char* name : {"Sam", "Theo", "Kai"}) {
    Json other = Json::parse(ReadText(data.path() / (std::string(name) + ".txt")));
    EXPECT_FALSE(other["isMatchedOnce"]) << name;
    EXPECT_EQ(other["LastTypedMessage_Index"], 0) << name;
  }

  // Day 2 played: the action is passed and the chat goes on where it stopped.
  WriteSave(3);
  auto second = Run("dating_phone_after_restart.json", "second.png");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  story = Json::parse(ReadText(data.path() / "Leo.txt"));
  EXPECT_TRUE(story["message_V2"][11]["UsedOnce"]);
  EXPECT_TRUE(story["message_V2"][12]["UsedOnce"]);
  EXPECT_TRUE(story["message_V2"][13]["UsedOnce"]);
  EXPECT_EQ(story["message_V2"][13]["player_TextMessage"]["PlayerMessageChoice"], 0);
  EXPECT_GE(story["LastTypedMessage_Index"].get<int>(), 13);
  // Nothing played before was lost.
  EXPECT_EQ(story["message_V2"][7]["player_ImageMessage"]["Image_Name"], "DAY 01");
  EXPECT_EQ(story["message_V2"][0]["aI_TextMessage"]["PlayerEmojiReactionChoice"], 2);
  EXPECT_TRUE(fs::exists(out.path() / "continued.png"));
}

}  // namespace
}  // namespace bw::test
