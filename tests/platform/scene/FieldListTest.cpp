// Field lists beyond the scene loader's everyday use: fields listed under a key of their own,
// the tolerant read mode of the player's files, and the written form of floats.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../../support/TempDir.h"
#include "platform/scene/Json.h"
#include "platform/scene/CodecImpl.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace bw::test {
namespace {

// Serves both as a list element and as a nested record; its default of 1 is what a null list
// element turns into.
struct Inner {
  int a = 1;
  BW_RECORD_FIELDS(a)
};

struct Outer {
  int n = 5;
  std::string kind = "plain";
  std::vector<Inner> list;
  Inner inner;
  BW_RECORD_FIELDS(n, BW_FIELD_AS(kind, "style"), list, inner)
};

// As Image lists its `type`: the loader keeps "type" for the class name.
class Keyed : public Component {
  BW_COMPONENT(Keyed, Component)
 public:
  int type = 0;
  float size = 1;
  BW_FIELDS(BW_FIELD_AS(type, "imageType"), size)
};
BW_REGISTER_COMPONENT(Keyed)

Status Read(const char* text, Outer& out, ReadMode mode) {
  ReadContext ctx;
  ctx.file = "test.json";
  ctx.mode = mode;
  return ReadFields(Json::parse(text), out, ctx);
}

TEST(FieldListTest, KeyedFieldIsWrittenAndReadUnderItsKeyOnly) {
  Outer o;
  o.kind = "bold";
  WriteContext wctx;
  // The whole text is compared, which fixes the key order, the empty list written as [] rather
  // than left out, and defaults written like other values.
  EXPECT_EQ(WriteFields(o, wctx).dump(), R"({"n":5,"style":"bold","list":[],"inner":{"a":1}})");

  Outer back;
  // Strict mode accepts missing keys: list and inner are absent here and the read still succeeds.
  ASSERT_TRUE(Read(R"({"style":"thin","n":2})", back, ReadMode::Strict).ok());
  EXPECT_EQ(back.kind, "thin");
  EXPECT_EQ(back.n, 2);
  auto byMember = Read(R"({"kind":"thin"})", back, ReadMode::Strict);
  ASSERT_FALSE(byMember.ok()) << "the member's name is not its key";
  EXPECT_NE(byMember.message().find(R"(field "kind": unknown field)"), std::string::npos) << byMember.message();
}

TEST(FieldListTest, KeyedComponentFieldLoadsFromASceneAndWritesBack) {
  TempDir dir;
  // Both keys stand in one object: "type" picks the class and "imageType" fills the member called
  // type.
  WriteText(dir / "scenes/k.json", R"({"name": "K", "objects": [{"name": "Root", "components": [
    {"type": "Keyed", "imageType": 3, "size": 0.5}]}]})");
  WorldOptions options;
  options.assetsDir = dir.path();
  World world(options);
  ASSERT_TRUE(SceneLoader::LoadScene(world, "scenes/k.json").ok());
  auto* keyed = world.Find("Root")->GetComponent<Keyed>();
  ASSERT_NE(keyed, nullptr);
  EXPECT_EQ(keyed->type, 3);
  EXPECT_EQ(keyed->size, 0.5f);
  WriteContext wctx;
  // WriteFields covers the field list alone, so the class name the scene gave under "type" is
  // absent from the result.
  EXPECT_EQ(WriteFields(*keyed, wctx).dump(), R"({"imageType":3,"size":0.5})");
}

