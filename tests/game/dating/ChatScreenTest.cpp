// The chat screen and the card stack as the game builds them (the dating menu's own templates),
// driven frame by frame on the world's clock: a story played through every kind of message, the
// history rebuilt exactly after a restart, the go-and-play gate, the passed-over photo messages,
// and the swipes.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../core/GameSceneFixture.h"
#include "DatingFixture.h"
#include "game/dating/ChatPanels.h"
#include "game/dating/ChatRow.h"
#include "game/dating/TimeLine.h"
#include "game/dating/TinderMenu.h"
#include "game/dating/UI_Tinder_MessageManager.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/screens/LevelContentLoader.h"
#include "game/screens/UI_Handler.h"
#include "game/screens/UI_LoadingPanel.h"
#include "platform/image/ImageCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace Tinder::test {
namespace {

namespace fs = std::filesystem;

// What one row shows, to compare a live chat with its rebuilt history.
struct Shown {
  std::string kind;
  std::string text;  // the label (wrapped) or the photo's name
  std::vector<std::string> emoji;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s) {
  os << s.kind << " \"" << s.text << "\" [";
  for (const auto& e : s.emoji) os << e << " ";
  return os << "]";
}

class ChatScreenTest : public game::test::GameSceneTest {
 protected:
  // Each test starts its first run itself, after choosing the scripts.

  // A start of the game on the same data folder, with the real dating menu.
  void NewRun(int day = 1) {
    world.reset();
    game::filelayer::ForgetRun();
    WriteSave(day);
    bw::WorldOptions options;
    options.dataDir = data.path();
    options.assetsDir = BW_SOURCE_DIR "/assets";
    options.fontsDir = BW_DEFAULT_FONTS;
    world = std::make_unique<bw::World>(options);
    game::UI_Handler::CurrentDayID = day;

    bw::GameObject* hubObj = Make("Hub");
    auto* hub = hubObj->AddComponent<game::UI_Handler>();
    hub->isPersistant = false;
    hub->_GameInfo_JsonData = hubObj->AddComponent<game::GameInfo_jsonData>();
    Show(hubObj);

    auto menu = world->InstantiateTemplate("templates/dating/dating_menu.json");
    ASSERT_TRUE(menu.ok()) << menu.message();
    for (auto* profile : menu.value()->GetComponentsInChildren<TinderChar_Profile>(true))
      if (auto it = scripts.find(profile->charProfileInfo.char_name); it != scripts.end())
        profile->story_V2.message_V2 = it->second;
    Frames(2);
    ASSERT_EQ(game::UI_Handler::CurrentDayID, day);  // the hub shows the saved day
    chat = TinderMenu::Instance->_UI_Tinder_MessageManager.get();
    stack = TinderMenu::Instance->_UI_TimeLine_Scrool.get();
  }

