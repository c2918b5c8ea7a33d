/*
 * Draws small worlds of coloured squares through the render system and checks the result pixel by
 * pixel. The fixture writes its own art, then builds a world with one camera. Each test places
 * squares, changes a renderer, an object or the camera, and steps the world, since a change
 * reaches the frame only with the next step. The last tests step again with nothing changed, to
 * pin down what a frame redraws. Expected positions follow from the camera: with half a unit above
 * and below its centre, the 200 × 100 frame shows x from -1 to 1 and y from -0.5 to 0.5.
 */
#include <gtest/gtest.h>

#include "../../support/TempDir.h"
#include "Golden.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"

namespace bw::test {
namespace {

// A world drawing into a small 200 × 100 frame, with square SVG art of 100 design pixels (1 unit).
class RenderSystemTest : public ::testing::Test {
 protected:
  // The art is written before the world exists, and the camera is left at the origin, which puts
  // world (0, 0) at pixel (100, 50).
  void SetUp() override {
    for (auto [name, fill] : {std::pair{"red", "#FF0000"}, {"blue", "#0000FF"}, {"white", "#FFFFFF"}})
      WriteText(assets / ("art/" + std::string(name) + ".svg"),
                std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)") +
                    "<rect width=\"100\" height=\"100\" fill=\"" + fill + "\"/></svg>");
    WorldOptions o;
    o.assetsDir = assets.path();
    o.fontsDir = BW_DEFAULT_FONTS;
    world = std::make_unique<World>(o);
    render = world->AddSystem<RenderSystem>(*world, 200, 100);
    GameObject* cam = world->CreateObject("Camera");
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 0.5f;  // 100 px tall view: 100 px per unit
    camera->backgroundColor = Color::Black();
  }
  // The art name serves as both object name and file name, and nothing here checks that the file
  // exists, so a test can ask for missing art. The returned renderer belongs to its object in the
  // world.
  SpriteRenderer* Square(const char* art, Vec2 at, int order) {
    GameObject* o = world->CreateObject(art);
    o->SetLocalPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite.path = std::string("art/") + art + ".svg";
    r->sortingOrder = order;
    return r;
  }
  uint32_t Pixel(int x, int y) { return render->frame()->ArgbAt(x, y); }
  // Members are destroyed in reverse order, so the world goes before the folder its art is read
  // from. The two raw pointers below are valid only while the world lives.
  TempDir assets;
  std::unique_ptr<World> world;
  RenderSystem* render = nullptr;
  Camera* camera = nullptr;
};

// Packed as 0xAARRGGBB with full alpha, so an exact match also demands an opaque pixel.
constexpr uint32_t kSystemRed = 0xFFFF0000, kSystemBlue = 0xFF0000FF, kSystemBlack = 0xFF000000;

TEST_F(RenderSystemTest, SortingOrderDecidesWhatIsOnTop) {
  auto* red = Square("red", {0, 0}, 1);
  auto* blue = Square("blue", {0, 0}, 0);
  world->Step(1 / 60.0f);
  EXPECT_EQ(Pixel(100, 50), kSystemRed);
  red->sortingOrder = -1;
  world->Step(1 / 60.0f);
  EXPECT_EQ(Pixel(100, 50), kSystemBlue);
  // Red has order -1 and blue order 0, so blue would win by order alone. The layer is compared
  // first, and red comes back on top.
  blue->sortingLayer = -1;  // a lower sorting layer goes under whatever its order
  world->Step(1 / 60.0f);
  EXPECT_EQ(Pixel(100, 50), kSystemRed);
}

TEST_F(RenderSystemTest, CameraPositionAndSizeFrameTheWorld) {
  Square("red", {0, 0}, 0);
  world->Step(1 / 60.0f);
  // A unit square at the origin covers x 50..149 and y 0..99 of the 200 × 100 frame.
  EXPECT_EQ(Pixel(50, 10), kSystemRed);
  EXPECT_EQ(Pixel(149, 90), kSystemRed);
  EXPECT_EQ(Pixel(49, 50), kSystemBlack);
  EXPECT_EQ(Pixel(150, 50), kSystemBlack);
  // Half a unit at 100 px per unit is 50 px, so the square moves from x 50..149 to 0..99.
  camera->gameObject()->SetLocalPosition({0.5f, 0, 0});  // looking further right moves the art left
  world->Step(1 / 60.0f);
  EXPECT_EQ(Pixel(0, 50), kSystemRed);
  EXPECT_EQ(Pixel(99, 50), kSystemRed);
  EXPECT_EQ(Pixel(100, 50), kSystemBlack);
  // Now 2 units fill 100 px, or 50 px per unit: the square covers x 75..124 and y 25..74, and the
  // samples sit just inside and outside that.
  camera->orthographicSize = 1.0f;  // twice the view: half the size on screen
  camera->gameObject()->SetLocalPosition({0, 0, 0});
  world->Step(1 / 60.0f);
  EXPECT_EQ(Pixel(76, 50), kSystemRed);
  EXPECT_EQ(Pixel(123, 50), kSystemRed);
  EXPECT_EQ(Pixel(70, 50), kSystemBlack);
  EXPECT_EQ(Pixel(100, 20), kSystemBlack);
}

TEST_F(RenderSystemTest, CullingMaskAndLayers) {
  auto* red = Square("red", {0, 0}, 0);
  red->gameObject()->SetLayer(5);
  // The mask holds one bit per layer. This one has every bit but that of layer 5; the one below
  // has only that bit.
  camera->cullingMask = ~(1 << 5);
  world->Step(1 / 60.0f);
  EXPECT_EQ(Pixel(100, 50), kSystemBlack);
  camera->cullingMask = 1 << 5;
  world->Step(1 / 60.0f);
  EXPECT_EQ(Pixel(100, 50), kSystemRed);
}

TEST_F(RenderSystemTest, TintAndFlipAndHiddenObjects) {
  auto* white = Square("white", {0, 0}, 0);
  white->color = Color(0, 1, 0, 1);
  world->Step(1 / 60.0f);
  EXPECT_EQ(Pixel(100, 50), 0xFF00FF00u);
  white->color = Color(1, 1, 1, 0.5f);
  world->Step(1 / 60.0f);
  uint32_t half = Pixel(100, 50);
  // Half of 255 is 127.5, and the tolerance of 2 leaves room for rounding in the alpha and the
  // blend.
  EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 128, 2) << "half-transparent white over black";
  white->gameObject()->SetActive(false);
  world->Step(1 / 60.0f);
  EXPECT_EQ(Pixel(100, 50), kSystemBlack);
}

