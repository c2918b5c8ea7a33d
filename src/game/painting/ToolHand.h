#pragma once
// ToolHand: which hand holds a tool. A tool is drawn for the right hand (its body below and to the
// right of its tip); held in the left it is the same drawing mirrored about the tool's own origin:
// every sprite below it flips horizontally and every object below it (the tip, the pressed and
// released pictures) moves to the mirrored place, so the tip stays where the stamps are made.
// The painting driver adds one to each tool it takes up and sets it from the left-handed setting.
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class ToolHand : public bw::Component {
  BW_COMPONENT(ToolHand, bw::Component)
 public:
  // Mirrors the tool when it is not yet held in that hand; nothing otherwise.
  void Hold(bool leftHand);
  bool LeftHand() const { return left_; }

  // The tool's ToolHand, added when it has none.
  static ToolHand& Of(bw::GameObject& tool);

 private:
  bool left_ = false;
};

}  // namespace game
