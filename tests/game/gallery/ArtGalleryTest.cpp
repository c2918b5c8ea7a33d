// The artwork gallery on a hub built in code: the compact counts, the order of the looks, the
// entries filled from the save's records and their thumbnails (decoded once, scaled to the
// entry, loaded again when a new photo was written), the detail panel, the export to the
// pictures folder and the main menu's Gallery button.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "GalleryFixture.h"
#include "game/gallery/ArtWork_Manager.h"
#include "game/gallery/GalleryThumbnails.h"
#include "game/gallery/PicturesExport.h"
#include "platform/storage/FileIO.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using LevelRecord = GameInfo_jsonData::LevelsInfo_base;

TEST(ArtGalleryCountsTest, CountsAreWrittenCompactly) {
  // Counts are cut down, not rounded: 1999 is 1K and 2500000 is 2M. There is no unit above M, so
  // the largest int reads 2147M, and a negative count gives an empty text.
  const std::pair<long long, const char*> cases[] = {{-1, ""},        {0, "0"},          {999, "999"},
                                                     {1000, "1K"},    {1999, "1K"},      {999999, "999K"},
                                                     {1000000, "1M"}, {2500000, "2M"},   {2147483647, "2147M"}};
  for (const auto& [score, text] : cases) EXPECT_EQ(ArtWork_Manager::GetFormatedText(score), text) << score;
}

TEST(ArtGalleryCountsTest, LooksAreOrderedNewestFirstAndTiesKeepTheSaveOrder) {
  std::vector<LevelRecord> records(4);
  // Records 1 and 3 share index 2. The sort runs from the highest index down and must be stable,
  // so DIY_2, which is earlier in the save, stays ahead of DAY 03.
  const int index[] = {0, 2, 1, 2};
  const char* name[] = {"DAY 01", "DIY_2", "DAY 02", "DAY 03"};
  for (int i = 0; i < 4; ++i) {
    records[i].GalleryIndex = index[i];
    records[i].name = name[i];
  }
  std::vector<std::string> shown;
  for (const auto& r : ArtWork_Manager::InGalleryOrder(records)) shown.push_back(r.name);
  EXPECT_EQ(shown, (std::vector<std::string>{"DIY_2", "DAY 03", "DAY 02", "DAY 01"}));
}

TEST(GalleryThumbnailsTest, APictureIsScaledToFitItsBoxByTheMeanOfWhatEachPixelCovers) {
  bw::Image image(4, 2);
  // Pixels are packed as alpha, red, green, blue from the highest byte down.
  const uint32_t red = 0xFFFF0000, blue = 0xFF0000FF;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) image.Row(y)[x] = x % 2 ? blue : red;
  // The width is the tighter side: 4 into 2 halves the picture, which makes the height 1, not 2.
  // The proportions are kept and the box is not filled.
  bw::Image out = GalleryThumbnails::ScaleToFit(image, 2, 2);
  ASSERT_EQ(out.Width(), 2);
  ASSERT_EQ(out.Height(), 1);
  // Each result pixel covers two red and two blue ones. The mean of 255 and 0 is 127.5, rounded up
  // to 80 in hex, while alpha stays full.
  EXPECT_EQ(out.Row(0)[0], 0xFF800080u);
  EXPECT_EQ(GalleryThumbnails::ScaleToFit(image, 10, 10).Width(), 4) << "never scaled up";
}

