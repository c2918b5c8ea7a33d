/*
 * Writes small JSON scenes and templates into a temporary folder, loads them through SceneLoader
 * or World, and checks the object tree or the error that comes back. Good files are checked by
 * values and pointers, or by writing the tree out as JSON and comparing; broken ones by fragments
 * of the message. The fixture supplies the folder and fresh worlds, and the parameterised suites
 * reuse it with one broken input per case. Files must be written before the load that reads them,
 * and the journal, shared by all tests, is emptied before each one.
 */
#include <gtest/gtest.h>

#include "../../support/TempDir.h"
#include "Recorder.h"
#include "platform/scene/Json.h"
#include "platform/scene/SceneLoader.h"

namespace bw::test {
namespace {

class SceneFileTest : public ::testing::Test {
 protected:
  // The journal is a static that outlives a test, so entries left by an earlier one would
  // otherwise reach a check such as the empty-journal one below.
  void SetUp() override { Journal().clear(); }
  void Write(const std::string& rel, const std::string& text) { WriteText(dir / rel, text); }
  // Builds a new world on the same folder at each call. Tests that compare two loads call it
  // twice, so the objects of one load are kept apart from those of the other.
  std::unique_ptr<World> MakeWorld() {
    WorldOptions o;
    o.assetsDir = dir.path();
    return std::make_unique<World>(o);
  }
  TempDir dir;
};

// Loads one scene that sets every field of Everything, then checks a share of them. "All" refers
// to its sibling "Rec" and to its own parent, so the references must be matched by path against
// the built tree.
TEST_F(SceneFileTest, LoadsEveryFieldKindAndResolvesReferences) {
  // The same path "Root/Rec" fills both target and recorder: the field's type decides whether the
  // reference yields the object or the Recorder on it. In targets the null stands for an empty
  // reference and keeps its place in the list.
  Write("scenes/a.json", R"({"name": "A", "objects": [
    {"name": "Root", "position": [1, 2], "rotation": 30, "scale": [2, 3], "layer": 5, "children": [
      {"name": "Rec", "active": false, "components": [{"type": "Recorder", "label": "rec"}]},
      {"name": "All", "components": [{"type": "Everything", "flag": true, "count": -3, "speed": 1.5,
        "title": "hi \"there\"", "offset": [1, 2], "where": [1, 2, 3], "tint": "#FF000080", "mood": "Sleepy",
        "numbers": [1, 2, 3], "shades": [{"name": "Rose", "color": [1, 0.5, 0.5]}],
        "target": {"ref": "Root/Rec"}, "recorder": {"ref": "Root/Rec"}, "targets": [{"ref": "Root"}, null]}]}
    ]}]})");
  auto world = MakeWorld();
  ASSERT_TRUE(SceneLoader::LoadScene(*world, "scenes/a.json").ok());
  GameObject* root = world->Find("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->layer(), 5);
  EXPECT_FLOAT_EQ(root->localRotation(), 30);
  EXPECT_FLOAT_EQ(root->localScale().y, 3);
  auto* e = world->FindObjectOfType<Everything>();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->flag);
  EXPECT_EQ(e->count, -3);
  EXPECT_EQ(e->title, "hi \"there\"");
  EXPECT_EQ(e->mood, Mood::Sleepy);
  // The last two hex digits are alpha: 0x80 is 128, so the result is 128 / 255, about 0.502. The
  // tolerance allows for rounding.
  EXPECT_NEAR(e->tint.a, 128 / 255.0, 1e-6);
  EXPECT_EQ(e->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(e->shades.size(), 1u);
  EXPECT_EQ(e->shades[0].name, "Rose");
  EXPECT_EQ(e->target.get(), world->Find("Root/Rec"));
  ASSERT_TRUE(e->recorder);
  EXPECT_EQ(e->recorder->label, "rec");
  EXPECT_EQ(e->targets[0].get(), root);
  EXPECT_FALSE(e->targets[1]);
  // Everything writes nothing to the journal, so an entry could only come from Rec, which the
  // scene marks inactive.
  EXPECT_EQ(Journal(), std::vector<std::string>{}) << "the inactive object's component was not woken";
}

// Load, write, load again, write again: the two written forms must be equal, so a field that is
// written but not read back, or read back differently, shows up. Here mood is given as the number
// 5, the value of Sleepy, where the test above gave it by name.
TEST_F(SceneFileTest, WrittenObjectReadsBackTheSame) {
  Write("scenes/a.json", R"({"name": "A", "objects": [{"name": "Root", "children": [
      {"name": "Rec", "components": [{"type": "Recorder", "label": "rec"}]},
      {"name": "All", "components": [{"type": "Everything", "count": 7, "mood": 5,
        "recorder": {"ref": "Root/Rec"}, "shades": [{"name": "Plum", "color": "#4A2545"}]}]}]}]})");
  auto world = MakeWorld();
  ASSERT_TRUE(SceneLoader::LoadScene(*world, "scenes/a.json").ok());
  Json first = SceneLoader::WriteObject(*world->Find("Root"));
  Write("scenes/b.json", Json{{"name", "B"}, {"objects", Json::array({first})}}.dump());
  auto second = MakeWorld();
  ASSERT_TRUE(SceneLoader::LoadScene(*second, "scenes/b.json").ok());
  EXPECT_EQ(SceneLoader::WriteObject(*second->Find("Root")), first);
  // Equal JSON shows only equal paths; following the reference shows that it was bound to a live
  // Recorder.
  EXPECT_EQ(second->FindObjectOfType<Everything>()->recorder->label, "rec");
}

