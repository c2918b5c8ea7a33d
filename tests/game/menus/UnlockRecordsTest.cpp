// The unlock records file: its first writing, an unlock by advertisement, a repeat, a restart that
// reads it back (and the button that reads as unlocked), and a broken file kept aside.
#include <gtest/gtest.h>

#include <filesystem>

#include "MenuFixture.h"
#include "platform/storage/FileIO.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEmpty =
    R"({"unlockedData_Hairs":[],"unlockedData_EyeLenses":[],"unlockedData_EyeLashes":[],"unlockedData_Necklesses":[],)"
    R"("unlockedData_EarRings":[],"unlockedData_ModelSelection":[],"unlockedData_FullBodyClothes":[],)"
    R"("unlockedData_FullBodyDatingClothes":[]})";

class UnlockRecordsTest : public MenuTest {
 protected:
  fs::path File() const { return data.path() / "UnlockedItem_Filename.txt"; }
  std::string FileText() const {
    auto text = bw::ReadFileText(File());
    return text.ok() ? text.value() : std::string("<") + text.message() + ">";
  }
  // A fresh start: a new records component on a new object reads the file.
  UnlockedItems_Data* Start() {
    if (records) world->Destroy(records->gameObject());
    Frames(1);
    records = MakeShown("Records")->AddComponent<UnlockedItems_Data>();
    return records;
  }
  UnlockedItems_Data* records{};
};

TEST_F(UnlockRecordsTest, TheFirstStartWritesEightEmptyListsAndAnUnlockIsRecordedOnce) {
  Start();
  EXPECT_EQ(FileText(), kEmpty);
  records->SetTo_UnlockStatus(ItemType::HairStyle, 4);
  const std::string once = FileText();
  EXPECT_NE(once.find(R"("unlockedData_Hairs":[{"itemType":19,"ID":4}])"), std::string::npos) << once;
  records->SetTo_UnlockStatus(ItemType::HairStyle, 4);
  EXPECT_EQ(FileText(), once) << "a second unlock of the same item adds nothing";
  records->SetTo_UnlockStatus(ItemType::LipStick_Shades, 2);
  EXPECT_EQ(FileText(), once) << "a kind without a store records nothing";
  records->SetTo_UnlockStatus(ItemType::ModelSelection, 1);
  EXPECT_NE(FileText().find(R"("unlockedData_ModelSelection":[{"itemType":22,"ID":1}])"), std::string::npos);
}

TEST_F(UnlockRecordsTest, AnUnlockSurvivesARestartAndTheButtonReadsAsUnlocked) {
  Start()->SetTo_UnlockStatus(ItemType::EyeLenses, 3);
  Start();
  EXPECT_TRUE(records->Get_Unlock_Status(ItemType::EyeLenses, 3));
  EXPECT_FALSE(records->Get_Unlock_Status(ItemType::EyeLenses, 2));
  EXPECT_FALSE(records->Get_Unlock_Status(ItemType::LipStick_Shades, 3));
  auto* lensMenu = AddSubMenu<EyeLenses_Button>(ItemType::EyeLenses, 5, {{}, {}, {ItemUnlockedStatus::Ad_Unlock},
                                                                        {ItemUnlockedStatus::Ad_Unlock}});
  Wake();
  AnswerAds(true);
  menu->ActiavateMenu(ItemType::EyeLenses, nullptr);
  EXPECT_EQ(Button(lensMenu, 3)->itemUnlockedStatus, ItemUnlockedStatus::Unlocked);
  EXPECT_FALSE(On(Button(lensMenu, 3)->UnlockOnAd_Tag));
  EXPECT_EQ(Button(lensMenu, 2)->itemUnlockedStatus, ItemUnlockedStatus::Ad_Unlock) << "not recorded: still locked";
  Button(lensMenu, 3)->ButtonPressed();
  EXPECT_TRUE(placements.empty()) << "no advertisement for an unlocked lens";
}

TEST_F(UnlockRecordsTest, ABrokenFileIsKeptAsideAndTheBackupIsUsed) {
  Start()->SetTo_UnlockStatus(ItemType::EarRings, 1);
  records->SetTo_UnlockStatus(ItemType::EarRings, 2);  // the copy holding ear-ring 1 is now the ".bak"
  bw::test::WriteText(File(), "{\"unlockedData_EarRings\": [");
  Start();
  bool keptAside = false;
  for (const auto& entry : fs::directory_iterator(data.path()))
    keptAside |= entry.path().filename().string().rfind("UnlockedItem_Filename.txt.corrupt", 0) == 0;
  EXPECT_TRUE(keptAside) << "the broken file is kept for whoever looks";
  EXPECT_TRUE(records->Get_Unlock_Status(ItemType::EarRings, 1)) << "read back from the backup";
  // Nothing usable at all (no backup either): no records, and a fresh file to write to.
  fs::remove(File().string() + ".bak");
  bw::test::WriteText(File(), "not json");
  Start();
  EXPECT_FALSE(records->Get_Unlock_Status(ItemType::EarRings, 1));
  EXPECT_EQ(FileText(), kEmpty);
}

}  // namespace
}  // namespace game::test
