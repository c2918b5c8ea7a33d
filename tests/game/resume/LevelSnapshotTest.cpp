// The snapshot of a level in progress: paths tell equal names apart, objects and sprites come back
// as they were (ones the level made while it was played are made again), and a painted mask comes
// back pixel for pixel with its painted share, through the file's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../painting/PaintingFixture.h"
#include "game/persistence/LevelResume_Record.h"
#include "game/resume/LevelSnapshot.h"

namespace game::test {
namespace {

using resume::FindRelative;
using resume::RelativePath;

// Builds a small level tree, takes a snapshot of it, and applies the record to a second tree made
// by hand in the same world, which stands for the next run. ThroughTheFile sits between Take and
// Apply, so the checks see what survives encoding and parsing rather than the record in memory.
// The mask test also uses the fixture's painting scene, where the order of the strokes decides the
// order of the records and which sprite is the surface at the end. An old tree is destroyed and
// flushed before its replacement is built, so that paths lead to the new objects.
class LevelSnapshotTest : public PaintingTest {
 protected:
  bw::GameObject* Child(bw::GameObject* parent, const std::string& name) { return world->CreateObject(name, parent); }

  // The record as the next run reads it.
  static LevelResume_Record ThroughTheFile(resume::Snapshot snapshot) {
    // The snapshots are taken of bare objects, so the fields that name the level and its task are
    // filled by hand; index 1 stays inside the two-entry task list.
    snapshot.record.LevelName = "Level";
    snapshot.record.Tasks = {"a", "b"};
    snapshot.record.TaskIndex = 1;
    snapshot.record.Route = "start";
    auto parsed = ParseLevelResume(resume::Encode(std::move(snapshot)));
    EXPECT_TRUE(parsed.ok()) << parsed.message();
    // EXPECT_TRUE does not stop the test, and ASSERT cannot be used in a function that returns a
    // value, so a failed parse hands back an empty record instead of reading a missing one.
    return parsed.ok() ? parsed.value() : LevelResume_Record{};
  }

