// The save component against the real file layer: the save file's exact form, first runs,
// finished looks, unlocks, a corrupt save, a write that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../support/TempDir.h"
#include "game/persistence/FileHandler.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "platform/base/Log.h"
#include "platform/scene/Json.h"
#include "platform/scene/World.h"
#include "platform/storage/FileIO.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using bw::test::ReadText;
using bw::test::WriteText;

// What the hub shows and tells the save component, recorded.
class FakeHub : public bw::Component, public GameInfo_Hub {
  BW_COMPONENT(FakeHub, bw::Component)
 public:
  int day = 1;
  int hearts = 3;
  // Saved cash does not go below zero, so -1 can stand for nothing shown yet.
  int shownCash = -1;
  int shownInGameCash = -1;
  // Both cash updates write this field, so it tells how the latest one was shown, whichever of the
  // two it was.
  CoinAnimBehaviour shownWith = CoinAnimBehaviour::None;
  std::string playerName;
  int totalHearts = -1;

  int CurrentDayID() const override { return day; }
  std::string CurrentDayID_String() const override {
    // The label is padded to two digits, so day 1 gives "DAY 01" and day 12 gives "DAY 12". It
    // becomes the name of the day's look and part of its picture paths. Sixteen bytes hold "DAY ",
    // the longest int of 11 characters and the closing zero.
    char label[16];
    std::snprintf(label, sizeof label, "DAY %02d", day);
    return label;
  }
  int CurrentLevelHeartCount() const override { return hearts; }
  void UpdateCashValue(int cash, CoinAnimBehaviour behaviour) override {
    shownCash = cash;
    shownWith = behaviour;
  }
  void UpdateCashValueInGame(int cash, CoinAnimBehaviour behaviour) override {
    shownInGameCash = cash;
    shownWith = behaviour;
  }
  void SetPlayerName(const std::string& name) override { playerName = name; }
  void SetTotalHeartCount(int total) override { totalHearts = total; }
};

// The complete text of an untouched save: 300 cash, day 1 and the three room levels at 1. Tests
// compare it byte for byte, so a new field or another default in the record has to be changed here
// as well.
constexpr const char* kNewSave =
    R"({"PlayerName":"","PlayerSkinToneType":0,"IsRoomDecoreUnlocked":false,"IsArtGalleryUnlocked":false,)"
    R"("Is_DIY_Unlocked":false,"CurrentDay":1,"CurrentCash":300,"TotalHeartCount":0,"DecoreLevelData_Mirror":1,)"
    R"("DecoreLevelData_Decore":1,"DecoreLevelData_Furniture":1,"LoveProgress":0.0,"levelInfos":[],)"
    R"("tinderStatus":{"HasNewMessages":false}})";

class GameInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file layer's state is cleared before the world starts, and the log after it, so the
    // tests see only the lines and notices they cause themselves.
    filelayer::ForgetRun();
    Restart();
    bw::Log::ClearLines();
  }
  void TearDown() override { filelayer::ForgetRun(); }
  // A new run on the same data folder (one world at a time).
  void Restart() {
    // The old world goes before its successor is made. Its objects go with it, so hub, save and
    // any reference returned by Load must not be used until Load is called again.
    world.reset();
    bw::WorldOptions options;
    // Only the data folder is carried over, so whatever a test finds after Restart must have come
    // from the files.
    options.dataDir = data.path();
    world = std::make_unique<bw::World>(options);
  }

  // A hub object with the save component, which reads the save as it is enabled.
  GameInfo_jsonData& Load() {
    bw::GameObject* object = world->CreateObject("UI_Handler");
    // The hub goes on the object first, so that it is already there when the save component is
    // enabled and starts reading.
    hub = object->AddComponent<FakeHub>();
    save = object->AddComponent<GameInfo_jsonData>();
    return *save;
  }
  fs::path SaveFile() const { return data / "TestingFile.txt"; }
  std::string SaveText() const { return ReadText(SaveFile()); }

  bw::test::TempDir data;
  std::unique_ptr<bw::World> world;
  FakeHub* hub = nullptr;
  GameInfo_jsonData* save = nullptr;
};

