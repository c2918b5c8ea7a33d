#pragma once
// RenderSystem: at the end of every frame, draws every live camera by depth into its target (the
// frame, or the camera's texture), then the overlays (the interface canvases) onto the frame. The
// frame is kept for the window and for screenshots. Headless and windowed runs draw the same
// pixels: the frame is always the design size (720 × 1280 unless told), and the window scales it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/Compositor.h"
#include "platform/scene/FrameSystem.h"

namespace bw {

class Camera;

class RenderSystem : public FrameSystem {
 public:
  static constexpr int kDesignWidth = 720;
  static constexpr int kDesignHeight = 1280;

  explicit RenderSystem(World& world, int width = kDesignWidth, int height = kDesignHeight);
  void EndFrame(World& world) override;

  // Draws one camera now into a texture of its own size (photos, render-target tests).
  void RenderCamera(Camera& camera, const std::shared_ptr<Texture>& target);
  // Overlays draw onto the frame after the cameras, lowest order first (the interface uses this).
  void AddOverlay(int order, std::function<void(Compositor&, World&)> draw);

  const std::shared_ptr<Texture>& frame() const { return frame_; }
  Vec2 frameSize() const { return {static_cast<float>(frame_->Width()), static_cast<float>(frame_->Height())}; }
  const std::shared_ptr<const Fonts>& fonts() const { return fonts_; }
  // Set false to skip drawing (long headless sessions that take no pictures still draw by default).
  void SetEnabled(bool on) { enabled_ = on; }
  const Compositor::Stats& lastStats() const { return stats_; }

  // The render system of a world, or null.
  static RenderSystem* Of(World& world);

 private:
  void DrawCamera(Camera& camera, Compositor& compositor, Vec2 targetSize);

  World& world_;
  std::shared_ptr<Texture> frame_;
  std::shared_ptr<const Fonts> fonts_;
  std::unique_ptr<Compositor> compositor_;
  struct Overlay {
    int order;
    std::function<void(Compositor&, World&)> draw;
  };
  std::vector<Overlay> overlays_;
  Compositor::Stats stats_;
  bool enabled_ = true;
};

}  // namespace bw
