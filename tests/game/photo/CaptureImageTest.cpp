// The photo: the capture flow from the press to the recorded look, the thumbnail's name and bytes,
// a thumbnail that cannot be written, and the same picture giving the same file every run.
#include <gtest/gtest.h>

#include "PhotoFixture.h"
#include "game/character/CharacterSelection.h"
#include "game/character/CharacterSettings.h"
#include "game/photo/PhotoThumbnail.h"
#include "game/photo/Task_ScreenShot.h"
#include "platform/image/ImageCodec.h"

namespace game::test {
namespace {

// Follows one photo along its whole timeline. Each Advance stops just before or just after a step,
// so the order of the checks is the order in which the flow has to happen.
TEST_F(PhotoTest, ThePressTakesTheDIYPhotoRecordsItAndOpensTheDayCompletePanel) {
  ReferenceManager::IsDIYLevel = true;
  panel->Activate_ImageCaptureButton();
  EXPECT_TRUE(panelObj->activeSelf());
  EXPECT_FALSE(flash->gameObject()->activeSelf());
  ASSERT_TRUE(button->ScriptPress());
  EXPECT_FALSE(button->gameObject()->activeSelf()) << "hidden from the press";
  EXPECT_TRUE(refs->BokehParticles->activeSelf());
  EXPECT_TRUE(flash->gameObject()->activeSelf());
  EXPECT_EQ(ReferenceManager::eyesState_Static, EyesState::Open);
  // The effect of this call shows further down: one record and one analytics event of each kind,
  // where a second capture would leave two.
  panel->CaptureImageNow();  // a second press while the photo is taken does nothing
  Advance(CaptureImage::kSparkleSeconds - 0.1f);
  EXPECT_TRUE(save->GetThumbnails_Adresses().empty()) << "nothing is captured before the sparkles end";
  EXPECT_FALSE(bw::FileExists(DataFile("DIY_0_Thumbnail.png")));

  // The clock stood 0.1 s before the end of the sparkles, so this goes 0.3 s past it: enough for
  // the capture and the flash, too little for the day-complete panel.
  Advance(0.4f);
  EXPECT_FALSE(refs->BokehParticles->activeSelf());
  ASSERT_TRUE(bw::FileExists(DataFile("DIY_0_Thumbnail.png")));
  auto records = save->GetThumbnails_Adresses();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].name, "DIY_0");
  EXPECT_TRUE(records[0].IsDIY);
  EXPECT_EQ(records[0].HeartCount, 120);
  EXPECT_FALSE(flash->gameObject()->activeSelf());
  EXPECT_EQ(ReferenceManager::eyesState_Static, EyesState::Blinking);
  EXPECT_FALSE(dayObj->activeSelf()) << "the day-complete panel waits 1 s";

  // The extra 0.05 s leaves room for the last frame, since time moves in steps and a wait can end
  // slightly after its nominal length.
  Advance(CaptureImage::kAfterPictureSeconds + CaptureImage::kPanelCloseSeconds + 0.05f);
  EXPECT_TRUE(dayObj->activeSelf());
  EXPECT_TRUE(postObj->activeSelf());
  EXPECT_FALSE(panelObj->activeSelf());
  EXPECT_FALSE(screenObj->activeSelf());
  EXPECT_EQ(levels->GetLevelID(), 2);
  EXPECT_EQ(events->GetLevelID(), 2);
  EXPECT_EQ(save->GetUnlocked_Day(), 1) << "a DIY look does not advance the day";
  auto analytics = DesignEvents();
  // The event names level 1 although the level ID is 2 by now, so it has to be sent with the
  // number of the level that was played.
  EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "GameDataV3:Level_1:CaptureSS:complete"), 1);
  EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "GameDataV3:complete"), 1);
}