// One broken scene: objects is the text placed between the brackets of the scene's "objects" list,
// and what labels the case in a failure.
struct ContentErrorCase {
  const char* what;
  const char* objects;
  std::vector<std::string> fragments;  // every one must be in the message
};

class ContentErrorTest : public SceneFileTest, public ::testing::WithParamInterface<ContentErrorCase> {};

// Runs once per case. The fragments are searched for separately, so a message may change its
// wording or order around them without breaking the test.
TEST_P(ContentErrorTest, NamesFileObjectAndField) {
  const auto& c = GetParam();
  Write("scenes/bad.json", std::string(R"({"name": "Bad", "objects": [)") + c.objects + "]}");
  auto world = MakeWorld();
  auto status = SceneLoader::LoadScene(*world, "scenes/bad.json");
  ASSERT_FALSE(status.ok()) << c.what;
  for (const auto& f : c.fragments) EXPECT_NE(status.message().find(f), std::string::npos) << c.what << ": " << status.message();
  EXPECT_TRUE(world->sceneRoots().empty()) << "nothing of a broken file is left in the world";
}

// Each case breaks one thing and lists what the message must name. In "unknown class" the
// component sits on B under A, so the object is given as "A/B". 1.5 must be refused rather than
// cut to 1. Mood has the values 0, 1 and 5, so 3 lies inside the range and is still refused. The
// record case expects the full path "shades[0].colour", index included. In "reference of the wrong
// component" the object A exists, but it carries only an Everything, so the lookup gets as far as
// the object and finds no Recorder on it.
INSTANTIATE_TEST_SUITE_P(
    Errors, ContentErrorTest,
    ::testing::Values(
        ContentErrorCase{"unknown class", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Recordr"}]}]})",
                         {"scenes/bad.json", "\"A/B\"", "unknown component class \"Recordr\""}},
        ContentErrorCase{"misspelt field", R"({"name": "A", "components": [{"type": "Recorder", "lable": "x"}]})",
                         {"scenes/bad.json", "\"A\"", "component Recorder", "field \"lable\"", "unknown field"}},
        ContentErrorCase{"wrong type", R"({"name": "A", "components": [{"type": "Everything", "count": "three"}]})",
                         {"field \"count\"", "expected an integer"}},
        ContentErrorCase{"fraction for an integer", R"({"name": "A", "components": [{"type": "Everything", "count": 1.5}]})",
                         {"field \"count\""}},
        ContentErrorCase{"bad enum name", R"({"name": "A", "components": [{"type": "Everything", "mood": "Angry"}]})",
                         {"field \"mood\"", "\"Angry\""}},
        ContentErrorCase{"bad enum number", R"({"name": "A", "components": [{"type": "Everything", "mood": 3}]})",
                         {"field \"mood\"", "3 is not a value"}},
        ContentErrorCase{"nested record field", R"({"name": "A", "components": [{"type": "Everything", "shades": [{"name": "x", "colour": "#fff"}]}]})",
                         {"field \"shades[0].colour\"", "unknown field"}},
        ContentErrorCase{"dangling reference", R"({"name": "A", "components": [{"type": "Everything", "target": {"ref": "A/Nope"}}]})",
                         {"\"A\"", "field \"target\"", "\"A/Nope\" resolves to nothing"}},
        ContentErrorCase{"reference of the wrong component", R"({"name": "A", "components": [{"type": "Everything", "recorder": {"ref": "A"}}]})",
                         {"field \"recorder\"", "no component of the expected type"}},
        ContentErrorCase{"bad colour", R"({"name": "A", "components": [{"type": "Everything", "tint": "#GG0000"}]})",
                         {"field \"tint\"", "bad colour"}},
        ContentErrorCase{"unknown object key", R"({"name": "A", "postion": [0, 0]})", {"\"A\"", "unknown object key \"postion\""}},
        ContentErrorCase{"missing name", R"({"components": []})", {"without a \"name\""}},
        ContentErrorCase{"missing template", R"({"name": "A", "template": "templates/none.json"})",
                         {"templates/none.json", "cannot open"}}));

