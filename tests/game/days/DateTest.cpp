// The date: the love meter over four dates in a row (a quarter each, saved before it moves, the
// kiss on the fourth, a new round after it), the walk to the chair at its speed, the emoji of each
// value, the face carried by the rig and put back, and the room layer that fades for the walk.
#include <gtest/gtest.h>

#include "DaysFixture.h"
#include "game/character/Character.h"
#include "game/core/Level_Base1.h"
#include "game/days/Character_goto_Data.h"
#include "game/days/LoveBar.h"
#include "game/days/RoomDecore_DatingAlyerHandler.h"
#include "game/days/Task_GoOnDate.h"
#include "game/photo/CaptureImage.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

// Two statics outlive a single test, the walking flag and the day-complete callback, so this
// fixture sets them to a known state around every test and supplies the meter the date tests
// share.
class DateTest : public DaysTest {
 protected:
  void SetUp() override {
    ReferenceManager::IsWalkingTowardsDate = false;
    Character_goto_Data::OnDayComplete = nullptr;
  }
  // Tests here store a lambda that captures their own locals by reference, so it has to go before
  // the next test could call it.
  void TearDown() override { Character_goto_Data::OnDayComplete = nullptr; }

  // The hub on a save with the love meter at `love`, and the meter on the gameplay screen.
  void MakeMeter(float love) {
    WriteSave(5, 300, love);
    MakeHub();
    bw::GameObject* o = Make("LoveBar", hubObj);  // shown on its own: the screen hides itself here
    meter = o->AddComponent<LoveBar>();
    meter->LovePrect_txt = MakeShown("Percent", o)->AddComponent<bw::Text>();
    meter->Lovebar = MakeShown("Fill", o)->AddComponent<bw::UiImage>();
    meter->FullHeart = MakeShown("FullHeart", o);
    meter->FullHeart_bar = MakeShown("FullBar", o)->AddComponent<bw::UiImage>();
    meter->FullHeart_Love_txt = MakeShown("FullLabel", o)->AddComponent<bw::Text>();
    meter->LoveBar_obj = o;
    // With this speed a fill is over within the 1.2 s the tests advance and still running at 0.3
    // s; another value would upset both checks.
    meter->loadingbar_Speed = 1;
    screen->_LoveBar = meter;
    // Shown last, when the texts, bars and the screen's pointer are all in place, so the meter
    // does not wake half wired.
    Show(o);
  }

  LoveBar* meter{};
};

// All five dates run on one meter and one save with nothing reset between them, so each pass
// starts from what the pass before stored. The fourth leaves 1.0, and the fifth must read that as
// a finished round: it starts at 0 % and saves 0.25 instead of going on to 1.25.
TEST_F(DateTest, FourDatesFillTheMeterAQuarterEachAndTheFifthStartsANewRound) {
  MakeMeter(0);
  struct Date {
    const char* startLabel;
    const char* endLabel;
    float saved;
  };
  const Date dates[] = {{"0 %", "25 %", 0.25f}, {"25 %", "50 %", 0.5f}, {"50 %", "75 %", 0.75f},
                        {"75 %", "100 %", 1.0f}, {"0 %", "25 %", 0.25f}};
  for (const Date& d : dates) {
    // No meter value is negative, so -1 means that the callback has not run yet.
    float answered = -1;
    meter->UpdateLoveProgressBar([&](float v) { answered = v; });
    EXPECT_EQ(meter->LovePrect_txt->text, d.startLabel);
    // Read before any time advances, so the stored value cannot depend on the fill reaching its
    // end.
    EXPECT_FLOAT_EQ(SavedRoot().LoveProgress, d.saved) << "saved before the meter moves";
    EXPECT_FLOAT_EQ(answered, -1.0f) << "the callback waits for the fill";
    Advance(1.2f);
    EXPECT_EQ(meter->LovePrect_txt->text, d.endLabel);
    EXPECT_FLOAT_EQ(meter->Lovebar->fillAmount, d.saved);
    EXPECT_FLOAT_EQ(answered, d.saved);
  }
}

// Starts from a saved 1.0, the value the fourth date leaves. No time passes after the call, so
// these are the values it sets at once: the finished round goes to the full heart, while the meter
// is prepared to run from 0 to 0.25.
TEST_F(DateTest, AfterAKissTheFullHeartShowsTheFullMeterWhileTheMeterStartsEmpty) {
  MakeMeter(1.0f);
  meter->UpdateLoveProgressBar();
  EXPECT_EQ(meter->FullHeart_Love_txt->text, "100 %");
  EXPECT_FLOAT_EQ(meter->FullHeart_bar->fillAmount, 1.0f);
  // The object was made shown, so finding it inactive means the meter's own code turned it off.
  EXPECT_FALSE(meter->FullHeart->activeSelf());
  EXPECT_EQ(meter->LovePrect_txt->text, "0 %");
  EXPECT_FLOAT_EQ(meter->lastProgressvalue, 0.0f);
  EXPECT_FLOAT_EQ(meter->newProgressvalue, 0.25f);
}

