// The resource loader: loads that complete a frame later, the release rules for requesters that
// load twice in a row or alternate, the answer for the path loaded last, missing and unsafe paths,
// the loading panel, the test delays, and the two components that put it to work.
#include <gtest/gtest.h>

#include "../core/GameSceneFixture.h"
#include "game/resources/ConvertToSpriteExtensiton.h"
#include "game/resources/FromResources.h"
#include "game/resources/ResourcesLoader.h"
#include "game/resources/UI_AssetsLoading.h"
#include "game/resources/UI_FetchResources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace game::test {
namespace {

// Puts a loader in the scene with three pictures to load. A resource path such as "Hairs/p1"
// stands for the file art/Hairs/p1.svg.
class ResourcesLoaderTest : public GameSceneTest {
 protected:
  ResourcesLoaderTest() {
    loader = MakeShown("Loader")->AddComponent<ResourcesLoader>();
    for (const char* p : {"Hairs/p1", "Hairs/p2", "Hairs/p3"}) WriteArt(p);
  }
  bw::SpriteRenderer* Renderer(const std::string& name) { return MakeShown(name)->AddComponent<bw::SpriteRenderer>(); }
  // Asks for a load and lets it complete; returns how many times the callback ran.
  int Load(const std::string& path, bw::SpriteRenderer* r, const std::string& requester) {
    // The callback writes to this local, so the load must be over before the function returns. Two
    // frames are enough as long as testWithDelay is off.
    int calls = 0;
    loader->GetResources([&calls] { ++calls; }, path, r, requester);
    Frames(2);
    return calls;
  }
  // Gives the release list as plain pointers in its own order, so a test can compare both the
  // content and the order in which renderers were served.
  std::vector<bw::SpriteRenderer*> Listed() const {
    std::vector<bw::SpriteRenderer*> out;
    for (const auto& r : loader->spritesToUnload) out.push_back(r.get());
    return out;
  }
  ResourcesLoader* loader{};
};

TEST_F(ResourcesLoaderTest, ALoadCompletesAFrameLaterWithTheStoresSprite) {
  auto* r = Renderer("R");
  // Values set before the load show that it replaces the path and leaves the rest of the sprite's
  // settings as they were.
  r->sprite.pivot = {0.5f, 0};
  r->sprite.pixelsPerUnit = 50;
  int calls = 0;
  loader->GetResources([&] { ++calls; }, "Hairs/p1", r, "A");
  EXPECT_EQ(calls, 0) << "loads do not block";
  EXPECT_FALSE(r->hasSprite());
  Frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(r->sprite.path, "art/Hairs/p1.svg");
  EXPECT_EQ(r->sprite.pivot, (bw::Vec2{0.5f, 0})) << "the renderer keeps its authored pivot";
  EXPECT_FLOAT_EQ(r->sprite.pixelsPerUnit, 50);
  EXPECT_TRUE(r->CurrentSprite().has_value()) << "the sprite really loads";
  EXPECT_EQ(loader->lastSpritePath, "Hairs/p1");
  EXPECT_EQ(Listed(), std::vector<bw::SpriteRenderer*>{r});
}

TEST_F(ResourcesLoaderTest, ARequesterLoadingTwiceInARowReleasesEverythingHandedOutBefore) {
  auto *r1 = Renderer("R1"), *r2 = Renderer("R2"), *r3 = Renderer("R3");
  // B follows A, so nothing is released at p2. At p3 the requester is B again, and the whole list
  // goes: r2, which B loaded, but also r1, which A loaded. Then r3 is the one entry left.
  Load("Hairs/p1", r1, "A");
  Load("Hairs/p2", r2, "B");
  Load("Hairs/p3", r3, "B");
  EXPECT_FALSE(r1->hasSprite());
  EXPECT_FALSE(r2->hasSprite());
  EXPECT_EQ(r3->sprite.path, "art/Hairs/p3.svg");
  EXPECT_EQ(Listed(), std::vector<bw::SpriteRenderer*>{r3});
}

// Each requester is compared with the one just before it. In A, B, A no neighbours match, so
// nothing is released although A comes back, and the list grows to three.
TEST_F(ResourcesLoaderTest, AlternatingRequestersAccumulate) {
  auto *r1 = Renderer("R1"), *r2 = Renderer("R2"), *r3 = Renderer("R3");
  Load("Hairs/p1", r1, "A");
  Load("Hairs/p2", r2, "B");
  Load("Hairs/p3", r3, "A");
  EXPECT_TRUE(r1->hasSprite());
  EXPECT_TRUE(r2->hasSprite());
  EXPECT_TRUE(r3->hasSprite());
  EXPECT_EQ(Listed(), (std::vector<bw::SpriteRenderer*>{r1, r2, r3}));
}

// The renderer is already on the list when the second load releases it, and is also that load's
// target. It must end up with p2 and be listed once, not twice.
TEST_F(ResourcesLoaderTest, TheRendererJustServedKeepsItsSpriteWhenItsRequesterLoadsAgain) {
  auto* r = Renderer("R");
  Load("Hairs/p1", r, "A");
  Load("Hairs/p2", r, "A");
  EXPECT_EQ(r->sprite.path, "art/Hairs/p2.svg") << "releasing the earlier sprites must not undo this load";
  EXPECT_EQ(Listed(), std::vector<bw::SpriteRenderer*>{r});
}

TEST_F(ResourcesLoaderTest, TheSamePathAgainIsAnsweredAtOnceWithTheSameSprite) {
  auto *r1 = Renderer("R1"), *r2 = Renderer("R2");
  Load("Hairs/p1", r1, "A");
  int calls = 0;
  // The path equals lastSpritePath, so the callback runs before GetResources returns and no load
  // is started. The second renderer still joins the release list.
  loader->GetResources([&] { ++calls; }, "Hairs/p1", r2, "B");
  EXPECT_EQ(calls, 1) << "answered without a load";
  EXPECT_EQ(loader->pendingLoads(), 0);
  EXPECT_EQ(r2->sprite.path, "art/Hairs/p1.svg");
  EXPECT_EQ(r1->sprite.path, "art/Hairs/p1.svg");
  EXPECT_EQ(Listed(), (std::vector<bw::SpriteRenderer*>{r1, r2}));
}

TEST_F(ResourcesLoaderTest, APathWithNothingThereLeavesNoSpriteButStillCallsBack) {
  auto* r = Renderer("R");
  // Gives the renderer a sprite to lose. The first bad path then comes from a new requester, so
  // the repeat rule releases nothing and it is the failed load itself that clears the sprite.
  Load("Hairs/p1", r, "A");
  for (const char* bad : {"Hairs/missing", "../secret", "/etc/passwd", "Hairs\\p1", ""}) {
    EXPECT_EQ(Load(bad, r, "B"), 1) << bad;
    EXPECT_FALSE(r->hasSprite()) << bad;
  }
}

TEST_F(ResourcesLoaderTest, TheLoadingPanelIsShownWhileALoadRuns) {
  bw::GameObject* hubObj = Make("Hub");
  auto* hub = hubObj->AddComponent<UI_Handler>();
  hub->isPersistant = false;
  bw::GameObject* panelObj = MakeShown("AssetsLoading", hubObj);
  hub->uI_AssetsLoading = panelObj->AddComponent<UI_AssetsLoading>();
  // Shown after the panel has been assigned, so that the hub's start-up finds the panel and hides
  // it.
  Show(hubObj);
  Frames(1);
  EXPECT_FALSE(panelObj->activeSelf()) << "the hub hides the panel when it starts";
  // The callback may be null; the load still runs and hides the panel at its end.
  loader->GetResources(nullptr, "Hairs/p1", Renderer("R"), "A");
  EXPECT_TRUE(panelObj->activeSelf());
  Frames(2);
  EXPECT_FALSE(panelObj->activeSelf());
}

TEST_F(ResourcesLoaderTest, TheLoadingPanelIsFoundThroughItsHost) {
  // Any holder of the panel will do: the loader asks AssetsLoadingHost::Current, not the hub.
  struct Host : AssetsLoadingHost {
    UI_AssetsLoading* panel = nullptr;
    // Mutable because the loader asks through a const method, and the count has to change there.
    mutable int asked = 0;
    UI_AssetsLoading* AssetsLoadingPanel() const override {
      ++asked;
      return panel;
    }
  } host;
  bw::GameObject* panelObj = Make("AssetsLoading");
  host.panel = panelObj->AddComponent<UI_AssetsLoading>();
  // Points at a local object, so it must be reset before the test ends or later loads would reach
  // a host that is gone.
  AssetsLoadingHost::Current = &host;
  loader->GetResources(nullptr, "Hairs/p1", Renderer("R"), "A");
  EXPECT_TRUE(panelObj->activeSelf()) << "shown while the load runs";
  Frames(2);
  EXPECT_FALSE(panelObj->activeSelf());
  // The loader does not keep the panel between the two moments, so a host may change its answer
  // while a load runs.
  EXPECT_EQ(host.asked, 2) << "asked when showing and when hiding";
  host.panel = nullptr;  // a host without a panel: nothing to show
  // A different path is needed here: p1 again would be answered at once, without a load that could
  // show the panel.
  loader->GetResources(nullptr, "Hairs/p2", Renderer("R2"), "B");
  Frames(2);
  EXPECT_FALSE(panelObj->activeSelf());
  AssetsLoadingHost::Current = nullptr;
}

TEST_F(ResourcesLoaderTest, TestDelaysHoldLoads) {
  loader->testWithDelay = true;
  loader->testDelayTime = 0.5f;
  auto* r = Renderer("R");
  loader->GetResources(nullptr, "Hairs/p1", r, "A");
  // 0.4 s is short of the 0.5 s delay; the next 0.2 s brings it to 0.6 s and the load completes.
  Advance(0.4f);
  EXPECT_FALSE(r->hasSprite());
  Advance(0.2f);
  EXPECT_TRUE(r->hasSprite());

  bw::GameObject* imageObj = MakeShown("Image");
  auto* image = imageObj->AddComponent<bw::UiImage>();
  int calls = 0;
  // The image form takes no requester, as images play no part in the release rules. Its wait is
  // checked at 1.9 s and again at 2.1 s.
  loader->GetResources([&] { ++calls; }, "Hairs/p2", image);
  Advance(1.9f);
  EXPECT_EQ(calls, 0) << "an image load waits 2 s whatever testDelayTime says";
  Advance(0.2f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(image->sprite.path, "art/Hairs/p2.svg");
  EXPECT_EQ(Listed(), std::vector<bw::SpriteRenderer*>{r}) << "images are not listed for release";
}

TEST_F(ResourcesLoaderTest, UnloadAndClearTreatTheListDifferently) {
  auto *r1 = Renderer("R1"), *r2 = Renderer("R2");
  Load("Hairs/p1", r1, "A");
  Load("Hairs/p2", r2, "B");
  loader->ClearAssetsList();
  EXPECT_TRUE(loader->spritesToUnload.empty());
  EXPECT_TRUE(r1->hasSprite()) << "forgetting the list leaves the renderers alone";
  // After the list was forgotten, this load puts r1 alone on it. Unloading therefore clears r1,
  // while r2 keeps its sprite because the loader no longer knows of it.
  Load("Hairs/p3", r1, "C");
  loader->UnloadExtraSprites();
  EXPECT_FALSE(r1->hasSprite());
  EXPECT_TRUE(r2->hasSprite());
  EXPECT_TRUE(loader->spritesToUnload.empty());
}

TEST_F(ResourcesLoaderTest, ARendererDestroyedWhileItsLoadRunsIsSkipped) {
  bw::GameObject* o = MakeShown("R");
  auto* r = o->AddComponent<bw::SpriteRenderer>();
  int calls = 0;
  loader->GetResources([&] { ++calls; }, "Hairs/p1", r, "A");
  // Destroyed between the request and its completion. The callback still has to run, so whoever
  // waits for it is not left hanging, but the dead renderer must not be listed.
  world->Destroy(o);
  Frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(loader->spritesToUnload.empty());
}

TEST_F(ResourcesLoaderTest, FromResourcesLoadsWhenEnabledAndClearsWhenDisabled) {
  bw::GameObject* o = Make("Poster");
  auto* from = o->AddComponent<FromResources>();
  auto* r = o->AddComponent<bw::SpriteRenderer>();
  // The fields are set while the object is still hidden, because being enabled is what starts the
  // load.
  from->spriteRenderer = r;
  from->getFromResources = true;
  from->Res_Path = "Hairs/p2";
  Show(o);
  Frames(2);
  EXPECT_EQ(r->sprite.path, "art/Hairs/p2.svg");
  o->SetActive(false);
  EXPECT_FALSE(r->hasSprite());
  o->SetActive(true);
  Frames(2);
  EXPECT_EQ(r->sprite.path, "art/Hairs/p2.svg") << "shown again, it gets its sprite back";
  // The folder is replaced by Type and the last part of the path is kept: "Hairs/p2" becomes
  // "Posters/p2".
  from->Type = "Posters";
  from->SetResourcesPath_Editor();
  EXPECT_EQ(from->Res_Path, "Posters/p2");
}

TEST_F(ResourcesLoaderTest, UI_FetchResourcesDrawsTheImageOnceLoaded) {
  bw::GameObject* o = Make("Banner");
  auto* fetch = o->AddComponent<UI_FetchResources>();
  auto* image = o->AddComponent<bw::UiImage>();
  fetch->image = image;
  fetch->getFromResources = true;
  fetch->Res_Path = "Hairs/p3";
  EXPECT_EQ(fetch->FolderName, "OneTimeUI");
  Show(o);
  // The component switches the image off until its sprite is there, so no empty image is drawn in
  // the frames between.
  EXPECT_FALSE(image->enabled()) << "not drawn while loading";
  Frames(2);
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(image->sprite.path, "art/Hairs/p3.svg");
  o->SetActive(false);
  EXPECT_FALSE(image->hasSprite());
}

TEST(ConvertToSpriteExtensiton, CoversTheWholeTextureWithACentredPivot) {
  // Unequal sides, so that a swap of width and height would show in the rectangle.
  auto tex = bw::Texture::Create(30, 20).value();
  bw::Sprite s = ConvertToSpriteExtensiton::ConvertToSprite(tex);
  EXPECT_EQ(s.rect, (bw::Rect{0, 0, 30, 20}));
  EXPECT_EQ(s.pivot, (bw::Vec2{0.5f, 0.5f}));
  // A null texture gives an invalid sprite instead of a failure, so callers can check Valid()
  // afterwards.
  EXPECT_FALSE(ConvertToSpriteExtensiton::ConvertToSprite(nullptr).Valid());
}

}  // namespace
}  // namespace game::test