// The text stops inside the "objects" list, so it is cut off before the JSON is complete.
TEST_F(SceneFileTest, NotJsonIsAClearError) {
  Write("scenes/bad.json", "{\"name\": \"A\", \"objects\": [");
  auto world = MakeWorld();
  auto status = SceneLoader::LoadScene(*world, "scenes/bad.json");
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.message().find("not valid JSON"), std::string::npos);
}

// Files a crash could hide in: numbers past a double, nesting past the limits, templates that copy
// themselves. Each is a content error naming the file, never an abort or a stack overflow.
TEST_F(SceneFileTest, OversizedNumbersAndDeepTreesAreContentErrors) {
  // Builds the text with loops, so the helper itself does not recurse however deep it goes.
  // nestedChildren(2) gives n holding n holding leaf, which is levels + 1 objects.
  auto nestedChildren = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
  };
  struct Case {
    const char* what;
    std::string scene;
    std::vector<std::pair<std::string, std::string>> templates;
    std::vector<std::string> fragments;
  };
  // A chain of templates, each one object deeper than the last: 300 levels in all.
  std::vector<std::pair<std::string, std::string>> chain;
  // t0 has a child copied from t1, and so on up to t298, whose child is copied from t299, a single
  // object without children. Every file is shallow on its own; the depth appears only when they
  // are put together.
  for (int i = 0; i < 300; ++i)
    chain.push_back({"templates/t" + std::to_string(i) + ".json",
                     i + 1 < 300 ? R"({"name": "T", "children": [{"name": "C", "template": "templates/t)" +
                                       std::to_string(i + 1) + R"(.json"}]})"
                                 : std::string(R"({"name": "End"})")});
  // 1e400 and -1e999 are valid JSON, but a double ends near 1.8e308. The two deep texts pass the
  // limit of 256 within one file, once through arrays and once through children. In the looping
  // case loop.json copies other.json, which copies loop.json again, and the message must show the
  // way round with "->". The last case uses the chain above, so its depth can only be caught by
  // counting objects across files.
  const Case cases[] = {
      {"a number past a double", R"({"name": "A", "objects": [{"name": "R", "position": [1e400, 0]}]})", {},
       {"scenes/a.json", "number out of range"}},
      {"200,000 nested arrays", R"({"name": "A", "objects": [{"name": "R", "components": [{"type": "Everything", "numbers": )" +
                                    std::string(200000, '[') + std::string(200000, ']') + "}]}]}",
       {},
       {"scenes/a.json", "nested deeper than 256 levels"}},
      {"20,000 nested children", R"({"name": "A", "objects": [)" + nestedChildren(20000) + "]}", {},
       {"scenes/a.json", "nested deeper than 256 levels"}},
      {"a number past a double in a template", R"({"name": "A", "objects": [{"name": "R", "template": "templates/x.json"}]})",
       {{"templates/x.json", R"({"name": "X", "rotation": -1e999})"}},
       {"templates/x.json", "number out of range"}},
      {"a template that copies itself", R"({"name": "A", "objects": [{"name": "R", "template": "templates/loop.json"}]})",
       {{"templates/loop.json", R"({"name": "L", "children": [{"name": "Again", "template": "templates/other.json"}]})"},
        {"templates/other.json", R"({"name": "O", "children": [{"name": "Back", "template": "templates/loop.json"}]})"}},
       {"templates/loop.json copies itself", "templates/other.json ->"}},
      {"templates 300 objects deep", R"({"name": "A", "objects": [{"name": "R", "template": "templates/t0.json"}]})", chain,
       {"objects nested deeper than 256 levels"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the templates of the case before, so that each case sees only its own. remove_all
    // does nothing when the folder is not there, as for the first cases.
    std::filesystem::remove_all(dir / "templates");
    Write("scenes/a.json", c.scene);
    for (const auto& [path, text] : c.templates) Write(path, text);
    auto world = MakeWorld();
    auto status = SceneLoader::LoadScene(*world, "scenes/a.json");
    ASSERT_FALSE(status.ok());
    for (const auto& f : c.fragments) EXPECT_NE(status.message().find(f), std::string::npos) << status.message().substr(0, 300);
  }

  // 200 levels through templates are fine, and so is the runtime copy of one under a parent.
  std::filesystem::remove_all(dir / "templates");
  // The same chain cut to 200 files, t0 to t199, which stays under the limit of 256.
  for (int i = 0; i < 200; ++i)
    Write("templates/t" + std::to_string(i) + ".json",
          i + 1 < 200 ? R"({"name": "T", "children": [{"name": "C", "template": "templates/t)" + std::to_string(i + 1) +
                            R"(.json"}]})"
                      : std::string(R"({"name": "End"})"));
  Write("scenes/a.json", R"({"name": "A", "objects": [{"name": "R", "template": "templates/t0.json"}]})");
  auto world = MakeWorld();
  auto status = SceneLoader::LoadScene(*world, "scenes/a.json");
  ASSERT_TRUE(status.ok()) << status.message();
  GameObject* deep = world->Find("R");
  // Follows the first child 150 times, from R at level 1 to level 151. The loop also stops on
  // null, and a node without children gives null, so a tree that is too short fails the assertion
  // below instead of reading a missing child.
  for (int i = 0; i < 150 && deep; ++i) deep = deep->childCount() ? deep->child(0) : nullptr;
  ASSERT_NE(deep, nullptr);
  // The template alone is 200 levels and has just loaded as a scene object. What makes it fail
  // here is the parent: its own depth counts too, and together they pass 256.
  auto copy = world->InstantiateTemplate("templates/t0.json", deep);
  ASSERT_FALSE(copy.ok()) << "150 + 200 levels is too deep";
  EXPECT_NE(copy.message().find("nested deeper than 256"), std::string::npos) << copy.message();
}

