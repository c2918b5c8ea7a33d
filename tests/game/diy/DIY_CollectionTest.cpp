// The eye style collection: a picked style is loaded from its template, exactly one instance is kept
// (overlapping picks: the latest wins), the mirrored copy is made for the second eye, and the first
// eye's choices are kept for it.
#include <gtest/gtest.h>

#include "../core/GameSceneFixture.h"
#include "game/character/Character.h"
#include "game/diy/DIY_CharItems.h"
#include "game/diy/DIY_EyesCollection.h"
#include "game/diy/DIY_Level_Type_03.h"
#include "game/menus/ItemButtons.h"
#include "game/tasks/Task_Base.h"

namespace game::test {
namespace {

class DIYCollectionTest : public GameSceneTest {
 protected:
  DIYCollectionTest() {
    for (const char* name : {"S0", "S2", "S5"}) WriteStyle(name);
    refs = MakeShown("Refs")->AddComponent<ReferenceManager>();
    bw::GameObject* charObj = Make("Character");
    character = charObj->AddComponent<Character>();
    character->DummyEyeBrows = MakeShown("DummyBrows", charObj);
    refs->_Character = character;
    Show(charObj);
    bw::GameObject* o = Make("Eyes");
    eyes = o->AddComponent<DIY_EyesCollection>();
    eyes->StylesFolder = "templates/styles";
    eyes->collection = {{"S0", 0, {}}, {"S2", 2, {}}, {"S5", 5, {}}};
    Show(o);
    Frames(1);
  }

  // A style: its runner, a definition, a hidden first child and one task framed on the right eye.
  void WriteStyle(const std::string& name) {
    auto file = assets.path() / "templates" / "styles" / (name + ".json");
    std::filesystem::create_directories(file.parent_path());
    bw::test::WriteText(file, R"({"name": ")" + name + R"(", "components": [
      {"type": "DIY_Level_Type_03", "Alltasks_New": [{"task_Base": {"ref": "Paint", "type": "Task_Base"}}]},
      {"type": "DIY_EyesInfo"}],
      "children": [{"name": "Preview"},
                   {"name": "Paint", "components": [{"type": "Task_Base", "CamState": "RightEye", "eyesState": "Open"}]}]})");
  }

  static void Pick(int ID) { DIY_ChoiceButton::OnDIYChoice.Raise(ItemType::EyekmakeUp_Style, ID, ""); }

  // The style instances under the collection that are not on their way out.
  std::vector<bw::GameObject*> Instances() {
    std::vector<bw::GameObject*> out;
    for (const auto& child : eyes->gameObject()->children())
      if (child->GetComponent<DIY_Level_Type_03>() && child->name().find("_Mirror") == std::string::npos)
        out.push_back(child.get());
    return out;
  }

  ReferenceManager* refs{};
  Character* character{};
  DIY_EyesCollection* eyes{};
};

TEST_F(DIYCollectionTest, SequentialPicksLoadEachAndKeepOnlyTheLast) {
  for (int ID : {2, 5, 2}) {
    Pick(ID);
    Frames(2);
    ASSERT_EQ(Instances().size(), 1u) << "after picking " << ID;
  }
  EXPECT_EQ(Instances()[0]->name(), "S2");
  EXPECT_EQ(refs->EyeMakeupStyle, "S2");
  EXPECT_EQ(eyes->lastSelectedName, "S2");
  EXPECT_FALSE(character->DummyEyeBrows->activeSelf()) << "the style's own brows stand in";
  EXPECT_EQ(eyes->currEyeStyle->gameObject(), Instances()[0]);
}