TEST_F(PhotoTest, TheThumbnailIsTheCamerasPictureAsAnOpaqueRgbPng) {
  ReferenceManager::IsDIYLevel = true;
  TakePhoto();
  auto bytes = bw::ReadFileBytes(DataFile("DIY_0_Thumbnail.png"));
  ASSERT_TRUE(bytes);
  // The two reads below are at fixed offsets in the PNG header: 8 bytes of signature, 4 of length,
  // 4 of chunk type and 4 each for width and height make 24, where the bit depth stands, with the
  // colour type at 25.
  ASSERT_GT(bytes->size(), 26u);
  EXPECT_EQ((*bytes)[24], 8) << "8 bits a channel";
  EXPECT_EQ((*bytes)[25], 2) << "colour type RGB, no alpha";
  auto image = bw::DecodeImage(*bytes);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->Width(), 64);
  ASSERT_EQ(image->Height(), 64);
  // The corner is the background, forced opaque; the middle is the square the camera sees.
  EXPECT_EQ(image->At(0, 0), bw::PackPremultiplied(255, 204, 230, 255));
  // At alpha 255 the premultiplied colour equals the plain one, so the channels can be compared as
  // they are.
  EXPECT_EQ(image->At(32, 32), bw::PackPremultiplied(0x80, 0x40, 0xc0, 255));
  // The post shows the same picture.
  EXPECT_EQ(photoCam->targetTexture()->ToImage(), *image);
}

TEST_F(PhotoTest, DayPhotosAreNamedByTheDayLabelAndAReplayOverwritesAndCounts) {
  struct Case {
    int day;
    const char* file;
    int version;
  };
  // The label pads the day to two digits, so 7 gives "DAY 07" and 12 stays as it is. The second 7
  // is the replay: same file name, version 2. The rows depend on their order, because all three
  // run in one world with one save.
  const Case cases[] = {{7, "DAY 07_Thumbnail.png", 1}, {12, "DAY 12_Thumbnail.png", 1}, {7, "DAY 07_Thumbnail.png", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    PlayDay(c.day);
    TakePhoto();
    EXPECT_TRUE(bw::FileExists(DataFile(c.file)));
    EXPECT_TRUE(panel->LastThumbnailWrite());
    const std::string name = UI_Handler::DayLabel(c.day);
    auto records = save->GetThumbnails_Adresses();
    // Looked up by name and not by position, because the replay of day 7 updates a record that is
    // not the newest.
    auto it = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.name == name; });
    ASSERT_NE(it, records.end());
    EXPECT_EQ(it->ImageVersion, c.version);
    // The address changes with each version, "DAY 07_Version_1" and then "DAY 07_Version_2", while
    // the file on disk keeps one name.
    EXPECT_EQ(it->ThumbNail_Address, name + "_Version_" + std::to_string(c.version));
    EXPECT_TRUE(it->IsImageUpdated);
    // Lets the running photo close its panel before the next row starts another.
    Advance(2);
    Show(screenObj);  // the next level's gameplay screen
  }
  // Three photos but two names: the replay replaced its record instead of adding one.
  EXPECT_EQ(save->GetThumbnails_Adresses().size(), 2u);
}

TEST_F(PhotoTest, ADateThatTakesOverClosesThePanelAndTheDayCompletePanelWaitsForIt) {
  int dates = 0;
  // The counter is at least 1 after the increment, so the answer is always true: a date takes
  // over. The count then proves that the question was asked once.
  CaptureImage::DateAfterPhoto = [&] { return ++dates > 0; };
  PlayDay(3);
  TakePhoto();
  // Longer than the 1.5 s after which a photo without a date has its day-complete panel open, so a
  // panel that is still hidden is really waiting.
  Advance(2);
  EXPECT_EQ(dates, 1);
  EXPECT_FALSE(panelObj->activeSelf());
  EXPECT_FALSE(photoCam->gameObject()->activeSelf());
  EXPECT_FALSE(dayObj->activeSelf());
  EXPECT_EQ(save->GetUnlocked_Day(), 4) << "the look is recorded at the photo";
  EXPECT_EQ(levels->GetLevelID(), 1) << "the level completes when the date ends";
}