// The first call saves 0.5 + 0.25 = 0.75 and is cut short at 0.3 s. The second builds on that
// saved value, not on the point the bar had reached, and so ends at 1.0.
TEST_F(DateTest, QuittingMidFillKeepsTheRaisedValueAndANewFillStopsTheOldOne) {
  MakeMeter(0.5f);
  int calls = 0;
  meter->UpdateLoveProgressBar([&](float) { ++calls; });
  Advance(0.3f);
  EXPECT_TRUE(meter->Filling());
  EXPECT_FLOAT_EQ(SavedRoot().LoveProgress, 0.75f);
  // The two callbacks add different amounts, so the total tells who answered: 10 is the second
  // alone, 11 would be both.
  meter->UpdateLoveProgressBar([&](float) { calls += 10; });
  Advance(1.2f);
  EXPECT_EQ(calls, 10) << "only the second fill answers";
  EXPECT_FLOAT_EQ(SavedRoot().LoveProgress, 1.0f);
}

TEST_F(DateTest, AHiddenMeterIsSetAtOnceSoTheDateGoesOn) {
  MakeMeter(0.25f);
  // Hides the meter through its parent and leaves its own active flag alone. No time is advanced
  // afterwards, so the answer has to come from inside the call.
  meter->gameObject()->parent()->SetActive(false);
  float answered = -1;
  meter->UpdateLoveProgressBar([&](float v) { answered = v; });
  EXPECT_FLOAT_EQ(answered, 0.5f);
  EXPECT_EQ(meter->LovePrect_txt->text, "50 %");
  EXPECT_FLOAT_EQ(SavedRoot().LoveProgress, 0.5f);
}

// The odd values pin the rounding from both sides. 0.29f is stored slightly below 0.29, and
// cutting off an exact product would give 28, while 0.999f must stay at 99 and not be rounded up
// to a full meter.
TEST(LoveBarTextTest, PercentLabelsAreWholeNumbers) {
  EXPECT_EQ(LoveBar::PercentText(0), "0 %");
  EXPECT_EQ(LoveBar::PercentText(0.25f), "25 %");
  EXPECT_EQ(LoveBar::PercentText(0.29f), "29 %");
  EXPECT_EQ(LoveBar::PercentText(0.999f), "99 %");
  EXPECT_EQ(LoveBar::PercentText(1), "100 %");
}

// The whole date on a small scene: the face (a level and a character) rides the rig to the chair.
class DateSceneTest : public DateTest {
 protected:
  // Start stays at the origin and the speed is 1, so `chairX` is both the length of the walk and
  // its time in seconds. The rig is filled in while hidden and shown at the end, after every
  // reference is set.
  void Build(float love, float chairX = 3) {
    MakeMeter(love);
    MakeRefs({120});
    bw::GameObject* charParent = MakeShown("CharacterHolder");
    characterObj = Make("Character", charParent);
    // A height other than zero makes the move onto the rig visible: the local y drops to 0 there,
    // while Char_IniPos keeps the 0.6.
    characterObj->SetLocalPosition({0, 0.6f, 0});
    refs->_Character = characterObj->AddComponent<Character>();
    levelParent = MakeShown("LevelManager");
    levelObj = Make("Level", levelParent);
    refs->CurrentLevel = levelObj->AddComponent<Level_Base1>();

    bw::GameObject* scene = MakeShown("DateScene");
    start = MakeShown("Start", scene);
    chair = MakeShown("Chair", scene);
    chair->SetLocalPosition({chairX, 0, 0});
    // This order is the index the tests use for a bubble: 0 Smile, 1 Drool, 2 Heart, 3 Kiss.
    for (const char* name : {"Smile", "Drool", "Heart", "Kiss"}) bubbles.push_back(Make(name, scene));
    rig = Make("Rig", scene);
    date = rig->AddComponent<Character_goto_Data>();
    bw::GameObject* body = Make("FullChar", rig);
    animator = body->AddComponent<bw::Animator>();
    for (const char* state : {"Idle", "Walk", "Sit", "Go_Kiss"}) {
      bw::AnimState s;
      s.name = state;
      animator->states.push_back(s);
    }
    for (const char* parameter : {"Walk", "Sit"}) {
      bw::AnimParameter p;
      p.name = parameter;
      animator->parameters.push_back(p);
    }
    animator->defaultState = "Idle";
    date->FullChar = body;
    date->_Animator = animator;
    date->DefualtLocation = start;
    date->ChairLocation = chair;
    date->characteface_pos = MakeShown("FacePos", body);
    date->speed = 1;
    date->Smile = bubbles[0];
    date->Drool = bubbles[1];
    date->Heart = bubbles[2];
    date->Kiss = bubbles[3];
    refs->_Character_goto_Data = date;
    Show(rig);
  }