TEST_F(DIYCollectionTest, OverlappingPicksLeaveOneInstanceOfTheLatest) {
  Pick(2);
  Pick(5);
  Pick(2);
  Frames(3);
  auto instances = Instances();
  ASSERT_EQ(instances.size(), 1u);
  EXPECT_EQ(instances[0]->name(), "S2");
  EXPECT_EQ(refs->EyeMakeupStyle, "S2");
  EXPECT_FALSE(eyes->IsLoading());
  // A pick while an instance is loaded, overtaken by one of the loaded style: nothing new remains.
  Pick(5);
  Pick(2);
  Frames(3);
  instances = Instances();
  ASSERT_EQ(instances.size(), 1u);
  EXPECT_EQ(instances[0]->name(), "S2");
  EXPECT_EQ(refs->EyeMakeupStyle, "S2");
  EXPECT_FALSE(eyes->IsLoading());
}

TEST_F(DIYCollectionTest, PickingTheLoadedStyleAgainLoadsNothing) {
  Pick(5);
  Frames(2);
  bw::GameObject* first = Instances().at(0);
  Pick(5);
  EXPECT_FALSE(eyes->IsLoading()) << "no loading indicator";
  Frames(2);
  ASSERT_EQ(Instances().size(), 1u);
  EXPECT_EQ(Instances()[0], first);
}

TEST_F(DIYCollectionTest, AStyleThatDoesNotLoadLeavesNoneLoaded) {
  eyes->collection.push_back({"Missing", 9, {}});
  eyes->OneTime = true;
  Pick(9);
  Frames(2);
  EXPECT_TRUE(Instances().empty());
  EXPECT_FALSE(eyes->currEyeStyle);
  EXPECT_FALSE(eyes->IsLoading());
  Pick(7);  // a number no style has
  Frames(2);
  EXPECT_TRUE(Instances().empty());
}

TEST_F(DIYCollectionTest, TheMirrorIsAFlippedHiddenCopyFramedOnTheClosedLeftEye) {
  Pick(2);
  Frames(2);
  eyes->ActivateTask();
  ASSERT_TRUE(eyes->Mirror_Obj);
  bw::GameObject* mirror = eyes->Mirror_Obj.get();
  EXPECT_FALSE(mirror->activeSelf());
  EXPECT_EQ(mirror->localScale().x, -1);
  EXPECT_EQ(mirror->localScale().y, 1);
  ASSERT_TRUE(eyes->dIY_Level_Type_03_ForMirrorEye);
  EXPECT_EQ(refs->MirrorEye.get(), eyes->dIY_Level_Type_03_ForMirrorEye.get());
  Task_Base* copied = mirror->Find("Paint")->GetComponent<Task_Base>();
  EXPECT_EQ(copied->CamState, CamStates::LeftEye);
  EXPECT_EQ(copied->eyesState, EyesState::Close);
  Task_Base* original = Instances()[0]->Find("Paint")->GetComponent<Task_Base>();
  EXPECT_EQ(original->CamState, CamStates::RightEye) << "the first eye keeps its framing";
  EXPECT_FALSE(Instances()[0]->Find("Preview")->activeSelf());
  EXPECT_EQ(eyes->currEyeStyle->CurrentTask_Count, 1) << "the style's first task has started";

  // The second eye: the copy shows and runs mirrored.
  eyes->SetCurrEyeStyle(refs->MirrorEye.get());
  eyes->ActiavteMirror_Eye();
  EXPECT_TRUE(mirror->activeSelf());
  EXPECT_TRUE(refs->MirrorEye->IsLeft);
  EXPECT_EQ(refs->MirrorEye->CurrentTask_Count, 1);
}

TEST_F(DIYCollectionTest, TheFirstEyesChoicesAreKeptByZoneAndForgottenWithTheStyle) {
  Pick(2);
  Frames(2);
  eyes->NotePick("lid", 4);
  eyes->NotePick("crease", 1);
  eyes->NotePick("crease", -1);  // nothing applied: the kept choice stays
  EXPECT_EQ(eyes->PickFor("lid"), 4);
  EXPECT_EQ(eyes->PickFor("crease"), 1);
  EXPECT_EQ(eyes->PickFor("halo"), -1);
  Pick(5);
  Frames(2);
  EXPECT_EQ(eyes->PickFor("lid"), -1) << "another style starts without choices";
}

}  // namespace
}  // namespace game::test
