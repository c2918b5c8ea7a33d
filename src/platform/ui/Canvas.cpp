/*
 * Computes the scale from design units to pixels and finds the outermost canvas above an object.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(bw::Canvas)

namespace bw {

float Canvas::ScaleFor(Vec2 s) {
  if (s.x < 1 || s.y < 1) return 1;
  // The smaller ratio fits both axes: 1440 x 1920 gives min(2, 1.5) = 1.5.
  return std::min(s.x / kDesignWidth, s.y / kDesignHeight);
}

void Canvas::SetScreenSize(Vec2 s) {
  // Keeps scale_ above zero, since size() divides by it.
  if (s.x < 1 || s.y < 1) s = {kDesignWidth, kDesignHeight};
  screen_ = s;
  scale_ = ScaleFor(s);
}

bool Canvas::isRootCanvas() const {
  for (GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::RootOf(const GameObject* object) {
  Canvas* found = nullptr;
  for (const GameObject* o = object; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

}  // namespace bw
