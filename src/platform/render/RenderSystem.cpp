#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/base/Log.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Json.h"
#include "platform/scene/ScriptSteps.h"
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

void RenderSystem::AddOverlay(int order, std::function<void(Compositor&, World&)> draw,
                              std::function<void(World&)> upkeep) {
  overlays_.push_back({order, std::move(draw), std::move(upkeep)});
  std::stable_sort(overlays_.begin(), overlays_.end(), [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
}

void RenderSystem::DrawRenderers(Camera& camera, Compositor& compositor, const Affine& worldToTarget,
                                 float pixelsPerUnit) {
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
  DrawContext ctx{compositor, worldToTarget, pixelsPerUnit, world_};
  for (const auto& item : items) item.r->Draw(ctx);
}

void RenderSystem::DrawCamera(Camera& camera, Compositor& compositor, Vec2 size) {
  if (camera.clearFlags == CameraClear::SolidColor) compositor.Clear(camera.backgroundColor);
  DrawRenderers(camera, compositor, camera.WorldToScreen(size), camera.PixelsPerUnit(size));
}

bool RenderSystem::DrawCameraAtStep(Camera& camera, Vec2 size) {
  if (!stepLayers_) return false;
  const float ppu = camera.PixelsPerUnit(size);
  const std::optional<float> step = StepLayer::StepFor(ppu / kUnitPixels);
  // On a step already, every layer draws as a whole-pixel copy: nothing to gain. Only as near the
  // step as the compositor's whole-pixel test: a zoom a little further off would filter every layer.
  if (!step || std::fabs(ppu / (kUnitPixels * *step) - 1) < Compositor::kSnapEpsilon) return false;
  Stepped& stepped = stepped_[&camera];
  stepped.frame = composedFrames_;
  stepped.layer.SetUnderlays(underlays_);
  const Rect view = camera.ViewRect(size);
  const bool clears = camera.clearFlags == CameraClear::SolidColor;
  const Color background = camera.backgroundColor;
  auto record = [&](Compositor& c, const Affine& worldToLayer, float layerPpu) {
    if (clears) c.Clear(background);
    DrawRenderers(camera, c, worldToLayer, layerPpu);
  };
  // How much taller the view may grow before its zoom leaves the step.
  const float widening = (ppu / kUnitPixels) / (*step / StepLayer::kReach);
  const bool made = stepped.layer.Compose(view, stepped.lastView, widening, kUnitPixels * *step, record, fonts_,
                                          pool_.get());
  stepped.lastView = view;
  if (!made) return false;
  const StepLayer& layer = stepped.layer;
  const Compositor::Stats& inner = layer.lastStats();
  stepStats_.snappedSprites += inner.snappedSprites;
  stepStats_.filteredSprites += inner.filteredSprites;
  stepStats_.tintedSprites += inner.tintedSprites;
  stepStats_.skipped += inner.skipped;
  // Only the part of the layer anything was drawn on is scaled onto the frame (a camera that draws
  // a few outlines over another does not scale a screen of clear pixels).
  PixelRect content;
  for (const DrawCommand& c : layer.lastDrawn().commands())
    if (c.kind == DrawCommand::Kind::Draw) content = content.Union(c.bounds);
  if (content.Empty()) return true;
  // A texel round it: the scaled draw samples one beyond the edge of what it shows.
  content = content.Grown(1).Intersect({0, 0, layer.texture()->Width(), layer.texture()->Height()});
  Sprite shown = Sprite::FromTexture(layer.texture(), 1, {0, 1});
  shown.rect = Rect{float(content.x0), float(content.y0), float(content.Width()), float(content.Height())};
  const Affine layerToScreen = camera.WorldToScreen(size) * layer.worldToLayer().Inverse();
  // An opaque background under the layer makes the layer opaque wherever it covers the frame.
  const PixelRect screen{0, 0, frame_->Width(), frame_->Height()};
  const PixelRect covered = PixelRect::Mapped(layerToScreen, float(content.x0), float(content.y0), float(content.x1),
                                              float(content.y1), -2, screen);
  if (clears && !(covered == screen && background.a >= 1)) compositor_->Clear(background);
  compositor_->DrawSprite(shown, layerToScreen * Affine::Translate({float(content.x0), float(content.y0)}));
  return true;
}

void RenderSystem::RenderCamera(Camera& camera, const std::shared_ptr<Texture>& target) {
  if (!target) return;
  Compositor c(target, fonts_);
  DrawCamera(camera, c, {static_cast<float>(target->Width()), static_cast<float>(target->Height())});
}

std::vector<Camera*> RenderSystem::LiveCameras() const {
  std::vector<Camera*> cameras;
  for (Camera* c : world_.FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cameras;
}

bool RenderSystem::DrawsOverLastFrame(const std::vector<Camera*>& cameras) const {
  for (Camera* c : cameras)
    if (!c->targetTexture()) return c->clearFlags != CameraClear::SolidColor;
  return false;  // no camera: the frame is cleared
}

void RenderSystem::SetComposeThreads(int threads) {
  threads = std::clamp(threads, 1, BandPool::kMaxThreads);
  if (threads == composeThreads() && !bands_.empty()) return;
  pool_ = threads > 1 ? std::make_unique<BandPool>(threads) : nullptr;
  bands_.clear();
}

void RenderSystem::Compose(const std::vector<Camera*>& cameras, Upkeep upkeep) {
  compositor_->ResetStats();
  stepStats_ = {};
  DisplayList list;
  list.Reserve(previous_.size());
  compositor_->StartRecording(&list);
  if (cameras.empty()) compositor_->Clear(Color{0.99f, 0.89f, 0.93f, 1});
  for (Camera* cam : cameras) {
    if (cam->targetTexture()) {
      // Drawn at the end of every frame already; a frame composed later must not draw it twice.
      if (upkeep == Upkeep::Run) RenderCamera(*cam, cam->targetTexture());
    } else {
      if (!DrawCameraAtStep(*cam, frameSize())) DrawCamera(*cam, *compositor_, frameSize());
    }
  }
  for (const auto& o : overlays_) {
    if (upkeep == Upkeep::Run && o.upkeep) o.upkeep(world_);
    if (o.draw) o.draw(*compositor_, world_);
  }
  compositor_->StopRecording();
  stats_ = compositor_->GetStats();
  // Layers of cameras that left the steps (or the world) go.
  for (auto it = stepped_.begin(); it != stepped_.end();)
    it = it->second.frame == composedFrames_ ? std::next(it) : stepped_.erase(it);

  const PixelRect screen{0, 0, frame_->Width(), frame_->Height()};
  std::vector<PixelRect> damage;
  const bool whole = !retained_ || !damageTracking_ || DrawsOverLastFrame(cameras);
  size_t lowestChanged = SIZE_MAX;
  if (whole)
    damage = {screen};
  else
    damage = DisplayList::Damage(previous_, list, screen, 12, &lowestChanged);
  // What changed is tinted; where last frame's tint was is redrawn too, untinted, so the tint
  // never spreads beyond this frame's damage.
  std::vector<PixelRect> changed = damage;
  if (!tinted_.empty()) {
    damage.insert(damage.end(), tinted_.begin(), tinted_.end());
    damage = CloseOverClipSensitive(list, MergeRects(std::move(damage), 12));
    tinted_.clear();
  }
  // Pixels kept under a draw that keeps changing serve only a frame drawn from clear pixels.
  if (!whole && underlays_ && underlay_.Prepare(list, damage, lowestChanged, frame_, fonts_, pool_.get()))
    underlay_.Replay(list, damage, frame_, fonts_, pool_.get(), bands_);
  else
    ComposeDamage(list, damage);
  if (whole) underlay_.Reset();
  if (showDamage_) {
    for (const PixelRect& r : changed)
      compositor_->FillRect(Rect{float(r.x0), float(r.y0), float(r.Width()), float(r.Height())},
                            Color(1.0f, 0.1f, 0.45f, 0.28f));
    tinted_ = std::move(changed);
  }
  lastDamage_ = std::move(damage);
  previous_ = std::move(list);
  retained_ = true;
  stale_ = false;
  ++composedFrames_;
}

void RenderSystem::ComposeDamage(const DisplayList& list, const std::vector<PixelRect>& damage) {
  ReplayInBands(list, damage, frame_, fonts_, pool_.get(), bands_);
}

void RenderSystem::DrawLastFrameInFull(const std::shared_ptr<Texture>& target) const {
  if (!target) return;
  Compositor c(target, fonts_);
  previous_.ReplayAll(c);
}

void RenderSystem::EndFrame(World&) {
  if (!enabled_) return;
  std::vector<Camera*> cameras = LiveCameras();
  bool compose = composing_ == Composing::EveryFrame || requested_ || (wanted_ && wanted_()) ||
                 DrawsOverLastFrame(cameras);
  requested_ = false;
  if (compose) {
    Compose(cameras, Upkeep::Run);
    return;
  }
  // The same work in the same order as a composed frame, less the pixels of the frame.
  for (Camera* cam : cameras)
    if (cam->targetTexture()) RenderCamera(*cam, cam->targetTexture());
  for (const auto& o : overlays_)
    if (o.upkeep) o.upkeep(world_);
  stale_ = true;
}

const std::shared_ptr<Texture>& RenderSystem::frame() {
  if (stale_ && enabled_) Compose(LiveCameras(), Upkeep::Done);
  return frame_;
}

namespace {

// {"screenshot": "after-step.png"}: the frame composed at the end of the frame the step starts in,
// written as PNG. A relative name lands beside the run's own output: in the folder of --screenshot
// (the launch setting "screenshot-dir"), else in the working folder; an absolute path is used as
// it is. Asking a frame ahead is what makes the picture the same whether every frame is composed
// or not.
class ScreenshotStep : public ScriptStep {
 public:
  explicit ScreenshotStep(std::string path) : path_(std::move(path)) {}
  StepState Tick(World& world, float, std::string& failure) override {
    RenderSystem* rs = RenderSystem::Of(world);
    if (!rs) {
      failure = "screenshot: nothing is drawn in this run";
      return StepState::Failed;
    }
    if (!asked_) {
      asked_ = true;
      rs->RequestFrame();
      return StepState::Running;
    }
    std::filesystem::path path = path_;
    if (path.is_relative())
      if (std::string dir = world.options().Setting("screenshot-dir"); !dir.empty()) path = std::filesystem::path(dir) / path;
    if (auto s = RenderSystem::WriteScreenshot(world, path.string()); !s) {
      failure = "screenshot: " + s.message();
      return StepState::Failed;
    }
    return StepState::Done;
  }

 private:
  std::string path_;
  bool asked_ = false;
};

const bool kRegistered = [] {
  ScriptSteps::RegisterStep("screenshot", [](const Json& s) -> Result<std::unique_ptr<ScriptStep>> {
    if (!s["screenshot"].is_string() || s["screenshot"].get<std::string>().empty())
      return MakeError("\"screenshot\" needs a file name");
    return std::unique_ptr<ScriptStep>(std::make_unique<ScreenshotStep>(s["screenshot"].get<std::string>()));
  });
  return true;
}();
}  // namespace

Status RenderSystem::WriteScreenshot(World& world, const std::string& path) {
  RenderSystem* rs = RenderSystem::Of(world);
  if (!rs) return MakeError("nothing is drawn in this run");
  auto png = EncodePng(rs->frame()->ToImage());
  if (!png) return png.error();
  return WriteFileAtomic(path, png.value());
}

}  // namespace bw