  // Runs until the walk ends (or `limit` seconds), returning the seconds it took.
  float WalkUntilSeated(float limit) {
    float t = 0;
    // Steps of 0.01 s make the result exact to about one step. If the character never sits, the
    // loop stops at `limit` and the caller's own checks fail instead of the test hanging.
    while (t < limit && !animator->GetBool("Sit")) {
      world->Step(0.01f);
      t += 0.01f;
    }
    return t;
  }

  std::vector<bw::GameObject*> bubbles;
  bw::GameObject *characterObj{}, *levelParent{}, *levelObj{}, *start{}, *chair{}, *rig{};
  Character_goto_Data* date{};
  bw::Animator* animator{};
};

TEST_F(DateSceneTest, PreparingAttachesTheFaceToTheRigAtTheStart) {
  Build(0);
  // Moved away first, so the x of 0 checked below can only come from the preparation.
  rig->SetPosition({5, 5, 0});
  date->InitializeFullBody_DefulatClothes();
  EXPECT_EQ(characterObj->parent(), date->characteface_pos.get());
  EXPECT_EQ(levelObj->parent(), date->characteface_pos.get());
  EXPECT_FLOAT_EQ(characterObj->localPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(rig->position().x, 0.0f) << "at DefualtLocation";
  EXPECT_FALSE(meter->LoveBar_obj->activeSelf()) << "the meter is hidden until the arrival";
  EXPECT_TRUE(date->FullChar->activeSelf());
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_FLOAT_EQ(date->Char_IniPos.y, 0.6f);
}

TEST_F(DateSceneTest, TheWalkStartsASecondLaterAndTakesDistanceOverSpeed) {
  Build(0, 3);
  date->InitializeFullBody_DefulatClothes();
  date->GotoDate();
  EXPECT_TRUE(ReferenceManager::IsWalkingTowardsDate);
  // Just short of the 1 s wait; the next advance brings the total to 1.1 s, so about 0.1 s of
  // walking is already done when the timing starts, and that is added back below.
  Advance(0.9f);
  EXPECT_FALSE(animator->GetBool("Walk")) << "the walk waits 1 s";
  EXPECT_FLOAT_EQ(rig->position().x, 0.0f);
  Advance(0.2f);
  EXPECT_TRUE(animator->GetBool("Walk"));
  const float walked = WalkUntilSeated(10);
  EXPECT_NEAR(walked + 0.1f, 3.0f, 0.05f) << "3 units at 1 unit per second";
  EXPECT_FALSE(ReferenceManager::IsWalkingTowardsDate);
  EXPECT_FALSE(animator->GetBool("Walk"));
  EXPECT_NEAR(rig->position().x, 3.0f, 0.001f);
}

// The value reached, not the one saved before, picks the bubble: 0.5 + 0.25 = 0.75 shows Heart,
// and 0.75 + 0.25 = 1.0 shows Kiss and plays Go_Kiss.
TEST_F(DateSceneTest, TheFourthDateInARowEndsWithTheKissAndTheMeterSaved) {
  struct Case {
    float saved;
    int bubble;  // index into Smile, Drool, Heart, Kiss
    bool kiss;
  };
  const Case cases[] = {{0.0f, 0, false}, {0.25f, 1, false}, {0.5f, 2, false}, {0.75f, 3, true}};
  for (const Case& c : cases) {
    // The last pass left a callback that refers to its own counter, and bubbles of its own scene.
    // Both are dropped before the restart; Build appends to the list, so old entries would
    // otherwise keep the indices 0 to 3.
    Character_goto_Data::OnDayComplete = nullptr;
    bubbles.clear();
    Restart();
    Build(c.saved, 1);
    int ended = 0;
    Character_goto_Data::OnDayComplete = [&] { ++ended; };
    date->InitializeFullBody_DefulatClothes();
    date->GotoDate();
    Advance(1.0f);
    WalkUntilSeated(5);
    Advance(0.5f + 1.1f);  // the pause before the meter, then its fill
    EXPECT_FLOAT_EQ(SavedRoot().LoveProgress, c.saved + 0.25f) << c.saved;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bubbles[i]->activeSelf(), i == c.bubble) << c.saved << " bubble " << i;
    EXPECT_EQ(animator->currentState() == "Go_Kiss", c.kiss) << c.saved;
    Advance(3.0f);
    // A count rather than a flag, so a day completed twice would fail as well.
    EXPECT_EQ(ended, 1) << "the day-complete panel after the date";
    Advance(1.5f);
    EXPECT_EQ(characterObj->parent()->name(), "CharacterHolder") << "put back";
    EXPECT_EQ(levelObj->parent(), levelParent);
    EXPECT_FLOAT_EQ(characterObj->position().y, 0.0f);
    for (auto* b : bubbles) EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(meter->LoveBar_obj->activeSelf()) << "the next look is painted without the date's meter";
    Advance(1.1f);
    EXPECT_FALSE(rig->activeSelf()) << "the rig hides a second after";
  }
}