TEST(GalleryThumbnailsTest, TheWorkerThreadDecodesAndPumpDeliversOnTheCallersThread) {
  bw::test::TempDir dir;
  bw::Image image(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) image.Row(y)[x] = 0xFF40C0A0;
  ASSERT_TRUE(bw::WritePngFile(dir.path() / "a.png", image).ok());
  GalleryThumbnails thumbnails(false);
  int delivered = 0;
  std::shared_ptr<bw::Texture> got;
  std::string missingError;
  thumbnails.Request(dir.path() / "a.png", 16, 16, false, [&](std::shared_ptr<bw::Texture> t, const std::string&) {
    ++delivered;
    got = t;
  });
  // Same file and same box as the request before it, which is still unanswered. Both callbacks
  // must run, though the file is decoded once.
  thumbnails.Request(dir.path() / "a.png", 16, 16, false, [&](std::shared_ptr<bw::Texture>, const std::string&) { ++delivered; });
  thumbnails.Request(dir.path() / "missing.png", 16, 16, false,
                     [&](std::shared_ptr<bw::Texture> t, const std::string& e) { missingError = t ? "" : e; });
  EXPECT_EQ(delivered, 0) << "answers wait for Pump";
  // WaitIdle lets the decoding finish, and Pump then runs the callbacks on this thread. Without
  // the wait, Pump could find nothing ready yet.
  thumbnails.WaitIdle();
  thumbnails.Pump();
  EXPECT_EQ(delivered, 2);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->Width(), 16);
  // A failed load still answers: the texture is null and the error text names the file.
  EXPECT_NE(missingError.find("missing.png"), std::string::npos) << missingError;
  // The count of two is one for a.png and one for the missing file, so a failed attempt counts
  // too.
  EXPECT_EQ(thumbnails.decodes(), 2) << "two requests for one file and box share one decode";
  thumbnails.Request(dir.path() / "a.png", 16, 16, false, [&](std::shared_ptr<bw::Texture>, const std::string&) { ++delivered; });
  // A picture already in memory is handed over inside Request itself, with no Pump. Callers must
  // be ready for the callback before the call returns.
  EXPECT_EQ(delivered, 3) << "from memory, at once";
  EXPECT_EQ(thumbnails.decodes(), 2);
}

// Builds a gallery by hand on top of the hub fixture, with the save, the photos and the pictures
// folder all under the temporary data folder. Tests write the save and the photos first, then
// start the gallery, then open it.
class ArtGalleryTest : public GalleryWorldTest {
 protected:
  void SetUp() override {
    pictures = data.path() / "pictures";
    env = {{"XDG_PICTURES_DIR", pictures.string()}, {"HOME", (data.path() / "home").string()}};
    // The export reads its folders through this replaceable lookup, so the tests never write to
    // the real user's pictures. The returned pointer belongs to the map entry and is valid until
    // that entry changes.
    ArtWork_Manager::Environment = [this](const char* name) -> const char* {
      auto it = env.find(name);
      // A name that is not set gives null, as getenv does; clearing the map therefore stands for a
      // process without these variables.
      return it == env.end() ? nullptr : it->second.c_str();
    };
  }
  // The lookup is static and its lambda holds this fixture, so it must be replaced before the
  // fixture is destroyed.
  void TearDown() override { ArtWork_Manager::Environment = ProcessEnvironment(); }

  // The gallery is unlocked and the saved day is 2. The day matters to the test that replays it
  // through the hub.
  void WriteLooks(const bw::Json& records, int hearts) {
    WriteSave({{"PlayerName", "Mia"}, {"CurrentDay", 2}, {"IsArtGalleryUnlocked", true}, {"TotalHeartCount", hearts},
               {"levelInfos", records}});
  }

  bw::GameObject* EntryTemplate(const char* name, bw::GameObject* parent) {
    bw::GameObject* e = Make(name, parent);
    auto* rect = e->AddComponent<bw::RectTransform>();
    rect->sizeDelta = {200, 240};
    auto* button = e->AddComponent<UI_GalleryButton>();
    bw::GameObject* photo = MakeShown("Photo", e);
    // This box decides the size a photo is scaled to, which is why the tests expect textures 100
    // wide.
    photo->AddComponent<bw::RectTransform>()->sizeDelta = {100, 100};
    button->ImageHolder = photo->AddComponent<bw::RawImage>();
    button->DayLabel = MakeShown("Day", e)->AddComponent<bw::Text>();
    button->HeartCount = MakeShown("Hearts", e)->AddComponent<bw::Text>();
    return e;
  }

