// The house advertisement cards and panels drawn by the game: the rewarded card's countdown that
// pays at 0 and its close that does not, each answering once; the interstitial card's close button
// that appears when its countdown ends; the "advertisement coming" panel that never loses its
// callback; the persistent canvas's single instance; and the presenter refusing a second card.
#include "AdsFixture.h"
#include "game/ads/KV_PresistanceCanvas.h"
#include "game/ads/UI_AdPromptPanel.h"
#include "game/ads/UI_DummyRewardedAdPanel.h"
#include "game/ads/UI_HouseAdCard.h"
#include "game/ads/UI_HouseAds.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

// Plays the game's own cards and panels through as a player would see them: a card is shown with a
// callback, time is advanced to move its countdown, and the callback's result is compared. The two
// helpers build cards that are wired and hidden, so that showing them is what activates them.
// Cards and the prompt count in real time, which the tests prove by setting the time scale to 0.
// UI_HouseAds sits above the cards, lets one through at a time, holds game time meanwhile and
// registers itself as the current presenter while it exists.
class HouseAdCardsTest : public GameSceneTest {
 protected:
  UI_DummyRewardedAdPanel* MakeRewardedCard(bw::GameObject* parent = nullptr) {
    bw::GameObject* o = MakeShown("RewardedCard", parent);
    auto* card = o->AddComponent<UI_DummyRewardedAdPanel>();
    card->CountDownText = MakeShown("Seconds", o)->AddComponent<bw::Text>();
    card->ProgressFill = MakeShown("Fill", o)->AddComponent<bw::UiImage>();
    // Hidden once wired: the card comes up only when a test shows it, and the active state then
    // tells whether it is open.
    o->SetActive(false);
    return card;
  }
  UI_HouseAdCard* MakeInterstitialCard(bw::GameObject* parent = nullptr) {
    bw::GameObject* o = MakeShown("InterstitialCard", parent);
    auto* card = o->AddComponent<UI_HouseAdCard>();
    card->CountDownText = MakeShown("Seconds", o)->AddComponent<bw::Text>();
    card->CountDownBadge = MakeShown("Badge", o);
    card->CloseButton = MakeShown("Close", o);
    o->SetActive(false);
    return card;
  }
  std::vector<bool> answers;
};

TEST_F(HouseAdCardsTest, TheRewardedCardCountsDownFromTenAndPaysOnceAtZero) {
  auto* card = MakeRewardedCard();
  card->ShowR_Ad([this](bool watched) { answers.push_back(watched); });
  EXPECT_TRUE(card->gameObject()->activeSelf());
  EXPECT_EQ(card->CountDownText->text, "10");
  Advance(0.5f);
  // The seconds are rounded up: 9.5 left still reads 10, and after 1.5 s the remaining 8.5 reads
  // 9. The fill shows the elapsed share, 1.5 / 10 = 0.15.
  EXPECT_EQ(card->CountDownText->text, "10");
  Advance(1.0f);
  EXPECT_EQ(card->CountDownText->text, "9");
  EXPECT_NEAR(card->ProgressFill->fillAmount, 0.15f, 0.01f);
  world->clock().timeScale = 0;  // it runs in real time: a paused game still gets its reward
  // 0.5 + 1.0 + 8.4 = 9.9 s, so 0.1 s is left and reads 1. The next 0.2 s cross the end and pay.
  Advance(8.4f);
  EXPECT_EQ(card->CountDownText->text, "1");
  EXPECT_TRUE(answers.empty());
  Advance(0.2f);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(card->gameObject()->activeSelf());
  card->CloseAd();
  EXPECT_EQ(answers, std::vector<bool>{true}) << "a close after the end pays nothing and answers nothing";
}