TEST_F(SceneFileTest, TemplateCopyRemapsInternalReferencesAndKeepsOutsideOnes) {
  // Paths in a template start at its own root: "." is Level itself and "Task" is its child.
  Write("templates/level.json", R"({"name": "Level", "components": [{"type": "Everything", "target": {"ref": "."},
      "recorder": {"ref": "Task", "type": "Recorder"}}], "children": [{"name": "Task", "components": [{"type": "Recorder", "label": "task"}]}]})");
  auto world = MakeWorld();
  GameObject* outside = world->CreateObject("Outside");
  auto made = world->InstantiateTemplate("templates/level.json", outside);
  ASSERT_TRUE(made.ok()) << made.message();
  GameObject* level = made.value();
  auto* e = level->GetComponent<Everything>();
  EXPECT_EQ(e->target.get(), level) << "a reference to the template root points at the copy";
  EXPECT_EQ(e->recorder.get(), level->Find("Task")->GetComponent<Recorder>());
  // Set by code after the copy, this is a reference that leaves the tree of level. The next copy
  // must keep it as it is.
  e->targets = {Ref<GameObject>(outside)};

  // Copying the copy: internal references follow the copy, the outside one stays.
  auto again = world->Instantiate(*level, outside);
  ASSERT_TRUE(again.ok()) << again.message();
  auto* e2 = again.value()->GetComponent<Everything>();
  EXPECT_NE(again.value(), level);
  EXPECT_EQ(e2->target.get(), again.value());
  EXPECT_EQ(e2->recorder.get(), again.value()->Find("Task")->GetComponent<Recorder>());
  EXPECT_NE(e2->recorder.get(), e->recorder.get());
  ASSERT_EQ(e2->targets.size(), 1u);
  EXPECT_EQ(e2->targets[0].get(), outside);
  EXPECT_EQ(outside->childCount(), 2u);
}