  // Call this after the save is written. The references are filled in before the root is shown, so
  // the gallery's own start-up finds them in place.
  void StartGallery() {
    StartHub();
    bw::GameObject* root = Make("ArtGallery");
    gallery = root->AddComponent<ArtWork_Manager>();
    gallery->Screen = Make("Screen", root);
    bw::GameObject* content = MakeShown("Content", gallery->Screen.get());
    gallery->ArtGalleryrect = content->AddComponent<bw::RectTransform>();
    // The two templates differ by use: one is copied for days and the other for DIY and studio
    // looks. They sit in the content, where the copies are laid out.
    gallery->Prefeb_Button = EntryTemplate("Entry", content);
    gallery->Prefeb_Button_DIY = EntryTemplate("EntryDIY", content);
    gallery->nameText = MakeShown("Name", gallery->Screen.get())->AddComponent<bw::Text>();
    gallery->TotalHeartCountText = MakeShown("Hearts", gallery->Screen.get())->AddComponent<bw::Text>();
    gallery->TotalPostsCountText = MakeShown("Posts", gallery->Screen.get())->AddComponent<bw::Text>();
    gallery->EmptyNote = Make("Empty", gallery->Screen.get());
    gallery->ReplayDay_Panel = Make("Detail", gallery->Screen.get());
    gallery->ReplayButon = MakeShown("Replay", gallery->ReplayDay_Panel.get());
    gallery->Replayday_Image = MakeShown("DetailPhoto", gallery->ReplayDay_Panel.get())->AddComponent<bw::RawImage>();
    gallery->DetailTitle = MakeShown("DetailTitle", gallery->ReplayDay_Panel.get())->AddComponent<bw::Text>();
    gallery->ShareResultText = MakeShown("ShareResult", gallery->ReplayDay_Panel.get())->AddComponent<bw::Text>();
    Show(root);
  }

  // Entries are found by their object name, which holds the position on screen: 0 is the newest
  // look. The result is null when no entry has that position.
  UI_GalleryButton* Look(int position) {
    bw::GameObject* o = world->FindByName("Look " + std::to_string(position));
    return o ? o->GetComponent<UI_GalleryButton>() : nullptr;
  }
  const LevelRecord* Saved(const std::string& name) {
    // The match is copied into a member and its address returned, so a later call overwrites it
    // and later changes to the save do not show in it. Call again for a fresh state.
    for (const auto& r : save->GetThumbnails_Adresses())
      if (r.name == name) return &(saved = r);
    return nullptr;
  }
  int Decodes() { return world->Service<GalleryThumbnails>().decodes(); }

  fs::path pictures;
  std::map<std::string, std::string> env;
  ArtWork_Manager* gallery{};
  LevelRecord saved;
};

TEST_F(ArtGalleryTest, TheLooksShowNewestFirstWithTheirCountsAndPhotosUnderTheProfileHeader) {
  // The numbers are the gallery index and the hearts, followed by the DIY flag and, for DAY 02,
  // the mark that its photo is new.
  WriteLooks(bw::Json::array({Record("DAY 01", 0, 140, false), Record("DAY 02", 1, 1500, false, true),
                              Record("DIY_2", 2, 90, true)}),
             1730);
  WriteThumbnail("DAY 01", 0xFFFF8080, 256);
  WriteThumbnail("DAY 02", 0xFF80FF80, 256);
  WriteThumbnail("DIY_2", 0xFF8080FF, 256);
  StartGallery();
  gallery->Activate_ArtWorkMenu();
  EXPECT_TRUE(gallery->shown());
  EXPECT_EQ(gallery->nameText->text, "Mia");
  // The header uses the same compact form as the entries, so 1730 hearts read 1K.
  EXPECT_EQ(gallery->TotalHeartCountText->text, "1K");
  EXPECT_EQ(gallery->TotalPostsCountText->text, "3");
  EXPECT_FALSE(gallery->EmptyNote->activeSelf());

  const char* names[] = {"DIY_2", "DAY 02", "DAY 01"};
  // The label replaces the underscore of a saved name with a space, while FileName keeps the name
  // as saved because the photo is found by it.
  const char* days[] = {"DIY 2", "DAY 02", "DAY 01"};
  const char* hearts[] = {"90", "1K", "140"};
  for (int i = 0; i < 3; ++i) {
    UI_GalleryButton* look = Look(i);
    ASSERT_NE(look, nullptr) << i;
    EXPECT_EQ(look->FileName, names[i]);
    EXPECT_EQ(look->DayLabel->text, days[i]);
    EXPECT_EQ(look->HeartCount->text, hearts[i]);
    EXPECT_EQ(look->IsDIY, i == 0);
    // No frame is stepped after opening, so the photos are already in place when
    // Activate_ArtWorkMenu returns.
    ASSERT_TRUE(look->ImageHolder->texture) << names[i];
    // The files are 256 pixels wide, so 100 shows that the entry holds a scaled copy.
    EXPECT_EQ(look->ImageHolder->texture->Width(), 100) << "scaled once to the entry's box";
  }
  EXPECT_EQ(Look(3), nullptr);
  EXPECT_EQ(gallery->allsprites.size(), 3u);
  const float y0 = Look(0)->gameObject()->GetComponent<bw::RectTransform>()->anchoredPosition.y;
  EXPECT_EQ(Look(2)->gameObject()->GetComponent<bw::RectTransform>()->anchoredPosition.y, y0) << "one row of three";
  ASSERT_NE(Saved("DAY 02"), nullptr);
  EXPECT_FALSE(Saved("DAY 02")->IsImageUpdated) << "the new photo is loaded, so the mark goes";
  // One decode for each of the three photos; clearing the new-photo mark must not cause a second.
  EXPECT_EQ(Decodes(), 3);
}