// The end of a level brings the next character: once when the photo opens the day-complete panel,
// and, in a day with a date, once when the date ends (the photo leaves the panel to the date).
class NextCharacterTest : public PhotoTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The three characters are in the collection before the parent is shown, so the selection has
  // its full list when it becomes active. Their order gives the indexes that the test compares.
  NextCharacterTest() {
    bw::GameObject* o = Make("Characters");
    selection = o->AddComponent<CharacterSelection>();
    for (const char* name : {"Mia", "Amara", "Sofia"})
      selection->collection.emplace_back(MakeShown(name, o)->AddComponent<CharInitial_Settings>());
    Show(o);
  }
  CharacterSelection* selection{};
};

TEST_P(NextCharacterTest, TheEndOfALevelBringsTheNextCharacterOnce) {
  const bool withDate = GetParam();
  CaptureImage::DateAfterPhoto = [withDate] { return withDate; };
  PlayDay(3);
  ASSERT_EQ(selection->GetSkinPref(), 0);
  TakePhoto();
  // The same wait as for a plain photo, so without a date the level has just ended and with one it
  // would have, had the date not held it back.
  Advance(CaptureImage::kAfterPictureSeconds + CaptureImage::kPanelCloseSeconds + 0.05f);
  EXPECT_EQ(dayObj->activeSelf(), !withDate);
  EXPECT_EQ(selection->GetSkinPref(), withDate ? 0 : 1) << "the photo ends the level only without a date";
  if (withDate) {
    // Stands in for the end of the date, which opens the day-complete panel itself.
    day->Activate();  // the date's end
    EXPECT_EQ(selection->GetSkinPref(), 1);
  }
  // Both variants have to land on index 1. A level end counted at the photo and again at the date
  // would give index 2.
  EXPECT_EQ(selection->CurrentCharacter(), selection->collection[1].get());
}

INSTANTIATE_TEST_SUITE_P(Days, NextCharacterTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // The names become part of the test names, where GoogleTest accepts
                           // only letters, digits and underscores.
                           return std::string(info.param ? "WithADate" : "PhotoOnly");
                         });

