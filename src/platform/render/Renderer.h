#pragma once
// Renderer: the base of everything a camera draws (sprites, lines, particles). Holds the sorting
// keys and the material. Cameras draw renderers of the layers they see, ordered by sorting layer,
// then sorting order, then tree order (later objects on top).
//
// Materials: `sharedMaterial()` is the one the renderer was given (possibly shared with others);
// `material()` gives the renderer its own copy on first use, so changing it touches no other
// renderer. Copies belong to the renderer and go with it.
#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflection.h"

namespace bw {

class Compositor;

struct DrawContext {
  Compositor& compositor;
  Affine worldToTarget;  // world units (y up) to target pixels (y down)
  float pixelsPerUnit;   // target pixels per world unit for this camera
  World& world;
};

class Renderer : public Component {
  BW_COMPONENT(Renderer, Component)
 public:
  int sortingLayer = 0;  // drawn in ascending order of layer, then of order
  int sortingOrder = 0;
  MaterialDesc materialDesc;  // "material" in scene files
  BW_FIELDS(sortingLayer, sortingOrder, BW_FIELD_AS(materialDesc, "material"))

  const std::shared_ptr<Material>& sharedMaterial();
  void SetSharedMaterial(std::shared_ptr<Material> material);
  Material& material();
  bool hasOwnMaterial() const { return ownsMaterial_; }

  virtual void Draw(const DrawContext& ctx) = 0;

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

}  // namespace bw
