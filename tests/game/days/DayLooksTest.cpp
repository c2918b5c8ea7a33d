// The authored day looks: every day plays the first level's task list with its own eye and lip
// looks, accessory and customer (so a change to the first level that was not carried into the
// days shows here); every look has three or four layers, each with its drawing and the outline of
// the zone it paints; the customer of the day is the character dressed.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "DaysFixture.h"
#include "game/character/CharacterSelection.h"
#include "game/character/CharacterSettings.h"
#include "game/core/ContentController.h"
#include "game/core/DayLevelTable.h"
#include "game/core/LevelManager.h"
#include "platform/scene/Json.h"
#include "platform/storage/Preferences.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
// Root of the content in the source tree: these tests read the real assets, not the small ones
// other fixtures write.
const fs::path kDayLooksAssets = BW_SOURCE_DIR "/assets";

// A file that cannot be read counts as a failure and yields an empty object, so the lookups that
// follow find nothing and the test can report more than the first problem.
bw::Json DayLooksRead(const std::string& path) {
  auto text = bw::ReadFileText((kDayLooksAssets / path).string());
  EXPECT_TRUE(text.ok()) << path;
  return text.ok() ? bw::Json::parse(text.value()) : bw::Json::object();
}

// The entry of a list field of `object` whose `key` is `value` (pointing into `object`), or null.
const bw::Json* DayLooksEntry(const bw::Json& object, const char* list, const char* key, const std::string& value) {
  // The result points into `object`, so the parsed file has to stay in a named variable for as
  // long as the entry is used; passing a temporary would leave it dangling. The first match wins.
  auto found = object.find(list);
  if (found == object.end()) return nullptr;
  for (const auto& c : *found)
    if (c.value(key, "") == value) return &c;
  return nullptr;
}

const bw::Json* DayLooksComponent(const bw::Json& object, const std::string& type) {
  return DayLooksEntry(object, "components", "type", type);
}

// Looks among the direct children only; deeper objects are reached by calling it again on the
// result, as the search for the character's looks does.
const bw::Json* DayLooksChild(const bw::Json& object, const std::string& name) {
  return DayLooksEntry(object, "children", "name", name);
}

// The looks the character carries (MakeUpLooks/EyeLooks or LipLooks): name -> template file.
std::map<std::string, std::string> DayLooksOfCharacter(const std::string& holder) {
  bw::Json character = DayLooksRead("templates/character.json");
  const bw::Json* looks = DayLooksChild(character, "MakeUpLooks");
  EXPECT_NE(looks, nullptr);
  std::map<std::string, std::string> out;
  if (!looks) return out;
  const bw::Json* list = DayLooksChild(*looks, holder);
  EXPECT_NE(list, nullptr) << holder;
  // Keyed by name, so two looks of one name would count as one and the later template would be
  // kept.
  if (list)
    for (const auto& c : (*list)["children"]) out[c["name"].get<std::string>()] = c["template"].get<std::string>();
  return out;
}

// The look a task names (the last part of its reference), or "".
std::string DayLooksNamed(const bw::Json& task, const std::string& field) {
  if (!task.contains(field)) return "";
  const std::string ref = task[field]["ref"].get<std::string>();
  // For a reference such as "A/B/C" this gives "C". Without a slash rfind returns npos, and npos +
  // 1 wraps to 0, so the whole string is the name.
  return ref.substr(ref.rfind('/') + 1);
}

// A child of a level with its look references and accessory names taken out, to compare days.
bw::Json DayLooksWithoutTheLook(bw::Json child) {
  // Works on a copy, since the parameter is taken by value, and the caller's level stays whole for
  // the look names read from it afterwards.
  for (auto& c : child["components"]) {
    c.erase("EyeStyleData");
    c.erase("LipMakeUpData");
  }
  return child;
}