// The scene entry wins where both give a value: position [1, 1] replaces [5, 5], and the object is
// called Copy, not T. Children are added instead, so Inner from the template and Extra from the
// scene are both there.
TEST_F(SceneFileTest, SceneObjectFromTemplateTakesOverrides) {
  Write("templates/t.json", R"({"name": "T", "position": [5, 5], "children": [{"name": "Inner"}]})");
  Write("scenes/s.json", R"({"name": "S", "objects": [{"name": "Copy", "template": "templates/t.json", "active": false,
      "position": [1, 1], "children": [{"name": "Extra"}]}]})");
  auto world = MakeWorld();
  ASSERT_TRUE(SceneLoader::LoadScene(*world, "scenes/s.json").ok());
  GameObject* copy = world->Find("Copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_FLOAT_EQ(copy->localPosition().x, 1);
  EXPECT_NE(copy->Find("Inner"), nullptr);
  EXPECT_NE(copy->Find("Extra"), nullptr);
}

// Every root of a loaded scene, written out (references as scene paths): two scenes that load to the
// same tree write the same.
Json WriteRoots(const World& world) {
  // Roots are added in world order, and comparing JSON arrays respects order, so two scenes must
  // also list their roots in the same order to be equal.
  Json roots = Json::array();
  for (const auto& r : world.sceneRoots()) roots.push_back(SceneLoader::WriteObject(*r));
  return roots;
}