TEST_F(GameInfoTest, FirstStartWritesANewRecordInTheExactForm) {
  // The empty string stands for no file at all, and {} for a file that holds nothing. Both must
  // lead to the same new record, written by Load itself without any change being made.
  for (const char* before : {"", "{}"}) {
    SCOPED_TRACE(before);
    if (*before == '\0')
      (void)bw::DeleteFile(SaveFile());
    else
      WriteText(SaveFile(), before);
    auto& s = Load();
    EXPECT_EQ(SaveText(), kNewSave);
    EXPECT_EQ(s.getCurrentCash(), 300);
    EXPECT_EQ(s.GetUnlocked_Day(), 1);
    EXPECT_EQ(s.GetRoom_UpGradeInfo(0), 1);
  }
}

TEST_F(GameInfoTest, KnownRecordIsWrittenByteForByteWithKeysInOrder) {
  auto& s = Load();
  s.UpdateplayerName("Ann \"Jo\"");
  s.Set_SkinToneColor(2);
  // The float is saved in its shortest form, so the text below has 0.1.
  s.Set_Love_Status(0.1f);
  hub->day = 1;
  hub->hearts = 3;
  // Finishing day 1 with 3 hearts changes several fields at once: CurrentDay becomes 2, the total
  // grows to 3, the gallery opens and a look named "DAY 01" with image version 1 is added.
  s.AddCurrentLevelData();
  // Kind 2 is the furniture level, which goes from 1 to 2 in the expected text.
  s.SetRoom_UpGradeInfo(2);
  EXPECT_EQ(
      SaveText(),
      R"({"PlayerName":"Ann \"Jo\"","PlayerSkinToneType":2,"IsRoomDecoreUnlocked":false,)"
      R"("IsArtGalleryUnlocked":true,"Is_DIY_Unlocked":false,"CurrentDay":2,"CurrentCash":300,)"
      R"("TotalHeartCount":3,"DecoreLevelData_Mirror":1,"DecoreLevelData_Decore":1,)"
      R"("DecoreLevelData_Furniture":2,"LoveProgress":0.1,"levelInfos":[{"DayNumgber":1,"GalleryIndex":0,)"
      R"("ImageVersion":1,"IsDIY":false,"HeartCount":3,"IsCleared":false,"name":"DAY 01",)"
      R"("IsImageUpdated":true,"ThumbNail_Address":"DAY 01_Version_1","MainHD_Image_Adress":""}],)"
      R"("tinderStatus":{"HasNewMessages":false}})");
  EXPECT_EQ(hub->playerName, "Ann \"Jo\"");
  EXPECT_EQ(hub->totalHearts, 3);

  // Any JSON reader sees the keys in the record's order.
  auto json = bw::Json::parse(SaveText());
  // bw::Json keeps the keys in the order they were read, so walking through it gives the file's
  // order. A parser that sorts them would put CurrentCash first.
  std::vector<std::string> keys;
  for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"PlayerName", "PlayerSkinToneType", "IsRoomDecoreUnlocked",
                                            "IsArtGalleryUnlocked", "Is_DIY_Unlocked", "CurrentDay",
                                            "CurrentCash", "TotalHeartCount", "DecoreLevelData_Mirror",
                                            "DecoreLevelData_Decore", "DecoreLevelData_Furniture",
                                            "LoveProgress", "levelInfos", "tinderStatus"}));
}

TEST_F(GameInfoTest, SaveReadsBackInANewRunIncludingNonAsciiNames) {
  auto& s = Load();
  s.UpdateplayerName("Zoë 🌸");
  s.AddMoreCash(150, CoinAnimBehaviour::JustAnimateText);
  s.AddCurrentLevelData();
  // Nothing is saved by hand before the restart: each of the changes above must already have been
  // written. The new run then finds 300 + 150 = 450 cash and one look.
  Restart();
  auto& again = Load();
  EXPECT_EQ(again.GetplayerName(), "Zoë 🌸");
  EXPECT_EQ(again.getCurrentCash(), 450);
  EXPECT_EQ(again.GetThumbnails_Adresses().size(), 1u);
  EXPECT_EQ(again.GetUnlocked_Day(), 2);
}