// For each day the first level's tasks are walked in order, with `t` pointing at the day's next
// task. Matching tasks must be equal once the look names are taken out, and the names themselves
// are collected to be compared across all days.
TEST(ShippedDayLooksTest, EveryDayPlaysTheFirstLevelsTasksWithItsOwnLookAccessoryAndCustomer) {
  const bw::Json first = DayLooksRead("templates/level_01.json");
  const bw::Json& firstTasks = (*DayLooksComponent(first, "Level_Type_02"))["Alltasks"];
  const bw::Json days = DayLooksRead("templates/day_levels.json")["components"][0]["Days"];
  ASSERT_EQ(days.size(), 30u);
  EXPECT_EQ(days[0]["level"], "templates/level_01.json") << "day 1 is the first level itself";
  const auto eyes = DayLooksOfCharacter("EyeLooks");
  const auto lips = DayLooksOfCharacter("LipLooks");

  std::set<std::pair<std::string, std::string>> pairs;
  std::set<std::string> eyesWorn, lipsWorn, accessories;
  for (size_t i = 0; i < days.size(); ++i) {
    const int day = static_cast<int>(i) + 1;
    SCOPED_TRACE("day " + std::to_string(day));
    EXPECT_EQ(days[i]["customer"], day - 1) << "the characters take turns";
    const bw::Json level = DayLooksRead(days[i]["level"].get<std::string>());
    const bw::Json* run = DayLooksComponent(level, "Level_Type_02");
    ASSERT_NE(run, nullptr);
    const bw::Json& tasks = (*run)["Alltasks"];

    // The same tasks in the same order; a day may leave the lenses out and has its own accessory.
    size_t t = 0;
    std::string eye, lip;
    for (const auto& want : firstTasks) {
      const bw::Json* firstChild = DayLooksChild(first, want["ref"].get<std::string>());
      ASSERT_NE(firstChild, nullptr) << want.dump();
      const bool lens = DayLooksComponent(*firstChild, "Task_EyelenseSelectionFrom_UI") != nullptr;
      // A child made from a template is the accessory. Its contents may differ from day to day, so
      // only its task type and the existence of its file are checked.
      const bool accessory = firstChild->contains("template");
      // `t` stays where it is when a lens task is left out. If the first level has A, lens, B and
      // the day has A, B, the lens meets B and is skipped, and then B is compared with B. A
      // missing task of another kind fails here only when the day's list has run out; otherwise it
      // shows up as a mismatch below.
      if (t >= tasks.size() || (lens && tasks[t]["ref"] != want["ref"])) {
        EXPECT_TRUE(lens) << "missing task " << want.dump();
        continue;
      }
      EXPECT_EQ(tasks[t]["type"], want["type"]) << "task " << t;
      const bw::Json* child = DayLooksChild(level, tasks[t]["ref"].get<std::string>());
      ASSERT_NE(child, nullptr) << tasks[t].dump();
      if (accessory) {
        accessories.insert(child->value("template", ""));
        EXPECT_TRUE(fs::exists(kDayLooksAssets / child->value("template", "")));
      } else {
        EXPECT_EQ(DayLooksWithoutTheLook(*child), DayLooksWithoutTheLook(*firstChild))
            << tasks[t]["ref"] << " differs from the first level's: run tools/gen_day_looks.py";
      }
      const bw::Json components = child->value("components", bw::Json::array());  // none on a copied template
      for (const auto& c : components) {
        if (std::string e = DayLooksNamed(c, "EyeStyleData"); !e.empty()) {
          // Each eye has a task of its own that names a look, and the first name found sets what
          // the others must repeat.
          if (!eye.empty()) {
            EXPECT_EQ(e, eye) << "both eyes wear one look";
          }
          eye = e;
        }
        if (std::string l = DayLooksNamed(c, "LipMakeUpData"); !l.empty()) lip = l;
      }
      ++t;
    }
    // Every task of the day must have been matched by now; anything left over was added to that
    // day alone.
    EXPECT_EQ(t, tasks.size()) << "no task of its own";
    EXPECT_TRUE(eyes.count(eye)) << "eye look " << eye << " is not on the character";
    EXPECT_TRUE(lips.count(lip)) << "lip look " << lip << " is not on the character";
    pairs.insert({eye, lip});
    eyesWorn.insert(eye);
    lipsWorn.insert(lip);
  }
  // A single eye or lip look may return on another day as long as the pair is new, so 30 days need
  // 30 pairs but only ten or more looks of each kind.
  EXPECT_EQ(pairs.size(), 30u) << "no two days wear the same eye and lip looks";
  EXPECT_GE(eyesWorn.size(), 10u);
  EXPECT_GE(lipsWorn.size(), 10u);
  EXPECT_EQ(accessories.size(), 3u) << "the accessories take turns";
}