// A hub holding a screen, a panel beside it, and the same scene written in one file. References
// cross every template boundary: the scene names objects inside templates, the hub names its
// nested screen's button, the screen names the panel beside the hub and the hub's root, and the
// panel names the screen's button.
class SplitSceneTest : public SceneFileTest {
 protected:
  // A template's paths are tried from its own root first: in hub.json "Screen/Button" is the
  // object that the scene calls "Hub/Screen/Button". "Panel/Card" and "Hub" in screen.json lie
  // outside the screen, so they are looked up from the scene roots. The scene entry for Panel
  // lists a component of its own, which is added to the one from the template.
  void WriteSplit() {
    Write("templates/screen.json", R"({"name": "Screen", "components": [{"type": "Everything",
        "target": {"ref": "."}, "recorder": {"ref": "Panel/Card", "type": "Recorder"},
        "targets": [{"ref": "Button"}, {"ref": "Hub"}]}],
      "children": [{"name": "Button", "components": [{"type": "Recorder", "label": "button"}]}]})");
    Write("templates/hub.json", R"({"name": "Hub", "components": [{"type": "Everything",
        "target": {"ref": "Screen/Button"}, "recorder": {"ref": "Screen/Button"}}],
      "children": [{"name": "Loading"}, {"name": "Screen", "template": "templates/screen.json"}]})");
    Write("templates/panel.json", R"({"name": "Panel", "active": false, "components": [{"type": "Everything",
        "target": {"ref": "Hub/Screen/Button"}, "targets": [{"ref": "Card"}, {"ref": "Camera"}]}],
      "children": [{"name": "Card", "components": [{"type": "Recorder", "label": "card"}]}]})");
    // Refs stands before Hub and Panel and yet names objects inside them, so its references can be
    // resolved only once those objects are built.
    Write("scenes/split.json", R"({"name": "S", "objects": [
        {"name": "Camera"},
        {"name": "Refs", "components": [{"type": "Everything", "target": {"ref": "Hub/Screen/Button"},
          "recorder": {"ref": "Panel/Card"}}]},
        {"name": "Hub", "template": "templates/hub.json"},
        {"name": "Panel", "template": "templates/panel.json",
          "components": [{"type": "Everything", "target": {"ref": "Hub/Loading"}}]}]})");
  }
  // Must mirror WriteSplit exactly, since the comparison is of the full written trees. Every path
  // is written from the scene roots, and Panel carries its two Everything components in the order
  // that the split scene gives: the template's first, then the scene entry's.
  void WriteInline() {
    Write("scenes/inline.json", R"({"name": "S", "objects": [
        {"name": "Camera"},
        {"name": "Refs", "components": [{"type": "Everything", "target": {"ref": "Hub/Screen/Button"},
          "recorder": {"ref": "Panel/Card"}}]},
        {"name": "Hub", "components": [{"type": "Everything",
            "target": {"ref": "Hub/Screen/Button"}, "recorder": {"ref": "Hub/Screen/Button"}}],
          "children": [{"name": "Loading"}, {"name": "Screen", "components": [{"type": "Everything",
              "target": {"ref": "Hub/Screen"}, "recorder": {"ref": "Panel/Card", "type": "Recorder"},
              "targets": [{"ref": "Hub/Screen/Button"}, {"ref": "Hub"}]}],
            "children": [{"name": "Button", "components": [{"type": "Recorder", "label": "button"}]}]}]},
        {"name": "Panel", "active": false, "components": [{"type": "Everything",
            "target": {"ref": "Hub/Screen/Button"}, "targets": [{"ref": "Panel/Card"}, {"ref": "Camera"}]},
            {"type": "Everything", "target": {"ref": "Hub/Loading"}}],
          "children": [{"name": "Card", "components": [{"type": "Recorder", "label": "card"}]}]}]})");
  }
};

TEST_F(SplitSceneTest, LoadsToTheSameTreeAsTheSceneInOneFile) {
  WriteSplit();
  WriteInline();
  auto split = MakeWorld();
  auto status = SceneLoader::LoadScene(*split, "scenes/split.json");
  ASSERT_TRUE(status.ok()) << status.message();
  auto whole = MakeWorld();
  status = SceneLoader::LoadScene(*whole, "scenes/inline.json");
  ASSERT_TRUE(status.ok()) << status.message();
  EXPECT_EQ(WriteRoots(*split), WriteRoots(*whole));

  // And the references are the objects themselves, not look-alikes.
  GameObject* button = split->Find("Hub/Screen/Button");
  auto* screen = split->Find("Hub/Screen")->GetComponent<Everything>();
  EXPECT_EQ(screen->target.get(), split->Find("Hub/Screen"));
  EXPECT_EQ(screen->recorder.get(), split->Find("Panel/Card")->GetComponent<Recorder>());
  EXPECT_EQ(screen->targets[0].get(), button);
  EXPECT_EQ(split->Find("Hub")->GetComponent<Everything>()->target.get(), button);
  EXPECT_EQ(split->Find("Refs")->GetComponent<Everything>()->target.get(), button);
}

