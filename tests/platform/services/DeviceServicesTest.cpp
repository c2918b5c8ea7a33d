// The device services: the browser opens only plain web addresses (never a command line or a
// local file), and the device's memory and reachability come from the settings when given.
#include <gtest/gtest.h>

#include "../../support/TempDir.h"
#include "platform/scene/World.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/SystemBrowser.h"

namespace bw::test {
namespace {

TEST(SystemBrowserTest, OnlyPlainWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool safe;
  };
  for (const Case& c :
       {Case{"https://www.blushwork.invalid/privacy", true}, Case{"http://a.invalid/x?y=1", true},
        Case{"http://a.example", true}, Case{"file:///etc/passwd", false}, Case{"https://a.invalid/x y", false},
        Case{"https://a.invalid/\n--help", false}, Case{"--version", false}, Case{"https://", false},
        Case{"https:///path", false}, Case{"ftp://a.example", false}, Case{"xdg-open https://a", false},
        Case{"javascript:alert(1)", false}, Case{"", false}})
    EXPECT_EQ(SystemBrowser::IsSafeWebAddress(c.url), c.safe) << c.url;

  World world;  // no opener installed (headless): the address is only recorded
  SystemBrowser& browser = SystemBrowser::Of(world);
  EXPECT_TRUE(browser.Open("https://www.blushwork.invalid/privacy").ok());
  EXPECT_FALSE(browser.Open("file:///etc/passwd").ok());
  // The refused address must leave no entry, so the list holds just the first.
  EXPECT_EQ(browser.opened(), std::vector<std::string>{"https://www.blushwork.invalid/privacy"});
}

TEST(DeviceInfoTest, SettingsGiveTheMemoryAndReachabilityElseTheMachineIsMeasured) {
  TempDir assets;
  std::filesystem::create_directories(assets.path() / "config");
  WriteText(assets.path() / "config/settings.json", R"({"device": {"memoryGB": 1.5, "internetReachable": false}})");
  WorldOptions options;
  options.assetsDir = assets.path();
  {
    // The inner block ends this world before the settings file is rewritten and a second world
    // reads it.
    World world(options);
    EXPECT_DOUBLE_EQ(DeviceInfo::Of(world).MemoryGB(), 1.5);
    EXPECT_FALSE(DeviceInfo::Of(world).InternetReachable());
    // A value set by code takes the place of the one from the settings.
    DeviceInfo::Of(world).SetInternetReachable(true);
    EXPECT_TRUE(DeviceInfo::Of(world).InternetReachable());
  }
  WriteText(assets.path() / "config/settings.json", R"({"device": {"memoryGB": "lots"}})");
  World world(options);
  EXPECT_GT(DeviceInfo::Of(world).MemoryGB(), 0) << "a mistyped value: the machine's own memory";
  EXPECT_EQ(DeviceInfo::Of(world).MemoryGB(), DeviceInfo::MeasuredMemoryGB().value_or(0));
  // The new settings do not mention reachability, so the answer is true, although the first file
  // said false.
  EXPECT_TRUE(DeviceInfo::Of(world).InternetReachable());
}

}  // namespace
}  // namespace bw::test