// A box in character-local units.
struct DayLooksBox {
  // Starts inside out, so the first point sets both edges. A box that never gets a point overlaps
  // nothing, which makes missing data fail the overlap check.
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  // Strict comparisons: boxes that merely share an edge do not overlap.
  bool Overlaps(const DayLooksBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  // Reflected across x = 0. The two x edges change places as well as sign, so 1 to 3 becomes -3 to
  // -1 and the left edge stays the smaller one.
  DayLooksBox Mirrored() const { return {-x1, y0, -x0, y1}; }
};

// The box a layer's drawing covers: its object's position is the middle of its view box.
DayLooksBox DayLooksArtBox(const bw::Json& layer, const std::string& sprite) {
  auto text = bw::ReadFileText((kDayLooksAssets / sprite).string());
  EXPECT_TRUE(text.ok()) << sprite;
  std::smatch m;
  // Kept in a named string because the match results refer to its characters and are read after
  // the search.
  const std::string svg = text.ok() ? text.value() : "";
  // The first two numbers of the view box, its origin, are matched but not captured; only width
  // and height are needed.
  if (!std::regex_search(svg, m, std::regex(R"(viewBox="[-\d.]+ [-\d.]+ ([\d.]+) ([\d.]+)\")"))) {
    ADD_FAILURE() << sprite << " has no view box";
    return {};
  }
  // A hundred view box units make one scene unit. A 200 by 100 drawing at (1, 2) is 2 by 1 and
  // covers x from 0 to 2 and y from 1.5 to 2.5.
  const double w = std::stod(m[1]) / 100, h = std::stod(m[2]) / 100;
  const double x = layer["position"][0].get<double>(), y = layer["position"][1].get<double>();
  return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
}

std::vector<DayLooksBox> DayLooksOutlineBoxes() {
  const bw::Json outlines = DayLooksRead("templates/outlines.json");
  std::vector<DayLooksBox> boxes;
  // The boxes keep the order of LR_Collection because the layers name their outline by its index
  // there. An outline whose object is not found still adds its empty box, or every later index
  // would be off by one.
  for (const auto& ref : (*DayLooksComponent(outlines, "OutLineManager_Local"))["LR_Collection"]) {
    DayLooksBox box;
    if (const bw::Json* o = DayLooksChild(outlines, ref["ref"].get<std::string>()))
      for (const auto& p : (*DayLooksComponent(*o, "LineRenderer"))["positions"]) {
        box.x0 = std::min(box.x0, p[0].get<double>());
        box.x1 = std::max(box.x1, p[0].get<double>());
        box.y0 = std::min(box.y0, p[1].get<double>());
        box.y1 = std::max(box.y1, p[1].get<double>());
      }
    boxes.push_back(box);
  }
  return boxes;
}

// Eye and lip looks go through the same checks and differ in the component that paints them and in
// the index fields it carries. The geometry is a rough test: the drawing's box must overlap the
// outline's box, which catches an index for another part of the face but not a poor fit.
TEST(ShippedDayLooksTest, EveryLookHasThreeOrFourLayersEachDrawnAndNamingTheOutlineOfItsZone) {
  const auto outlines = DayLooksOutlineBoxes();
  ASSERT_GE(outlines.size(), 17u);
  struct Holder {
    const char* name;
    const char* item;
    size_t least;
  };
  for (const Holder holder : {Holder{"EyeLooks", "CharItem_EyeMakeUp_MaskNoColor", 10},
                              Holder{"LipLooks", "CharItem_LipMakeUp", 10}}) {
    const auto looks = DayLooksOfCharacter(holder.name);
    EXPECT_GE(looks.size(), holder.least) << holder.name;
    for (const auto& [name, file] : looks) {
      SCOPED_TRACE(name);
      const bw::Json look = DayLooksRead(file);
      EXPECT_EQ(look["name"], name);
      const bw::Json children = look.value("children", bw::Json::array());
      ASSERT_GE(children.size(), 3u);
      ASSERT_LE(children.size(), 4u);
      std::set<std::string> sprites;
      for (const auto& layer : children) {
        SCOPED_TRACE(layer["name"].get<std::string>());
        const bw::Json* sprite = DayLooksComponent(layer, "SpriteRenderer");
        const bw::Json* item = DayLooksComponent(layer, holder.item);
        ASSERT_TRUE(sprite && item);
        const std::string art = (*sprite)["sprite"].get<std::string>();
        // The insert reports false when the drawing is already in the set, which is how a shared
        // one is found.
        EXPECT_TRUE(sprites.insert(art).second) << "two layers share " << art;
        const DayLooksBox box = DayLooksArtBox(layer, art);
        // The right eye is painted first; the mirrored look asks for the left eye's outline.
        const std::vector<std::pair<const char*, DayLooksBox>> asks =
            std::string(holder.item) == "CharItem_LipMakeUp"
                ? std::vector<std::pair<const char*, DayLooksBox>>{{"OutLineIndex", box}}
                : std::vector<std::pair<const char*, DayLooksBox>>{{"R_OutLineIndex", box},
                                                                   {"L_OutLineIndex", box.Mirrored()}};
        // A lip layer is asked for one outline. An eye layer is asked for two, the second against
        // its mirrored box, because the same drawing serves both eyes.
        for (const auto& [field, drawn] : asks) {
          ASSERT_TRUE(item->contains(field)) << field;
          const int n = (*item)[field].get<int>();
          ASSERT_GE(n, 0) << field;
          // Both bounds are assertions because the index is used on the next line.
          ASSERT_LT(static_cast<size_t>(n), outlines.size()) << field;
          EXPECT_TRUE(outlines[static_cast<size_t>(n)].Overlaps(drawn)) << field << " " << n << " is not round " << art;
        }
      }
    }
  }
}

// The content loader dresses the day's customer: the character choice follows the day table.
class DayCustomerTest : public DaysTest {
 protected:
  // Three characters against customer numbers 0 and 4, so the second look already needs wrapping:
  // 4 % 3 = 1, which is Amara.
  DayCustomerTest() {
    WriteTemplate("templates/look.json", R"({"name": "Look", "components": [{"type": "Level_Base1"}]})");
    WriteSave(1, 0);
    MakeHub(true);
    MakeRefs({120, 130});
    bw::GameObject* chars = Make("Characters");
    selection = chars->AddComponent<CharacterSelection>();
    // The position in this list is the number the choice is compared with: 0 Mia, 1 Amara, 2
    // Sofia.
    for (const char* name : {"Mia", "Amara", "Sofia"})
      selection->collection.emplace_back(Make(name, chars)->AddComponent<CharInitial_Settings>());
    Show(chars);
    bw::GameObject* tableObj = Make("DayLevels");
    table = tableObj->AddComponent<DayLevelTable>();
    table->Days = {{"templates/look.json", 0, false}, {"templates/look.json", 4, false}};
    Show(tableObj);
    bw::GameObject* managerObj = MakeShown("LevelManager");
    managerObj->AddComponent<LevelManager>();
    loader = managerObj->AddComponent<ContentController>();
    loader->_DayLevelTable = table;
  }

