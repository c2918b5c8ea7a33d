// The studio shows no advertisement: while a studio session is on, the service seams refuse every
// banner, interstitial and rewarded request (a rewarded one answers "not shown"), and once it is
// over they serve again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/common/StudioSession.h"
#include "game/settings/ServiceSeams.h"

namespace game::test {
namespace {

class StudioSeamsTest : public ::testing::Test {
 protected:
  StudioSeamsTest() {
    studio::End();
    seams::SetRewardedHandler([this](const std::string& placement, std::function<void(bool)> answer) {
      asked.push_back("rewarded " + placement);
      answer(true);
      return true;
    });
    seams::SetInterstitialHandler([this](const std::string& placement) { asked.push_back("interstitial " + placement); });
    seams::AdsFacade facade;
    facade.showBanner = [this] { asked.push_back("banner"); };
    facade.startBannerRefresh = [this] { asked.push_back("refresh"); };
    facade.hideBanner = [this] { asked.push_back("hide"); };
    seams::SetAdsFacade(facade);
  }
  ~StudioSeamsTest() override {
    studio::End();
    seams::SetRewardedHandler(nullptr);
    seams::SetInterstitialHandler(nullptr);
    seams::SetAdsFacade({});
  }
  // Every kind of request once; whether the rewarded one was shown.
  bool AskForEverything() {
    seams::ShowBanner();
    seams::StartBannerRefresh();
    seams::ShowInterstitial("step_Foundation");
    bool granted = false;
    const bool shown = seams::ShowRewarded("itemSelectTypeEyeLenses", [&](bool g) { granted = g; });
    seams::HideBanner();
    return shown && granted;
  }
  std::vector<std::string> asked;
};

TEST_F(StudioSeamsTest, NoAdvertisementReachesTheNetworksDuringAStudioSession) {
  studio::Begin();
  EXPECT_TRUE(studio::Active());
  EXPECT_FALSE(AskForEverything()) << "a rewarded request in the studio is not shown and grants nothing";
  EXPECT_EQ(asked, std::vector<std::string>{"hide"}) << "only hiding a banner goes through";

  asked.clear();
  studio::End();
  EXPECT_TRUE(AskForEverything());
  EXPECT_EQ(asked, (std::vector<std::string>{"banner", "refresh", "interstitial step_Foundation",
                                             "rewarded itemSelectTypeEyeLenses", "hide"}));
}

}  // namespace
}  // namespace game::test
