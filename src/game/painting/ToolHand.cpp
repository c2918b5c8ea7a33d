/*
 * Turns a tool into its mirror image and back by toggling sprite flips and negating the local x
 * and rotation of everything below it.
 */
#include "game/painting/ToolHand.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::ToolHand)

namespace game {

namespace {
// A child at x 3 goes to x -3; the object passed in stays put.
void MirrorToolHandBelow(bw::GameObject& object) {
  for (const auto& child : object.children()) {
    bw::Vec3 p = child->localPosition();
    child->SetLocalPosition({-p.x, p.y, p.z});
    child->SetLocalRotation(-child->localRotation());
    MirrorToolHandBelow(*child);
  }
}
}  // namespace

ToolHand& ToolHand::Of(bw::GameObject& tool) {
  if (ToolHand* hand = tool.GetComponent<ToolHand>()) return *hand;
  return *tool.AddComponent<ToolHand>();
}

void ToolHand::Hold(bool leftHand) {
  // The changes are toggles, so applying them twice for one hand would undo them.
  if (leftHand == left_) return;
  left_ = leftHand;
  for (bw::SpriteRenderer* r : gameObject()->GetComponentsInChildren<bw::SpriteRenderer>(true)) r->flipX = !r->flipX;
  MirrorToolHandBelow(*gameObject());
}

}  // namespace game