TEST_F(ArtGalleryTest, EntriesAreReusedAndOnlyANewPhotoIsDecodedAgain) {
  WriteLooks(bw::Json::array({Record("DAY 01", 0, 140, false), Record("DAY 02", 1, 160, false)}), 300);
  WriteThumbnail("DAY 01", 0xFFFF8080);
  WriteThumbnail("DAY 02", 0xFF80FF80);
  StartGallery();
  gallery->Activate_ArtWorkMenu();
  UI_GalleryButton* first = Look(0);
  // The size of the pool after the first opening. If it grew later, closing and opening the menu
  // would pile up entries.
  const size_t spawned = gallery->Spawnedgameobjects_HolderOccupied.size();
  gallery->BackButtonPressed();
  EXPECT_FALSE(gallery->shown());
  gallery->Activate_ArtWorkMenu();
  // The same object, not an equal one: the entry was taken back from the pool.
  EXPECT_EQ(Look(0), first);
  EXPECT_EQ(gallery->Spawnedgameobjects_HolderOccupied.size(), spawned);
  EXPECT_EQ(Decodes(), 2) << "both photos came from memory";

  // A new photo under the same name is read again, even before its record says so.
  WriteThumbnail("DAY 01", 0xFF2020FF, 48);
  gallery->BackButtonPressed();
  gallery->Activate_ArtWorkMenu();
  EXPECT_EQ(Decodes(), 3) << "only the rewritten photo is read again";
  EXPECT_EQ(Look(1)->FileName, "DAY 01");
  ASSERT_TRUE(Look(1)->ImageHolder->texture);
  // The new file is smaller than the 100 pixel box and is not enlarged, so its own width shows
  // that the old 100-wide copy was replaced.
  EXPECT_EQ(Look(1)->ImageHolder->texture->Width(), 48);

  // Day 2 is replayed: its record is marked, so its photo is loaded again and the mark cleared.
  save->AddCurrentLevelData();  // the hub plays the saved day, 2
  // Saving the day again sets the mark, although the photo file itself has not been rewritten
  // here. The mark alone must be enough for another decode.
  ASSERT_TRUE(Saved("DAY 02")->IsImageUpdated);
  gallery->BackButtonPressed();
  gallery->Activate_ArtWorkMenu();
  EXPECT_EQ(Decodes(), 4);
  EXPECT_FALSE(Saved("DAY 02")->IsImageUpdated);
  gallery->BackButtonPressed();
  gallery->Activate_ArtWorkMenu();
  EXPECT_EQ(Decodes(), 4) << "cached again";
}