  // Joins the mask's rows into one vector so that two masks compare with a single ==; a 60 by 40
  // mask gives 2400 values. A sprite without a mask gives an empty vector, which the mask test
  // also uses to tell that no mask is left.
  static std::vector<uint8_t> PixelsOf(bw::SpriteRenderer& sprite) {
    std::vector<uint8_t> out;
    auto mask = MaskManager::MaskOf(sprite);
    if (!mask) return out;
    for (int y = 0; y < mask->Height(); ++y) out.insert(out.end(), mask->Row(y), mask->Row(y) + mask->Width());
    return out;
  }
};

TEST_F(LevelSnapshotTest, PathsNameEveryObjectOnceEvenWithEqualNames) {
  bw::GameObject* root = world->CreateObject("Level");
  bw::GameObject* a = Child(root, "Layer");
  bw::GameObject* b = Child(root, "Layer");
  bw::GameObject* c = Child(root, "Layer");
  Child(a, "Tip");
  bw::GameObject* deep = Child(b, "Tip");
  // A name that itself ends in a bracketed number gets an index even for its first object: plain
  // "Odd[3]" would read as the fourth child named "Odd".
  bw::GameObject* odd = Child(root, "Odd[3]");
  bw::GameObject* odd2 = Child(root, "Odd[3]");
  struct Case {
    bw::GameObject* object;
    const char* path;
  };
  for (Case k : {Case{a, "Layer"}, Case{b, "Layer[1]"}, Case{c, "Layer[2]"}, Case{deep, "Layer[1]/Tip"},
                 Case{odd, "Odd[3][0]"}, Case{odd2, "Odd[3][1]"}}) {
    EXPECT_EQ(RelativePath(*root, *k.object), k.path);
    EXPECT_EQ(FindRelative(*root, k.path), k.object) << k.path;
  }
  // The empty path is the root itself, not a failed search.
  EXPECT_EQ(FindRelative(*root, ""), root);
  // With three layers the valid indices are 0 to 2. The other entries are a missing child, an
  // index that is no number, one too large for 32 bits, an unknown name and a step below a leaf.
  for (const char* nothing : {"Layer[3]", "Layer/Nope", "Layer[x]", "Layer[99999999999]", "Nope", "Layer[1]/Tip/More"})
    EXPECT_EQ(FindRelative(*root, nothing), nullptr) << nothing;
}

TEST_F(LevelSnapshotTest, ObjectsAndSpritesComeBackAndMadeOnesAreMadeAgain) {
  bw::GameObject* level = world->CreateObject("Level");
  bw::GameObject* eyes = Child(level, "Eyes");
  bw::GameObject* closed = Child(eyes, "Closed");
  bw::GameObject* open = Child(eyes, "Open");
  auto* lens = Child(level, "Lens")->AddComponent<bw::SpriteRenderer>();
  closed->SetActive(false);
  open->SetLocalPosition({1, 2, 0});
  lens->color = bw::Color{0.2f, 0.4f, 0.6f, 1};
  lens->sprite = bw::SpriteAsset{"art/lenses/blue.svg"};
  lens->flipX = true;
  // A shape the level laid on the eye while it was played.
  auto* shape = Child(eyes, "Shape_EyeLiner_Style")->AddComponent<bw::SpriteRenderer>();
  shape->sprite = bw::SpriteAsset{"art/diy/shapes/liner_1.svg"};
  shape->sortingOrder = 31;
  shape->gameObject()->SetLocalScale({-1, 1, 1});
  // No mask manager is passed, so only objects and sprites are compared here.
  LevelResume_Record record = ThroughTheFile(resume::Take(nullptr, level, nullptr));

  // The next run: the level as its template makes it.
  world->Destroy(level);
  // From here the old pointers are dead; those used again are assigned anew below.
  world->FlushDestroys();
  level = world->CreateObject("Level");
  eyes = Child(level, "Eyes");
  closed = Child(eyes, "Closed");
  open = Child(eyes, "Open");
  lens = Child(level, "Lens")->AddComponent<bw::SpriteRenderer>();
  // The eyeliner shape is not in this tree, yet nothing counts as missing: an object that carried
  // a sprite is made again instead.
  resume::ApplyCounts counts = resume::Apply(record, nullptr, level, nullptr);
  EXPECT_EQ(counts.missing, 0);
  EXPECT_FALSE(closed->activeSelf());
  EXPECT_TRUE(open->activeSelf());
  EXPECT_EQ(open->localPosition().y, 2);
  EXPECT_EQ(lens->color.g, 0.4f);
  EXPECT_EQ(lens->sprite.path, "art/lenses/blue.svg");
  EXPECT_TRUE(lens->flipX);
  bw::GameObject* made = FindRelative(*level, "Eyes/Shape_EyeLiner_Style");
  ASSERT_NE(made, nullptr);
  auto* madeRenderer = made->GetComponent<bw::SpriteRenderer>();
  ASSERT_NE(madeRenderer, nullptr);
  EXPECT_EQ(madeRenderer->sprite.path, "art/diy/shapes/liner_1.svg");
  EXPECT_EQ(madeRenderer->sortingOrder, 31);
  EXPECT_EQ(made->localScale().x, -1);

  // A level that changed since: what no longer fits is counted, the rest still comes back.
  world->Destroy(level);
  world->FlushDestroys();
  level = world->CreateObject("Level");
  closed = Child(Child(level, "Eyes"), "Closed");
  // The same record meets a tree with only Eyes and Closed. Open had no sprite to be made again
  // from, so it is the one counted; Lens and the shape are made again and not counted.
  counts = resume::Apply(record, nullptr, level, nullptr);
  EXPECT_FALSE(closed->activeSelf());
  EXPECT_EQ(counts.missing, 1) << "Open is gone";
  EXPECT_NE(FindRelative(*level, "Lens"), nullptr) << "a picture is made again where one was drawn";
}

TEST_F(LevelSnapshotTest, PaintedMasksComeBackPixelForPixelWithTheirShare) {
  MakePaintingScene();
  bw::GameObject* level = world->CreateObject("Level");
  bw::SpriteRenderer* lid = MakeSprite("Lid", 60, 40);
  bw::SpriteRenderer* wipe = MakeSprite("Wipe", 50, 50, {1, 0, 0});
  bw::SpriteRenderer* gone = MakeSprite("Gone", 30, 30, {-1, 0, 0});
  for (auto* s : {lid, wipe, gone}) s->gameObject()->SetParent(level);
  masks->SetEraseTexture(SolidBrush(9), 1);
  struct Stroke {
    bw::SpriteRenderer* sprite;
    ScratchMode mode;
    std::vector<bw::Vec2> at;
  };
  // Gone is stroked first and Lid last, which fixes the order expected in the record and leaves
  // Lid as the current surface.
  for (const Stroke& s : {Stroke{gone, ScratchMode::Erase, {{5, 5}}},
                          Stroke{wipe, ScratchMode::Restore, {{10, 10}, {30, 12}}},
                          Stroke{lid, ScratchMode::Erase, {{4, 4}, {20, 20}, {55, 38}}}}) {
    masks->SetScratchAbleTexture(s.sprite, s.mode, ExtraScratchMode::None);
    for (bw::Vec2 p : s.at) ASSERT_TRUE(surface->ScratchAtImagePixel(p));
  }
  lid->material().desc().floats["_Angle"] = 30;
  lid->material().desc().floats["_Blend"] = 0.7f;  // where the idle hint left it
  // The expected pixels and share are read before the masks are replaced below, while Lid is still
  // the surface that CoveredShare measures.
  const std::vector<uint8_t> lidPixels = PixelsOf(*lid);
  const float lidShare = surface->CoveredShare();
  EXPECT_TRUE(PixelsOf(*wipe).empty()) << "a wiping layer gets its plain look back when the next zone starts";
  LevelResume_Record record = ThroughTheFile(resume::Take(nullptr, level, masks));
  // Three sprites were stroked but Wipe has no mask by now, so two records remain.
  ASSERT_EQ(record.Masks.size(), 2u);
  EXPECT_EQ(record.Masks[0].path, "Gone") << "in the order first painted";
  EXPECT_EQ(record.Masks[1].path, "Lid");

  // The next run: fresh sprites and masks; one sprite's picture changed size.
  masks->SetScratchAbleTexture(lid, ScratchMode::Erase, ExtraScratchMode::None);
  world->Destroy(gone->gameObject());
  world->FlushDestroys();
  // One extra column, 31 against 30, is enough for the recorded mask to be refused, although the
  // path still matches.
  bw::SpriteRenderer* bigger = MakeSprite("Gone", 31, 30);
  bigger->gameObject()->SetParent(level);
  // Set to another value so that the 30 expected below can only come from the record.
  lid->material().desc().floats["_Angle"] = 0;
  resume::ApplyCounts counts = resume::Apply(record, nullptr, level, masks);
  EXPECT_EQ(counts.masks, 1);
  EXPECT_EQ(counts.missing, 1) << "a mask of another size is not forced on";
  EXPECT_EQ(PixelsOf(*lid), lidPixels);
  // The lid was painted last: it is the surface again, and its share is exact.
  EXPECT_EQ(surface->SurfaceRenderer.get(), lid);
  EXPECT_FLOAT_EQ(surface->CoveredShare(), lidShare);
  // The meter must follow the restored mask too, or the progress would not match what is painted.
  EXPECT_FLOAT_EQ(meter->currentProgress, lidShare);
  EXPECT_EQ(lid->material().desc().floats["_Angle"], 30);
  EXPECT_EQ(lid->material().desc().floats["_Blend"], 0.7f);
}

}  // namespace
}  // namespace game::test