TEST_F(GameInfoTest, ReplayingADayBumpsItsImageVersionOnly) {
  auto& s = Load();
  hub->hearts = 4;
  s.AddCurrentLevelData();
  // The hub now reports 9, but the look and the total both keep the 4 from the first time. Adding
  // again would give 13.
  hub->hearts = 9;  // a replay does not count its hearts again
  s.UpdateThumbmail_CasheStatus("DAY 01");
  s.AddCurrentLevelData();
  auto records = s.GetThumbnails_Adresses();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].ImageVersion, 2);
  // The address is the look's name, "_Version_" and the image version, so a replay changes it and
  // the new picture gets an address of its own.
  EXPECT_EQ(records[0].ThumbNail_Address, "DAY 01_Version_2");
  EXPECT_TRUE(records[0].IsImageUpdated);
  EXPECT_EQ(records[0].HeartCount, 4);
  EXPECT_EQ(s.MainRootObj.TotalHeartCount, 4);
  // Day 1 was finished twice, yet the current day is still 2, because it is not moved forward by a
  // replay.
  EXPECT_EQ(s.GetUnlocked_Day(), 2);
  EXPECT_NE(SaveText().find(R"("ImageVersion":2)"), std::string::npos);
}

TEST_F(GameInfoTest, UnlocksFollowTheNewCurrentDayExactly) {
  struct Case {
    int finishedDay;
    bool gallery, room, diy;
  };
  // Finishing day N makes N + 1 the current day, and the unlocks come at 2, 5 and 30. The match is
  // exact: day 5 leads to 6 and day 30 to 31, and neither opens anything, although they lie past a
  // threshold.
  for (Case c : {Case{1, true, false, false}, Case{4, false, true, false}, Case{29, false, false, true},
                 Case{5, false, false, false}, Case{30, false, false, false}}) {
    // Without the save gone, the gallery opened by day 1 would still be open in the next case,
    // which expects it closed.
    SCOPED_TRACE("finished day " + std::to_string(c.finishedDay));
    (void)bw::DeleteFile(SaveFile());
    auto& s = Load();
    // Load makes a new hub whose day is 1, so the day has to be set after it.
    hub->day = c.finishedDay;
    s.AddCurrentLevelData();
    EXPECT_EQ(s.GetUnlocked_Day(), c.finishedDay + 1);
    EXPECT_EQ(s.Get_ArtGallery_button_Status(), c.gallery);
    EXPECT_EQ(s.Get_RoomDecorebutton_Status(), c.room);
    EXPECT_EQ(s.Get_DIY_button_Status(), c.diy);
    EXPECT_NE(SaveText().find(std::string(R"("IsArtGalleryUnlocked":)") + (c.gallery ? "true" : "false")),
              std::string::npos);
  }
}

TEST_F(GameInfoTest, DiyLookAfterTwoDayLooksIsNamedByItsIndex) {
  auto& s = Load();
  s.AddCurrentLevelData();
  hub->day = 2;
  s.AddCurrentLevelData();
  // The number is the index the next look will get: two looks are stored at 0 and 1, so the name
  // is DIY_2. It has to be asked for before the look is added.
  EXPECT_EQ(s.GetDIY_ImageNewName(), "DIY_2");
  hub->hearts = 5;
  s.Add_DIY_LevelData();
  auto records = s.GetThumbnails_Adresses();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2].name, "DIY_2");
  EXPECT_EQ(records[2].DayNumgber, 2);
  EXPECT_EQ(records[2].GalleryIndex, 2);
  EXPECT_TRUE(records[2].IsDIY);
  // A DIY look starts at version 0 and its address is the bare name, while a day's look starts at
  // 1 and carries a version suffix.
  EXPECT_EQ(records[2].ImageVersion, 0);
  EXPECT_EQ(records[2].ThumbNail_Address, "DIY_2");
  EXPECT_EQ(s.GetUnlocked_Day(), 3) << "a DIY look does not move the day";
  // Hearts of DIY looks count as well: 3 + 3 from the two days and 5 from this look make 11.
  EXPECT_EQ(s.MainRootObj.TotalHeartCount, 11);
  EXPECT_EQ(s.GetThumbnail_path("DIY_2"), (data / "DIY_2_Thumbnail.png").string());
}