TEST_F(ArtGalleryTest, NoLooksShowTheEmptyNoteAndAMissingPhotoLeavesItsEntryEmpty) {
  WriteLooks(bw::Json::array(), 0);
  StartGallery();
  gallery->Activate_ArtWorkMenu();
  EXPECT_EQ(gallery->TotalPostsCountText->text, "0");
  EXPECT_TRUE(gallery->EmptyNote->activeSelf());
  EXPECT_EQ(Look(0), nullptr);

  // With no records yet the look gets number 0 and becomes DIY_0.
  save->Add_DIY_LevelData();  // recorded without a thumbnail file
  gallery->BackButtonPressed();
  gallery->Activate_ArtWorkMenu();
  ASSERT_NE(Look(0), nullptr);
  EXPECT_FALSE(Look(0)->ImageHolder->texture);
  // The mark is cleared after a successful load. Kept here, it makes the next opening try again
  // once the file exists.
  EXPECT_TRUE(Saved("DIY_0")->IsImageUpdated) << "not loaded, so still marked";
}

TEST_F(ArtGalleryTest, ATapOpensTheLookAndShareSavesItsFullSizePngInThePicturesFolder) {
  WriteLooks(bw::Json::array({Record("DAY 01", 0, 140, false), Record("DIY_1", 1, 90, true)}), 230);
  WriteThumbnail("DAY 01", 0xFFFF8080, 512);
  WriteThumbnail("DIY_1", 0xFF8080FF, 512);
  StartGallery();
  gallery->Activate_ArtWorkMenu();
  // Position 1 is the older look, DAY 01, because the newest comes first.
  Look(1)->Press();
  EXPECT_TRUE(gallery->ReplayDay_Panel->activeSelf());
  EXPECT_FALSE(gallery->ReplayButon->activeSelf()) << "replaying a day is not offered";
  EXPECT_EQ(gallery->ShareName, "DAY 01");
  EXPECT_EQ(gallery->DetailTitle->text, "DAY 01");
  ASSERT_TRUE(gallery->Replayday_Image->texture);

  gallery->Share_ButtonPressed();
  const fs::path file = pictures / "Blushwork" / "DAY 01.png";
  EXPECT_EQ(gallery->lastExport(), file.string());
  EXPECT_EQ(gallery->ShareResultText->text, "Saved to " + file.string());
  // The source is the look's name followed by _Thumbnail.png in the data folder; the export is
  // named after the look alone.
  auto exported = bw::ReadFileBytes(file), original = bw::ReadFileBytes(data.path() / "DAY 01_Thumbnail.png");
  ASSERT_TRUE(exported.ok()) << exported.message();
  EXPECT_EQ(exported.value(), original.value()) << "the look's own PNG, byte for byte";
  auto decoded = bw::ReadImageFile(file);
  ASSERT_TRUE(decoded.ok());
  EXPECT_EQ(decoded.value().Width(), 512) << "full size, not the entry's copy";

  gallery->Share_ButtonPressed();
  // The existing file has the same content, so its path is returned again and no numbered copy is
  // made.
  EXPECT_EQ(gallery->lastExport(), file.string()) << "saving it again finds it there";
  WriteThumbnail("DAY 01", 0xFF000000, 512);  // a replay wrote a new photo
  gallery->Share_ButtonPressed();
  // The name is taken by a different picture, so a number is added instead of overwriting what the
  // player saved earlier.
  EXPECT_EQ(gallery->lastExport(), (pictures / "Blushwork" / "DAY 01 (2).png").string()) << "the first is kept";

  gallery->Cross_ButtonPressed();
  EXPECT_FALSE(gallery->ReplayDay_Panel->activeSelf());
  Look(0)->Press();
  // Opening another look replaces the share name; a leftover DAY 01 would export the wrong
  // picture.
  EXPECT_EQ(gallery->ShareName, "DIY_1");
  EXPECT_EQ(gallery->DetailTitle->text, "DIY 1");
}

