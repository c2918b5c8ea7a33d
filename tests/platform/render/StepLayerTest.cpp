// Step layers: a camera zoomed between raster steps draws its art once, as whole-pixel copies of
// the nearest step's rasters, into a layer of its own, and the frame shows that layer with one
// filtered scale. The layer keeps its pixels and redraws only what changed, giving what a full
// redraw gives, and a zoom passes each step with one placement of the layer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "../../support/TempDir.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/StepLayer.h"
#include "platform/scene/World.h"

namespace bw::test {
namespace {

TEST(StepLayerStepTest, AZoomTakesTheNearestStepWithinReach) {
  struct Case {
    float zoom;
    std::optional<float> step;
  };
  const Case cases[] = {
      {1.0f, 1.0f},  {1.2f, 1.0f},  {1.23f, 1.5f}, {1.7f, 1.5f},        {1.75f, 2.0f},
      {2.4f, 2.0f},  {2.5f, 3.0f},  {3.4f, 3.0f},  {3.5f, 4.0f},        {4.8f, 4.0f},
      {0.85f, 1.0f}, {0.7f, std::nullopt}, {5.0f, std::nullopt}, {0.0f, std::nullopt}, {NAN, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    EXPECT_EQ(StepLayer::StepFor(c.zoom), c.step);
  }
}

// A 300 x 200 frame over SVG art of 100 design pixels a unit: a backdrop, a ring and a small dot.
class StepLayerWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteText(assets / "art/backdrop.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300">)"
              R"(<rect width="400" height="300" fill="#FCE4EC"/><rect x="40" y="30" width="320" height="16" fill="#7B1FA2"/>)"
              R"(<rect x="40" y="250" width="320" height="9" fill="#00897B"/></svg>)");
    WriteText(assets / "art/ring.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">)"
              R"(<circle cx="60" cy="60" r="50" fill="none" stroke="#E91E63" stroke-width="7"/>)"
              R"(<circle cx="60" cy="60" r="22" fill="#FFC107" fill-opacity="0.7"/></svg>)");
    WriteText(assets / "art/dot.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">)"
              R"(<circle cx="10" cy="10" r="8" fill="#1565C0"/></svg>)");
    WorldOptions o;
    o.assetsDir = assets.path();
    o.fontsDir = BW_DEFAULT_FONTS;
    o.headless = true;  // rasters made when asked for
    world = std::make_unique<World>(o);
    render = world->AddSystem<RenderSystem>(*world, 300, 200);
    camera = world->CreateObject("Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color(0.2f, 0.1f, 0.15f, 1);
    Zoom(1);
    Art("backdrop", {0, 0}, 0);
    Art("ring", {-0.3f, 0.1f}, 1);
    dot = Art("dot", {0.4f, -0.2f}, 2)->gameObject();
  }
  // The camera at `zoom` times 100 pixels per unit (the frame is 200 pixels tall).
  void Zoom(float zoom) { camera->orthographicSize = 100 / (RenderSystem::kUnitPixels * zoom); }
  SpriteRenderer* Art(const char* name, Vec2 at, int order) {
    GameObject* o = world->CreateObject(name);
    o->SetLocalPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite.path = std::string("art/") + name + ".svg";
    r->sortingOrder = order;
    return r;
  }
  void Step() { world->Step(1 / 60.0f); }
  static bool Same(const Texture& a, const Texture& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
      if (std::memcmp(a.Row(y), b.Row(y), size_t(a.Width()) * 4) != 0) return false;
    return true;
  }
  // The layer's pixels where it holds its picture, against the same pixels of a full redraw.
  static bool SameWhereValid(const StepLayer& layer, const Texture& full) {
    const PixelRect v = layer.valid();
    if (v.Empty()) return false;
    for (int y = v.y0; y < v.y1; ++y)
      if (std::memcmp(layer.texture()->Row(y) + size_t(v.x0) * 4, full.Row(y) + size_t(v.x0) * 4, size_t(v.Width()) * 4))
        return false;
    return true;
  }
  // The layer's draws replayed in full on a clear texture of its size.
  static std::shared_ptr<Texture> LayerInFull(const StepLayer& layer) {
    auto full = Texture::Create(layer.texture()->Width(), layer.texture()->Height()).value();
    Compositor c(full);
    layer.lastDrawn().ReplayAll(c);
    return full;
  }
  TempDir assets;
  std::unique_ptr<World> world;
  RenderSystem* render = nullptr;
  Camera* camera = nullptr;
  GameObject* dot = nullptr;
};

TEST_F(StepLayerWorldTest, BetweenStepsEachArtIsCopiedAtTheNearestStepAndTheFrameScalesOnce) {
  Zoom(1.3f);  // nearest step 1.5
  Step();
  const StepLayer* layer = render->StepLayerOf(camera);
  ASSERT_NE(layer, nullptr);
  EXPECT_FLOAT_EQ(layer->pixelsPerUnit(), 150);
  EXPECT_EQ(layer->lastStats().snappedSprites, 3) << "every art drawn as a whole-pixel copy of its 1.5 raster";
  EXPECT_EQ(layer->lastStats().filteredSprites, 0);
  EXPECT_EQ(render->lastStats().filteredSprites, 1) << "the frame filters the layer alone";
  EXPECT_EQ(render->lastStats().snappedSprites, 0);

  Zoom(1.1f);  // nearest step 1: a step below, scaled up
  Step();
  ASSERT_NE(render->StepLayerOf(camera), nullptr);
  EXPECT_FLOAT_EQ(render->StepLayerOf(camera)->pixelsPerUnit(), 100);
  EXPECT_EQ(render->StepLayerOf(camera)->lastStats().filteredSprites, 0);

  // On a step, or beyond the steps' reach, the art is drawn as it is and no layer is kept.
  for (float zoom : {2.0f, 2.00002f, 6.0f}) {
    SCOPED_TRACE(zoom);
    Zoom(zoom);
    Step();
    EXPECT_EQ(render->StepLayerOf(camera), nullptr);
    EXPECT_EQ(render->lastStepStats().snappedSprites, 0);
  }
  // Just off a step (a framing starting to move) the art would be filtered on its own: a layer.
  Zoom(2.001f);
  Step();
  ASSERT_NE(render->StepLayerOf(camera), nullptr);
  EXPECT_EQ(render->lastStats().filteredSprites, 1) << "the frame filters the layer alone";
}

TEST_F(StepLayerWorldTest, TheLayeredPictureIsTheOneEachArtScaledOnItsOwnGives) {
  // The same view both ways; the filters differ in where they round, not in what they show.
  for (float zoom : {1.3f, 1.9f, 2.7f}) {
    SCOPED_TRACE(zoom);
    Zoom(zoom);
    camera->gameObject()->SetLocalPosition({0.13f, -0.07f});
    render->SetStepLayers(true);
    Step();
    ASSERT_NE(render->StepLayerOf(camera), nullptr);
    auto layered = render->frame()->Copy();
    render->SetStepLayers(false);
    Step();
    ASSERT_EQ(render->StepLayerOf(camera), nullptr);
    const Texture& alone = *render->frame();
    double sum = 0;
    int worst = 0;
    for (int y = 0; y < alone.Height(); ++y)
      for (int x = 0; x < alone.Width(); ++x)
        for (int shift : {0, 8, 16, 24}) {
          int d = std::abs(int((layered->ArgbAt(x, y) >> shift) & 0xFF) - int((alone.ArgbAt(x, y) >> shift) & 0xFF));
          sum += d;
          worst = std::max(worst, d);
        }
    EXPECT_LT(sum / (alone.Width() * alone.Height() * 4.0), 1.5) << "a shifted or mis-scaled layer differs everywhere";
    EXPECT_LT(worst, 110) << "edges may differ by a rounding of the filter, never by a misplaced shape";
  }
}

TEST_F(StepLayerWorldTest, TheLayerRedrawsOnlyWhatChangedAndMatchesItsFullRedraw) {
  Zoom(1.4f);
  Step();
  const StepLayer* layer = render->StepLayerOf(camera);
  ASSERT_NE(layer, nullptr);
  const int placed = layer->placements();
  const std::shared_ptr<Texture> pixels = layer->texture();

  // Nothing moves: the layer redraws nothing.
  Step();
  EXPECT_TRUE(layer->lastDamage().empty());

  // The dot moves: the layer redraws around it only, and holds the picture a full redraw gives.
  dot->SetLocalPosition({0.3f, -0.25f});
  Step();
  PixelRect all;
  for (const PixelRect& r : layer->lastDamage()) all = all.Union(r);
  EXPECT_FALSE(all.Empty());
  EXPECT_LT(all.Area(), pixels->Width() * pixels->Height() / 8) << "a 20-pixel dot damages its own place";
  EXPECT_TRUE(SameWhereValid(*layer, *LayerInFull(*layer)));
  // And the frame, showing the layer, is the frame a full redraw gives.
  auto full = Texture::Create(300, 200).value();
  render->DrawLastFrameInFull(full);
  EXPECT_TRUE(Same(*render->frame(), *full));

  // Zooming in within the step keeps the layer where it is: the view only narrows.
  for (float zoom = 1.52f; zoom < 1.7f; zoom += 0.04f) {
    Zoom(zoom);
    camera->gameObject()->SetLocalPosition({0.1f * (zoom - 1.4f), 0});
    Step();
    ASSERT_EQ(render->StepLayerOf(camera), layer);
    EXPECT_TRUE(layer->lastDamage().empty()) << "the framing moved, the art did not";
    render->DrawLastFrameInFull(full);
    EXPECT_TRUE(Same(*render->frame(), *full));
  }
  EXPECT_EQ(layer->placements(), placed);
  EXPECT_EQ(layer->texture(), pixels);
}

TEST_F(StepLayerWorldTest, ACameraThatDoesNotClearRedrawsItsLayerFromClearPixels) {
  // A second camera over the first, drawing only the dot (on a layer of its own) without clearing:
  // where the dot was, its layer must be clear again, not keep the old dot.
  GameObject* over = world->CreateObject("Over");
  over->SetLayer(3);
  Camera* top = over->AddComponent<Camera>();
  top->depth = 1;
  top->cullingMask = 1 << 3;
  top->clearFlags = CameraClear::Nothing;
  camera->cullingMask = ~(1 << 3);
  dot->SetLayer(3);
  Zoom(1.3f);
  top->orthographicSize = camera->orthographicSize;
  Step();
  const StepLayer* layer = render->StepLayerOf(top);
  ASSERT_NE(layer, nullptr);
  for (int i = 1; i <= 3; ++i) {
    dot->SetLocalPosition({0.4f - 0.15f * float(i), -0.2f});
    Step();
    ASSERT_EQ(render->StepLayerOf(top), layer);
    EXPECT_FALSE(layer->lastDamage().empty());
    EXPECT_TRUE(SameWhereValid(*layer, *LayerInFull(*layer))) << "move " << i;
    auto full = Texture::Create(300, 200).value();
    render->DrawLastFrameInFull(full);
    EXPECT_TRUE(Same(*render->frame(), *full)) << "move " << i;
  }
}

TEST_F(StepLayerWorldTest, AWideningZoomIsPlacedAheadToTheEdgeOfItsStep) {
  // Zooming out within step 1.5 (from 1.47 down to 1.25) while panning, the way a framing blends
  // (size and place moving together): the first widening frame places the layer where the zoom is
  // heading, so the step needs no further placement.
  int placements = -1;
  for (int i = 0; i <= 20; ++i) {
    const float t = float(i) / 20;
    camera->orthographicSize = (1 - t) / 1.47f + t / 1.25f;
    camera->gameObject()->SetLocalPosition({-0.2f * float(i) / 20, 0.1f * float(i) / 20});
    Step();
    const StepLayer* layer = render->StepLayerOf(camera);
    ASSERT_NE(layer, nullptr);
    ASSERT_FLOAT_EQ(layer->pixelsPerUnit(), 150);
    if (i == 1) placements = layer->placements();  // the first frame has no way to tell
    auto full = Texture::Create(300, 200).value();
    render->DrawLastFrameInFull(full);
    ASSERT_TRUE(Same(*render->frame(), *full)) << "frame " << i;
    ASSERT_TRUE(SameWhereValid(*layer, *LayerInFull(*layer))) << "frame " << i;
    // Placed ahead, drawn as the view needs it: the placing frame draws the view alone, later
    // frames the strip the view gains.
    const int64_t whole = int64_t(layer->texture()->Width()) * layer->texture()->Height();
    int64_t drawn = 0;
    for (const PixelRect& r : layer->lastDamage()) drawn += r.Area();
    if (i == 1) {
      EXPECT_LT(drawn, whole * 3 / 4) << "the placing frame";
    } else if (i > 1) {
      EXPECT_LT(drawn, whole / 5) << "frame " << i;
    }
  }
  EXPECT_EQ(render->StepLayerOf(camera)->placements(), placements);
}

}  // namespace
}  // namespace bw::test