  void Frames(int n = 1, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) {
      world->Step(dt);
      bw::LayoutAllCanvases(*world, {720, 1280});
    }
  }
  void Advance(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

  // A finished look on record, with its thumbnail.
  void AddLook(const std::string& name) {
    bw::Image image(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) image.Row(y)[x] = 0xFFF4A3B5;
    ASSERT_TRUE(bw::WritePngFile(data.path() / (name + "_Thumbnail.png"), image).ok());
    looks.push_back(name);
  }
  // The save the hub reads: the day reached and the finished looks.
  void WriteSave(int day) {
    std::string records;
    for (const auto& look : looks) records += (records.empty() ? "" : ",") + std::string("{\"name\":\"") + look + "\"}";
    bw::test::WriteText(data.path() / "TestingFile.txt",
                        "{\"CurrentDay\":" + std::to_string(day) + ",\"levelInfos\":[" + records + "]}");
  }

  std::vector<Shown> Rows() const {
    std::vector<Shown> out;
    for (UI_TinderMessage_Obj* row : chat->AllTinderMessageObjects) {
      Shown s;
      s.kind = row->message ? std::to_string(static_cast<int>(row->message->tinderMessageType)) : "?";
      if (auto* view = dynamic_cast<UI_TinderTxt_Msg*>(row->msg_Base)) s.text = view->m_Text->text;
      if (row->msg_Base && dynamic_cast<UI_TinderImage_Msg*>(row->msg_Base))
        s.text = row->message->player_ImageMessage.Image_Name;
      if (auto* emoji = row->Emoji(); emoji && row->Smilie->activeSelf())
        for (bw::Button* b : {emoji->emoji_01.get(), emoji->emoji_02.get()})
          if (b->gameObject()->activeSelf()) s.emoji.push_back(b->GetComponent<bw::UiImage>()->sprite.path);
      out.push_back(s);
    }
    return out;
  }

  bw::Json StoryFile(const std::string& name) {
    return bw::Json::parse(bw::test::ReadText(data.path() / (name + ".txt")));
  }
  bw::GameObject* Active(const std::string& name) { return world->FindByName(name); }

  std::map<std::string, std::vector<Message_V2>> scripts;
  std::vector<std::string> looks;
  UI_Tinder_MessageManager* chat = nullptr;
  UI_TimeLine_Scrool* stack = nullptr;
};

const std::string kHeart = "art/dating/emoji_heart.svg", kSmile = "art/dating/emoji_smile.svg",
                  kLaugh = "art/dating/emoji_laugh.svg", kHeartEyes = "art/dating/emoji_hearteyes.svg";

TEST_F(ChatScreenTest, AStoryPlaysEveryKindAndIsRebuiltExactlyAfterARestart) {
  scripts["Leo"] = {AiText("Hi! Nice to meet you, I bake bread for the whole street every morning.", {0, 1}),
                    Reply({"Hello!", "Hi Leo, I love fresh bread."}, 2), Photo("", 3), AiText("Lovely look!", {3, 1}),
                    GoPlay(1, "Go do today's look"), AiText("Welcome back!")};
  AddLook("DAY 01");
  NewRun(1);
  TinderProfileManager::Instance->MarkAsMatched("Leo");
  chat->SetUpNewStory("Leo");

  // The character types for 3 s after a 0.5 s pause.
  Advance(0.6f);
  ASSERT_EQ(chat->AllTinderMessageObjects.size(), 1u);
  EXPECT_TRUE(chat->AllTinderMessageObjects[0]->WaitingAnimation->activeSelf());
  Advance(3.2f);
  EXPECT_FALSE(chat->AllTinderMessageObjects[0]->WaitingAnimation->activeSelf());
  // Wrapped at 40; the emoji offer shows under it.
  EXPECT_EQ(Rows()[0].text, "Hi! Nice to meet you, I bake bread for\nthe whole street every morning. ");
  EXPECT_EQ(Rows()[0].emoji, (std::vector<std::string>{kHeart, kSmile}));

  // The player's emoji pick keeps the chosen one and is in the file at once.
  chat->AllTinderMessageObjects[0]->Emoji()->select_Emoji(1);
  EXPECT_EQ(Rows()[0].emoji, (std::vector<std::string>{kSmile}));
  EXPECT_EQ(StoryFile("Leo")["message_V2"][0]["aI_TextMessage"]["PlayerEmojiReactionChoice"], 1);

  // The reply menu offers both options; the choice shows wrapped at 30 and the reaction 1 s later.
  Advance(2.0f);
  ASSERT_NE(Active("ReplyButton2"), nullptr);
  EXPECT_EQ(Active("ReplyButton2")->GetComponentInChildren<bw::Text>()->text, "Hi Leo, I love fresh bread.");
  chat->messageSelection_Menu->ReceiveSelection_Info(1);
  EXPECT_EQ(Active("ReplyButton1"), nullptr);
  Advance(0.5f);
  EXPECT_TRUE(Rows()[1].emoji.empty());
  Advance(1.0f);
  EXPECT_EQ(Rows()[1], (Shown{"0", "Hi Leo, I love fresh bread.", {kLaugh}}));

  // The photo-send panel offers the recorded look; sending shows it in the chat.
  Advance(1.5f);
  ASSERT_NE(Active("PhotoPanel"), nullptr);
  EXPECT_TRUE(chat->_PlayerSend_Imagemessage_View->button_01->interactable);
  EXPECT_EQ(chat->_PlayerSend_Imagemessage_View->looks, (std::vector<std::string>{"DAY 01"}));
  chat->_PlayerSend_Imagemessage_View->SendMessageBack();
  EXPECT_EQ(Active("PhotoPanel"), nullptr);
  Advance(8.0f);

  // Day 1: the go-and-play action for day 1 waits with its button, and nothing follows it.
  ASSERT_NE(Active("GoPlay"), nullptr);
  EXPECT_EQ(chat->_UI_TinderMessage_GotoGameButton->ResonTExt->text, "Go do today's look");
  ASSERT_EQ(chat->AllTinderMessageObjects.size(), 4u);
  chat->AllTinderMessageObjects[3]->Emoji()->select_Emoji(0);  // a history shows picks, not open offers
  const std::vector<Shown> live = Rows();
  ASSERT_EQ(live.size(), 4u);
  EXPECT_EQ(live[2], (Shown{"2", "DAY 01", {kHeartEyes}}));
  EXPECT_EQ(live[3].text, "Lovely look!");
  Advance(5.0f);
  EXPECT_EQ(Rows().size(), 4u);
  bw::Json file = StoryFile("Leo");
  EXPECT_EQ(file["LastTypedMessage_Index"], 4);
  EXPECT_EQ(file["LastTypedMessage"], "Lovely look!");
  EXPECT_EQ(file["message_V2"][1]["player_TextMessage"]["PlayerMessageChoice"], 1);
  EXPECT_EQ(file["message_V2"][2]["player_ImageMessage"]["Image_Name"], "DAY 01");
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(file["message_V2"][i]["UsedOnce"]) << i;
  EXPECT_FALSE(file["message_V2"][4]["UsedOnce"]);

  // A restart on the same day rebuilds the same rows and waits at the same button.
  NewRun(1);
  chat->SetUpNewStory("Leo");
  Advance(3.0f);
  EXPECT_EQ(Rows(), live);
  EXPECT_NE(Active("GoPlay"), nullptr);

  // Once day 1 is passed the action is marked used and the story goes on.
  NewRun(2);
  chat->SetUpNewStory("Leo");
  Advance(5.0f);
  EXPECT_EQ(Active("GoPlay"), nullptr);
  ASSERT_EQ(Rows().size(), 5u);
  EXPECT_EQ(Rows()[4].text, "Welcome back!");
  EXPECT_TRUE(StoryFile("Leo")["message_V2"][4]["UsedOnce"]);
}

TEST_F(ChatScreenTest, PhotosThatNothingCanSupplyArePassedOverAndTheStoryGoesOn) {
  Message_V2 characterPhoto = Msg(TinderMessageType::Image_AI);
  characterPhoto.aI_ImageMessage.Image_Name = "beach";
  scripts["Leo"] = {characterPhoto, Photo("../../TestingFile"), AiText("Still here")};
  NewRun(1);
  TinderProfileManager::Instance->MarkAsMatched("Leo");
  chat->SetUpNewStory("Leo");
  Advance(6.0f);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0].text, "Still here");
  bw::Json file = StoryFile("Leo");
  EXPECT_TRUE(file["message_V2"][0]["UsedOnce"]);
  EXPECT_TRUE(file["message_V2"][1]["UsedOnce"]);
  EXPECT_EQ(file["message_V2"][1]["player_ImageMessage"]["Image_Name"], "../../TestingFile");
  // In the history too, they show nothing.
  NewRun(1);
  chat->SetUpNewStory("Leo");
  Advance(4.5f);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0].text, "Still here");
}