// Scene a tests the first rule; b and c share one hub and differ only in a root called Loading,
// which turns the failure into a match.
TEST_F(SplitSceneTest, APathBelowTheTemplateRootWinsAndAnOuterTemplateIsSkipped) {
  // The panel has a child named like a scene root: its own child wins. The screen, copied into the
  // hub, names "Loading": that is a child of the hub, not of the screen, and not a scene root, so
  // it names nothing (a template means the same wherever it is copied).
  Write("templates/panel.json", R"({"name": "Panel", "components": [{"type": "Everything", "target": {"ref": "Camera"}}],
      "children": [{"name": "Camera"}]})");
  Write("templates/screen.json", R"({"name": "Screen", "components": [{"type": "Everything", "target": {"ref": "Loading"}}]})");
  Write("templates/hub.json", R"({"name": "Hub", "children": [{"name": "Loading"}, {"name": "Screen", "template": "templates/screen.json"}]})");
  Write("scenes/a.json", R"({"name": "A", "objects": [{"name": "Camera"}, {"name": "Panel", "template": "templates/panel.json"}]})");
  Write("scenes/b.json", R"({"name": "B", "objects": [{"name": "Hub", "template": "templates/hub.json"}]})");
  Write("scenes/c.json", R"({"name": "C", "objects": [{"name": "Hub", "template": "templates/hub.json"}, {"name": "Loading"}]})");

  auto a = MakeWorld();
  ASSERT_TRUE(SceneLoader::LoadScene(*a, "scenes/a.json").ok());
  EXPECT_EQ(a->Find("Panel")->GetComponent<Everything>()->target.get(), a->Find("Panel/Camera"));

  auto b = MakeWorld();
  auto status = SceneLoader::LoadScene(*b, "scenes/b.json");
  ASSERT_FALSE(status.ok());
  // The file is that of the template with the bad path, while the object is given by its path in
  // the scene.
  EXPECT_NE(status.message().find("templates/screen.json: object \"Hub/Screen\""), std::string::npos) << status.message();
  EXPECT_NE(status.message().find("\"Loading\" resolves to nothing"), std::string::npos) << status.message();

  auto c = MakeWorld();
  ASSERT_TRUE(SceneLoader::LoadScene(*c, "scenes/c.json").ok());
  // The tree holds two objects called Loading. Walking the roots picks the scene root for certain,
  // so the check shows that the hub's child was passed over.
  GameObject* root = nullptr;
  for (const auto& r : c->sceneRoots())
    if (r->name() == "Loading") root = r.get();
  EXPECT_EQ(c->Find("Hub/Screen")->GetComponent<Everything>()->target.get(), root);
}

// No scene file is involved here: the outside objects come from CreateObject. "Camera" is not
// below the template's root, so it is looked up among the world's roots, while "Card" is found in
// the copy.
TEST_F(SceneFileTest, TemplateCopiedInWhileRunningNamesWorldObjectsOutsideIt) {
  Write("templates/panel.json", R"({"name": "Panel", "components": [{"type": "Everything",
      "target": {"ref": "Camera"}, "recorder": {"ref": "Card"}}],
      "children": [{"name": "Card", "components": [{"type": "Recorder"}]}]})");
  Write("templates/typo.json", R"({"name": "Panel", "components": [{"type": "Everything", "target": {"ref": "Camra"}}]})");
  auto world = MakeWorld();
  GameObject* camera = world->CreateObject("Camera");
  GameObject* canvas = world->CreateObject("Canvas");
  auto made = world->InstantiateTemplate("templates/panel.json", canvas);
  ASSERT_TRUE(made.ok()) << made.message();
  auto* e = made.value()->GetComponent<Everything>();
  EXPECT_EQ(e->target.get(), camera);
  EXPECT_EQ(e->recorder.get(), made.value()->Find("Card")->GetComponent<Recorder>());

  auto typo = world->InstantiateTemplate("templates/typo.json", canvas);
  ASSERT_FALSE(typo.ok());
  // The path in the message starts at the world's root, so it includes Canvas, the parent the copy
  // was meant for.
  EXPECT_NE(typo.message().find("templates/typo.json: object \"Canvas/Panel\", component Everything, field \"target\""),
            std::string::npos)
      << typo.message();
  EXPECT_EQ(canvas->childCount(), 1u) << "nothing of the broken copy is left";
}

