/*
 * Drives a World by hand, one Step per frame, and checks which callbacks components get and in
 * what order. Recorder components write lines such as "a.Awake" to a shared journal, and Take()
 * returns and empties it, so an expectation covers only what happened since the last one. The
 * journal is not part of the fixture, which is why SetUp clears it before each test. The tests
 * cover showing and hiding, destruction, changes made in the middle of a frame, lookups by type
 * and the composition of transforms.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

namespace bw::test {
namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  // Labels are set before the object becomes active, so Awake already carries them.
  Recorder* AddInactive(GameObject* o, const std::string& label) {
    // An object that was already hidden stays hidden. One that was shown gets its Awake and
    // OnEnable lines here, which tests drop with Take(). Recorders added to it earlier are
    // disabled and enabled again along the way.
    bool was = o->activeSelf();
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    r->label = label;
    o->SetActive(was);
    return r;
  }
  Lines Take() {
    Lines out = Journal();
    Journal().clear();
    return out;
  }
  World world;
};

TEST_F(LifecycleTest, ObjectCreatedInactiveThenShown) {
  GameObject* o = world.CreateObject("A");
  o->SetActive(false);
  auto* r = o->AddComponent<Recorder>();
  r->label = "a";
  EXPECT_EQ(Take(), Lines{}) << "nothing runs while the object is hidden";
  world.Step(0.016f);
  EXPECT_EQ(Take(), Lines{});
  o->SetActive(true);
  // Both run inside SetActive itself, before any Step; Start waits for the next frame.
  EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
  world.Step(0.016f);
  EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
  world.Step(0.016f);
  EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentHiddenAndShownRunsDisableAndEnableOnlyOnce) {
  GameObject* parent = world.CreateObject("P");
  GameObject* child = world.CreateObject("C", parent);
  AddInactive(child, "c");
  world.Step(0.016f);
  Take();
  parent->SetActive(false);
  // Only the effective state changes: the child's own flag stays true, which is why showing the
  // parent brings it back.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Take(), Lines{"c.OnDisable"});
  world.Step(0.016f);
  EXPECT_EQ(Take(), Lines{}) << "a hidden subtree gets no Update";
  parent->SetActive(true);
  EXPECT_EQ(Take(), Lines{"c.OnEnable"}) << "no second Awake";
  world.Step(0.016f);
  EXPECT_EQ(Take(), (Lines{"c.Update", "c.LateUpdate"})) << "no second Start";
}

TEST_F(LifecycleTest, AwakeRunsForADisabledComponentButEnableAndStartDoNot) {
  GameObject* o = world.CreateObject("A");
  o->SetActive(false);
  auto* r = o->AddComponent<Recorder>();
  r->label = "a";
  // Set before the object is first shown: Awake depends on the object alone, the other callbacks
  // also on this flag.
  r->SetEnabled(false);
  o->SetActive(true);
  world.Step(0.016f);
  EXPECT_EQ(Take(), Lines{"a.Awake"});
  r->SetEnabled(true);
  world.Step(0.016f);
  // Start was held back in the earlier step, not lost: it runs in the first frame with the
  // component enabled.
  EXPECT_EQ(Take(), (Lines{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentDisabledDuringAnothersUpdateSkipsItsUpdate) {
  GameObject* o = world.CreateObject("A");
  auto* first = AddInactive(o, "first");
  auto* second = AddInactive(o, "second");
  world.Step(0.016f);
  Take();
  // The component first updates before second, so second is switched off ahead of its turn and
  // gets neither Update nor LateUpdate in this frame.
  first->onUpdate = [&] { second->SetEnabled(false); };
  world.Step(0.016f);
  EXPECT_EQ(Take(), (Lines{"first.Update", "second.OnDisable", "first.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDuringAFrameTakesEffectAtItsEnd) {
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B");
  GameObject* bChild = world.CreateObject("BC", b);
  auto* ra = AddInactive(a, "a");
  AddInactive(b, "b");
  AddInactive(bChild, "bc");
  // A Ref turns false once its object is gone, so it can still be asked after the frame, when the
  // raw pointers b and bChild are no longer valid.
  Ref<GameObject> refB(b);
  Ref<GameObject> refChild(bChild);
  world.Step(0.016f);
  Take();
  ra->onUpdate = [&] {
    world.Destroy(refB.get());
    EXPECT_TRUE(refB) << "still there until the end of the frame";
  };
  world.Step(0.016f);
  Lines got = Take();
  // The doomed objects finish the frame, LateUpdate included. Then the whole subtree is disabled
  // before any of it is destroyed, parent before child in both passes.
  Lines expected{"a.Update", "b.Update", "bc.Update", "a.LateUpdate", "b.LateUpdate", "bc.LateUpdate",
                 "b.OnDisable", "bc.OnDisable", "b.OnDestroy", "bc.OnDestroy"};
  EXPECT_EQ(got, expected);
  EXPECT_FALSE(refB);
  EXPECT_FALSE(refChild) << "children go with their parent";
  // The callback would otherwise run again in the next step and find refB empty.
  ra->onUpdate = nullptr;
  world.Step(0.016f);
  EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentCanDestroyItsOwnObjectFromItsUpdate) {
  GameObject* a = world.CreateObject("A");
  auto* ra = AddInactive(a, "a");
  ra->onUpdate = [&] { world.Destroy(a); };
  // Drops the Awake and OnEnable lines; Start has not run yet, so it opens the next journal.
  Take();
  world.Step(0.016f);
  EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(world.sceneRoots().size(), 0u);
}

// A component that refuses to exist (a second copy of a singleton) and destroys its object.
class SelfDestroying : public Component {
  BW_COMPONENT(SelfDestroying, Component)
 protected:
  void Awake() override { world().Destroy(gameObject()); }
  void OnEnable() override { Journal().push_back("self.OnEnable"); }
};

TEST_F(LifecycleTest, DestroyAskedForInAwakeWaitsSoTheCallerKeepsAValidPointer) {
  GameObject* o = world.CreateObject("Dup");
  Ref<GameObject> ref(o);
  // The object is active, so Awake runs inside AddComponent and asks for the destruction before
  // the pointer is returned.
  auto* c = o->AddComponent<SelfDestroying>();
  EXPECT_EQ(c->gameObject(), o) << "still alive when AddComponent returns";
  EXPECT_TRUE(ref);
  EXPECT_EQ(Take(), Lines{}) << "no OnEnable for a component whose object is going";
  world.Step(0.016f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ObjectAddedDuringUpdateStartsNextFrame) {
  GameObject* a = world.CreateObject("A");
  auto* ra = AddInactive(a, "a");
  world.Step(0.016f);
  Take();
  ra->onUpdate = [&] {
    ra->onUpdate = nullptr;
    GameObject* n = world.CreateObject("N");
    n->SetActive(false);
    n->AddComponent<Recorder>()->label = "n";
    n->SetActive(true);
  };
  world.Step(0.016f);
  EXPECT_EQ(Take(), (Lines{"a.Update", "n.Awake", "n.OnEnable", "a.LateUpdate"}));
  world.Step(0.016f);
  // n got no Update in the frame that made it. Now its Start comes even before a's Update, though
  // a is earlier in the order.
  EXPECT_EQ(Take(), (Lines{"n.Start", "a.Update", "n.Update", "a.LateUpdate", "n.LateUpdate"}))
      << "every Start of the frame runs before its Updates";
}

TEST_F(LifecycleTest, ReparentingUnderAHiddenObjectDisables) {
  GameObject* hidden = world.CreateObject("Hidden");
  hidden->SetActive(false);
  GameObject* o = world.CreateObject("O");
  AddInactive(o, "o");
  Take();
  o->SetParent(hidden);
  EXPECT_EQ(Take(), Lines{"o.OnDisable"});
  EXPECT_EQ(o->Path(), "Hidden/O");
  // The object's own flag was never cleared, so leaving the hidden parent is enough to enable it
  // again.
  o->SetParent(nullptr);
  EXPECT_EQ(Take(), Lines{"o.OnEnable"});
}

TEST_F(LifecycleTest, LookupsByTypeFollowTreeOrderAndIncludeInactiveOnRequest) {
  GameObject* root = world.CreateObject("Root");
  GameObject* a = world.CreateObject("A", root);
  GameObject* b = world.CreateObject("B", root);
  GameObject* a1 = world.CreateObject("A1", a);
  // Added in the order a1, b, a, which differs from the tree order a, a1, b, so the expected
  // results can't come from the order of creation.
  for (auto [o, l] : {std::pair{a1, "a1"}, {b, "b"}, {a, "a"}}) o->AddComponent<Recorder>()->label = l;
  a->SetActive(false);
  auto labels = [](const std::vector<Recorder*>& rs) {
    Lines out;
    for (auto* r : rs) out.push_back(r->label);
    return out;
  };
  EXPECT_EQ(labels(root->GetComponentsInChildren<Recorder>(true)), (Lines{"a", "a1", "b"}));
  EXPECT_EQ(labels(root->GetComponentsInChildren<Recorder>(false)), (Lines{"b"}));
  EXPECT_EQ(labels(world.FindObjectsOfType<Recorder>(true)), (Lines{"a", "a1", "b"}));
  // a comes first in the tree but is hidden, and this lookup skips inactive objects by default.
  EXPECT_EQ(world.FindObjectOfType<Recorder>()->label, "b");
  EXPECT_EQ(world.Find("Root/A/A1"), a1);
  // The search starts at the object itself, and finds the recorder although a1 is hidden through
  // its parent.
  EXPECT_EQ(a1->GetComponentInParent<Recorder>()->label, "a1");
  b->SetAsFirstSibling();
  EXPECT_EQ(labels(root->GetComponentsInChildren<Recorder>(true)), (Lines{"b", "a", "a1"}));
  EXPECT_EQ(b->siblingIndex(), 0);
}

// Lookups by kind are remembered between frames; every change to the tree must show in the next
// lookup, whether it happened between frames or during one (destruction waits for the frame's end).
TEST_F(LifecycleTest, RememberedLookupsFollowEveryChangeOfTheTree) {
  struct Case {
    const char* change;
    std::function<void(World&)> apply;
    Lines active;  // FindObjectsOfType<Recorder>() afterwards
    Lines all;     // the same, inactive included
  };
  auto obj = [](World& w, const char* path) { return w.Find(path); };
  // Each row starts from the same fresh tree: a with a1 below it, b, and a hidden c, so rows don't
  // build on one another. Hiding a leaves just b, because a1 goes with its parent. A component
  // destroyed outside a frame is gone at once, with no Step in its row.
  const std::vector<Case> cases = {
      {"nothing", [](World&) {}, {"a", "a1", "b"}, {"a", "a1", "b", "c"}},
      {"hide a", [&](World& w) { obj(w, "Root/A")->SetActive(false); }, {"b"}, {"a", "a1", "b", "c"}},
      {"show c", [&](World& w) { obj(w, "Root/C")->SetActive(true); }, {"a", "a1", "b", "c"}, {"a", "a1", "b", "c"}},
      {"b first", [&](World& w) { obj(w, "Root/B")->SetAsFirstSibling(); }, {"b", "a", "a1"}, {"b", "a", "a1", "c"}},
      {"a1 under b", [&](World& w) { obj(w, "Root/A/A1")->SetParent(obj(w, "Root/B")); }, {"a", "b", "a1"},
       {"a", "b", "a1", "c"}},
      {"a recorder more", [&](World& w) { obj(w, "Root/B")->AddComponent<Recorder>()->label = "b2"; },
       {"a", "a1", "b", "b2"}, {"a", "a1", "b", "b2", "c"}},
      {"b's recorder destroyed now",
       [&](World& w) { w.Destroy(obj(w, "Root/B")->GetComponent<Recorder>()); }, {"a", "a1"}, {"a", "a1", "c"}},
      {"a destroyed in a frame",
       [&](World& w) {
         auto* r = obj(w, "Root/B")->GetComponent<Recorder>();
         // The destruction is asked for in the middle of b's update; Step then ends the frame and
         // carries it out, so the lookups after it must miss both a and a1.
         r->onUpdate = [&w, r] {
           w.Destroy(w.Find("Root/A"));
           r->onUpdate = nullptr;
         };
         w.Step(0.016f);
       },
       {"b"}, {"b", "c"}},
      {"a new root", [&](World& w) { w.CreateObject("D")->AddComponent<Recorder>()->label = "d"; },
       {"a", "a1", "b", "d"}, {"a", "a1", "b", "c", "d"}},
      {"b kept across loads", [&](World& w) { w.DontDestroyOnLoad(obj(w, "Root/B")); }, {"a", "a1", "b"},
       {"a", "a1", "b", "c"}},
  };
  auto labels = [](const std::vector<Recorder*>& rs) {
    Lines out;
    for (auto* r : rs) out.push_back(r->label);
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    World w;
    GameObject* root = w.CreateObject("Root");
    GameObject* a = w.CreateObject("A", root);
    GameObject* b = w.CreateObject("B", root);
    GameObject* a1 = w.CreateObject("A1", a);
    GameObject* hidden = w.CreateObject("C", root);
    hidden->SetActive(false);
    for (auto [o, l] : {std::pair{a, "a"}, {a1, "a1"}, {b, "b"}, {hidden, "c"}}) o->AddComponent<Recorder>()->label = l;
    // Warm every remembered lookup first.
    ASSERT_EQ(labels(w.FindObjectsOfType<Recorder>()), (Lines{"a", "a1", "b"}));
    ASSERT_EQ(labels(w.FindObjectsOfType<Recorder>(true)), (Lines{"a", "a1", "b", "c"}));
    ASSERT_NE(b->GetComponent<Recorder>(), nullptr);
    // Warms a miss as well, since an answer of nothing found could be remembered like the others.
    ASSERT_EQ(b->GetComponent<Everything>(), nullptr);
    c.apply(w);
    EXPECT_EQ(labels(w.FindObjectsOfType<Recorder>()), c.active);
    EXPECT_EQ(labels(w.FindObjectsOfType<Recorder>(true)), c.all);
    Recorder* first = w.FindObjectOfType<Recorder>();
    EXPECT_EQ(first ? first->label : "", c.active.empty() ? "" : c.active.front());
  }
}

TEST_F(LifecycleTest, RememberedComponentLookupsSeeAddedAndDestroyedComponents) {
  GameObject* o = world.CreateObject("O");
  EXPECT_EQ(o->GetComponent<Everything>(), nullptr);
  auto* e = o->AddComponent<Everything>();
  EXPECT_EQ(o->GetComponent<Everything>(), e) << "a lookup that found nothing must not stick";
  auto* r1 = o->AddComponent<Recorder>();
  auto* r2 = o->AddComponent<Recorder>();
  EXPECT_EQ(o->GetComponents<Recorder>(), (std::vector<Recorder*>{r1, r2}));
  EXPECT_EQ(o->GetComponent<Component>(), e) << "the first of a base kind, in order";
  // r1 goes when the frame ends, so after this Step neither lookup may still offer it.
  r1->onUpdate = [&] { world.Destroy(r1); };
  world.Step(0.016f);
  EXPECT_EQ(o->GetComponents<Recorder>(), (std::vector<Recorder*>{r2}));
  EXPECT_EQ(o->GetComponent<Recorder>(), r2);
}

TEST_F(LifecycleTest, WorldTransformComposesParentChain) {
  GameObject* p = world.CreateObject("P");
  p->SetLocalPosition({10, 0, 0});
  p->SetLocalRotation(90);
  p->SetLocalScale({2, 2, 1});
  GameObject* c = world.CreateObject("C", p);
  c->SetLocalPosition({1, 0, 0});
  // Scale comes first, then rotation, then translation: (1, 0) becomes (2, 0), turns by 90 degrees
  // to (0, 2), and moves with the parent's position to (10, 2).
  Vec3 w = c->position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  // Takes a world position and works back through the parent: the local position has to become (0,
  // 5), which scales to (0, 10), turns to (-10, 0) and moves to the origin.
  c->SetPosition({0, 0, 0});
  EXPECT_NEAR(c->position().x, 0, 1e-4);
  EXPECT_NEAR(c->position().y, 0, 1e-4);
  // With true the world transform is kept, so without a parent the local values take over its turn
  // of 90 and scale of 2.
  c->SetParent(nullptr, true);
  EXPECT_NEAR(c->localPosition().x, 0, 1e-4);
  EXPECT_NEAR(c->localRotation(), 90, 1e-4);
  EXPECT_NEAR(c->localScale().x, 2, 1e-4);
}

}  // namespace
}  // namespace bw::test
