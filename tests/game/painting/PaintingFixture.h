#pragma once
// A small painting scene built in code: a 720 x 1280 screen, a camera showing 100 screen pixels
// per world unit with the world origin at the screen centre (360, 640), the scene's mask surface,
// progress meter, mask manager and idle hint, and sprites made from textures drawn in code
// (1 texture pixel = 1 screen pixel: 100 pixels per unit).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../../support/TempDir.h"
#include "game/common/ReferenceManager.h"
#include "game/economy/AnalyticsClients.h"
#include "game/economy/ThreadDispatcher.h"
#include "game/painting/HightingSprite.h"
#include "game/painting/InputController.h"
#include "game/painting/MaskManager.h"
#include "game/painting/MaskSurface.h"
#include "game/painting/MaskSurfaceProgress.h"
#include "game/painting/PaintingScreen.h"
#include "game/painting/ToolSound.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MaskStamp.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"

namespace game::test {

class PaintingTest : public ::testing::Test {
 protected:
  PaintingTest() {
    ResetStatics();
    bw::WorldOptions options;
    options.dataDir = data.path();
    options.assetsDir = assets.path();
    world = std::make_unique<bw::World>(options);
    input = world->AddSystem<bw::Input>();
    bw::GameObject* cam = world->CreateObject("MainCamera");
    cam->SetLocalPosition({0, 0, -10});
    camera = cam->AddComponent<bw::Camera>();
    camera->orthographicSize = 6.4f;  // 1280 pixels tall: 100 pixels per unit
  }
  ~PaintingTest() override {
    world.reset();
    ResetStatics();
  }
  static void ResetStatics() {
    PersonalInputController::InputController::ResetStatics();
    ToolSoundOutput::Current = nullptr;
    ThreadDispatcher::ClearQueue();
    AnalyticsLog::Clear();
  }
  // The analytics lines sent so far (the facade sends on the dispatcher's next pass).
  static std::vector<std::string> AnalyticsLines() {
    ThreadDispatcher::RunPass();
    return AnalyticsLog::Lines();
  }

  // A w x h sprite at a world position whose alpha (0..255) at each pixel comes from `alpha`.
  bw::SpriteRenderer* MakeSprite(const std::string& name, int w, int h, bw::Vec3 at = {0, 0, 0},
                                 const std::function<uint8_t(int, int)>& alpha = nullptr) {
    bw::TexturePtr t = bw::Texture::Create(w, h).value();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t a = alpha ? alpha(x, y) : 255;
        t->SetArgb(x, y, bw::PackPremultiplied(255, 255, 255, a));
      }
    t->MarkDirty();
    bw::GameObject* o = world->CreateObject(name);
    o->SetLocalPosition(at);
    auto* r = o->AddComponent<bw::SpriteRenderer>();
    r->SetSprite(bw::Sprite::FromTexture(t, 100));
    return r;
  }

  // The scene's surface, meter, hint and mask manager.
  void MakePaintingScene() {
    bw::GameObject* o = world->CreateObject("Painting");
    surface = o->AddComponent<MaskSurface>();
    surface->MainCamera.Reset(camera);
    meter = o->AddComponent<MaskSurfaceProgress>();
    meter->SetSurface(surface);
    hint = world->CreateObject("Hint")->AddComponent<HightingSprite>();
    bw::GameObject* m = world->CreateObject("MaskManager");
    m->SetActive(false);
    masks = m->AddComponent<MaskManager>();
    masks->_MaskSurface.Reset(surface);
    m->SetActive(true);
  }

  // A shown gameplay screen with a hidden Next button, and the hub that knows it.
  UI_GamePlay* MakeGameplayScreenWithHub() {
    bw::GameObject* screenObj = world->CreateObject("UI_GamePlay");
    auto* screen = screenObj->AddComponent<UI_GamePlay>();
    bw::GameObject* next = world->CreateObject("NextButton", screenObj);
    screen->NextButton.Reset(next->AddComponent<bw::Button>());
    next->SetActive(false);
    bw::GameObject* hubObj = world->CreateObject("UI_Handler");
    hubObj->SetActive(false);
    auto* hub = hubObj->AddComponent<UI_Handler>();
    hub->isPersistant = false;
    hub->_UI_GamePlay.Reset(screen);
    hubObj->SetActive(true);
    screenObj->SetActive(true);  // the hub hides the screen when it wakes; a level shows it
    return screen;
  }

  static bw::TexturePtr SolidBrush(int w, int h = 0) {
    bw::TexturePtr t = bw::Texture::Create(w, h ? h : w, bw::PixelFormat::A8).value();
    t->Fill(bw::Color::White());
    return t;
  }

  bw::Vec2 ScreenOf(bw::Vec3 worldPoint) const { return painting::WorldToScreen(*camera, worldPoint); }
  void Frames(int n = 1, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) world->Step(dt);
  }
  // Pixels of the current mask with this value.
  int MaskCount(uint8_t value) const {
    const bw::Texture& t = *surface->MaskTexture();
    int n = 0;
    for (int y = 0; y < t.Height(); ++y)
      for (int x = 0; x < t.Width(); ++x) n += t.AlphaAt(x, y) == value;
    return n;
  }
  // The painted share recomputed from every mask pixel.
  double RecountedShare() const {
    const bw::CoverageMask& m = *surface->Mask();
    return double(m.RecountCoveredSum()) / (255.0 * double(m.CountedPixels()));
  }

  bw::test::TempDir data;
  bw::test::TempDir assets;
  std::unique_ptr<bw::World> world;
  bw::Input* input = nullptr;
  bw::Camera* camera = nullptr;
  MaskSurface* surface = nullptr;
  MaskSurfaceProgress* meter = nullptr;
  HightingSprite* hint = nullptr;
  MaskManager* masks = nullptr;
};

// Records the tool-sound calls.
class FakeToolSound : public ToolSoundOutput {
 public:
  FakeToolSound() { Current = this; }
  ~FakeToolSound() override {
    if (Current == this) Current = nullptr;
  }
  void SetToolSound(Tools tool) override { chosen = tool; }
  void PlayToolSound(bool loop) override {
    ++plays;
    playing = true;
  }
  void StopToolSound() override {
    ++stops;
    playing = false;
  }
  Tools toolSound() const override { return chosen; }
  Tools chosen = Tools::None;
  int plays = 0;
  int stops = 0;
  bool playing = false;
};

}  // namespace game::test
