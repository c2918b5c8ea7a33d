#pragma once
// Camera: an orthographic camera at its object's position (rotation ignored). orthographicSize is
// half the view's height in world units; the width follows the target's aspect. Cameras draw in
// ascending depth; each sees the layers in its cullingMask (bit n = layer n). A camera with a target
// texture draws into it instead of the frame.
//
// Screen coordinates are target pixels with the origin at the top-left, y down.
#include <memory>

#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflection.h"

namespace bw {

enum class CameraClear { SolidColor, Nothing };

class Camera : public Component {
  BW_COMPONENT(Camera, Component)
 public:
  float orthographicSize = 6.4f;
  float depth = 0;
  int cullingMask = -1;
  Color backgroundColor{0.99f, 0.89f, 0.93f, 1};
  CameraClear clearFlags = CameraClear::SolidColor;
  BW_FIELDS(orthographicSize, depth, cullingMask, backgroundColor, clearFlags)

  void SetTargetTexture(std::shared_ptr<Texture> target) { target_ = std::move(target); }
  const std::shared_ptr<Texture>& targetTexture() const { return target_; }
  bool SeesLayer(int layer) const { return (static_cast<unsigned>(cullingMask) >> layer) & 1u; }

  // For a target of this size (the frame's when the camera has no texture).
  Affine WorldToScreen(Vec2 targetSize) const;
  Vec2 WorldToScreenPoint(Vec3 world, Vec2 targetSize) const { return WorldToScreen(targetSize).Apply(world.xy()); }
  Vec3 ScreenToWorldPoint(Vec2 screen, Vec2 targetSize) const;
  float PixelsPerUnit(Vec2 targetSize) const { return targetSize.y / (2 * orthographicSize); }
  // The world rectangle this camera sees.
  Rect ViewRect(Vec2 targetSize) const;

  // The camera the game treats as its main one: the live camera of lowest depth drawing to the frame.
  static Camera* Main(World& world);

 private:
  std::shared_ptr<Texture> target_;
};

}  // namespace bw

BW_ENUM(bw::CameraClear, SolidColor, Nothing)