TEST(FieldListTest, TolerantModeIgnoresUnknownKeysAndNullsButNotWrongTypes) {
  struct Case {
    const char* text;
    const char* strictError;  // null: strict reading takes it too
    bool tolerantOk;
    // Expected after a tolerant read. A firstA of -1 goes with an empty list, where there is no
    // first element to compare; rows with tolerantOk false carry fillers.
    int n, firstA, innerA;
    size_t listSize;
    const char* kind;
  };
  // In [null,{"a":4}] strict reading fails at list[0], while in tolerant reading the null keeps
  // its place: two elements, the first at the default 1. For the two nulls the strict error names
  // n, first in the field list, though style comes first in the text. The last row takes 3.0 as
  // the integer 3 in both modes.
  const Case cases[] = {
      {R"({"n":2,"newer":{"x":1}})", R"(field "newer": unknown field)", true, 2, -1, 1, 0, "plain"},
      {R"({"inner":{"a":3,"zz":0}})", R"(field "inner.zz": unknown field)", true, 5, -1, 3, 0, "plain"},
      {R"({"list":[{"a":2,"q":1}]})", R"(field "list[0].q": unknown field)", true, 5, 2, 1, 1, "plain"},
      {R"({"style":null,"n":null})", R"(field "n": expected an integer, found null)", true, 5, -1, 1, 0, "plain"},
      {R"({"list":[null,{"a":4}]})", R"(field "list[0]": expected an object, found null)", true, 5, 1, 1, 2,
       "plain"},
      {R"({"list":null,"inner":null})", "expected a list, found null", true, 5, -1, 1, 0, "plain"},
      {R"({"n":"7"})", R"(field "n": expected an integer, found a text)", false, 0, 0, 0, 0, ""},
      {R"({"list":[{"a":true}]})", R"(field "list[0].a": expected an integer)", false, 0, 0, 0, 0, ""},
      {R"({"n":3.0,"style":"x"})", nullptr, true, 3, -1, 1, 0, "x"},
  };
  for (const Case& c : cases) {
    // Each mode reads into a new object, so nothing a failed strict read may have stored reaches
    // the tolerant checks.
    Outer strict;
    auto s = Read(c.text, strict, ReadMode::Strict);
    if (c.strictError) {
      ASSERT_FALSE(s.ok()) << c.text;
      EXPECT_NE(s.message().find(c.strictError), std::string::npos) << c.text << ": " << s.message();
      EXPECT_EQ(s.message().rfind("test.json", 0), 0u) << s.message();
    } else {
      EXPECT_TRUE(s.ok()) << c.text << ": " << s.message();
    }

    Outer tolerant;
    auto t = Read(c.text, tolerant, ReadMode::Tolerant);
    ASSERT_EQ(t.ok(), c.tolerantOk) << c.text << ": " << (t.ok() ? "" : t.message());
    if (!t.ok()) {
      if (c.strictError) {
        EXPECT_NE(t.message().find(c.strictError), std::string::npos) << t.message();
      }
      continue;
    }
    EXPECT_EQ(tolerant.n, c.n) << c.text;
    EXPECT_EQ(tolerant.kind, c.kind) << c.text;
    EXPECT_EQ(tolerant.inner.a, c.innerA) << c.text;
    ASSERT_EQ(tolerant.list.size(), c.listSize) << c.text;
    if (c.listSize > 0) {
      EXPECT_EQ(tolerant.list[0].a, c.firstA) << c.text << ": a null element is a new one";
    }
  }
}

struct Numbers {
  float f = 0;
  double d = 0;
  BW_RECORD_FIELDS(f, d)
};

TEST(FieldListTest, FloatsAreWrittenInTheirShortestFormAndReadBackExactly) {
  const float max = std::numeric_limits<float>::max();
  struct Case {
    float value;
    const char* text;
  };
  for (Case c : {Case{0.1f, "0.1"}, Case{1.0f, "1.0"}, Case{-0.0f, "-0.0"}, Case{-3.5e-7f, "-3.5e-07"},
                 Case{max, "3.4028235e+38"}, Case{std::numeric_limits<float>::denorm_min(), "1e-45"}}) {
    Numbers n;
    n.f = c.value;
    WriteContext wctx;
    Json written = WriteFields(n, wctx);
    // A float widened to double and written with a double's digits would give 0.10000000149011612
    // for 0.1f; wanted is the shortest text that reads back to the same float.
    EXPECT_EQ(written["f"].dump(), c.text);
    Numbers back;
    ReadContext ctx;
    // Goes through text and back, so the digits themselves are tested and not only the value held
    // in written.
    ASSERT_TRUE(ReadFields(Json::parse(written.dump()), back, ctx).ok()) << written.dump();
    EXPECT_EQ(back.f, c.value) << c.text;
    // -0.0f equals 0.0f, so the check above can't see a lost sign.
    EXPECT_EQ(std::signbit(back.f), std::signbit(c.value)) << c.text;
  }

  // A double keeps all its digits; a float field refuses what no float can hold.
  Numbers n;
  n.d = 0.1;
  WriteContext wctx;
  EXPECT_EQ(WriteFields(n, wctx)["d"].dump(), "0.1");
  // 3.4028236e38 is just past the largest float, far enough that rounding would give infinity.
  // 1e300 is an ordinary double, refused here only because the field is a float.
  for (const char* text : {R"({"f":3.4028236e38})", R"({"f":-1e39})", R"({"f":1e300})"}) {
    ReadContext ctx;
    auto s = ReadFields(Json::parse(text), n, ctx);
    ASSERT_FALSE(s.ok()) << text;
    EXPECT_NE(s.message().find("out of range"), std::string::npos) << s.message();
  }
  ReadContext ctx;
  EXPECT_TRUE(ReadFields(Json::parse(R"({"d":1e300})"), n, ctx).ok());
  EXPECT_EQ(n.d, 1e300);

  // A copy made in memory (a template copy) keeps values that have no JSON text.
  Numbers odd;
  odd.f = std::numeric_limits<float>::quiet_NaN();
  odd.d = -std::numeric_limits<double>::infinity();
  Numbers copy;
  // The written value goes straight to the reader, with no dump and parse between them.
  ASSERT_TRUE(ReadFields(WriteFields(odd, wctx), copy, ctx).ok());
  // NaN compares unequal even to itself, so an equality check would fail on a correct copy.
  EXPECT_TRUE(std::isnan(copy.f));
  EXPECT_EQ(copy.d, odd.d);
}

}  // namespace
}  // namespace bw::test
