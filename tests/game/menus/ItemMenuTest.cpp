// The item menu: opening a sub-menu (slide-in, first press, lift), the lock states through the
// rewarded gate, the day's offers, the one-entry menu and the run-time builders.
#include <gtest/gtest.h>

#include "MenuFixture.h"

namespace game::test {
namespace {

constexpr float kDt = 1.0f / 60;

TEST_F(MenuTest, ASubMenuSlidesInFromTheRightAndPressesItsFirstEntry) {
  auto* shades = AddSubMenu<LipStick_Shades_Button>(ItemType::LipStick_Shades, 6);
  auto* other = AddSubMenu<LipStick_Shades_Button>(ItemType::EyeColor_Shades, 3);
  Wake();
  target->color = bw::Color::White();
  int called = 0;
  menu->ActiavateMenu(ItemType::LipStick_Shades, [&] { ++called; });
  EXPECT_EQ(called, 1) << "the buttons are reset at once without asynchronous activation";
  EXPECT_TRUE(shades->gameObject()->activeSelf());
  EXPECT_FALSE(other->gameObject()->activeSelf());
  EXPECT_TRUE(frame->activeSelf());
  EXPECT_EQ(menu->LastactivatedItemType, ItemType::LipStick_Shades);
  EXPECT_EQ(refs->UIItemType, static_cast<int>(ItemType::LipStick_Shades));
  Frames(1, kDt);
  EXPECT_GT(X(shades), 600) << "starts at the right edge";
  EXPECT_FALSE(menu->_ScrollRect->enabled()) << "no scrolling while it slides";
  EXPECT_EQ(target->color, bw::Color::White()) << "nothing pressed before the slide ends";
  Frames(20, kDt);
  EXPECT_GT(X(shades), 0);
  EXPECT_LT(X(shades), 720);
  Frames(12, kDt);  // about 0.5 s in all
  EXPECT_EQ(X(shades), 0);
  EXPECT_TRUE(menu->_ScrollRect->enabled());
  EXPECT_EQ(menu->_ScrollRect->content.get(), shades->GetComponent<bw::RectTransform>());
  EXPECT_EQ(target->color, bw::Color(0, 0.5f, 0.5f, 1)) << "entry 0's shade, fully opaque";
  EXPECT_EQ(refs->appliedItemInfoo.back(), "LipStick_Shades_id_0");

  // Opening another kind hides this one; hiding publishes no open kind.
  menu->ActiavateMenu(ItemType::EyeColor_Shades, nullptr);
  EXPECT_FALSE(shades->gameObject()->activeSelf());
  menu->DeAllActiavateMenu();
  EXPECT_FALSE(frame->activeSelf());
  EXPECT_EQ(refs->UIItemType, 0);
  EXPECT_EQ(menu->LastactivatedItemType, ItemType::None);
}

// The menu frame stands where the bottom banner would: the banners go while it shows and the
// wanted ones come back when it goes (by closing, or with the whole menu), once per change.
TEST_F(MenuTest, TheBannersStepAsideWhileTheMenuFrameShows) {
  AddSubMenu<LipStick_Shades_Button>(ItemType::LipStick_Shades, 3);
  AddSubMenu<LipStick_Shades_Button>(ItemType::EyeColor_Shades, 3);
  Wake();
  std::vector<std::string> calls;
  seams::AdsFacade facade;
  facade.hideAllBanners = [&] { calls.push_back("hide"); };
  facade.resumeAllBanners = [&] { calls.push_back("resume"); };
  seams::SetAdsFacade(facade);
  menu->ActiavateMenu(ItemType::LipStick_Shades, nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"hide"});
  menu->ActiavateMenu(ItemType::EyeColor_Shades, nullptr);  // one kind for another: shown throughout
  EXPECT_EQ(calls, (std::vector<std::string>{"hide", "resume", "hide"}));
  menu->DeAllActiavateMenu();
  menu->DeAllActiavateMenu();
  EXPECT_EQ(calls, (std::vector<std::string>{"hide", "resume", "hide", "resume"}));
  menu->ActiavateMenu(ItemType::LipStick_Shades, nullptr);
  menu->gameObject()->SetActive(false);
  EXPECT_EQ(calls.back(), "resume") << "a hidden menu gives the banner its place back";
  EXPECT_EQ(calls.size(), 6u);
  seams::SetAdsFacade({});
}

TEST_F(MenuTest, ThePickedLensIsLiftedAndFramedAndEnablesNothingElse) {
  auto* lensMenu = AddSubMenu<EyeLenses_Button>(ItemType::EyeLenses, 4);
  Wake();
  menu->ActiavateMenu(ItemType::EyeLenses, nullptr);
  Frames(40, kDt);
  EXPECT_EQ(ShownLenses(), "0");
  EXPECT_EQ(Lift(lensMenu, 0), UI_ItemsInfoHolder::kLift);
  EXPECT_TRUE(Button(lensMenu, 0)->SelectedImage->gameObject()->activeSelf());
  Button(lensMenu, 2)->ButtonPressed();
  EXPECT_EQ(ShownLenses(), "2");
  EXPECT_EQ(Lift(lensMenu, 0), 0);
  EXPECT_FALSE(Button(lensMenu, 0)->SelectedImage->gameObject()->activeSelf());
  EXPECT_EQ(Lift(lensMenu, 2), UI_ItemsInfoHolder::kLift);
  EXPECT_EQ(lensMenu->LastSelected_index, 2);
  // Shown again: every entry down and deselected before the first press.
  menu->ActiavateMenu(ItemType::EyeLenses, nullptr);
  EXPECT_EQ(Lift(lensMenu, 2), 0);
}

TEST_F(MenuTest, AMenuOfOneEntryIsShownAndAnUnknownKindRunsTheCallbackAtOnce) {
  auto* single = AddSubMenu<EyeLenses_Button>(ItemType::EyeLenses, 1);
  Wake();
  menu->ActiavateMenu(ItemType::EyeLenses, nullptr);
  EXPECT_TRUE(single->gameObject()->activeSelf());
  Frames(40, kDt);
  EXPECT_EQ(ShownLenses(), "0");
  int called = 0;
  menu->ActiavateMenu(ItemType::HairStyle, [&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(single->gameObject()->activeSelf());
  EXPECT_EQ(menu->Get_uiMenuItemInfo_Holder(ItemType::HairStyle), nullptr);
}

struct AdCase {
  const char* name;
  ItemUnlockedStatus status;
  bool granted;
  bool recorded;        // kept in the unlock records
  bool lockedAgain;     // locked again the next time the button is set up
};

class LockedEntryTest : public MenuTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(LockedEntryTest, ALockedEntryAsksForAnAdvertisementFirst) {
  const AdCase& c = GetParam();
  menuObj->AddComponent<UnlockedItems_Data>();
  auto* lensMenu = AddSubMenu<EyeLenses_Button>(ItemType::EyeLenses, 4, {{}, {}, {}, {c.status, 5}});
  Wake();
  menu->ActiavateMenu(ItemType::EyeLenses, nullptr);
  Frames(40, kDt);
  ASSERT_EQ(ShownLenses(), "0");
  AnswerAds(c.granted);
  UI_ItemSelection_Base* locked = Button(lensMenu, 3);
  EXPECT_TRUE(On(locked->UnlockOnAd_Tag) || On(locked->Try_Tag));
  locked->ButtonPressed();
  ASSERT_EQ(placements, std::vector<std::string>{"itemSelectTypeEyeLenses"});
  if (!c.granted) {
    EXPECT_EQ(ShownLenses(), "0") << "refused: the previous lens stays on";
    EXPECT_EQ(locked->itemUnlockedStatus, c.status == ItemUnlockedStatus::TryOnce_Ad_DaySpecif
                                              ? ItemUnlockedStatus::TryOnce_Ad_DaySpecif
                                              : c.status);
  } else {
    EXPECT_EQ(ShownLenses(), "3");
    EXPECT_EQ(locked->itemUnlockedStatus, ItemUnlockedStatus::Unlocked);
    EXPECT_FALSE(On(locked->UnlockOnAd_Tag));
    EXPECT_EQ(refs->appliedItemInfoo.back(), "EyeLenses_id_3_rwd");
  }
  EXPECT_EQ(UnlockedItems_Data::Instance->Get_Unlock_Status(ItemType::EyeLenses, 3), c.recorded);
  // Set up again (the sub-menu shown again): an open-once entry locks again, a stored one stays open.
  locked->itemUnlockedStatus = c.status;
  locked->InitializeButton();
  EXPECT_EQ(locked->itemUnlockedStatus != ItemUnlockedStatus::Unlocked, c.lockedAgain);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, LockedEntryTest,
    ::testing::Values(AdCase{"AdUnlockGranted", ItemUnlockedStatus::Ad_Unlock, true, true, false},
                      AdCase{"AdUnlockRefused", ItemUnlockedStatus::Ad_Unlock, false, false, true},
                      AdCase{"OnlyOnAdGranted", ItemUnlockedStatus::OnlyOn_AdUnlock, true, false, true},
                      AdCase{"TryOnceGranted", ItemUnlockedStatus::TryOnce_Ad_DaySpecif, true, false, true},
                      AdCase{"TryOnceRefused", ItemUnlockedStatus::TryOnce_Ad_DaySpecif, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A start on a chosen entry (the shade nearest a skin tone) lands on it only while it is free to
// use; a locked or missing entry falls back to the first, and asks for no advertisement.
struct ChosenEntryCase {
  int before;  // the entry worn before, so a press that changes nothing shows
  int itemId;
  const char* shown;
};

class ChosenEntryTest : public MenuTest, public ::testing::WithParamInterface<ChosenEntryCase> {};

TEST_P(ChosenEntryTest, PressingAChosenEntryNeverLandsOnALockedOne) {
  const ChosenEntryCase& c = GetParam();
  auto* lensMenu = AddSubMenu<EyeLenses_Button>(ItemType::EyeLenses, 4,
                                                {{}, {ItemUnlockedStatus::New, 0}, {}, {ItemUnlockedStatus::Ad_Unlock, 5}});
  Wake();
  menu->ActiavateMenu(ItemType::EyeLenses, nullptr);
  Frames(40, kDt);
  Button(lensMenu, c.before)->ButtonPressed();
  placements.clear();
  menu->PressEntry(ItemType::EyeLenses, c.itemId);
  EXPECT_EQ(ShownLenses(), c.shown);
  EXPECT_TRUE(placements.empty()) << "no advertisement is asked for";
}

INSTANTIATE_TEST_SUITE_P(Entries, ChosenEntryTest,
                         ::testing::Values(ChosenEntryCase{2, 1, "1"},   // new counts as free
                                           ChosenEntryCase{1, 2, "2"},   // unlocked
                                           ChosenEntryCase{2, 3, "0"},   // locked behind an advertisement
                                           ChosenEntryCase{2, 9, "0"})); // no such entry

TEST_F(MenuTest, ATryableEntryCanBeTriedBeforeItsDayAndIsAnAdvertisementUnlockFromIt) {
  auto* lensMenu = AddSubMenu<EyeLenses_Button>(ItemType::EyeLenses, 3, {{}, {}, {ItemUnlockedStatus::TryOnce_Ad_DaySpecif, 5}});
  Wake();
  UI_ItemSelection_Base* tryable = Button(lensMenu, 2);
  day = 2;
  menu->ActiavateMenu(ItemType::EyeLenses, nullptr);
  EXPECT_TRUE(On(tryable->Try_Tag));
  EXPECT_FALSE(On(tryable->UnlockOnAd_Tag));
  EXPECT_EQ(tryable->DayText->text, "Day 5");
  AnswerAds(true);
  tryable->ButtonPressed();
  EXPECT_EQ(ShownLenses(), "2") << "tried";
  // The next day it is locked again; from day 5 on it is an advertisement unlock.
  menu->DeAllActiavateMenu();
  tryable->itemUnlockedStatus = ItemUnlockedStatus::TryOnce_Ad_DaySpecif;
  day = 3;
  menu->ActiavateMenu(ItemType::EyeLenses, nullptr);
  EXPECT_TRUE(On(tryable->Try_Tag));
  menu->DeAllActiavateMenu();
  day = 5;
  menu->ActiavateMenu(ItemType::EyeLenses, nullptr);
  EXPECT_FALSE(On(tryable->Try_Tag));
  EXPECT_TRUE(On(tryable->UnlockOnAd_Tag));
  EXPECT_EQ(tryable->itemUnlockedStatus, ItemUnlockedStatus::Ad_Unlock);
}

TEST_F(MenuTest, TheDaysOffersMoveToTheThirdPlaceAndGoBackWithTheirAuthoredState) {
  auto* lensMenu = AddSubMenu<EyeLenses_Button>(
      ItemType::EyeLenses, 8, {{}, {}, {}, {ItemUnlockedStatus::TryOnce_Ad_DaySpecif, 6}, {}, {ItemUnlockedStatus::Ad_Unlock}});
  Wake();
  day = 1;
  lensMenu->Setitem_UnlockStatus(3, ItemUnlockedStatus::New);
  lensMenu->Setitem_UnlockStatus(5, ItemUnlockedStatus::New);
  EXPECT_EQ(Button(lensMenu, 5)->gameObject()->siblingIndex(), 2) << "the last offered item is third";
  EXPECT_EQ(Button(lensMenu, 3)->gameObject()->siblingIndex(), 3);
  EXPECT_TRUE(On(Button(lensMenu, 3)->New_Tag));
  lensMenu->ResetToOrignal_UnlockState();
  EXPECT_EQ(Button(lensMenu, 3)->gameObject()->siblingIndex(), 3);
  EXPECT_EQ(Button(lensMenu, 5)->gameObject()->siblingIndex(), 5);
  EXPECT_EQ(Button(lensMenu, 5)->itemUnlockedStatus, ItemUnlockedStatus::Ad_Unlock);
  // The restored try-able entry keeps its authored day (not day 0).
  EXPECT_EQ(Button(lensMenu, 3)->itemUnlockedStatus, ItemUnlockedStatus::TryOnce_Ad_DaySpecif);
  EXPECT_EQ(Button(lensMenu, 3)->DayText->text, "Day 6");
  Button(lensMenu, 3)->InitializeButton();
  EXPECT_TRUE(On(Button(lensMenu, 3)->Try_Tag)) << "still try-able on day 1";
}

TEST_F(MenuTest, KeepLastPickDressesTheSecondZoneInTheFirstZonesShade) {
  auto* blush = AddSubMenu<EyeBrows_ColorShaders_Button>(ItemType::BlushOnColor_Shades, 5);
  blush->KeepLastPick = true;
  Wake();
  menu->ActiavateMenu(ItemType::BlushOnColor_Shades, nullptr);
  Frames(40, kDt);
  Button(blush, 3)->ButtonPressed();
  EXPECT_EQ(target->color, bw::Color(0.3f, 0.5f, 0.5f, 1));
  // The second cheek: a new target, the menu opened again.
  auto* second = MakeShown("Zone2")->AddComponent<bw::SpriteRenderer>();
  character->SetNewColorDependentSprites({second});
  menu->ActiavateMenu(ItemType::BlushOnColor_Shades, nullptr);
  Frames(40, kDt);
  EXPECT_EQ(second->color, bw::Color(0.3f, 0.5f, 0.5f, 1));
}

TEST_F(MenuTest, RunTimeMenusLockTheirEntriesByTheirRules) {
  auto* dyn = AddSubMenu<DynamicButtons>(ItemType::DynamicScroolMenu, 1);
  // The template: a DIY button like the others, hidden, outside the entry list.
  bw::GameObject* templ = Button(dyn, 0)->gameObject();
  Button(dyn, 0)->IsDIY_Menu = true;
  templ->SetParent(nullptr);
  templ->SetActive(false);
  dyn->ButtonAsPrefeb = templ;
  dyn->collection.clear();
  Wake();
  // The builders run on the host, which is shown while the sub-menu is hidden.
  std::vector<TintColor> colours(8);
  menu->StartRoutine(dyn->DIY_CreateDynamicMenu_Colors(colours));
  EXPECT_EQ(dyn->LastSelected_index, -1);
  Frames(10, kDt);
  ASSERT_EQ(dyn->EntryCount(), 8);
  std::string locked;
  for (int i = 0; i < 8; ++i)
    if (Button(dyn, i)->itemUnlockedStatus == ItemUnlockedStatus::Ad_Unlock) locked += std::to_string(i);
  EXPECT_EQ(locked, "2367");
  // Pictures for the eye: entry 0 free, 1 only by advertisement, 2 a DIY advertisement unlock.
  std::vector<ImageSmall> pictures(3);
  menu->StartRoutine(dyn->DIY_CreateDynamicMenu_Images(pictures, true));
  Frames(10, kDt);
  ASSERT_EQ(dyn->EntryCount(), 3);
  EXPECT_EQ(Button(dyn, 0)->itemUnlockedStatus, ItemUnlockedStatus::Unlocked);
  EXPECT_EQ(Button(dyn, 1)->itemUnlockedStatus, ItemUnlockedStatus::OnlyOn_AdUnlock);
  EXPECT_EQ(Button(dyn, 2)->itemUnlockedStatus, ItemUnlockedStatus::Ad_Unlock);
  // Accessory pictures: every entry but the first only by advertisement.
  menu->StartRoutine(dyn->CreateDynamicMenu(std::vector<bw::SpriteAsset>(4)));
  Frames(10, kDt);
  ASSERT_EQ(dyn->EntryCount(), 4);
  EXPECT_TRUE(dyn->gameObject()->activeSelf()) << "shown once built";
  EXPECT_EQ(Button(dyn, 0)->itemUnlockedStatus, ItemUnlockedStatus::Unlocked);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(Button(dyn, i)->itemUnlockedStatus, ItemUnlockedStatus::OnlyOn_AdUnlock) << i;
}

}  // namespace
}  // namespace game::test
