// Item previews through the image downloader: shipped art first, then the disk cache, then the
// image host (on loopback); a host that fails leaves the authored picture; showing another menu
// stops the previews of the one before.
#include <gtest/gtest.h>

#include <filesystem>

#include "../persistence/LoopbackHttp.h"
#include "MenuFixture.h"
#include "game/resources/ImageDownloader.h"
#include "platform/image/ImageCodec.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// The side length is what the tests recognise a picture by: 10 comes from the cache and 12 from
// the host, while the shipped art measures 8.
std::string Png(int side) {
  bw::Image image(side, side);
  image.Fill(0xFF4DD0A8u);
  auto bytes = bw::EncodePng(image).value();
  return std::string(bytes.begin(), bytes.end());
}

class MenuPreviewsTest : public MenuTest {
 protected:
  // Gives each source a picture of its own before any menu opens, and the host one path that
  // answers 404.
  MenuPreviewsTest() {
    server.Serve("/items/Lenses/hosted.png", Png(12), 200, "image/png");
    server.Serve("/items/Lenses/missing.png", "gone", 404, "text/plain");
    WriteArt("DownloadedResouces/shipped");
    fs::create_directories(data.path() / ImageDownloader::kCacheFolder);
    // The cache holds the bare file name without the Lenses folder, although the entry asks for
    // Lenses/cached.png.
    bw::test::WriteText(data.path() / ImageDownloader::kCacheFolder / "cached.png", Png(10));
    WriteArt("menus/authored");
  }
  ImageDownloader* Downloader() {
    auto* images = MakeShown("Images")->AddComponent<ImageDownloader>();
    // The preview name is added to this root, so Lenses/hosted.png is asked for as
    // /items/Lenses/hosted.png.
    images->RootUrl = server.Url("/items");
    return images;
  }
  // One entry for each outcome: 0 shipped, 1 cached, 2 on the host, 3 missing there. Call it
  // before Wake, like any added sub-menu.
  UI_ItemsInfoHolder* LensMenu() {
    auto* lensMenu = AddSubMenu<EyeLenses_Button>(ItemType::EyeLenses, 4);
    const char* names[] = {"Lenses/shipped.png", "Lenses/cached.png", "Lenses/hosted.png", "Lenses/missing.png"};
    for (int i = 0; i < 4; ++i) {
      lensMenu->collection[i].PreviewImage = names[i];
      // Each button starts with the authored picture, so a preview that never arrives can be told
      // from one that does.
      Button(lensMenu, i)->image->SetSpriteAsset({"art/menus/authored.svg"});
    }
    return lensMenu;
  }
  static int Side(UI_ItemSelection_Base* button) {
    auto size = button->image->NativeSize();
    // A picture without a size gives -1, which matches none of the expected sides.
    return size ? static_cast<int>(size->x) : -1;
  }
  static bool Authored(UI_ItemSelection_Base* button) { return button->image->sprite.path == "art/menus/authored.svg"; }

  bw::test::LoopbackHttp server;
};

TEST_F(MenuPreviewsTest, PreviewsComeFromShippedArtTheCacheAndTheHostInThatOrder) {
  ASSERT_TRUE(server.valid());
  Downloader();
  auto* lensMenu = LensMenu();
  Wake();
  menu->ActiavateMenu(ItemType::EyeLenses, nullptr);
  Frames(10);
  EXPECT_EQ(Side(Button(lensMenu, 0)), 8) << "the shipped art";
  EXPECT_EQ(Side(Button(lensMenu, 1)), 10) << "the cache";
  EXPECT_EQ(Side(Button(lensMenu, 2)), 12) << "the host";
  // Entries found locally must not reach the host at all.
  EXPECT_EQ(server.Hits("/items/Lenses/shipped.png") + server.Hits("/items/Lenses/cached.png"), 0);
  EXPECT_EQ(server.Hits("/items/Lenses/hosted.png"), 1);
  EXPECT_TRUE(Authored(Button(lensMenu, 3))) << "a failed download keeps the authored picture";
  // A downloaded picture is also written to the cache, again under its bare file name.
  EXPECT_TRUE(fs::exists(data.path() / ImageDownloader::kCacheFolder / "hosted.png"));
}

TEST_F(MenuPreviewsTest, WithTheHostDownEveryPreviewThatIsNotLocalKeepsItsAuthoredPicture) {
  ASSERT_TRUE(server.valid());
  // Taken while the server still runs. Downloader() fills the root from the stopped server, so the
  // saved address is put back over it.
  const std::string host = server.Url("/items");
  server.Stop();
  auto* images = Downloader();
  images->RootUrl = host;
  auto* lensMenu = LensMenu();
  Wake();
  menu->ActiavateMenu(ItemType::EyeLenses, nullptr);
  Frames(30);
  EXPECT_EQ(Side(Button(lensMenu, 0)), 8);
  EXPECT_EQ(Side(Button(lensMenu, 1)), 10);
  EXPECT_TRUE(Authored(Button(lensMenu, 2)));
  EXPECT_TRUE(Authored(Button(lensMenu, 3)));
}

TEST_F(MenuPreviewsTest, ShowingAnotherMenuStopsThePreviewsOfTheOneBefore) {
  ASSERT_TRUE(server.valid());
  Downloader();
  auto* lensMenu = LensMenu();
  AddSubMenu<LipStick_Shades_Button>(ItemType::LipStick_Shades, 2);
  Wake();
  menu->ActiavateMenu(ItemType::EyeLenses, nullptr);
  menu->ActiavateMenu(ItemType::LipStick_Shades, nullptr);  // before the download is answered
  Frames(10);
  // Entry 2 is the one the host can deliver, and the first test sees it arrive within the same ten
  // frames. The authored picture still being there therefore shows that the request was stopped.
  EXPECT_TRUE(Authored(Button(lensMenu, 2))) << "the stopped request never called back";
}

}  // namespace
}  // namespace game::test