TEST_F(PhotoTest, AThumbnailThatCannotBeWrittenIsLoggedAndTheLookIsKeptAndTheLevelGoesOn) {
  PlayDay(3);
  // A folder where the file should go: the write fails as a full disk or a locked file would.
  std::filesystem::create_directories(DataFile("DAY 03_Thumbnail.png"));
  TakePhoto();
  EXPECT_FALSE(panel->LastThumbnailWrite());
  EXPECT_EQ(panel->FailedThumbnailWrites(), 1);
  auto records = save->GetThumbnails_Adresses();
  // The record exists without its picture: a failed write costs the thumbnail, not the player's
  // progress.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].name, "DAY 03");
  EXPECT_EQ(save->GetUnlocked_Day(), 4);
  Advance(1.5f);
  EXPECT_TRUE(dayObj->activeSelf()) << "the level is not stuck on the photo";
  EXPECT_FALSE(panelObj->activeSelf());
  // The iterator does not go into subfolders, so this looks at the top of the data folder, where
  // the thumbnails are written.
  for (const auto& entry : std::filesystem::directory_iterator(data.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << "no half-written file is left";
}

TEST_F(PhotoTest, ThePhotoTaskFramesTheFaceKeepsNextHiddenAndShowsTheCaptureButton) {
  bw::GameObject* lights = Make("Lights");
  bw::GameObject* props = Make("Props");
  bw::GameObject* taskObj = Make("Photo");
  auto* task = taskObj->AddComponent<Task_ScreenShot>();
  task->ActiavteObjs.emplace_back(lights);
  task->DeActiavteObjs.emplace_back(props);
  Show(taskObj);
  // Gives the task a pending Next button to withdraw. Without this call the two checks on Next
  // would pass even if the task did nothing about it.
  gamePlay->EnableNextButton();
  task->Initializetask();
  Advance(1);
  EXPECT_EQ(task->CamState, CamStates::SS);
  EXPECT_TRUE(lights->activeSelf());
  EXPECT_TRUE(props->activeSelf()) << "both lists are switched on";
  EXPECT_FALSE(gamePlay->NextPending());
  EXPECT_FALSE(gamePlay->NextShown());
  EXPECT_TRUE(panelObj->activeSelf());
  EXPECT_TRUE(button->gameObject()->activeSelf());
}

TEST_F(PhotoTest, GoingHomeMidPhotoPutsThePanelAway) {
  ReferenceManager::IsDIYLevel = true;
  panel->Activate_ImageCaptureButton();
  ASSERT_TRUE(button->ScriptPress());
  // The photo is under way but nothing is captured yet, as the empty records below confirm.
  Advance(1);
  UI_GamePlay::OnGotoHome.Raise();
  EXPECT_FALSE(panelObj->activeSelf());
  // Time has to pass after the panel is gone: a capture that was still running would leave its
  // record now.
  Advance(6);
  EXPECT_TRUE(save->GetThumbnails_Adresses().empty());
  // The press had hidden the button and the flow that would have finished was cut off, so the
  // panel has to reset itself when it is activated.
  panel->Activate_ImageCaptureButton();
  EXPECT_TRUE(button->gameObject()->activeSelf()) << "the next photo task starts afresh";
}

// Two runs of the same photo in fresh worlds.
class PhotoBytesTest : public ::testing::Test {};

TEST_F(PhotoBytesTest, TheSamePhotoWritesTheSameBytesEveryRun) {
  std::vector<bw::Bytes> runs;
  for (int run = 0; run < 2; ++run) {
    // Builds the fixture by hand to get a new world in each pass. TestBody is pure virtual in
    // GoogleTest and needs a body, and the using lines make the two helpers callable from outside.
    // GoogleTest does not run SetUp or TearDown for such an object, so the setup has to come from
    // the constructors.
    struct Run : PhotoTest {
      using PhotoTest::DataFile;
      using PhotoTest::TakePhoto;
      void TestBody() override {}
    } fixture;
    ReferenceManager::IsDIYLevel = true;
    fixture.TakePhoto();
    auto bytes = bw::ReadFileBytes(fixture.DataFile("DIY_0_Thumbnail.png"));
    ASSERT_TRUE(bytes);
    // The bytes are copied out before the fixture and its world are destroyed at the end of the
    // pass.
    runs.push_back(*bytes);
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST(PhotoThumbnailTest, EqualPicturesEncodeToEqualBytesAndAMissingFolderFailsCleanly) {
  bw::Image picture(16, 8);
  // The factors keep both channels within a byte: 15 * 16 = 240 and 7 * 30 = 210. Every pixel
  // differs from the others, and the picture is not square, so swapped axes would show.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) picture.Set(x, y, bw::PackPremultiplied(uint8_t(x * 16), uint8_t(y * 30), 90, 255));
  auto a = bw::EncodePngRgb(picture);
  // Encodes a copy, so the bytes may depend on the pixels but not on the object that holds them.
  auto b = bw::EncodePngRgb(bw::Image(picture));
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(*a, *b);
  auto back = bw::DecodeImage(*a);
  ASSERT_TRUE(back);
  // The picture is opaque, so nothing is lost when the encoder drops alpha.
  EXPECT_EQ(*back, picture);

  bw::test::TempDir dir;
  photo::ThumbnailJob job(dir.path() / "no such folder" / "x_Thumbnail.png", picture);
  bw::Status outcome = job.Wait();
  EXPECT_FALSE(outcome);
  // A failed job counts as done too, so code that polls for the end does not wait forever.
  EXPECT_TRUE(job.Done());
  photo::ThumbnailJob good(dir.path() / "x_Thumbnail.png", picture);
  EXPECT_TRUE(good.Wait());
  auto written = bw::ReadFileBytes(dir.path() / "x_Thumbnail.png");
  ASSERT_TRUE(written);
  // The file holds exactly what the encoder returns in memory; the job adds nothing of its own.
  EXPECT_EQ(*written, *a);
}

}  // namespace
}  // namespace game::test