TEST_F(ArtGalleryTest, ThePicturesFolderComesFromTheEnvironmentAndAFailureIsSaid) {
  WriteLooks(bw::Json::array({Record("DAY 01", 0, 140, false)}), 140);
  WriteThumbnail("DAY 01", 0xFFFF8080);
  StartGallery();
  gallery->Activate_ArtWorkMenu();
  Look(0)->Press();

  env["XDG_PICTURES_DIR"] = "relative/pictures";  // not a folder anyone can find: ignored
  gallery->Share_ButtonPressed();
  // A relative path is skipped, and the folder becomes Pictures under HOME.
  EXPECT_EQ(gallery->lastExport(), (data.path() / "home" / "Pictures" / "Blushwork" / "DAY 01.png").string());

  env.clear();
  gallery->Share_ButtonPressed();
  // With neither variable there is nowhere to save. The last export is emptied, so the path of the
  // earlier success is not taken for this one's.
  EXPECT_EQ(gallery->lastExport(), "");
  EXPECT_NE(gallery->ShareResultText->text.find("Could not save the picture: no pictures folder"), std::string::npos)
      << gallery->ShareResultText->text;

  // HOME is put back so that the folder is found again and the next failure can come from the
  // file's content alone.
  env["HOME"] = (data.path() / "home").string();
  fs::remove(data.path() / "DAY 01_Thumbnail.png");
  bw::test::WriteText(data.path() / "DAY 01_Thumbnail.png", "<html>not a picture</html>");
  gallery->Share_ButtonPressed();
  // The content is checked before it is exported; the .png ending is not enough.
  EXPECT_NE(gallery->ShareResultText->text.find("not a PNG"), std::string::npos) << gallery->ShareResultText->text;

  // Pictures is a file, so its subfolder cannot be made.
  env["XDG_PICTURES_DIR"] = (data.path() / "TestingFile.txt").string();
  // A valid picture again, so the folder is the one thing left that can fail.
  WriteThumbnail("DAY 01", 0xFFFF8080);
  gallery->Share_ButtonPressed();
  EXPECT_NE(gallery->ShareResultText->text.find("cannot be made"), std::string::npos) << gallery->ShareResultText->text;
}

TEST_F(ArtGalleryTest, ALookNameFromAnEditedSaveNeverLeavesItsFolders) {
  WriteLooks(bw::Json::array({Record("../../outside", 0, 10, false), Record("DAY 02", 1, 10, false)}), 20);
  WriteThumbnail("DAY 02", 0xFFFF8080);
  bw::test::WriteText(data.path().parent_path() / "outside_Thumbnail.png", "x");
  StartGallery();
  gallery->Activate_ArtWorkMenu();
  // DAY 02 has the higher index and takes position 0, so the look with the path in its name is at
  // position 1. It still gets an entry, just without a photo.
  ASSERT_NE(Look(1), nullptr);
  EXPECT_FALSE(Look(1)->ImageHolder->texture);
  Look(1)->Press();
  gallery->Share_ButtonPressed();
  EXPECT_EQ(gallery->lastExport(), "");
  // Sharing it is refused with a message, and no export path is set.
  EXPECT_NE(gallery->ShareResultText->text.find("no picture file"), std::string::npos);

  // A saved name with odd characters gives a plain file name.
  auto exported = ExportLookPicture(data.path() / "DAY 02_Thumbnail.png", "a/b\\c:..\n", gallery->Environment);
  ASSERT_TRUE(exported.ok()) << exported.message();
  // Slash, backslash, colon, dot and line break each become one underscore. After the c come a
  // colon, two dots and a line break, hence four in a row. Replacing dots as well means a name
  // cannot form a step to a parent folder.
  EXPECT_EQ(exported.value(), pictures / "Blushwork" / "a_b_c____.png");
}