TEST_F(HouseAdCardsTest, ClosingTheRewardedCardOrHidingItAnswersFalseOnce) {
  auto* card = MakeRewardedCard();
  card->ShowR_Ad([this](bool watched) { answers.push_back(watched); });
  Advance(3.0f);
  card->CloseAd();
  card->CloseAd();
  EXPECT_EQ(answers, std::vector<bool>{false});
  card->ShowR_Ad([this](bool watched) { answers.push_back(watched); });
  // Hiding the object from outside must settle the request like a close; otherwise the caller
  // would wait for an answer that never comes.
  card->gameObject()->SetActive(false);  // something else hides it
  // Longer than the 10 s countdown, so a card that kept counting while hidden would pay here and
  // add a third answer.
  Advance(11.0f);
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

TEST_F(HouseAdCardsTest, TheInterstitialCardShowsItsCloseButtonWhenTheCountdownEnds) {
  auto* card = MakeInterstitialCard();
  int closed = 0;
  card->Show([&] { ++closed; });
  EXPECT_TRUE(card->CountDownBadge->activeSelf());
  EXPECT_FALSE(card->CloseButton->activeSelf());
  EXPECT_EQ(card->CountDownText->text, "5");
  card->Close();
  EXPECT_EQ(closed, 0) << "no way out before the countdown ends";
  Advance(5.1f);
  EXPECT_FALSE(card->CountDownBadge->activeSelf());
  EXPECT_TRUE(card->CloseButton->activeSelf());
  card->Close();
  // The second close finds the card already finished and must not run the callback again.
  card->Close();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(card->gameObject()->activeSelf());
}

TEST_F(HouseAdCardsTest, ThePresenterShowsOneCardAtATimeAndTheRightBanner) {
  bw::GameObject* canvas = Make("HouseAds");
  auto* houseAds = canvas->AddComponent<UI_HouseAds>();
  houseAds->RewardedCard = MakeRewardedCard(canvas);
  houseAds->InterstitialCard = MakeInterstitialCard(canvas);
  houseAds->FirstBanner = MakeShown("FirstBanner", canvas);
  houseAds->MediationBanner = MakeShown("MediationBanner", canvas);
  houseAds->FirstBanner->SetActive(false);
  houseAds->MediationBanner->SetActive(false);
  // Shown last, after all references are set; by the check that follows the component has made
  // itself the current presenter.
  Show(canvas);
  EXPECT_EQ(HouseAdPresenter::Current, houseAds);
  int earned = 0, closed = 0;
  HouseAd rewarded{AdNetworkKind::First, AdFormat::Rewarded, "f-rewarded", false};
  HouseAd interstitial{AdNetworkKind::Mediation, AdFormat::Interstitial, "m-inter", false};
  EXPECT_TRUE(houseAds->ShowFullScreen(rewarded, [&] { ++earned; }, [&] { ++closed; }));
  // The refusal is told by the return value alone, and the rewarded card already open must go on
  // undisturbed.
  EXPECT_FALSE(houseAds->ShowFullScreen(interstitial, [] {}, [] {}));
  Advance(10.1f);
  EXPECT_EQ(earned, 1);
  // A card watched to its end reports twice, once as earned and once as closed, so that a caller
  // waiting for the close hears of it either way.
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(houseAds->ShowFullScreen(interstitial, [&] { ++earned; }, [&] { ++closed; }));
  EXPECT_TRUE(houseAds->InterstitialCard->gameObject()->activeSelf());

  // The network in the description picks the banner object; showing one must not bring up the
  // other.
  houseAds->SetViewVisible({AdNetworkKind::Mediation, AdFormat::Banner, "m-banner", false}, true);
  EXPECT_TRUE(houseAds->MediationBanner->activeSelf());
  EXPECT_FALSE(houseAds->FirstBanner->activeSelf());
  auto* rect = houseAds->MediationBanner->AddComponent<bw::RectTransform>();
  houseAds->SetBannerPosition("Top");
  // In anchor coordinates y runs from 0 at the bottom edge to 1 at the top. Moving the pivot along
  // with the anchor keeps the banner inside the screen.
  EXPECT_EQ(rect->anchorMin.y, 1);
  EXPECT_EQ(rect->pivot.y, 1);
  houseAds->SetBannerPosition("Bottom");
  EXPECT_EQ(rect->anchorMax.y, 0);
  world->Destroy(canvas);
  // The presenter must withdraw itself when destroyed, or Current would point to a dead object.
  Frames(1);
  EXPECT_EQ(HouseAdPresenter::Current, nullptr);
}

// A level behind a card must not run on unseen: game time holds from the card's show to its close
// and then goes back to what it was, for both kinds of card.
TEST_F(HouseAdCardsTest, AFullScreenCardHoldsGameTimeUntilItCloses) {
  bw::GameObject* canvas = Make("HouseAds");
  auto* houseAds = canvas->AddComponent<UI_HouseAds>();
  houseAds->RewardedCard = MakeRewardedCard(canvas);
  houseAds->InterstitialCard = MakeInterstitialCard(canvas);
  Show(canvas);
  HouseAd interstitial{AdNetworkKind::First, AdFormat::Interstitial, "f-inter", false};
  HouseAd rewarded{AdNetworkKind::First, AdFormat::Rewarded, "f-rewarded", false};

  world->clock().timeScale = 1;
  int closed = 0;
  ASSERT_TRUE(houseAds->ShowFullScreen(interstitial, [] {}, [&] {
    ++closed;
    // Fixes the order of closing: the time scale is restored before the callback runs, so the
    // caller can start game work straight away.
    EXPECT_EQ(world->clock().timeScale, 1) << "the game runs again when the caller hears of the close";
  }));
  const double shownAt = world->clock().time;
  Advance(5.1f);
  // An exact comparison is right here, since a scale of 0 adds nothing to the game clock while the
  // card's 5 s countdown still runs out.
  EXPECT_EQ(world->clock().time, shownAt) << "no game time passes behind the card";
  houseAds->InterstitialCard->Close();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(world->clock().timeScale, 1);

  // A value other than 1 tells restoring the earlier scale apart from simply setting it to 1.
  world->clock().timeScale = 0.5f;
  ASSERT_TRUE(houseAds->ShowFullScreen(rewarded, [] {}, [&] { ++closed; }));
  EXPECT_EQ(world->clock().timeScale, 0);
  Advance(3.0f);
  houseAds->RewardedCard->CloseAd();
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(world->clock().timeScale, 0.5f) << "the scale the game had before the card";
}

TEST_F(HouseAdCardsTest, ThePromptRunsItsCallbackAfterItsTimeAndNeverLosesIt) {
  bw::GameObject* o = Make("Prompt");
  auto* prompt = o->AddComponent<UI_AdPromptPanel>();
  Show(o);
  prompt->Initialize();
  EXPECT_FALSE(o->activeSelf());
  int runs = 0;
  prompt->SetForInterstitial([&] { ++runs; });
  EXPECT_TRUE(o->activeSelf());
  world->clock().timeScale = 0;
  // With game time held, 1.9 s stays below the 2 s prompt and the next 0.2 s pass it, which shows
  // that the prompt counts real seconds.
  Advance(1.9f);
  EXPECT_EQ(runs, 0);
  Advance(0.2f);
  EXPECT_EQ(runs, 1);
  // Adding 10 marks the second callback: 1 + 10 = 11, and a repeat would make 21.
  prompt->SetForInterstitial([&] { runs += 10; });
  o->SetActive(false);  // hidden early: the waiting request goes on at once
  // Checked without advancing time, so the callback runs as part of hiding the panel.
  EXPECT_EQ(runs, 11);
  Advance(3.0f);
  EXPECT_EQ(runs, 11);
}

TEST_F(HouseAdCardsTest, ThePersistentCanvasKeepsOneInstanceAcrossSceneLoads) {
  // Builds a complete canvas with its prompt panel attached before it is shown, as a scene load
  // would bring it in.
  auto makeCanvas = [&](const char* name) {
    bw::GameObject* o = Make(name);
    auto* canvas = o->AddComponent<KV_PresistanceCanvas>();
    bw::GameObject* panelObject = MakeShown("UI_AdPromptPanel", o);
    canvas->uI_AdPromptPanel = panelObject->AddComponent<UI_AdPromptPanel>();
    Show(o);
    return canvas;
  };
  KV_PresistanceCanvas* first = makeCanvas("Canvas1");
  Frames(1);
  EXPECT_EQ(KV_PresistanceCanvas::Instance, first);
  EXPECT_TRUE(world->IsPersistent(first->gameObject()));
  EXPECT_FALSE(first->uI_AdPromptPanel->gameObject()->activeSelf()) << "started: the panel is initialised";
  makeCanvas("Canvas2");
  Frames(1);
  // The newcomer finds an instance in place and removes itself; the first must stay, as it
  // persists from scene to scene.
  EXPECT_EQ(world->Find("Canvas2"), nullptr);
  EXPECT_EQ(KV_PresistanceCanvas::Instance, first);
  world->Destroy(first->gameObject());
  Frames(1);
  // The static pointer is cleared with its object, which leaves room for a later canvas to become
  // the instance.
  EXPECT_EQ(KV_PresistanceCanvas::Instance, nullptr);
}

}  // namespace
}  // namespace game::test