TEST_F(GameInfoTest, CashRules) {
  auto& s = Load();
  // A transaction larger than the cash is refused as a whole: it returns false, and neither the
  // cash nor the display changes. With 300 in hand, 301 is the smallest amount that fails.
  EXPECT_FALSE(s.MakeTransection(301, CoinAnimBehaviour::None));
  EXPECT_EQ(s.getCurrentCash(), 300);
  EXPECT_EQ(hub->shownCash, -1) << "a refused transaction shows nothing";
  // Zero is a valid amount and takes the full path, so the hub is told the cash even though it is
  // still 300.
  EXPECT_TRUE(s.MakeTransection(0, CoinAnimBehaviour::None));
  EXPECT_EQ(SaveText(), kNewSave) << "a zero transaction rewrites the same content";
  EXPECT_EQ(hub->shownCash, 300);
  // 300 - 500 would be -200, but the cash stops at 0. Unlike MakeTransection, this call does not
  // refuse an amount that is too large.
  s.AddMoreCash(-500, CoinAnimBehaviour::AnimateWaithCoinsAnimation);
  EXPECT_EQ(s.getCurrentCash(), 0);
  EXPECT_EQ(hub->shownWith, CoinAnimBehaviour::AnimateWaithCoinsAnimation);
  // Cash earned for steps is shown through the hub's in-game display and not the normal one. It is
  // still added to the same saved cash, here 0 + 50.
  s.AddMoreCashForSteps(50, CoinAnimBehaviour::JustAnimateText);
  EXPECT_EQ(hub->shownInGameCash, 50);
  EXPECT_NE(SaveText().find(R"("CurrentCash":50)"), std::string::npos);
}

TEST_F(GameInfoTest, RoomUpgradesOfUnknownKindsChangeNothingButStillWrite) {
  auto& s = Load();
  (void)bw::DeleteFile(SaveFile());
  // The save was deleted just before, so finding it again proves that the call wrote it, even
  // though kind 7 matches no room level. Reading that kind gives 0, a value no real level has
  // here.
  s.SetRoom_UpGradeInfo(7);
  EXPECT_EQ(SaveText(), kNewSave);
  EXPECT_EQ(s.GetRoom_UpGradeInfo(7), 0);
  s.SetRoom_UpGradeInfo(0);
  s.SetRoom_UpGradeInfo(0);
  // Each call raises the level by one, so two calls take it from 1 to 3, and the reset brings it
  // back to 1 and not to 0.
  EXPECT_EQ(s.GetRoom_UpGradeInfo(0), 3);
  s.Reset_Room_UpGradeInfo();
  EXPECT_EQ(s.GetRoom_UpGradeInfo(0), 1);
}

TEST_F(GameInfoTest, ReadingIsLenientAboutKeysButNotAboutTypes) {
  // Unknown keys stand both at the top and inside a look, and most known keys are missing.
  WriteText(SaveFile(), R"({"Bogus":{"x":1},"CurrentCash":5,"levelInfos":[{"name":"DAY 03","Extra":true}]})");
  auto& s = Load();
  EXPECT_EQ(s.getCurrentCash(), 5);
  EXPECT_EQ(s.GetUnlocked_Day(), 1) << "a missing key reads as in a new record";
  EXPECT_EQ(s.GetRoom_UpGradeInfo(2), 1);
  ASSERT_EQ(s.GetThumbnails_Adresses().size(), 1u);
  EXPECT_EQ(s.GetThumbnails_Adresses()[0].name, "DAY 03");
  // Writing the record back would drop Bogus and Extra and add the missing keys, so unchanged text
  // shows that loading did not write.
  EXPECT_EQ(ReadText(SaveFile()),
            R"({"Bogus":{"x":1},"CurrentCash":5,"levelInfos":[{"name":"DAY 03","Extra":true}]})")
      << "reading an existing save writes nothing";
}