TEST_F(ArtGalleryTest, TheHeaderFollowsTheGridUpToItsLimitWhileTheNameSlidesAndTheGroupFades) {
  WriteLooks(bw::Json::array({Record("DAY 01", 0, 140, false)}), 140);
  StartGallery();
  auto marker = [&](const char* name, bw::Vec2 at) {
    auto* r = MakeShown(name, gallery->Screen.get())->AddComponent<bw::RectTransform>();
    r->anchoredPosition = at;
    return r;
  };
  // The header moves between Lower at -240 and Upper at -40, and the name plate between its own
  // two limits. All of them share one factor T: 1 at the lower limits, 0 at the upper ones.
  gallery->HeaderRect = marker("Header", {0, 0});
  gallery->Lower_headerLimit = marker("Lower", {0, -240});
  gallery->Upper_headerLimit = marker("Upper", {0, -40});
  gallery->Name_Rect = marker("NamePlate", {0, 0});
  gallery->nameLower_headerLimit = marker("NameLower", {10, -190});
  gallery->nameUpper_headerLimit = marker("NameUpper", {-90, -60});
  gallery->Alpha_Group = MakeShown("Group", gallery->Screen.get())->AddComponent<bw::CanvasGroup>();
  gallery->Activate_ArtWorkMenu();
  struct Case {
    float scrolled, T, headerY;
    bw::Vec2 name;
  };
  // The header's range is 200, so T is 1 - scrolled / 200, held between 0 and 1. At 50, T is 0.75
  // and the header is at -240 + 50 = -190. The name has gone a quarter of its way: x is 10 - 25 =
  // -15, y is -190 + 32.5 = -157.5. At 200 and beyond everything rests at the upper limits.
  const Case cases[] = {{0, 1, -240, {10, -190}},    {-30, 1, -240, {10, -190}},  // pulled past the top
                        {50, 0.75f, -190, {-15, -157.5f}}, {200, 0, -40, {-90, -60}},
                        {900, 0, -40, {-90, -60}}};
  for (const Case& c : cases) {
    gallery->ArtGalleryrect->anchoredPosition = {0, c.scrolled};
    // The gallery reads the scroll position while a frame runs, so the new position has no effect
    // before this step.
    Frames(1);
    EXPECT_FLOAT_EQ(gallery->T, c.T) << c.scrolled;
    EXPECT_FLOAT_EQ(gallery->HeaderRect->anchoredPosition.y, c.headerY) << c.scrolled;
    EXPECT_FLOAT_EQ(gallery->Name_Rect->anchoredPosition.x, c.name.x) << c.scrolled;
    EXPECT_FLOAT_EQ(gallery->Name_Rect->anchoredPosition.y, c.name.y) << c.scrolled;
    EXPECT_FLOAT_EQ(gallery->Alpha_Group->alpha, c.T) << c.scrolled;
  }
  // The last case left the grid scrolled by 900. Without a reset on opening, T would still be 0.
  gallery->BackButtonPressed();
  gallery->Activate_ArtWorkMenu();
  Frames(1);
  EXPECT_FLOAT_EQ(gallery->T, 1) << "a new opening starts at the top";
}

