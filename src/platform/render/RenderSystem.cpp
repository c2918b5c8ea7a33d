#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/app/FrontEnd.h"
#include "platform/base/Log.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"
#include "platform/storage/FileIO.h"

namespace bw {

RenderSystem::RenderSystem(World& world, int width, int height) : world_(world) {
  auto t = Texture::Create(width, height);
  frame_ = t ? t.value() : Texture::Create(kDesignWidth, kDesignHeight).value();
  auto fonts = Fonts::LoadFolder(world.options().fontsDir);
  if (fonts)
    fonts_ = fonts.value();
  else
    Log::Warn("fonts not loaded: ", fonts.message());
  compositor_ = std::make_unique<Compositor>(frame_, fonts_);
}

RenderSystem* RenderSystem::Of(World& world) { return world.GetSystem<RenderSystem>(); }

void RenderSystem::AddOverlay(int order, std::function<void(Compositor&, World&)> draw) {
  overlays_.push_back({order, std::move(draw)});
  std::stable_sort(overlays_.begin(), overlays_.end(), [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
}

void RenderSystem::DrawCamera(Camera& camera, Compositor& compositor, Vec2 size) {
  if (camera.clearFlags == CameraClear::SolidColor) compositor.Clear(camera.backgroundColor);
  struct Item {
    Renderer* r;
    size_t treeIndex;
  };
  std::vector<Item> items;
  size_t index = 0;
  for (Renderer* r : world_.FindObjectsOfType<Renderer>())
    if (r->isActiveAndEnabled() && camera.SeesLayer(r->gameObject()->layer())) items.push_back({r, index++});
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.r->sortingLayer != b.r->sortingLayer) return a.r->sortingLayer < b.r->sortingLayer;
    if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
    return a.treeIndex < b.treeIndex;
  });
  DrawContext ctx{compositor, camera.WorldToScreen(size), camera.PixelsPerUnit(size), world_};
  for (const auto& item : items) item.r->Draw(ctx);
}

void RenderSystem::RenderCamera(Camera& camera, const std::shared_ptr<Texture>& target) {
  if (!target) return;
  Compositor c(target, fonts_);
  DrawCamera(camera, c, {static_cast<float>(target->Width()), static_cast<float>(target->Height())});
}

void RenderSystem::EndFrame(World& world) {
  if (!enabled_) return;
  compositor_->ResetStats();
  std::vector<Camera*> cameras;
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) compositor_->Clear(Color{0.99f, 0.89f, 0.93f, 1});
  for (Camera* cam : cameras) {
    if (cam->targetTexture()) {
      RenderCamera(*cam, cam->targetTexture());
    } else {
      DrawCamera(*cam, *compositor_, frameSize());
    }
  }
  for (const auto& o : overlays_) o.draw(*compositor_, world);
  stats_ = compositor_->GetStats();
}

namespace {
// Draws in every world: after the interface's input handling, before nothing else.
const bool kRegistered = [] {
  AppHooks::AddWorldSetup(900, [](World& world, const AppOptions&) { world.AddSystem<RenderSystem>(world); });
  AppHooks::SetScreenshotWriter([](World& world, const std::string& path) -> Status {
    RenderSystem* rs = RenderSystem::Of(world);
    if (!rs) return MakeError("nothing is drawn in this run");
    auto png = EncodePng(rs->frame()->ToImage());
    if (!png) return png.error();
    return WriteFileAtomic(path, png.value());
  });
  return true;
}();
}  // namespace

}  // namespace bw
