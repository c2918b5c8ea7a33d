/*
 * Builds the material from materialDesc at first need; material() swaps in a private copy once,
 * and SetSharedMaterial clears that ownership so the next material() call copies again.
 */
#include "platform/render/Renderer.h"

namespace bw {

const std::shared_ptr<Material>& Renderer::sharedMaterial() {
  if (!material_) material_ = std::make_shared<Material>(materialDesc);
  return material_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

Material& Renderer::material() {
  if (!ownsMaterial_) {
    material_ = std::make_shared<Material>(material_ ? material_->desc() : materialDesc);
    ownsMaterial_ = true;
  }
  return *material_;
}

}  // namespace bw
