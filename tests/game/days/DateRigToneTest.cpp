// The date rig in the face's skin tone: preparing the date gives the rig's arms and legs the tone
// the face shows (not the foundation shade), and the shipped rig has limbs for every tone of the
// character whose skin matches that tone's neck, lighter to darker in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "DaysFixture.h"
#include "game/character/Character.h"
#include "game/character/CharacterItems_InfoHolder.h"
#include "game/character/FullBodyChar_ToneChanger.h"
#include "game/days/Character_goto_Data.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SvgRaster.h"
#include "platform/render/Texture.h"

namespace game::test {
namespace {

// Checks the link between face tone and limb sprites at two levels. One test wires a small rig by
// hand with placeholder sprite paths that carry their list index, so comparing strings shows which
// entry was picked. The other loads the real character and date scene templates into a world of
// its own, rasterises their SVG files and compares actual skin colours. The tone number is what
// joins the two sides: it identifies a skin item on the character and indexes the rig's tone
// lists.
class DateRigToneTest : public DaysTest {};

TEST_F(DateRigToneTest, PreparingTheDateDressesTheLimbsInTheFacesTone) {
  MakeRefs({120});
  bw::GameObject* characterObj = MakeShown("Character");
  Character* character = characterObj->AddComponent<Character>();
  refs->_Character = character;
  bw::GameObject* rig = MakeShown("Rig");
  auto* date = rig->AddComponent<Character_goto_Data>();
  bw::GameObject* body = MakeShown("FullChar", rig);
  auto* tone = body->AddComponent<FullBodyChar_ToneChanger>();
  date->FullChar = body;
  date->_FullBodyChar_ToneChanger = tone;
  date->characteface_pos = MakeShown("FacePos", body);
  auto renderer = [&](const char* name) { return MakeShown(name, body)->AddComponent<bw::SpriteRenderer>(); };
  tone->L_Arm = renderer("ArmL");
  tone->R_Arm = renderer("ArmR");
  tone->L_Leg = renderer("LegL");
  tone->R_Leg = renderer("LegR");
  // Twelve entries, so the highest face tone used below, 11, is still a valid index. Both lists
  // get the same entry, so the expected path depends on the index alone and not on the dark flag.
  for (int i = 0; i < 12; ++i) {
    std::string n = std::to_string(i);
    FullBody_CharTones t;
    t.L_Arm = {"arm" + n};
    t.R_Arm = {"arm" + n};
    t.L_Leg = {"leg" + n};
    t.R_Leg = {"leg" + n};
    tone->Light_Tones.push_back(t);
    tone->Dark_Tones.push_back(t);
  }

  struct Case {
    int faceTone;
    bool dark;
    int foundationShade;
  };
  // The foundation shade differs from the face tone in each case, so a mix-up shows: for the first
  // case the arms must read "arm9", and "arm2" would mean the shade was used. The same rig serves
  // all the cases, so each call also has to replace the sprites of the one before.
  for (Case c : {Case{9, true, 2}, Case{4, false, 5}, Case{0, false, 1}, Case{11, true, 0}}) {
    character->BaseCharacter_Index = c.faceTone;
    character->DarkColorTone = c.dark;
    character->Primer_Active_Index = c.foundationShade;
    date->InitializeFullBody_DefulatClothes();
    const std::string n = std::to_string(c.faceTone);
    EXPECT_EQ(tone->L_Arm->sprite.path, "arm" + n);
    EXPECT_EQ(tone->R_Arm->sprite.path, "arm" + n);
    EXPECT_EQ(tone->L_Leg->sprite.path, "leg" + n);
    EXPECT_EQ(tone->R_Leg->sprite.path, "leg" + n);
    EXPECT_EQ(tone->id, c.faceTone);
  }
}

// Straight colour at a pixel of an SVG rasterised at scale 1 (x, y in the file's own pixels).
struct DateRigRgb {
  double r = 0, g = 0, b = 0;
  // The weights add up to 1, so channels from 0 to 1 give a result from 0 to 1.
  double Luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
};

DateRigRgb SampleSvg(const std::string& sprite, int x, int y) {
  auto raster = bw::RasteriseSvg(std::filesystem::path(BW_SOURCE_DIR "/assets") / sprite, 1);
  EXPECT_TRUE(raster.ok()) << sprite;
  // ASSERT macros need a void function, so a failed load is recorded above and black is returned.
  if (!raster.ok()) return {};
  uint32_t p = raster.value()->ArgbAt(x, y);
  double a = bw::PixelA(p) / 255.0;
  // At 8 bits this accepts an alpha of 253 or more; 252 / 255 is about 0.988 and fails.
  EXPECT_GT(a, 0.99) << sprite << " has no skin at " << x << ", " << y;
  return {bw::PixelR(p) / 255.0 / a, bw::PixelG(p) / 255.0 / a, bw::PixelB(p) / 255.0 / a};
}

TEST_F(DateRigToneTest, TheShippedRigHasLimbsForEveryToneInThatTonesSkin) {
  bw::WorldOptions options;
  options.assetsDir = BW_SOURCE_DIR "/assets";
  bw::World shipped(options);
  auto character = shipped.InstantiateTemplate("templates/character.json");
  ASSERT_TRUE(character.ok()) << character.message();
  auto scene = shipped.InstantiateTemplate("templates/date_scene.json");
  ASSERT_TRUE(scene.ok()) << scene.message();
  auto* figure = character.value()->GetComponent<Character>();
  figure->BuildSlotMap();
  auto* rig = scene.value()->Find("Rig")->GetComponent<Character_goto_Data>();
  ASSERT_NE(rig, nullptr);
  FullBodyChar_ToneChanger* tone = rig->_FullBodyChar_ToneChanger.get();
  ASSERT_NE(tone, nullptr) << "the rig names its tone changer";
  ASSERT_NE(tone->L_Arm.get(), nullptr);
  ASSERT_NE(tone->L_Leg.get(), nullptr);

  const auto& tones = figure->Get_CharItemHolder_Info(CharacterItems::Skin_NoMakeUp)->collection;
  // Without a minimum, an empty collection would skip the loops below and pass with nothing
  // compared.
  ASSERT_GE(tones.size(), 10u);
  std::vector<std::pair<double, double>> neckAndArm;  // luminance of each tone's neck and arm
  for (const auto& item : tones) {
    const int id = item->ID;
    SCOPED_TRACE("tone " + std::to_string(id));
    ASSERT_LT(id, static_cast<int>(tone->Light_Tones.size()));
    ASSERT_LT(id, static_cast<int>(tone->Dark_Tones.size()));
    const FullBody_CharTones& limbs = tone->Light_Tones[static_cast<size_t>(id)];
    // Only the light list is sampled below; equal paths extend the left arm's colour check to the
    // dark list.
    EXPECT_EQ(limbs.L_Arm.path, tone->Dark_Tones[static_cast<size_t>(id)].L_Arm.path);
    std::string neck;
    // With several matches the last one wins; with none the path stays empty.
    for (auto* r : item->gameObject()->GetComponentsInChildren<bw::SpriteRenderer>(true))
      if (r->gameObject()->name() == "Neck") neck = r->sprite.path;
    // The neck file's pixel (250, 50) is canvas (250, 606): the neck's skin below the chin.
    DateRigRgb neckSkin = SampleSvg(neck, 250, 50);
    DateRigRgb arm = SampleSvg(limbs.L_Arm.path, 22, 100), leg = SampleSvg(limbs.L_Leg.path, 24, 100);
    auto close = [](DateRigRgb a, DateRigRgb b) {
      // Sum of the three channel differences, from 0 to 3. Being off by 0.05 in each channel gives
      // 0.15 and passes the 0.2 limit; 0.07 in each gives 0.21 and fails.
      return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    EXPECT_LT(close(arm, neckSkin), 0.2) << limbs.L_Arm.path << " vs " << neck;
    EXPECT_LT(close(leg, neckSkin), 0.2) << limbs.L_Leg.path << " vs " << neck;
    neckAndArm.push_back({neckSkin.Luminance(), arm.Luminance()});
  }
  // Lighter necks come with lighter limbs.
  std::sort(neckAndArm.begin(), neckAndArm.end());
  // Pairs sort by neck first, so this walks from the darkest neck to the lightest. The comparison
  // is strict: two tones sharing one arm colour fail.
  for (size_t i = 1; i < neckAndArm.size(); ++i) EXPECT_LT(neckAndArm[i - 1].second, neckAndArm[i].second);
}

}  // namespace
}  // namespace game::test