// The cases share one scene and nothing is hidden between them, so each call must also clear the
// bubble of the call before: 0.3 follows 1.0 and has to put Kiss away.
TEST_F(DateSceneTest, EmojisShowOnlyForTheFourExactValues) {
  Build(0);
  const std::pair<float, int> cases[] = {{0.25f, 0}, {0.5f, 1}, {0.75f, 2}, {1.0f, 3}, {0.3f, -1}, {0, -1}, {1.25f, -1}};
  for (auto [value, shown] : cases) {
    date->UpdateEmoji(value);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bubbles[i]->activeSelf(), i == shown) << value << " bubble " << i;
  }
}

TEST_F(DateSceneTest, TheDatesTaskPreparesAndStartsTheWalkAndShowsTheScenery) {
  Build(0);
  bw::GameObject* scenery = Make("Scenery");
  bw::GameObject* taskObj = Make("Task");
  auto* task = taskObj->AddComponent<Task_GoOnDate>();
  task->Scenery = scenery;
  Show(taskObj);
  // Build left the rig shown, so it is hidden here to prove that the task brings it back.
  rig->SetActive(false);
  task->Initializetask();
  EXPECT_TRUE(rig->activeSelf());
  EXPECT_TRUE(scenery->activeSelf());
  EXPECT_TRUE(ReferenceManager::IsWalkingTowardsDate);
  EXPECT_EQ(characterObj->parent(), date->characteface_pos.get());
}

// The rig is hidden until the date begins, so the photo before it must find the date through the
// task that the level carries, woken with the level.
TEST_F(DateSceneTest, ALevelEndingWithTheDateHandsThePhotoToTheDateWhileTheRigIsStillHidden) {
  Build(0);
  rig->SetActive(false);
  // The hook is static, so a value left by another test would pass the assertion below without
  // this task waking.
  CaptureImage::DateAfterPhoto = nullptr;
  bw::GameObject* taskObj = Make("Date", levelObj);
  auto* task = taskObj->AddComponent<Task_GoOnDate>();
  levelObj->GetComponent<Level_Base1>()->Alltasks.emplace_back(task);
  // The task's parent is still hidden here, so the task becomes active in the scene only when the
  // level is shown on the next line.
  Show(taskObj);
  Show(levelObj);
  ASSERT_TRUE(CaptureImage::DateAfterPhoto) << "the date's task joins the photo to it as it wakes";
  EXPECT_TRUE(CaptureImage::DateAfterPhoto()) << "the photo is followed by the date";
  EXPECT_TRUE(rig->activeSelf());
  EXPECT_TRUE(ReferenceManager::IsWalkingTowardsDate);
  // Cleared so that the hook does not outlive the scene it leads into.
  CaptureImage::DateAfterPhoto = nullptr;
}

TEST_F(DateSceneTest, TheRoomLayerIsClearWhileWalkingAndOpaqueOnArrival) {
  Build(0, 1);
  bw::GameObject* layerObj = Make("Carpet");
  auto* sprite = layerObj->AddComponent<bw::SpriteRenderer>();
  // Three different colour channels, so a handler that replaced the whole colour instead of only
  // its alpha would be noticed.
  sprite->color = bw::Color(0.5f, 0.6f, 0.7f, 1);
  layerObj->AddComponent<RoomDecore_DatingAlyerHandler>();
  Show(layerObj);
  date->InitializeFullBody_DefulatClothes();
  date->GotoDate();
  Frames(2);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
  EXPECT_FLOAT_EQ(sprite->color.r, 0.5f) << "the colour stays";
  Advance(1.0f);
  WalkUntilSeated(5);
  Frames(2);
  EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
}

}  // namespace
}  // namespace game::test
