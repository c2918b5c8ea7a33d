#pragma once
// LineRenderer: a polyline through `positions`, in the object's local space or in world space,
// its width running from startWidth to endWidth (world units), with a colour and an optional
// texture repeated along it (offset and tiling, as the material's "_MainTex" or `texture`).
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/SpriteAsset.h"

namespace bw {

class LineRenderer : public Renderer {
  BW_COMPONENT(LineRenderer, Renderer)
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color color = Color::White();
  SpriteAsset texture;
  Vec2 textureOffset{0, 0};
  Vec2 textureTiling{1, 1};
  BW_FIELDS(positions, useWorldSpace, startWidth, endWidth, color, texture, textureOffset, textureTiling)

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(std::max(0, n)); }
  void SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) positions[index] = p;
  }

  void Draw(const DrawContext& ctx) override;
};

}  // namespace bw