TEST_F(ChatScreenTest, WithoutAFinishedLookThePhotoWaitsAndRetryFindsANewOne) {
  scripts["Leo"] = {Photo(), AiText("Pretty!")};
  NewRun(1);
  TinderProfileManager::Instance->MarkAsMatched("Leo");
  chat->SetUpNewStory("Leo");
  Advance(1.0f);
  PlayerSend_Imagemessage_View* panel = chat->_PlayerSend_Imagemessage_View.get();
  ASSERT_NE(Active("PhotoPanel"), nullptr);
  EXPECT_FALSE(panel->button_01->interactable);
  EXPECT_TRUE(panel->RetryButton->gameObject()->activeSelf());
  panel->SendMessageBack();  // nothing to send: the story waits
  EXPECT_NE(Active("PhotoPanel"), nullptr);

  // Two looks on record (the save is read when the hub's save wakes): newest first, pick the older.
  AddLook("DAY 01");
  AddLook("DAY 02");
  NewRun(1);
  chat->SetUpNewStory("Leo");
  Advance(1.0f);
  panel = chat->_PlayerSend_Imagemessage_View.get();
  EXPECT_EQ(panel->looks, (std::vector<std::string>{"DAY 02", "DAY 01"}));
  EXPECT_EQ(panel->chosen, "DAY 02");
  panel->Choose(1);
  panel->SendMessageBack();
  Advance(5.0f);
  EXPECT_EQ(StoryFile("Leo")["message_V2"][0]["player_ImageMessage"]["Image_Name"], "DAY 01");
  EXPECT_EQ(Rows().back().text, "Pretty!");
}

