// A DIY definition turns a zone into a menu: each zone kind recolours the colour target its own way
// (colour, texture picture big or small, gradient), the mirrored eye's menu repeats a kept choice,
// and a picked shape becomes the painted item.
#include <gtest/gtest.h>

#include "../menus/MenuFixture.h"
#include "game/diy/DIY_CharItems.h"
#include "game/diy/DIY_EyesCollection.h"
#include "game/diy/DIY_EyesInfo.h"
#include "game/diy/DIY_Level_Type_03.h"
#include "game/diy/DIY_MaskingTasks.h"
#include "platform/render/Material.h"

namespace game::test {
namespace {

using Info = DIY_EyesInfo;

// Checks the path from a style definition to what the player sees: SetUpCustomZone_UI looks up a
// zone by name, fills the run-time menu of the given item type with one button per value, and the
// press that follows changes the shared colour target. The fixture builds the menus before waking
// the scene, then defines five zones and two eyeliner shapes. Because buttons appear over several
// frames, tests call Settle before reading the target. The last test skips the menus and follows a
// picked shape through the eye collection into the painting task.
Info::TintColor Tint(float r) {
  Info::TintColor t;
  t.color = bw::Color(r, 0.2f, 0.3f, 1);
  return t;
}
Info::ImageSmall Picture(const std::string& path) {
  Info::ImageSmall i;
  i.imagetex = bw::SpriteAsset{path};
  return i;
}
// The stops sit at 0.25 and 0.75, so neither is at an end of the range and the built gradient has
// to add its own end stops.
Info::JianBian Gradient(const char* a, const char* b) {
  Info::JianBian g;
  g.angle = 90;
  g.colors = {{a, 0.25f}, {b, 0.75f}};
  return g;
}

class DIYZoneMenuTest : public MenuTest {
 protected:
  DIYZoneMenuTest() {
    WriteArt("diy/big_0");
    WriteArt("diy/big_1");
    WriteArt("diy/small_0");
    WriteArt("diy/liner_0");
    WriteArt("diy/liner_1");
    colours = AddRuntimeMenu<Eye_ColorShaders_Button>(ItemType::EyeColor_Shades);
    textures = AddRuntimeMenu<LipStick_GlitterTex_Button>(ItemType::EyeColor_Texture);
    gradients = AddRuntimeMenu<LipStick_GradientShades_Button>(ItemType::EyeColor_Gradient);
    linerColours = AddRuntimeMenu<EyeLiner_Colors_Button>(ItemType::EyeLiner_Color);
    linerGradients = AddRuntimeMenu<LipStick_GradientShades_Button>(ItemType::EyeLiner_Gradient);
    Wake();

    bw::GameObject* styleObj = Make("Style");
    info = styleObj->AddComponent<DIY_EyesInfo>();
    auto zone = [](const char* name, Info::ZoneValue v) { return Info::CustomZone{name, v}; };
    // Two zones share the name "lid": the first holds three colours, the second one gradient. The
    // entry count and mask type therefore reveal which of them a lookup by name returns.
    Info::ZoneValue lid, lidAgain, glow, dust, fade;
    lid.tintColor = {Tint(0.1f), Tint(0.5f), Tint(0.9f)};
    lidAgain.jianBian = {Gradient("FF0000", "0000FF")};
    glow.imageBig = {Picture("art/diy/big_0.svg"), Picture("art/diy/big_1.svg")};
    dust.imageSmall = {Picture("art/diy/small_0.svg")};
    fade.tintColor = {};
    fade.jianBian = {Gradient("FF0000", "0000FF"), Gradient("00FF00", "FFFFFF")};
    info->root.customZones = {zone("lid", lid), zone("lid", lidAgain), zone("glow", glow), zone("dust", dust),
                              zone("fade", fade)};
    // Each shape fills only one kind of value, a colour or a gradient, and that decides the kind
    // of the painted item in the last test.
    Info::DIY_Shapes_Data plain, ombre;
    plain.customZone.zoneValue.tintColor = {Tint(0.3f)};
    plain.ShapeImage = bw::SpriteAsset{"art/diy/liner_0.svg"};
    ombre.customZone.zoneValue.jianBian = {Gradient("000000", "FF00FF")};
    ombre.ShapeImage = bw::SpriteAsset{"art/diy/liner_1.svg"};
    info->EyeLiner_Data = {plain, ombre};
    Show(styleObj);
    styleObject = styleObj;
  }