TEST_F(RenderSystemTest, CameraIntoARenderTargetReadsBack) {
  Square("red", {0, 0}, 0);
  GameObject* photo = world->CreateObject("PhotoCamera");
  auto* cam = photo->AddComponent<Camera>();
  cam->orthographicSize = 1;  // 2 units in 64 px: the square is 32 px wide
  cam->backgroundColor = Color(0, 0, 1, 1);
  auto target = Texture::Create(64, 64).value();
  cam->SetTargetTexture(target);
  world->Step(1 / 60.0f);
  Image read = target->ToImage();
  EXPECT_EQ(read.Width(), 64);
  EXPECT_EQ(target->ArgbAt(32, 32), kSystemRed);
  EXPECT_EQ(target->ArgbAt(2, 2), kSystemBlue);
  // At 32 px per unit the square covers pixels 16..47 both ways, so 16 is its first pixel and 15
  // the last of the background.
  EXPECT_EQ(target->ArgbAt(16, 16), kSystemRed);
  EXPECT_EQ(target->ArgbAt(15, 15), kSystemBlue);
  EXPECT_EQ(Pixel(100, 50), kSystemRed) << "the frame camera still draws";
}

TEST_F(RenderSystemTest, ZoomedArtIsRasterisedSharperOnce) {
  auto* red = Square("red", {0, 0}, 0);
  world->Step(1 / 60.0f);
  // Counted after the first step, so the raster for the original size is already included and only
  // the zoom can add to it.
  int first = world->Service<SpriteLibrary>().RasteriseCount();
  camera->orthographicSize = 0.25f;  // 2× zoom
  for (int i = 0; i < 5; ++i) world->Step(1 / 60.0f);
  EXPECT_EQ(world->Service<SpriteLibrary>().RasteriseCount(), first + 1) << "one more raster for the new size, not one a frame";
  EXPECT_EQ(Pixel(100, 50), kSystemRed);
  (void)red;
}

TEST_F(RenderSystemTest, MissingArtDrawsNothingAndDoesNotCrash) {
  // Two ways to fail: no file of this name was written, while bad.svg exists but cannot be parsed.
  // Both squares would cover the sampled pixel, and the second step meets the same failures again.
  auto* broken = Square("none", {0, 0}, 0);
  WriteText(assets / "art/bad.svg", "<svg");
  auto* bad = Square("bad", {0.2f, 0}, 1);
  world->Step(1 / 60.0f);
  world->Step(1 / 60.0f);
  EXPECT_EQ(Pixel(100, 50), kSystemBlack);
  EXPECT_FALSE(broken->CurrentSprite().has_value());
  EXPECT_FALSE(bad->CurrentSprite().has_value());
}