TEST_F(ChatScreenTest, TheCardStackDragsSpringsBackSwipesAndMatchesBothWays) {
  NewRun(1);
  TinderMenu::Instance->Initialized();
  Frames(8);
  // Four profiles and room for five: four cards, slots 0 to 3, shrinking towards the back.
  ASSERT_EQ(stack->AllObj.size(), 4u);
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(stack->AllObj[k]->profileIndex, static_cast<int>(k));
  EXPECT_LT(stack->AllObj[1]->gameObject()->localScale().x, stack->AllObj[0]->gameObject()->localScale().x);
  UI_TinderTimeLineImage* front = stack->AllObj[0];
  EXPECT_EQ(front->characterName, "Leo");
  // Left before its second is up (the player went to the chats), the front card waits again.
  stack->DeInitialize();
  Advance(1.1f);
  EXPECT_FALSE(front->isAtFront);
  stack->Initialize();
  Advance(0.5f);
  EXPECT_FALSE(front->isAtFront);
  Advance(0.6f);
  ASSERT_TRUE(front->isAtFront);

  auto drag = [&](float fraction) {
    bw::PointerEventData e;
    e.pointerId = 0;
    e.position = {360, 640};
    front->OnPointerDown(e);
    const int steps = 10;
    for (int i = 0; i < steps; ++i) {
      e.delta = {720 * fraction / steps, 0};
      e.position = e.position + e.delta;
      front->OnDrag(e);
      Frames(1);
    }
    front->OnPointerUp(e);
  };
  // 40 % springs back within 0.1 s; nobody is matched.
  drag(0.4f);
  EXPECT_NEAR(front->diff, 0.4f, 0.02f);
  Advance(0.15f);
  EXPECT_NEAR(front->Rect()->anchoredPosition.x, front->IniPos.x, 0.5f);
  EXPECT_TRUE(TinderProfileManager::Instance->GetAllMatchedProfiles().empty());

  // A left swipe by the pass button: matched, no match panel, the card flies out over 1.25 s
  // tilting towards positive angles.
  stack->SwipeLeft();
  stack->SwipeLeft();  // ignored during the fly-out
  Advance(0.6f);
  EXPECT_GT(front->gameObject()->localRotation(), 0);
  Advance(0.7f);
  EXPECT_FALSE(front->gameObject()->activeSelf());
  EXPECT_EQ(Active("MatchPanel"), nullptr);
  ASSERT_EQ(TinderProfileManager::Instance->GetAllMatchedProfiles().size(), 1u);
  EXPECT_EQ(TinderProfileManager::Instance->GetAllMatchedProfiles()[0]->charProfileInfo.char_name, "Leo");
  Advance(0.6f);
  ASSERT_EQ(stack->AllObj.size(), 3u);

  // A drag past 60 % swipes right: matched, the match panel opens and its button opens the chat.
  front = stack->AllObj[0];
  EXPECT_EQ(front->characterName, "Sam");
  Advance(1.1f);
  drag(0.6f);
  Advance(1.5f);
  ASSERT_NE(Active("MatchPanel"), nullptr);
  TinderMenu::Instance->_UI_MatchPanel->GoChat();
  EXPECT_EQ(Active("MatchPanel"), nullptr);
  EXPECT_EQ(chat->tinderChar_Profile->charProfileInfo.char_name, "Sam");
  EXPECT_NE(Active("Chat"), nullptr);

  // The conversation list holds both, in order of matching.
  TinderMenu::Instance->_TinderHeader->AllMessageMenu_ButtonPressed();
  Frames(2);
  EXPECT_NE(Active("Chat_Leo"), nullptr);
  EXPECT_NE(Active("Chat_Sam"), nullptr);
  EXPECT_EQ(Active("Chat"), nullptr);
}

// A content loader that records which day's look was asked for.
class DayLoader : public game::LevelContentLoader {
 public:
  DayLoader() { Current = this; }
  ~DayLoader() override {
    if (Current == this) Current = nullptr;
  }
  void LoadCustomLevel() override {}
  void LoadContent(int day) override { days.push_back(day); }
  std::vector<int> days;
};

