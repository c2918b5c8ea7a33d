// What the file layer found reaches the player: one notice at a time in the warning panel, none
// lost while no panel can show it, and a count of failed writes when the run ends.
#include <gtest/gtest.h>

#include <filesystem>

#include "../core/GameSceneFixture.h"
#include "game/persistence/FileHandler.h"
#include "game/settings/FileNotices.h"
#include "game/settings/WarningPanel.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

struct Record {
  int n = 0;
  BW_RECORD_FIELDS(n)
};

class FileNoticesTest : public GameSceneTest {
 protected:
  FileNoticesTest() { notices = world->AddSystem<FileNotices>(); }
  // The warning panel as the scene has it: a message with an OK button, hidden.
  void MakePanel() {
    bw::GameObject* obj = Make("WarningPanel");
    panel = obj->AddComponent<WarningPanel>();
    bw::GameObject* message = MakeShown("WarningMessage", obj);
    message->SetActive(false);
    panel->Warningpanel_WithOk_button = message;
    text = MakeShown("WarningMessageText", message)->AddComponent<bw::Text>();
    panel->WarningMessage_WithOK = text;
    Show(obj);
  }
  bool MessageShown() const { return panel->Warningpanel_WithOk_button->activeSelf(); }

  // A save that is a folder (nobody can read it) and a write that no rename can finish.
  void UnreadableSaveAndAFailedWrite() {
    std::string save = (data / "TestingFile.txt").string();
    fs::create_directories(fs::path(save) / "x");
    EXPECT_FALSE(FileHandler::ReadFromJSON<Record>(save).has_value());
    std::string unlocks = (data / "UnlockedItem_Filename.txt").string();
    fs::create_directories(fs::path(unlocks) / "x");
    EXPECT_FALSE(FileHandler::SaveToJSON(Record{1}, unlocks).ok());
    EXPECT_FALSE(FileHandler::SaveToJSON(Record{1}, save).ok()) << "held: refused, and counted";
  }

  FileNotices* notices{};
  WarningPanel* panel{};
  bw::Text* text{};
};

TEST_F(FileNoticesTest, NoticesWaitForThePanelAndComeOneAtATime) {
  UnreadableSaveAndAFailedWrite();
  Frames(3);  // no panel yet (the boot scene has none): nothing is lost
  MakePanel();
  Frames(1);
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(text->text, filelayer::NoticeText(filelayer::Notice::SavedProgressUnreadable));
  Frames(5);
  EXPECT_EQ(text->text, filelayer::NoticeText(filelayer::Notice::SavedProgressUnreadable))
      << "the next waits for OK";
  panel->Ok_button();
  Frames(1);
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(text->text, "Progress can't be saved right now");
  panel->Ok_button();
  Frames(5);
  EXPECT_FALSE(MessageShown()) << "each notice once a run";

  // More failures of the same kind tell the player nothing new.
  EXPECT_FALSE(FileHandler::SaveToJSON(Record{2}, (data / "UnlockedItem_Filename.txt").string()).ok());
  Frames(2);
  EXPECT_FALSE(MessageShown());
}

TEST_F(FileNoticesTest, TheRunEndsWithACountOfFailedWrites) {
  EXPECT_EQ(notices->ExitNote(*world), "") << "nothing to say when every write went through";
  EXPECT_TRUE(FileHandler::SaveToJSON(Record{1}, (data / "fine.txt").string()).ok());
  EXPECT_EQ(notices->ExitNote(*world), "");
  UnreadableSaveAndAFailedWrite();
  EXPECT_EQ(notices->ExitNote(*world), "2 writes of the player's files failed this run; the log names each file and why");
}

}  // namespace
}  // namespace game::test