TEST_F(ArtGalleryTest, TheGalleryButtonOpensTheGalleryOnlyOnceTheSaveUnlocksIt) {
  // The save holds no unlock flag, so the gallery starts locked.
  WriteSave({{"CurrentDay", 1}});
  StartGallery();
  bw::GameObject* buttonObj = Make("GalleryButton", menuObj);
  auto* button = buttonObj->AddComponent<Artwork_Unlock_Button>();
  button->WarningMsg = "Unlocks on day 2";
  button->Locked_Image = MakeShown("Locked", buttonObj);
  button->UnLocked_Image = MakeShown("Unlocked", buttonObj);
  Show(buttonObj);
  EXPECT_TRUE(button->Locked_Image->activeSelf());
  EXPECT_FALSE(button->UnLocked_Image->activeSelf());
  button->Press();
  EXPECT_FALSE(gallery->shown());
  EXPECT_TRUE(warnings->Warningpanel_WithOk_button->activeSelf());
  EXPECT_EQ(warnings->WarningMessage_WithOK->text, "Unlocks on day 2");
  // Closing the message here gives the last check its meaning: if the panel is open at the end,
  // the second press opened it.
  warnings->Ok_button();

  // Finishing day 1 unlocks it.
  hub->InitializeDayNumber_UIInfo(1);
  save->AddCurrentLevelData();
  ASSERT_TRUE(save->Get_ArtGallery_button_Status());
  // The button picks its picture when it is enabled, so it is switched off and on to take up the
  // changed status.
  buttonObj->SetActive(false);
  buttonObj->SetActive(true);
  EXPECT_TRUE(button->UnLocked_Image->activeSelf());
  button->Press();
  EXPECT_TRUE(gallery->shown());
  EXPECT_FALSE(warnings->Warningpanel_WithOk_button->activeSelf());
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(ArtGalleryTest, StudioLooksAreKeptWithoutHeartsAndOnlyTheirEntriesShowTheStudioMark) {
  WriteLooks(bw::Json::array({Record("DAY 01", 0, 140, false)}), 140);
  StartGallery();
  // The save was written as unlocked. Clearing the flag shows that keeping a studio look is what
  // sets it again.
  save->MainRootObj.IsArtGalleryUnlocked = false;
  save->Add_Studio_LevelData();
  save->Add_DIY_LevelData();
  save->Add_Studio_LevelData();
  EXPECT_TRUE(save->Get_ArtGallery_button_Status()) << "a kept studio look opens the gallery";
  EXPECT_EQ(save->MainRootObj.TotalHeartCount, 140) << "the studio pays no hearts";
  // The number in a name is the count of records before it, shared by both kinds. DAY 01 is
  // already there, so the three new looks are Studio_1, DIY_2 and Studio_3.
  ASSERT_NE(Saved("Studio_1"), nullptr);
  EXPECT_EQ(Saved("Studio_1")->HeartCount, 0);
  // Studio looks are stored with the DIY flag on; what tells them apart is the name, as the cases
  // below show.
  EXPECT_TRUE(Saved("Studio_1")->IsDIY);
  EXPECT_NE(Saved("DIY_2"), nullptr);
  EXPECT_NE(Saved("Studio_3"), nullptr);

  struct MarkCase {
    const char* name;
    bool diy, studio;
  };
  // Both conditions are needed: the DIY flag and a name that begins with Studio and an underscore.
  // A day with such a name does not count, nor does the bare word.
  for (const MarkCase& c : {MarkCase{"Studio_4", true, true}, MarkCase{"DIY_4", true, false},
                            MarkCase{"Studio_4", false, false}, MarkCase{"Studio", true, false}}) {
    LevelRecord r;
    r.name = c.name;
    r.IsDIY = c.diy;
    EXPECT_EQ(GameInfo_jsonData::IsStudioLook(r), c.studio) << c.name << (c.diy ? " (DIY)" : "");
  }

  // The next run reads the marks back from the save.
  auto* entry = gallery->Prefeb_Button_DIY->GetComponent<UI_GalleryButton>();
  // Entries are copies of the templates, so the mark has to be added before the first opening. The
  // day template gets none, and its entries keep a null StudioMark.
  entry->StudioMark = Make("StudioMark", gallery->Prefeb_Button_DIY.get());
  // Reading the save again replaces the records in memory, so the marks below rest on what was
  // written to disk.
  save->ReadData();
  gallery->Activate_ArtWorkMenu();
  const char* order[] = {"Studio_3", "DIY_2", "Studio_1", "DAY 01"};
  const bool marked[] = {true, false, true, false};
  for (int i = 0; i < 4; ++i) {
    UI_GalleryButton* look = Look(i);
    ASSERT_NE(look, nullptr) << i;
    EXPECT_EQ(look->FileName, order[i]);
    // The pointer is tested first because the DAY 01 entry has no mark object at all.
    EXPECT_EQ(look->StudioMark && look->StudioMark->activeSelf(), marked[i]) << order[i];
  }
  EXPECT_EQ(Look(0)->DayLabel->text, "Studio 3");

  // Pooled entries are reused: a DIY entry that showed a studio look drops the mark for a DIY one.
  gallery->BackButtonPressed();
  // The new save holds a single DIY look, so it takes position 0, where Studio_3 was shown with
  // its mark a moment ago.
  WriteLooks(bw::Json::array({Record("DIY_0", 0, 5, true)}), 5);
  save->ReadData();
  gallery->Activate_ArtWorkMenu();
  ASSERT_NE(Look(0), nullptr);
  EXPECT_EQ(Look(0)->FileName, "DIY_0");
  EXPECT_FALSE(Look(0)->StudioMark && Look(0)->StudioMark->activeSelf());
}

}  // namespace
}  // namespace game::test