TEST_F(ChatScreenTest, TheOpenButtonMarksWaitingMessagesAndGoAndPlayStartsTheDaysLook) {
  scripts["Leo"] = {AiText("Hi!"), GoPlay(3, "Go do your looks"), AiText("Back already?")};
  NewRun(2);
  bw::GameObject* buttonObj = Make("DatingButton");
  auto* open = buttonObj->AddComponent<TinderOpen_Button>();
  open->NewMessageMark = MakeShown("NewMark", buttonObj);
  Show(buttonObj);
  EXPECT_FALSE(open->NewMessageMark->activeSelf());  // nobody matched yet

  // Not set in the scene: the button opens the card stack.
  open->Press();
  Frames(2);
  EXPECT_NE(Active("TimeLine"), nullptr);
  EXPECT_EQ(Active("Conversations"), nullptr);
  TinderMenu::Instance->_TinderHeader->disable_TinderMenu();
  EXPECT_EQ(Active("TinderCanvas"), nullptr);

  TinderProfileManager::Instance->MarkAsMatched("Leo");
  Advance(0.6f);
  EXPECT_TRUE(open->NewMessageMark->activeSelf());  // Leo's first message waits

  open->HasNewMessage = true;  // set in the scene: straight to the conversations
  open->Press();
  Frames(2);
  EXPECT_NE(Active("Conversations"), nullptr);
  EXPECT_EQ(Active("TimeLine"), nullptr);
  ASSERT_NE(Active("Chat_Leo"), nullptr);
  Active("Chat_Leo")->GetComponent<Tinder_Msg_MenuButton>()->Open();
  Advance(6.0f);
  EXPECT_EQ(Active("Chat_Leo"), nullptr);
  ASSERT_NE(Active("GoPlay"), nullptr);
  open->HasNewMessage = false;
  Advance(0.6f);
  EXPECT_FALSE(open->NewMessageMark->activeSelf());  // the story waits on day 3

  // The list's preview line is the last message shown.
  EXPECT_EQ(TinderProfileManager::Instance->GetCharProfile("Leo")->story_V2.LastTypedMessage, "Hi!");

  // Go and play: the menu closes and the loading panel asks the content loader for today's look.
  DayLoader loader;
  bw::GameObject* loadingObj = Make("LoadingPanel");
  game::UI_Handler::Instance->_UI_LoadingPanel = loadingObj->AddComponent<game::UI_LoadingPanel>();
  Show(loadingObj);
  loadingObj->SetActive(false);
  chat->_UI_TinderMessage_GotoGameButton->OnButtonPress();
  EXPECT_EQ(Active("TinderCanvas"), nullptr);
  EXPECT_TRUE(loadingObj->activeSelf());
  Advance(0.4f);
  EXPECT_EQ(loader.days, (std::vector<int>{2}));
}

TEST_F(ChatScreenTest, EveryStoryFitsTheChatAndUsesEveryKindOfMessage) {
  NewRun(1);
  const auto& profiles = TinderProfileManager::Instance->tinderChar_Profiles;
  ASSERT_GE(profiles.size(), 4u);
  const int emojiCount = static_cast<int>(chat->All_MSG_ResponeEmojis.size());
  for (const auto& sprite : chat->All_MSG_ResponeEmojis) {
    EXPECT_TRUE(fs::exists(fs::path(BW_SOURCE_DIR "/assets") / sprite)) << sprite;
  }
  std::set<int> days;
  for (TinderChar_Profile* profile : profiles) {
    const auto& info = profile->charProfileInfo;
    SCOPED_TRACE(info.char_name);
    EXPECT_TRUE(IsSafeStoryName(info.char_name));
    EXPECT_FALSE(info.char_Bio.empty());
    EXPECT_TRUE(fs::exists(fs::path(BW_SOURCE_DIR "/assets") / info.ProfileImage.path)) << info.ProfileImage.path;
    const auto& script = profile->story_V2.message_V2;
    EXPECT_GE(script.size(), 25u);
    std::set<TinderMessageType> kinds;
    for (const Message_V2& m : script) {
      kinds.insert(m.tinderMessageType);
      EXPECT_NE(m.tinderMessageType, TinderMessageType::Image_AI) << "nothing can supply a character's photo";
      for (int e : m.Get_EmojiChoices_Selectable()) EXPECT_TRUE(e >= 0 && e < emojiCount) << m.name;
      EXPECT_NE(m.Get_EmojiChoices_Selectable().size(), 1u) << m.name;
      EXPECT_LT(m.Get_EmojiChoices_Fixed(), emojiCount) << m.name;
      if (m.tinderMessageType == TinderMessageType::Player_Text) {
        EXPECT_FALSE(m.player_TextMessage.Message_Text.empty());
      }
      if (m.tinderMessageType == TinderMessageType::Player_ButtonAction) {
        days.insert(m.goToGameAction.completedLevel_ID);
        EXPECT_FALSE(m.goToGameAction.ActionMessage.empty());
      }
    }
    EXPECT_EQ(kinds.size(), 4u);  // text, replies, photos, go-and-play
  }
  for (int day = 2; day <= 5; ++day) {
    EXPECT_TRUE(days.count(day)) << day;
  }
}

}  // namespace
}  // namespace Tinder::test
