// The shipped clients: at least three, one of them dark-skinned; each one's items name a skin tone
// and a hair style that the character template holds; every tone item redraws every part where
// skin shows (neck, ears, face, lips) with art that exists; and the dark-tone list names the tones
// that take the dark foundation shades.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "game/character/CharacterItems_InfoHolder.h"
#include "game/character/CharacterSelection.h"
#include "game/character/CharacterSettings.h"
#include "game/character/Character.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"

namespace game::test {
namespace {

// Loads the shipped character and client templates into a bare world and checks that their data
// agree, with no frame run. The figure's holders give the tones and hair styles that exist, and
// each client's item list is looked up in them by kind and ID. Values stored in two places, such
// as the tone count, the dark flag and the client's tone index, are compared with each other. The
// ASSERT lines guard pointers and results that later lines use.
TEST(CharacterContentTest, EveryClientsToneAndHairExistAndEveryToneRedrawsTheSkin) {
  bw::WorldOptions options;
  options.assetsDir = BW_SOURCE_DIR "/assets";
  bw::World world(options);
  auto character = world.InstantiateTemplate("templates/character.json");
  ASSERT_TRUE(character.ok()) << character.message();
  auto clients = world.InstantiateTemplate("templates/characters.json");
  ASSERT_TRUE(clients.ok()) << clients.message();
  auto* figure = character.value()->GetComponent<Character>();
  figure->BuildSlotMap();
  auto* selection = clients.value()->GetComponent<CharacterSelection>();
  ASSERT_NE(selection, nullptr);

  CharacterItems_InfoHolder* tones = figure->Get_CharItemHolder_Info(CharacterItems::Skin_NoMakeUp);
  CharacterItems_InfoHolder* hairs = figure->Get_CharItemHolder_Info(CharacterItems::Hairs);
  ASSERT_NE(tones, nullptr);
  ASSERT_NE(hairs, nullptr);
  ASSERT_GE(tones->collection.size(), 4u);
  // ToneCount is stored apart from the items, so adding a tone means changing both.
  EXPECT_EQ(selection->ToneCount, static_cast<int>(tones->collection.size()));
  for (const auto& tone : tones->collection) {
    // A set compared for equality: a missing part fails and so does an extra one, while two
    // renderers of one name count once.
    std::set<std::string> parts;
    for (auto* renderer : tone->gameObject()->GetComponentsInChildren<bw::SpriteRenderer>(true)) {
      parts.insert(renderer->gameObject()->name());
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(BW_SOURCE_DIR "/assets") / renderer->sprite.path))
          << renderer->sprite.path;
    }
    EXPECT_EQ(parts, (std::set<std::string>{"Neck", "Ears", "Skin", "Lips"})) << tone->gameObject()->name();
  }

  ASSERT_GE(selection->collection.size(), 3u);
  int dark = 0;
  std::set<int> hairStyles;
  for (const auto& client : selection->collection) {
    ASSERT_TRUE(client);
    // IsDarkTone adds 1 or 0, which makes this a count of dark clients.
    dark += client->IsDarkTone;
    EXPECT_EQ(client->IsDarkTone, selection->IsDarkTone(client->BaseCharacter_Index)) << client->CustomerName;
    EXPECT_FALSE(client->CustomerName.empty());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(BW_SOURCE_DIR "/assets") / client->PreviewImage.path));
    for (const SetStruct& item : client->Settings_Struct) {
      CharacterItems_InfoHolder* holder = figure->Get_CharItemHolder_Info(item.characterItems);
      ASSERT_NE(holder, nullptr) << client->CustomerName;
      EXPECT_NE(holder->Get_CharItem(item.ID), nullptr) << client->CustomerName;
      if (item.characterItems == CharacterItems::Skin_NoMakeUp) {
        // The tone is held both as an item and as BaseCharacter_Index, and the two must match.
        EXPECT_EQ(item.ID, client->BaseCharacter_Index);
      }
      if (item.characterItems == CharacterItems::Hairs) hairStyles.insert(item.ID);
    }
  }
  EXPECT_GE(dark, 1);
  // Shared hair shrinks the set: IDs 1, 2, 2 for three clients leave two entries and fail.
  EXPECT_EQ(hairStyles.size(), selection->collection.size()) << "every client has her own hair";
}

}  // namespace
}  // namespace game::test