  // A run-time sub-menu: no entries, one hidden button template of type Button.
  template <class Button>
  UI_ItemsInfoHolder* AddRuntimeMenu(ItemType kind) {
    // The sub-menu is hidden again once it is built, so a test that finds it active knows that
    // SetUpCustomZone_UI opened it. The button template is made hidden and stays so.
    bw::GameObject* o = MakeShown(ItemTypeName(kind), scroll);
    o->AddComponent<bw::RectTransform>();
    auto* sub = o->AddComponent<UI_ItemsInfoHolder>();
    sub->itemType = kind;
    bw::GameObject* b = Make(ItemTypeName(kind) + "_Button", o);
    b->AddComponent<bw::RectTransform>();
    auto* button = b->AddComponent<Button>();
    button->IsDIY_Menu = true;
    button->image = MakeShown("Picture", b)->AddComponent<bw::UiImage>();
    sub->ButtonAsPrefeb = b;
    o->SetActive(false);
    return sub;
  }

  // The menu builds one button a frame, then slides in and presses its first entry.
  void Settle() { Advance(1.2f); }

  UI_ItemsInfoHolder *colours{}, *textures{}, *gradients{}, *linerColours{}, *linerGradients{};
  DIY_EyesInfo* info{};
  bw::GameObject* styleObject{};
};

TEST_F(DIYZoneMenuTest, AColourZoneOffersItsColoursAndTheFirstIsApplied) {
  info->SetUpCustomZone_UI("lid", ItemType::EyeColor_Shades);
  Settle();
  EXPECT_EQ(colours->EntryCount(), 3) << "the first zone of a name is the one offered";
  EXPECT_TRUE(colours->gameObject()->activeSelf());
  // The tints differ only in red, so this one channel identifies the entry: 0.1 is the first, 0.9
  // the third.
  EXPECT_NEAR(target->color.r, 0.1f, 1e-4);
  EXPECT_EQ(info->GetDiyType("lid"), DIY_MaskType::CustomColor);
  EXPECT_EQ(info->GetImagesnames(), (std::vector<std::string>{"lid", "lid", "glow", "dust", "fade"}));
}

TEST_F(DIYZoneMenuTest, AKeptChoiceIsAppliedOverTheFirst) {
  // The kept choice is a zero-based index, so 2 means the third colour.
  info->SetUpCustomZone_UI("lid", ItemType::EyeColor_Shades, 2);
  Settle();
  EXPECT_NEAR(target->color.r, 0.9f, 1e-4);
  EXPECT_EQ(colours->LastPick(), 2);
}

TEST_F(DIYZoneMenuTest, PictureZonesSetTheTextureSizeAndLayThePictureOnTheTarget) {
  // The flag is cleared first so that the true value below must come from opening the zone. It is
  // checked before Settle because it has to be right by the time the first entry is pressed: the
  // texture scale is 1.5 for big pictures and 10 for small ones.
  character->IstextureBig = false;
  info->SetUpCustomZone_UI("glow", ItemType::EyeColor_Texture);
  EXPECT_TRUE(character->IstextureBig) << "big pictures are set before they are offered";
  Settle();
  EXPECT_EQ(textures->EntryCount(), 2);
  ASSERT_TRUE(target->material().GetTexture("_GlitterTex"));
  EXPECT_FLOAT_EQ(target->material().GetTextureScale("_GlitterTex").x, 1.5f);

  character->SetNewColorDependentSprites({target});
  info->SetUpCustomZone_UI("dust", ItemType::EyeColor_Texture);
  EXPECT_FALSE(character->IstextureBig) << "a following small-picture zone sets it back";
  Settle();
  EXPECT_EQ(textures->EntryCount(), 1);
  EXPECT_FLOAT_EQ(target->material().GetTextureScale("_GlitterTex").x, 10.0f);
}

TEST_F(DIYZoneMenuTest, AGradientZoneGivesTheTargetTheBuiltKeysAndAngle) {
  info->SetUpCustomZone_UI("fade", ItemType::EyeColor_Gradient);
  Settle();
  EXPECT_EQ(gradients->EntryCount(), 2);
  // Two stops plus two end stops give 4 keys. _Color0 is pure red, matching the first stop
  // "FF0000". If reopening the zone added end stops again, the second count would exceed 4.
  EXPECT_EQ(target->material().GetInt("_Colors"), 4) << "two stops and the two end stops";
  EXPECT_FLOAT_EQ(target->material().GetFloat("_Angle"), 90);
  EXPECT_EQ(target->material().GetColor("_Color0"), bw::Color(1, 0, 0, 1));
  // Opening the zone again builds nothing twice.
  info->SetUpCustomZone_UI("fade", ItemType::EyeColor_Gradient);
  Settle();
  EXPECT_EQ(target->material().GetInt("_Colors"), 4);
}

TEST_F(DIYZoneMenuTest, AZoneNoDefinitionHasOffersNothingNewButTheMenuStillShows) {
  info->SetUpCustomZone_UI("lid", ItemType::EyeColor_Shades);
  Settle();
  // Hiding the menus first makes the active check below meaningful. The count of 3 is left over
  // from "lid", since an unknown name fills nothing.
  HideItemMenus();
  info->SetUpCustomZone_UI("nose", ItemType::EyeColor_Shades);
  Settle();
  EXPECT_EQ(colours->EntryCount(), 3) << "no buttons are made: it shows what it held";
  EXPECT_TRUE(colours->gameObject()->activeSelf());
  EXPECT_EQ(info->GetDiyType("nose"), DIY_MaskType::None);
}

TEST_F(DIYZoneMenuTest, ThePickedShapeIsWhatThePaintingTaskLaysOnTheEye) {
  bw::GameObject* eyesObj = Make("Eyes");
  auto* eyes = eyesObj->AddComponent<DIY_EyesCollection>();
  eyes->Right_Eye_Ref = MakeShown("RightRef", eyesObj);
  // The anchor is moved away from the origin so that an item left at its default position would
  // fail the position check.
  eyes->Right_Eye_Ref->SetLocalPosition({1.5f, 0.25f, 0});
  Show(eyesObj);
  struct Case {
    int shape;
    const char* picture;
    ItemType paintedKind;
    ExtraScratchMode extra;
  };
  const Case cases[] = {{0, "art/diy/liner_0.svg", ItemType::EyeLiner_Color, ExtraScratchMode::None},
                        {1, "art/diy/liner_1.svg", ItemType::EyeLiner_Gradient, ExtraScratchMode::RestoreWith_Gradient}};
  for (const Case& c : cases) {
    // The shape number is an index into EyeLiner_Data. It must be set before Gen_RelativeSprite,
    // which builds the item from the picked shape.
    eyes->Update_Eye_LinerID(c.shape, "Shape_" + std::to_string(c.shape));
    // A fresh task for each case starts with an empty CurrentStyleInfo_02, so a size of 1 means
    // that exactly one item was made for this shape.
    bw::GameObject* taskObj = MakeShown("EyeLinerMasking" + std::to_string(c.shape), styleObject);
    auto* task = taskObj->AddComponent<Task_DIY_GeneralMasking>();
    task->itemType = ItemType::EyeLiner_Style;
    task->CamState = CamStates::RightEye;
    task->dIY_EyesInfo = info;
    ASSERT_TRUE(task->Gen_RelativeSprite());
    ASSERT_EQ(task->CurrentStyleInfo_02.size(), 1u);
    DIY_CharItem_EyeMakeUp* item = task->CurrentStyleInfo_02[0].get();
    EXPECT_EQ(item->spriteRenderer->sprite.path, c.picture);
    EXPECT_EQ(item->spriteRenderer->sortingOrder, 110);
    EXPECT_EQ(item->Kind(), c.paintedKind);
    EXPECT_EQ(item->extraScratchMode, c.extra);
    EXPECT_EQ(item->tool, Tools::EyeLiner);
    EXPECT_EQ(item->gameObject()->position().x, eyes->Right_Eye_Ref->position().x) << "laid at the eye's anchor";
    // The two options exclude each other: the plain shape offers colours only, the gradient shape
    // gradients only.
    EXPECT_EQ(item->HasColorOption, c.extra == ExtraScratchMode::None);
    EXPECT_EQ(item->HasGradientOption, c.extra == ExtraScratchMode::RestoreWith_Gradient);
  }
}

}  // namespace
}  // namespace game::test