TEST_F(GameInfoTest, CorruptSaveIsKeptAsideAndTheBackupUsed) {
  auto& s = Load();
  s.AddMoreCash(100, CoinAnimBehaviour::None);  // the file now has cash 400
  s.AddMoreCash(1, CoinAnimBehaviour::None);    // cash 401; the .bak holds the cash-400 copy
  std::string previous = ReadText(data / "TestingFile.txt.bak");
  EXPECT_NE(previous.find(R"("CurrentCash":400)"), std::string::npos);

  // Three ways to be corrupt: text that is cut off, a string where a number belongs, and valid
  // JSON that is not an object. Being lenient about keys does not extend to any of them.
  for (const char* broken : {R"({"PlayerName":"Ann","CurrentCash":40)", R"({"CurrentCash":"many"})", "[]"}) {
    SCOPED_TRACE(broken);
    // The running component has nothing unsaved, so shutting down its world does not write over
    // the broken text placed here.
    WriteText(SaveFile(), broken);
    Restart();
    auto& again = Load();
    EXPECT_EQ(again.getCurrentCash(), 400) << "the previous good copy is used";
    EXPECT_EQ(ReadText(data / "TestingFile.txt.corrupt"), broken) << "the broken file is kept as it was";
    // The restore leaves the .bak with its 400, so the next broken text can be recovered from the
    // same copy.
    EXPECT_EQ(SaveText(), previous) << "the save is restored from the backup at once";
    EXPECT_TRUE(bw::Log::Contains("kept aside"));
    (void)bw::DeleteFile(data / "TestingFile.txt.corrupt");
  }
}

TEST_F(GameInfoTest, CorruptSaveWithoutAUsableBackupStartsANewRecordAndLosesNothing) {
  WriteText(SaveFile(), R"({"CurrentCash":12,)");
  // The backup is broken too, so there is nothing to restore. Both files are moved to .corrupt
  // names of their own before the new record is written.
  WriteText(data / "TestingFile.txt.bak", "not json");
  auto& s = Load();
  EXPECT_EQ(s.getCurrentCash(), 300);
  EXPECT_EQ(SaveText(), kNewSave);
  EXPECT_EQ(ReadText(data / "TestingFile.txt.corrupt"), R"({"CurrentCash":12,)");
  EXPECT_EQ(ReadText(data / "TestingFile.txt.bak.corrupt"), "not json");
}

TEST_F(GameInfoTest, FailedWriteKeepsTheStateAndIsRetriedAtTheNextWrite) {
  auto& s = Load();
  s.AddMoreCash(50, CoinAnimBehaviour::None);
  // A folder with something in it where the save goes: no rename can replace it.
  fs::rename(SaveFile(), data / "kept.txt");
  fs::create_directories(SaveFile() / "blocker");
  // The write fails, but the change stays in memory: 300 + 50 + 25 = 375. HasUnsavedChanges is
  // what remembers that the file is behind.
  s.AddMoreCash(25, CoinAnimBehaviour::None);
  EXPECT_EQ(s.getCurrentCash(), 375);
  EXPECT_TRUE(s.HasUnsavedChanges());
  EXPECT_TRUE(bw::Log::Contains("[save] save data not written"));
  EXPECT_TRUE(fs::exists(SaveFile() / "blocker")) << "nothing was clobbered";
  // Hidden and shown again while the disk still refuses: memory stays, the old file is not read.
  s.SetEnabled(false);
  // Enabling normally reads the save. With changes pending it must not, or the 25 that exists only
  // in memory would be lost.
  s.SetEnabled(true);
  EXPECT_EQ(s.getCurrentCash(), 375);

  fs::remove_all(SaveFile());
  fs::rename(data / "kept.txt", SaveFile());
  // This changes the record in memory without writing it, which is why the changes are still
  // unsaved two lines down, although the path is usable again.
  s.Unlock_RoomDecore_button();
  s.UpdateThumbmail_CasheStatus("no such look");  // no write: nothing to retry with
  EXPECT_TRUE(s.HasUnsavedChanges());
  // Disabling the component (the hub going away) writes what is pending.
  s.SetEnabled(false);
  EXPECT_FALSE(s.HasUnsavedChanges());
  // One write carries everything that was pending: the cash from the failed write and the room
  // unlock made since.
  EXPECT_NE(SaveText().find(R"("CurrentCash":375)"), std::string::npos);
  EXPECT_NE(SaveText().find(R"("IsRoomDecoreUnlocked":true)"), std::string::npos);
}

