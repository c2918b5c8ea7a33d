#pragma once
// RenderSystem: at the end of a frame, draws every live camera by depth into its target (the
// frame, or the camera's texture), then the overlays (the interface canvases) onto the frame. The
// frame is kept for the window and for screenshots. Headless and windowed runs draw the same
// pixels: the frame is always the design size (720 × 1280 unless told), and the window scales it.
//
// Composing: every frame (the default, and what a window needs), or on demand (a headless run).
// On demand, the end of a frame composes the frame only when a reader asked for it beforehand
// (RequestFrame, or the wanted-test the application sets for its last frame); otherwise it does
// only the upkeep later frames rely on (the overlays' upkeep, which lays out the interface that
// input hit-tests) and draws the cameras that have a texture of their own (the game may read
// those). A frame drawn over the previous one (the lowest camera of the frame does not clear) is
// composed every frame, since its pixels depend on the frames before. frame() composes a frame
// that was skipped, from the world as it stands, so a reader between frames still gets the
// last frame's picture; a reader inside a frame should RequestFrame in the frame before.
//
// Damage: the frame is kept from one composed frame to the next. Composing records the frame's
// draws (a DisplayList), compares them with the last composed frame's and redraws only the screen
// rectangles that changed, clipped to them (DisplayList.h says how a change is found: a sprite that
// moved, appeared or went, changed its art, tint, material or place in the order, a camera that
// moved or zoomed, the interface; a painted mask damages only where its stamps land). An unchanged
// frame redraws nothing and leaves the frame's generation alone, so a window has nothing new to
// show. The result is the picture a full redraw gives, pixel for pixel. A frame whose lowest
// camera draws over the last frame is redrawn whole.
// The damaged rectangles are redrawn in horizontal bands on a small pool of threads
// (SetComposeThreads; one by default, which is what a headless run keeps unless told), each band
// the same pixels one thread gives: a band's edge never cuts through a draw whose edge pixels
// depend on its clip (text, antialiased shapes; BandEdges). SetShowDamage tints what each frame
// redrew (debugging); the tint is redrawn away the frame after.
// A camera drawing to the frame at a zoom between raster steps draws through a StepLayer (see
// StepLayer.h): its art lands once, at the nearest step, in a layer of its own, and the frame
// records one filtered draw of that layer in the camera's place. A draw that changes frame after
// frame is redrawn over the pixels kept beneath it (Underlay.h), in the frame and in step layers.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/BandPool.h"
#include "platform/render/Compositor.h"
#include "platform/render/DisplayList.h"
#include "platform/render/StepLayer.h"
#include "platform/render/Underlay.h"
#include "platform/scene/FrameSystem.h"

namespace bw {

class Camera;

enum class Composing { EveryFrame, OnDemand };

class RenderSystem : public FrameSystem {
 public:
  static constexpr int kDesignWidth = 720;
  static constexpr int kDesignHeight = 1280;
  // Target pixels per world unit at which a camera's zoom is 1: art (at the usual 100 design
  // pixels a unit) drawn at raster step 1.
  static constexpr float kUnitPixels = 100;

  explicit RenderSystem(World& world, int width = kDesignWidth, int height = kDesignHeight);
  void EndFrame(World& world) override;

  // Draws one camera now into a texture of its own size (photos, render-target tests).
  void RenderCamera(Camera& camera, const std::shared_ptr<Texture>& target);
  // Overlays draw onto the frame after the cameras, lowest order first (the interface uses this).
  // `upkeep` is what later frames rely on (the interface's layout): it runs at the end of every
  // frame, composed or not, just before the overlay would draw; `draw` then only draws.
  void AddOverlay(int order, std::function<void(Compositor&, World&)> draw,
                  std::function<void(World&)> upkeep = {});

  void SetComposing(Composing mode) { composing_ = mode; }
  Composing composing() const { return composing_; }
  // Composes the frame at the end of the current frame (or the next one, between frames).
  void RequestFrame() { requested_ = true; }
  // Asked at the end of every frame when composing on demand: true composes that frame.
  void SetFrameWanted(std::function<bool()> wanted) { wanted_ = std::move(wanted); }

