/*
 * Sends touches and keys through the whole interface and checks who receives them: buttons,
 * groups, scroll views, sliders, text fields or the game behind them. Positions are screen points
 * with y growing upwards, and the helpers for pressing, moving and releasing come from UiFixture.
 * A touch goes to the topmost target under it and from there up to a parent that handles it. What
 * no target takes is left for the world, where GameTapper stands in for the game. The last tests
 * build their interface from scene text and operate it with scripts, so that listeners named in
 * data are covered too.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/app/Script.h"
#include "platform/input/Collider2D.h"
#include "platform/input/Physics2D.h"
#include "platform/input/ScreenMath.h"
#include "platform/scene/Json.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace bw::test {

// Game-side tap handling as the game does it: a new press that the interface did not take is
// cast into the world through the camera.
class GameTapper : public Component {
  BW_COMPONENT(GameTapper, Component)
 public:
  int hits = 0;
  void Update() override {
    Input* in = Input::Of(world());
    // The interface is asked before the world is searched, otherwise one touch would press a
    // button and hit what lies behind it.
    if (!in || !in->GetMouseButtonDown() || EventSystem::TouchTakenByInterface(world())) return;
    Vec3 p = ScreenToWorld(OrthoView{}, {in->mousePosition().x, in->mousePosition().y, 10});
    if (Physics2D::OverlapPoint(world(), p.xy())) ++hits;
  }
};

class ClickCounter : public Component {
  BW_COMPONENT(ClickCounter, Component)
 public:
  int count = 0;
  void Count() { ++count; }
  // Lets a listener in a scene file name Count as its method.
  BW_METHODS(Count)
};

}  // namespace bw::test

// Registration lets the scene text further down create this component by its type name.
BW_REGISTER_COMPONENT(bw::test::ClickCounter)

namespace bw::test {
namespace {

class EventRoutingTest : public UiFixture {
 protected:
  // Builds a button on a panel, in the given parent if there is one. The listener keeps the
  // pointer to the counter, so the counter must outlive the last touch. Without a counter no
  // listener is added.
  Button* MakeButton(const char* name, Rect r, GameObject* parent = nullptr, int* clicks = nullptr) {
    GameObject* o = Panel(name, r, parent);
    auto* b = o->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
};

TEST_F(EventRoutingTest, ButtonOverAColliderTakesTheTouch) {
  GameObject* thing = world.CreateObject("Thing");
  thing->AddComponent<BoxCollider2D>()->size = {100, 100};  // covers the whole view
  auto* tapper = world.CreateObject("Tapper")->AddComponent<GameTapper>();
  int clicks = 0;
  MakeButton("Button", {260, 590, 200, 100}, nullptr, &clicks);

  Press({360, 640});
  // Asked while the finger is down, the time at which game code has to decide about the touch.
  EXPECT_TRUE(EventSystem::TouchTakenByInterface(world));
  Release({360, 640});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tapper->hits, 0) << "the button took the touch";

  // Outside the button, which covers 260 to 460 across and 590 to 690 up, but still over the
  // collider.
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tapper->hits, 1) << "a touch no interface target takes reaches the game";
  // One more frame without a touch clears the state.
  Step();
  EXPECT_FALSE(EventSystem::TouchTakenByInterface(world));
}

TEST_F(EventRoutingTest, TouchBlockingGroupStopsTouchesToWhatLiesBelow) {
  int clicks = 0;
  MakeButton("Button", {260, 590, 200, 100}, nullptr, &clicks);
  // Created after the button in the same parent, so it lies above it.
  GameObject* blocker = Panel("Blocker", {0, 0, 720, 1280});
  blocker->GetComponent<UiImage>()->color = Color::Clear();  // invisible, still takes touches
  auto* group = blocker->AddComponent<CanvasGroup>();

  Tap({360, 640});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(events->RaycastTop(world, {360, 640}), blocker);

  group->blocksRaycasts = false;
  Tap({360, 640});
  EXPECT_EQ(clicks, 1) << "a group that does not block lets the touch through";
}

TEST_F(EventRoutingTest, GroupThatDoesNotBlockHandsTheTouchToTheGame) {
  GameObject* panel = Box("Panel", {0, 0, 720, 1280});
  // The button is inside this group, so it is let through along with the panel. In the test
  // before, the button stood outside the group and could be clicked once the group stopped
  // blocking.
  panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  int clicks = 0;
  MakeButton("Button", {260, 590, 200, 100}, panel, &clicks);
  Press({360, 640});
  EXPECT_FALSE(EventSystem::TouchTakenByInterface(world));
  Release({360, 640});
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventRoutingTest, NonInteractableGroupDisablesButtonsButStillBlocks) {
  GameObject* panel = Box("Panel", {0, 0, 720, 1280});
  auto* group = panel->AddComponent<CanvasGroup>();
  group->interactable = false;
  int clicks = 0;
  Button* b = MakeButton("Button", {260, 590, 200, 100}, panel, &clicks);
  Tap({360, 640});
  EXPECT_EQ(clicks, 0);
  // A press by script obeys the group in the same way as a finger.
  EXPECT_FALSE(b->ScriptPress());
  EXPECT_EQ(b->GetComponent<UiImage>()->stateTint, b->disabledColor);
  // Switching the group back is enough: the button itself was not changed.
  group->interactable = true;
  Tap({360, 640});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventRoutingTest, TopmostCanvasThenLaterSiblingTakesTheTouch) {
  int low = 0, high = 0, early = 0, late = 0;
  // The button on this canvas is created before the one below it, so the canvas order of 5 decides
  // here and not the order of creation.
  Canvas* top = MakeCanvas("Top", 5);
  MakeButton("High", {0, 0, 300, 300}, top->gameObject(), &high);
  MakeButton("Low", {0, 0, 300, 300}, nullptr, &low);  // the first canvas, created earlier, order 0
  Tap({100, 100});
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);

  MakeButton("Early", {400, 400, 200, 200}, nullptr, &early);
  MakeButton("Late", {450, 450, 200, 200}, nullptr, &late);
  // The two squares overlap from 450 to 600 in both directions, so this point lies in both. 420
  // lies in the earlier one alone.
  Tap({500, 500});
  EXPECT_EQ(late, 1);
  EXPECT_EQ(early, 0);
  Tap({420, 420});
  EXPECT_EQ(early, 1) << "where only the earlier one is";
}

TEST_F(EventRoutingTest, ButtonShrinksWhilePressedAndClicksOnlyWhenReleasedOverIt) {
  int clicks = 0;
  Button* b = MakeButton("Button", {260, 590, 200, 100}, nullptr, &clicks);
  Press({360, 640});
  EXPECT_FLOAT_EQ(b->gameObject()->localScale().x, 0.9f);
  EXPECT_TRUE(b->isPressed());
  // Five points across and two up stay below the distance at which a press turns into a drag,
  // which would cancel the click.
  MoveTo({365, 642});  // a small wobble is not a drag
  Release({365, 642});
  EXPECT_FLOAT_EQ(b->gameObject()->localScale().x, 1.0f);
  EXPECT_EQ(clicks, 1);

  // Press and release both happen, but at different places. The scale must still return to normal,
  // or the button would stay shrunk.
  Press({360, 640});
  MoveTo({100, 100});
  Release({100, 100});
  EXPECT_EQ(clicks, 1) << "released elsewhere: no click";
  EXPECT_FLOAT_EQ(b->gameObject()->localScale().x, 1.0f);
}

TEST_F(EventRoutingTest, PointerDownAndUpReachEveryHandlerOnTheObject) {
  // Two of these on one object show that the event does not stop at the first handler. log has no
  // initial value and must be set before the first press.
  struct Probe : Component, PointerDownHandler, PointerUpHandler {
    std::vector<std::string>* log;
    std::string name;
    void OnPointerDown(const PointerEventData&) override { log->push_back(name + ".down"); }
    void OnPointerUp(const PointerEventData&) override { log->push_back(name + ".up"); }
  };
  std::vector<std::string> log;
  GameObject* area = Panel("Area", {0, 0, 720, 1280});
  auto* a = area->AddComponent<Probe>();
  a->log = &log, a->name = "a";
  auto* b = area->AddComponent<Probe>();
  b->log = &log, b->name = "b";
  GameObject* label = Panel("Label", {10, 10, 100, 100}, area);  // a child without handlers
  (void)label;
  // The point is on the label, which has no handler, so the press has to climb to its parent.
  Press({50, 50});
  MoveTo({600, 900});
  // Far away from the label. The release follows the object that took the press, not what lies
  // under the finger now.
  Release({600, 900});
  EXPECT_EQ(log, (std::vector<std::string>{"a.down", "b.down", "a.up", "b.up"}))
      << "down bubbles up from the child; up goes to the pressed object wherever the touch ends";
}

// A vertical list: viewport 400 x 400 at (160, 440), content 1000 tall pinned to its top.
class ScrollTest : public EventRoutingTest {
 protected:
  void SetUp() override {
    GameObject* view = Panel("View", {160, 440, 400, 400});
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollView>();
    GameObject* c = world.CreateObject("Content", view);
    content = c->AddComponent<RectTransform>();
    // Stretched across the width of the viewport and fixed to its top edge, with the pivot at the
    // top as well. anchoredPosition.y is therefore the distance scrolled: 0 at the top, 1000 - 400
    // = 600 at the bottom.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1000};
    scroll->content = content;
    scroll->horizontal = false;
    // Off by default here, so that a position checked after a release does not drift on. The
    // inertia test turns it on again.
    scroll->inertia = false;
    Step();
  }
  ScrollView* scroll;
  RectTransform* content;
};

TEST_F(ScrollTest, DragScrollsAndClampsAtBothEnds) {
  scroll->movementType = ScrollMovement::Clamped;
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "at the top end";
  Drag({360, 500}, {360, 700});
  EXPECT_NEAR(content->anchoredPosition.y, 200, 1e-3f) << "content follows the finger up";
  EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-3f) << "horizontal scrolling is off";
  // The finger moves 800 up from a scroll position of 200. That would give 1000, and clamping
  // stops it at 600.
  Drag({360, 450}, {360, 1250});
  EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3f) << "stops at the bottom end (1000 - 400)";
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  // 700 down from 600 would end at -100.
  Drag({360, 800}, {360, 100});
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f) << "and at the top end";
}

TEST_F(ScrollTest, ElasticOvershootResistsAndSpringsBack) {
  scroll->movementType = ScrollMovement::Elastic;
  Press({360, 600});
  // Six moves of 50 take the finger 300 down, away from the content's upper end. Without
  // resistance the content would follow to -300.
  for (int i = 1; i <= 6; ++i) MoveTo({360, 600 - 50.0f * i});
  float pulled = content->anchoredPosition.y;
  EXPECT_LT(pulled, -20) << "pulled past the top end";
  EXPECT_GT(pulled, -300) << "with resistance: less than the finger moved";
  Release({360, 300});
  // 60 frames give the spring time to finish, and the tolerance allows for its slow approach to
  // zero.
  Step(60);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.05f) << "back at the end after release";
}

TEST_F(ScrollTest, InertiaKeepsMovingAfterAFlingAndSlowsDown) {
  scroll->movementType = ScrollMovement::Clamped;
  scroll->inertia = true;
  Press({360, 500});
  // The speed comes from movement spread over several frames: four moves of 30 each. The content
  // has then gone about 120 of its 600, which leaves room to glide.
  for (int i = 1; i <= 4; ++i) MoveTo({360, 500 + 30.0f * i});
  Release({360, 620});
  float atRelease = content->anchoredPosition.y;
  Step(5);
  float later = content->anchoredPosition.y;
  EXPECT_GT(later, atRelease + 5) << "still moving";
  Step(600);
  // Exactly zero is expected, so the decay has to end in a full stop and not in ever smaller
  // values.
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0})) << "comes to rest";
  EXPECT_LE(content->anchoredPosition.y, 600.001f);
}

TEST_F(ScrollTest, DragThatStartsOnAButtonScrollsInsteadOfClicking) {
  int clicks = 0;
  // Measured from the lower edge of the content, so the row begins 100 below its top and is
  // visible without scrolling.
  GameObject* row = Box("Row", {0, 800, 400, 100}, content->gameObject());
  Button* b = MakeButton("RowButton", {0, 0, 400, 100}, row, &clicks);
  Step();
  // Adding half of the button's 400 x 100 size aims at its middle.
  Vec2 onButton = b->GetComponent<RectTransform>()->screenPosition() + Vec2{200, 50};
  Drag(onButton, onButton + Vec2{0, 60});
  EXPECT_EQ(clicks, 0);
  // The full 60 arrive, so the movement spent on recognising the drag is not lost.
  EXPECT_NEAR(content->anchoredPosition.y, 60, 1e-3f);
  EXPECT_FALSE(b->isPressed());
  EXPECT_FLOAT_EQ(b->gameObject()->localScale().x, 1.0f);
  Step();
  // The position is read again because the button has moved up with the content.
  Tap(b->GetComponent<RectTransform>()->screenPosition() + Vec2{200, 50});
  EXPECT_EQ(clicks, 1) << "a plain tap still clicks";
}

TEST_F(ScrollTest, MaskedContentOutsideTheViewportTakesNoTouch) {
  int clicks = 0;
  // Its top edge is 900 below the top of the content, and the viewport shows the first 400.
  MakeButton("Far", {0, 0, 400, 100}, content->gameObject(), &clicks);  // the bottom of the list: hidden
  Step();
  Vec2 p = content->gameObject()->Find("Far")->GetComponent<RectTransform>()->screenPosition() + Vec2{200, 50};
  // Confirms the setup: inside the viewport, the missing click would say nothing about the mask.
  ASSERT_LT(p.y, 440) << "below the viewport";
  Tap(p);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollTest, ScrollToCentresAnItemWithinTheEnds) {
  scroll->movementType = ScrollMovement::Clamped;
  GameObject* middle = Box("Middle", {0, 400, 400, 100}, content->gameObject());
  GameObject* last = Box("Last", {0, 0, 400, 100}, content->gameObject());
  Step();
  scroll->ScrollTo(*middle->GetComponent<RectTransform>());
  // Item centre 450 above the content's bottom = 550 below its top; the view centre is 200 down.
  EXPECT_NEAR(content->anchoredPosition.y, 350, 1e-3f);
  // The item's centre is 950 below the top. Centring it would need 950 - 200 = 750, more than the
  // 600 available.
  scroll->ScrollTo(*last->GetComponent<RectTransform>());
  EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3f) << "as far as the bottom end allows";
}

TEST_F(EventRoutingTest, SliderFollowsADrag) {
  GameObject* s = Panel("Slider", {160, 600, 400, 40});
  auto* slider = s->AddComponent<Slider>();
  GameObject* fill = world.CreateObject("Fill", s);
  auto* fillRt = fill->AddComponent<RectTransform>();
  slider->fillRect = fillRt;
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  Step();

  // The slider runs from 160 to 560, so 460 is 300 of 400, or 0.75. The fill shows the value
  // through its right anchor.
  Drag({160, 620}, {460, 620});
  EXPECT_NEAR(slider->value, 0.75f, 1e-4f);
  EXPECT_NEAR(fillRt->anchorMax.x, 0.75f, 1e-4f);
  ASSERT_FALSE(seen.empty());
  // Listeners may be called several times during the drag, so just the last value is compared.
  EXPECT_NEAR(seen.back(), 0.75f, 1e-4f);

  Drag({460, 620}, {900, 620});
  EXPECT_EQ(slider->value, 1.0f) << "clamped at the end";

  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  // 74 percent of 10 is 7.4 and becomes 7, while 7.6 below becomes 8: whole numbers are rounded to
  // the nearest, not cut off.
  Tap({160 + 400 * 0.74f, 620});
  EXPECT_EQ(slider->value, 7.0f);
  Tap({160 + 400 * 0.76f, 620});
  EXPECT_EQ(slider->value, 8.0f);
}

class InputFieldTest : public EventRoutingTest {
 protected:
  void SetUp() override {
    GameObject* o = Panel("Field", {160, 600, 400, 80});
    field = o->AddComponent<InputField>();
    GameObject* t = Box("Label", {10, 10, 380, 60}, o);
    label = t->AddComponent<Text>();
    // The label lies over the field, and with this off the touch finds the field itself.
    label->raycastTarget = false;
    field->textComponent = label;
    GameObject* ph = Box("Placeholder", {10, 10, 380, 60}, o);
    field->placeholder = ph;
    field->onValueChanged.AddListener([this](std::string s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](std::string s) { ended.push_back(s); });
    Step();
  }
  void Type(const std::string& s) {
    input->PushText(s);
    Step();
  }
  // Queues press and release in one frame. The parameter type is written bw::Key because this
  // method hides the plain name.
  void Key(bw::Key k) {
    input->PushKey({k, true});
    input->PushKey({k, false});
    Step();
  }
  InputField* field;
  Text* label;
  std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TypingFillsTheFocusedField) {
  // Text that arrives without focus is dropped, and must not turn up after the tap either.
  Type("ignored");
  EXPECT_EQ(field->text, "") << "not focused yet";
  Tap({360, 640});
  ASSERT_TRUE(field->isFocused());
  Type("Hello");
  // Text and Backspace wait in the queue together and are handled in a single frame. Applying all
  // keys before all text would leave "Hell!".
  input->PushText("!");
  input->PushKey({Key::Backspace, true});
  Step();
  EXPECT_EQ(field->text, "Hello") << "text and keys apply in the order they came";
  EXPECT_EQ(label->text, "Hello");
  EXPECT_FALSE(field->placeholder->activeSelf());
  // The caret stands after the fifth character. Once the field has lost focus, -1 means that none
  // is shown.
  EXPECT_EQ(label->caretIndex, 5);
  Key(Key::Home);
  Type(">");
  EXPECT_EQ(field->text, ">Hello");
  // One notice for each applied input, not for each frame: "Hello!" is reported although Backspace
  // removed it within the same frame.
  EXPECT_EQ(changes, (std::vector<std::string>{"Hello", "Hello!", "Hello", ">Hello"}));
  Key(Key::Enter);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{">Hello"});
  EXPECT_EQ(label->caretIndex, -1);
}

TEST_F(InputFieldTest, LimitFilterEscapeAndTouchElsewhere) {
  field->characterLimit = 4;
  Tap({360, 640});
  // The literal is split because the letters after \xFF would be read as further hex digits. The
  // bytes 01 and FF are dropped, and the limit counts characters: a, b, the two-byte letter and c
  // make four, so d, e and f no longer fit.
  Type("ab\x01\xC3\xA9\xFF" "cdef");
  EXPECT_EQ(field->text, "ab\xC3\xA9" "c") << "control and broken bytes dropped, four characters kept";
  Key(Key::Escape);
  EXPECT_EQ(field->text, "") << "Escape puts back the text from before the edit";
  EXPECT_TRUE(field->placeholder->activeSelf());

  field->contentType = InputContentType::IntegerNumber;
  Tap({360, 640});
  // A minus sign is accepted at the front and refused at the end, and the letter is filtered out.
  Type("-1a2-");
  EXPECT_EQ(field->text, "-12");
  // The field begins at 160 across. Losing the focus this way keeps the text and reports it,
  // unlike Escape, which restores the old one.
  Tap({50, 50});  // somewhere else
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended.back(), "-12");
}

TEST_F(EventRoutingTest, SceneFileListenerIsCalledByAScriptPress) {
  // The listener's target "." leads to the root of this template, Menu, where the ClickCounter
  // sits, although the button belongs to the child Play.
  Json tree = Json::parse(R"({
    "name": "Menu",
    "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                    { "type": "ClickCounter" } ],
    "children": [ { "name": "Play", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100] },
        { "type": "Image", "color": "#FF5C9A" },
        { "type": "Button", "onClick": [ { "target": { "ref": ".", "type": "ClickCounter" }, "method": "Count" } ] } ] } ]
  })");
  auto built = SceneLoader::BuildTemplate(world, tree, "menu.json", canvas->gameObject());
  ASSERT_TRUE(built.ok()) << built.message();
  auto* counter = built.value()->GetComponent<ClickCounter>();
  Button* play = built.value()->Find("Play")->GetComponent<Button>();
  ASSERT_NE(play, nullptr);
  // The calls from the scene file must survive this.
  play->onClick.RemoveAllListeners();  // removes code listeners only

  // The script counts y from the top of the 1280-high screen, so 1230 is 50 above the lower edge,
  // the middle of the 100-high button.
  auto script = ScriptRunner::Parse(Json::parse(R"([{"press": "Play"}, {"tap": [100, 1230]}])"), "s.json");
  ASSERT_TRUE(script.ok()) << script.message();
  ScriptRunner* runner = world.AddSystem<ScriptRunner>(std::move(*script.value()));
  // The bound of ten frames keeps a script that does not finish from hanging the test.
  for (int i = 0; i < 10 && !runner->finished(); ++i) Step();
  EXPECT_FALSE(runner->failed()) << runner->failure();
  EXPECT_EQ(counter->count, 2) << "once by the press step, once by the tap";

  // Placed after the working call. The press still counts as done and the first listener runs,
  // while the unknown method is reported in the log.
  play->onClick.persistentCalls.push_back({counter, "NoSuchMethod"});
  Log::ClearLines();
  EXPECT_TRUE(play->ScriptPress());
  EXPECT_EQ(counter->count, 3);
  EXPECT_TRUE(Log::Contains("NoSuchMethod"));
}

TEST_F(EventRoutingTest, BadListenerTargetInASceneFileIsAnError) {
  Json tree = Json::parse(R"({
    "name": "Menu", "components": [ { "type": "RectTransform" } ],
    "children": [ { "name": "Play", "components": [ { "type": "RectTransform" }, { "type": "Image" },
        { "type": "Button", "onClick": [ { "target": { "ref": "Nowhere" }, "method": "Count" } ] } ] } ]
  })");
  auto built = SceneLoader::BuildTemplate(world, tree, "menu.json", canvas->gameObject());
  ASSERT_FALSE(built.ok());
  // The reference is resolved while building, so a wrong name shows up with its text at load and
  // not at the first press.
  EXPECT_NE(built.message().find("Nowhere"), std::string::npos) << built.message();
}

TEST_F(EventRoutingTest, TextExpectationReadsWhatIsShown) {
  GameObject* o = Box("Cash", {0, 0, 300, 60});
  // The tags are formatting and are not part of the text that an expectation compares.
  o->AddComponent<Text>()->text = "<b>120</b> coins";
  auto ok = ScriptRunner::Parse(Json::parse(R"([{"expect": {"text": {"object": "Cash", "equals": "120 coins"}}},
                                                 {"expect": {"text": {"object": "Cash", "contains": "120"}}}])"), "s.json");
  ASSERT_TRUE(ok.ok()) << ok.message();
  ScriptRunner* runner = world.AddSystem<ScriptRunner>(std::move(*ok.value()));
  Step();
  // Both expectations are met within one frame, as neither has anything to wait for.
  EXPECT_TRUE(runner->finished());
  EXPECT_FALSE(runner->failed()) << runner->failure();

  // A world of its own keeps the failing script apart from the runner that has already finished in
  // the first one.
  World other(UiWorldOptions());
  other.CreateObject("Cash")->AddComponent<Text>()->text = "5";
  auto bad = ScriptRunner::Parse(Json::parse(R"([{"expect": {"text": {"object": "Cash", "equals": "6"}}}])"), "s.json");
  ScriptRunner* failing = other.AddSystem<ScriptRunner>(std::move(*bad.value()));
  other.Step(0.016f);
  EXPECT_TRUE(failing->failed());
  // The failure must quote the text actually shown, so that a failed script can be understood from
  // its message.
  EXPECT_NE(failing->failure().find("shows \"5\""), std::string::npos) << failing->failure();
}

}  // namespace
}  // namespace bw::test
