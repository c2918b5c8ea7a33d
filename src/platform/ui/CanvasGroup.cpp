/*
 * Combines the group settings that apply to an object: alphas multiply, while both switches must
 * be on in each group visited. The three queries share one upward walk, and with no enabled group
 * they give 1 or true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(bw::CanvasGroup)
BW_REGISTER_COMPONENT(bw::RectMask2D)

namespace bw {

namespace {
template <class F>
void ForGroupsAbove(const GameObject* object, F&& visit) {
  for (const GameObject* o = object; o; o = o->parent()) {
    bool stop = false;
    for (auto* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      visit(*g);
      stop = stop || g->ignoreParentGroups;
    }
    // Tested after the object's groups have been visited, so the group that ignores its parents
    // still counts itself.
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::AlphaAbove(const GameObject* object) {
  float a = 1;
  // Two nested groups at 0.5 give 0.25.
  ForGroupsAbove(object, [&](const CanvasGroup& g) { a *= Clamp01(g.alpha); });
  return a;
}

bool CanvasGroup::InteractableAbove(const GameObject* object) {
  bool ok = true;
  ForGroupsAbove(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool CanvasGroup::RaycastsAllowedAbove(const GameObject* object) {
  bool ok = true;
  ForGroupsAbove(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

}  // namespace bw