struct TemplateErrorCase {
  const char* what;
  const char* card;  // the panel template's child "Card"
  std::vector<std::string> fragments;  // every one must be in the message
};

class TemplateErrorTest : public SceneFileTest, public ::testing::WithParamInterface<TemplateErrorCase> {};

// A typo inside a template that the scene copies in, two levels down: the message names the
// template's file, the object's path in the scene and the field.
TEST_P(TemplateErrorTest, NamesTheTemplateFileTheObjectPathAndTheField) {
  const auto& c = GetParam();
  // Three files build the path: the scene gives UI, and under it Hub; hub.json gives Panel;
  // panel.json gives Card. The object is therefore "UI/Hub/Panel/Card" in every case.
  Write("templates/panel.json", std::string(R"({"name": "Panel", "children": [)") + c.card + "]}");
  Write("templates/hub.json", R"({"name": "Hub", "children": [{"name": "Panel", "template": "templates/panel.json"}]})");
  Write("scenes/s.json", R"({"name": "S", "objects": [{"name": "UI", "children": [{"name": "Hub", "template": "templates/hub.json"}]}]})");
  auto world = MakeWorld();
  auto status = SceneLoader::LoadScene(*world, "scenes/s.json");
  ASSERT_FALSE(status.ok()) << c.what;
  for (const auto& f : c.fragments)
    EXPECT_NE(status.message().find(f), std::string::npos) << c.what << ": " << status.message();
  EXPECT_TRUE(world->sceneRoots().empty()) << "nothing of a broken file is left in the world";
}

// The first fragment of each case is one unbroken string that runs from the file to the object,
// and on to component and field where there is one, so their order is checked too. "missing
// template" must name two files: panel.json, which asks for the copy, and card.json, which cannot
// be opened.
INSTANTIATE_TEST_SUITE_P(
    Errors, TemplateErrorTest,
    ::testing::Values(
        TemplateErrorCase{"unknown class", R"({"name": "Card", "components": [{"type": "Recordr"}]})",
                          {"templates/panel.json: object \"UI/Hub/Panel/Card\"", "unknown component class \"Recordr\""}},
        TemplateErrorCase{"unknown field", R"({"name": "Card", "components": [{"type": "Recorder", "lable": "x"}]})",
                          {"templates/panel.json: object \"UI/Hub/Panel/Card\", component Recorder, field \"lable\"",
                           "unknown field"}},
        TemplateErrorCase{"bad value", R"({"name": "Card", "components": [{"type": "Everything", "mood": "Angry"}]})",
                          {"templates/panel.json: object \"UI/Hub/Panel/Card\", component Everything, field \"mood\"",
                           "\"Angry\""}},
        TemplateErrorCase{"dangling reference", R"({"name": "Card", "components": [{"type": "Everything", "target": {"ref": "Nope"}}]})",
                          {"templates/panel.json: object \"UI/Hub/Panel/Card\", component Everything, field \"target\"",
                           "\"Nope\" resolves to nothing"}},
        TemplateErrorCase{"missing template", R"({"name": "Card", "template": "templates/card.json"})",
                          {"templates/panel.json: object \"UI/Hub/Panel/Card\"", "templates/card.json: cannot open"}}));

}  // namespace
}  // namespace bw::test
