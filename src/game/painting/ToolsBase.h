#pragma once
// Tools: the makeup tools the player drags (sponge, brushes, lipstick, eyeliner, trimmer). One
// scene object per tool, all children of the ToolsInfo_Holder's object. The tool's tip (BrushPos)
// is where stamps are made.
//
// Activating a tool shows it, hands it to the driver (PaintFromScript, which slides it in when it
// is a new tool), sets the brush image and size on the mask surface and turns touch reading on.
// Missing neighbours (no driver, no mask manager, no input element) are skipped.
#include <memory>
#include <vector>

#include "game/common/MakeupKinds.h"
#include "platform/base/Math.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class ParticleSystem;
class Texture;
}  // namespace bw

namespace game {

class ToolsBase : public bw::Component {
  BW_COMPONENT(ToolsBase, bw::Component)
 public:
  Tools ToolType = Tools::None;
  bw::Ref<bw::GameObject> BrushPos;  // the tip
  float BrushSize = 1;               // brush scale given to the mask surface on activation
  int ID = 0;                        // position in the registry (authoring)
  int layerMask = 0;
  bw::Vec3 IniPos;
  bw::Vec3 IniRot;
  bw::SpriteAsset BrushImage;  // art path; none keeps the current brush image
  float DisLimit = 35;         // screen pixels of tip travel between two stamps while dragging
  bw::Ref<bw::GameObject> OnclikDownImage;
  bw::Ref<bw::GameObject> OnclikUpImage;

  BW_FIELDS(ToolType, BrushPos, BrushSize, ID, layerMask, IniPos, IniRot, BrushImage, DisLimit,
            OnclikDownImage, OnclikUpImage)

  virtual void ActivateTool();
  virtual void DeActivateTool();  // hides the tool's object
  virtual void PlayHaptics() {}   // no effect in this game

  void OnClickDown();  // shows OnclikDownImage, hides OnclikUpImage
  void OnClickUp();    // the reverse
  void SetPos(bw::Vec3 worldPosition);

  // The tip's object, or the tool's own object when no tip is authored.
  bw::GameObject* Tip() const;
};

class Tool_Info : public ToolsBase {
  BW_COMPONENT(Tool_Info, ToolsBase)
};

// A finger-tap "tool": activating it only shows it.
class Tool_FingureTaps : public ToolsBase {
  BW_COMPONENT(Tool_FingureTaps, ToolsBase)
 public:
  void ActivateTool() override;
};

// The brow trimmer: hair particles play while its tip is over a collider tagged "Eyebrow".
class Tool_Trimmer : public ToolsBase {
  BW_COMPONENT(Tool_Trimmer, ToolsBase)
 public:
  std::vector<bw::Ref<bw::ParticleSystem>> HairParticels;
  bool isInside = false;
  BW_FIELDS(HairParticels)

 protected:
  void Update() override;
};

}  // namespace game