TEST_F(RenderSystemTest, ScreenToWorldAndBack) {
  camera->gameObject()->SetLocalPosition({3, -2, 0});
  Vec2 size{200, 100};
  for (Vec2 screen : {Vec2{0, 0}, Vec2{200, 100}, Vec2{37.5f, 81}}) {
    Vec3 w = camera->ScreenToWorldPoint(screen, size);
    Vec2 back = camera->WorldToScreenPoint(w, size);
    EXPECT_NEAR(back.x, screen.x, 1e-3);
    EXPECT_NEAR(back.y, screen.y, 1e-3);
  }
  Vec3 centre = camera->ScreenToWorldPoint({100, 50}, size);
  EXPECT_NEAR(centre.x, 3, 1e-4);
  EXPECT_NEAR(centre.y, -2, 1e-4);
  // The view reaches 0.5 above the camera's y of -2, so the top edge lies at -1.5.
  Vec3 top = camera->ScreenToWorldPoint({100, 0}, size);
  EXPECT_NEAR(top.y, -1.5, 1e-4) << "screen y runs down, world y up";
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// Damage at the level of the world: what a frame redraws, the frame's generation, the tint.
TEST_F(RenderSystemTest, AFrameRedrawsWhatMovedAndAnUnchangedFrameNothing) {
  // Red starts on x 0..99 and blue on 100..199. Both have order 0, so the one created later is
  // drawn on top.
  auto* red = Square("red", {-0.5f, 0}, 0);
  Square("blue", {0.5f, 0}, 0);
  world->Step(1 / 60.0f);
  ASSERT_EQ(render->lastDamage().size(), 1u);
  EXPECT_EQ(render->lastDamage()[0], (PixelRect{0, 0, 200, 100})) << "the first frame is drawn whole";
  const uint64_t shown = render->frame()->Generation();
  world->Step(1 / 60.0f);
  EXPECT_TRUE(render->lastDamage().empty());
  EXPECT_EQ(render->frame()->Generation(), shown) << "an unchanged frame leaves the frame as it was";

  red->gameObject()->SetLocalPosition({-0.4f, 0});  // ten pixels right
  world->Step(1 / 60.0f);
  // Damage may come as several rectangles, so their union is tested. It must hold both the strip
  // red left, from x 0, and its new right edge, which ends before x 110.
  PixelRect all;
  for (const PixelRect& r : render->lastDamage()) all = all.Union(r);
  EXPECT_LE(all.x0, 0);
  EXPECT_GE(all.x1, 110);
  EXPECT_LT(all.x1, 150) << "the blue square, which did not move, is not redrawn whole";
  EXPECT_EQ(Pixel(105, 50), kSystemBlue) << "the blue square, drawn later, stays on top where they overlap";
  EXPECT_EQ(Pixel(95, 50), kSystemRed);
  EXPECT_EQ(Pixel(5, 50), kSystemBlack);
}

TEST_F(RenderSystemTest, TheDamageTintShowsEachFrameItsOwnDamageOnly) {
  auto* red = Square("red", {-0.5f, 0}, 0);
  Square("blue", {0.5f, 0}, 0);
  render->SetShowDamage(true);
  world->Step(1 / 60.0f);
  world->Step(1 / 60.0f);  // the first frame's tint is redrawn away
  EXPECT_EQ(Pixel(150, 50), kSystemBlue);
  // Five pixels right puts red on x 5..104, so pixel 50 is red before and after the move and only
  // the tint can change it.
  red->gameObject()->SetLocalPosition({-0.45f, 0});
  world->Step(1 / 60.0f);
  EXPECT_NE(Pixel(50, 50), kSystemRed) << "the moved square is tinted";
  EXPECT_EQ(Pixel(150, 50), kSystemBlue) << "the still one is not";
  // Nothing moves here, yet the tinted area has to be drawn once more to take the tint away.
  world->Step(1 / 60.0f);
  EXPECT_EQ(Pixel(50, 50), kSystemRed) << "a frame later, with nothing moving, the tint is gone";
  EXPECT_EQ(Pixel(150, 50), kSystemBlue);
}

}  // namespace
}  // namespace bw::test