  CharacterSelection* selection{};
  DayLevelTable* table{};
  ContentController* loader{};
};

// Day 3 is customer 0 + 1 = 1, and day 4 is 4 + 1 = 5, which wraps to 5 % 3 = 2. Day 2 is loaded
// again at the end to show that the choice depends on the day and not on the character picked
// before.
TEST_F(DayCustomerTest, TheDaysCustomerIsTheCharacterDressedWrappingOverTheCharacters) {
  // Day 3 and 4 replay the two looks with the next customer (1, then 5).
  const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {2, 1}};
  for (auto [day, character] : cases) {
    loader->LoadContent(day);
    Frames(1);
    EXPECT_EQ(selection->GetSkinPref(), character) << "day " << day;
    // The fallback of -1 is no character, so a key that was never written cannot pass for the
    // first one.
    EXPECT_EQ(world->preferences()->GetInt("LastPlayerSkin", -1), character) << "kept for the next start";
  }
}

TEST_F(DayCustomerTest, AFailedLoadLeavesTheCharacterChoiceAlone) {
  // Day 1 would pick customer 0, so starting from 2 makes an unwanted change visible when the
  // template cannot be loaded.
  selection->SetSkinPref(2);
  table->Days = {{"templates/missing.json", 0, false}};
  loader->LoadContent(1);
  Frames(1);
  EXPECT_EQ(selection->GetSkinPref(), 2);
}

}  // namespace
}  // namespace game::test
