// Reference fields whose class this file never sees: loading, resolving and wrong targets. The
// components are registered here, beside the field lists that name a class this file only declares.
#include <gtest/gtest.h>

#include "../../support/TempDir.h"
#include "ForwardRef.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace bw::test {
namespace {

class ForwardRefTest : public ::testing::Test {
 protected:
  // Takes the JSON text of the objects array and returns the loader's status. Each call makes a
  // new World, so pointers into an earlier one end with it.
  Status Load(const std::string& objects) {
    WriteText(dir.path() / "scenes/s.json", R"({"name": "S", "objects": )" + objects + "}");
    WorldOptions o;
    o.assetsDir = dir.path();
    world = std::make_unique<World>(o);
    return SceneLoader::LoadScene(*world, "scenes/s.json");
  }
  // Declared before world, so it is destroyed after the world that has its path as assets folder.
  TempDir dir;
  std::unique_ptr<World> world;
};

TEST_F(ForwardRefTest, ResolvesToTheComponentOfTheDeclaredClass) {
  ASSERT_TRUE(Load(R"([{"name": "Root", "children": [
      {"name": "Red", "components": [{"type": "Lamp", "colour": "red"}]},
      {"name": "Blue", "components": [{"type": "Lamp", "colour": "blue"}]},
      {"name": "Wall", "components": [{"type": "Switch", "lamp": {"ref": "Root/Red"},
                                       "spares": [{"ref": "Root/Blue", "type": "Lamp"}, null]}]}]}])")
                  .ok());
  auto* sw = world->FindObjectOfType<Switch>();
  ASSERT_NE(sw, nullptr);
  EXPECT_EQ(LampColour(sw->lamp), "red");
  // This file can't see that Lamp is a Component, so the conversion has to come from AsComponent.
  EXPECT_EQ(AsComponent(sw->lamp)->gameObject(), world->Find("Root/Red"));
  ASSERT_EQ(sw->spares.size(), 2u);
  EXPECT_EQ(LampColour(sw->spares[0]), "blue");
  // The null in the list keeps its place as an empty reference, which LampColour reports as
  // "none".
  EXPECT_EQ(LampColour(sw->spares[1]), "none");
}

TEST_F(ForwardRefTest, AReferenceToAnObjectWithoutOneIsAContentError) {
  auto loaded = Load(R"([{"name": "Root", "children": [
      {"name": "Bare"},
      {"name": "Wall", "components": [{"type": "Switch", "lamp": {"ref": "Root/Bare"}}]}]}])");
  ASSERT_FALSE(loaded.ok());
  // The message must lead to the place in the content: the object holding the reference, the
  // field, then the reason.
  EXPECT_NE(loaded.message().find("\"Root/Wall\""), std::string::npos) << loaded.message();
  EXPECT_NE(loaded.message().find("lamp"), std::string::npos) << loaded.message();
  EXPECT_NE(loaded.message().find("no component of the expected type"), std::string::npos) << loaded.message();
}

TEST_F(ForwardRefTest, AClassWithoutACodecIsAContentErrorNamingTheField) {
  // The path names the component's own object, which exists, so the failure comes from the missing
  // codec and not from the path.
  auto loaded = Load(R"([{"name": "Attic", "components": [{"type": "Haunted", "ghost": {"ref": "Attic"}}]}])");
  ASSERT_FALSE(loaded.ok());
  EXPECT_NE(loaded.message().find("\"ghost\""), std::string::npos) << loaded.message();
  EXPECT_NE(loaded.message().find("BW_REF_TYPE"), std::string::npos) << loaded.message();
}

}  // namespace

BW_REGISTER_COMPONENT(Switch)
BW_REGISTER_COMPONENT(Haunted)

}  // namespace bw::test