// An outside tool empties or deletes the save: the next start plays on from the backup, and the
// write after it keeps that progress as the new backup instead of a new record's.
TEST_F(GameInfoTest, AnEmptiedOrDeletedSaveWithAGoodBackupKeepsTheProgress) {
  // The null needs its cast because a braced list in a loop must have one element type, and
  // nullptr has a type of its own.
  for (const char* emptied : {static_cast<const char*>(""), "{}", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(emptied ? emptied : "deleted");
    // The whole folder is emptied, since a .bak left by the previous case would otherwise be
    // picked up by this one's first Load.
    fs::remove_all(data.path());
    fs::create_directories(data.path());
    Restart();
    auto& s = Load();
    s.AddMoreCash(100, CoinAnimBehaviour::None);  // the .bak: the new record; the file: 400
    s.AddMoreCash(50, CoinAnimBehaviour::None);   // the .bak: 400; the file: 450
    if (emptied)
      WriteText(SaveFile(), emptied);
    else
      (void)bw::DeleteFile(SaveFile());
    Restart();
    auto& again = Load();
    // The backup is one write behind, so the last 50 are lost, but not the 100 before them.
    EXPECT_EQ(again.getCurrentCash(), 400) << "the backup's progress, not a new record's 300";
    again.AddMoreCash(1, CoinAnimBehaviour::None);
    EXPECT_NE(ReadText(data / "TestingFile.txt.bak").find(R"("CurrentCash":400)"), std::string::npos);
    // Loading put the 400 copy back at the main path, so this write has a good file to turn into
    // the backup before it saves 401.
    EXPECT_NE(SaveText().find(R"("CurrentCash":401)"), std::string::npos);
  }
}

// A save that cannot be read at all (here a folder where it should be) is left as it is: the game
// plays on from the backup in memory, never writes over it, and tells the player once.
TEST_F(GameInfoTest, ASaveThatCannotBeReadIsLeftAloneAndTheBackupPlayedInMemory) {
  auto& s = Load();
  s.AddMoreCash(100, CoinAnimBehaviour::None);
  s.AddMoreCash(50, CoinAnimBehaviour::None);  // the .bak holds cash 400
  const std::string backup = ReadText(data / "TestingFile.txt.bak");
  (void)bw::DeleteFile(SaveFile());
  fs::create_directories(SaveFile() / "something");
  Restart();
  // The run's state is cleared after the old world is gone, so the single notice taken below can
  // only come from the Load that follows.
  filelayer::ForgetRun();
  auto& again = Load();
  EXPECT_EQ(again.getCurrentCash(), 400);
  again.AddMoreCash(25, CoinAnimBehaviour::None);
  EXPECT_EQ(again.getCurrentCash(), 425) << "play goes on in memory";
  // The read marked the path as held, so the write is refused and the change stays pending.
  EXPECT_TRUE(again.HasUnsavedChanges());
  EXPECT_TRUE(fs::is_directory(SaveFile() / "something")) << "neither moved nor written over";
  EXPECT_EQ(ReadText(data / "TestingFile.txt.bak"), backup) << "nor is the backup";
  EXPECT_EQ(filelayer::TakeNotice(), filelayer::Notice::SavedProgressUnreadable);
  EXPECT_EQ(filelayer::TakeNotice(), std::nullopt) << "told once";
}

TEST_F(GameInfoTest, ThumbnailPathsStayInTheDataFolder) {
  auto& s = Load();
  EXPECT_EQ(s.GetThumbnail_path("DAY 07"), (data / "DAY 07_Thumbnail.png").string());
  EXPECT_EQ(s.GetThumbnail_path_Local("DAY 07"), s.GetThumbnail_path("DAY 07"));
  // Names that step out of the folder, contain either kind of slash or a control character, or are
  // empty give an empty path. A space is allowed, since the day labels contain one.
  for (const char* bad : {"../escape", "a/b", "..", "x\\y", "tab\there", ""})
    EXPECT_EQ(s.GetThumbnail_path(bad), "") << bad;
  // The large picture's path takes no name: it is built from the hub's current day label.
  hub->day = 12;
  EXPECT_EQ(s.Get_HRImage_path(), (data / "DAY 12_HR.png").string());
  EXPECT_EQ(s.GetPath("UnlockedItem_Filename"), (data / "UnlockedItem_Filename.txt").string());
}

}  // namespace
}  // namespace game