  // The last frame's picture; composed now if that frame was skipped.
  const std::shared_ptr<Texture>& frame();
  Vec2 frameSize() const { return {static_cast<float>(frame_->Width()), static_cast<float>(frame_->Height())}; }
  const std::shared_ptr<const Fonts>& fonts() const { return fonts_; }
  // Set false to skip drawing altogether (nothing is composed, not even on demand).
  void SetEnabled(bool on) { enabled_ = on; }
  const Compositor::Stats& lastStats() const { return stats_; }
  // The draws into step layers in the last composed frame (see StepLayer.h).
  const Compositor::Stats& lastStepStats() const { return stepStats_; }
  // Off: a camera zoomed between raster steps draws each of its layers scaled on its own.
  void SetStepLayers(bool on) { stepLayers_ = on; }
  // Off: a draw that keeps changing is redrawn through everything under it, not over pixels kept
  // beneath it (Underlay.h; tests compare the two).
  void SetUnderlays(bool on) { underlays_ = on; }
  const Underlay& underlay() const { return underlay_; }
  // The step layer a camera drew through in the last composed frame, or null.
  const StepLayer* StepLayerOf(const Camera* camera) const {
    auto it = stepped_.find(camera);
    return it == stepped_.end() ? nullptr : &it->second.layer;
  }
  // Frames composed so far (tests of composing on demand, benchmarks).
  long composedFrames() const { return composedFrames_; }

  // Threads the damage is composed on, in bands (1..BandPool::kMaxThreads).
  void SetComposeThreads(int threads);
  int composeThreads() const { return pool_ ? pool_->threads() : 1; }
  // Tints the rectangles each composed frame redrew.
  void SetShowDamage(bool on) { showDamage_ = on; }
  bool showDamage() const { return showDamage_; }
  // Off: every composed frame is redrawn whole (benchmarks compare the two).
  void SetDamageTracking(bool on) { damageTracking_ = on; }
  // What the last composed frame redrew (empty: nothing changed), in frame pixels.
  const std::vector<PixelRect>& lastDamage() const { return lastDamage_; }
  // Draws the last composed frame's draws, all of them and unclipped, into a texture of the frame's
  // size: the full redraw a damage-composed frame must equal (tests).
  void DrawLastFrameInFull(const std::shared_ptr<Texture>& target) const;
  // The last composed frame's draws.
  const DisplayList& lastDrawn() const { return previous_; }

  // The render system of a world, or null.
  static RenderSystem* Of(World& world);
  // Writes the last drawn frame as PNG (atomically); an error when the world draws nothing.
  static Status WriteScreenshot(World& world, const std::string& path);

 private:
  void DrawCamera(Camera& camera, Compositor& compositor, Vec2 targetSize);
  void DrawRenderers(Camera& camera, Compositor& compositor, const Affine& worldToTarget, float pixelsPerUnit);
  // Draws a frame camera zoomed between steps through its step layer; false leaves it to DrawCamera.
  bool DrawCameraAtStep(Camera& camera, Vec2 targetSize);
  std::vector<Camera*> LiveCameras() const;
  bool DrawsOverLastFrame(const std::vector<Camera*>& cameras) const;
  enum class Upkeep { Run, Done };
  void Compose(const std::vector<Camera*>& cameras, Upkeep upkeep);
  void ComposeDamage(const DisplayList& list, const std::vector<PixelRect>& damage);

  World& world_;
  std::shared_ptr<Texture> frame_;
  std::shared_ptr<const Fonts> fonts_;
  std::unique_ptr<Compositor> compositor_;
  struct Overlay {
    int order;
    std::function<void(Compositor&, World&)> draw;
    std::function<void(World&)> upkeep;
  };
  std::vector<Overlay> overlays_;
  Compositor::Stats stats_;
  bool enabled_ = true;
  Composing composing_ = Composing::EveryFrame;
  bool requested_ = false;
  std::function<bool()> wanted_;
  bool stale_ = false;  // the last frame ended without being composed
  long composedFrames_ = 0;
  DisplayList previous_;  // the draws of the last composed frame, which the frame shows
  bool retained_ = false;  // the frame holds previous_'s picture
  std::vector<PixelRect> lastDamage_;
  std::vector<PixelRect> tinted_;  // shown with the damage tint; redrawn next frame
  bool showDamage_ = false;
  bool damageTracking_ = true;
  std::unique_ptr<BandPool> pool_;
  std::vector<std::unique_ptr<Compositor>> bands_;  // one per band, leaving the frame's generation alone
  struct Stepped {
    StepLayer layer;
    std::optional<Rect> lastView;
    long frame = 0;  // the composed frame that last drew through it
  };
  std::map<const Camera*, Stepped> stepped_;
  bool stepLayers_ = true;
  bool underlays_ = true;
  Underlay underlay_;  // the frame's
  Compositor::Stats stepStats_;
};

}  // namespace bw
