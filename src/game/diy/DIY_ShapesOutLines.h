#pragma once
// DIY_ShapesOutLines: the outline drawings that show where a picked DIY shape (eyeliner,
// highlighter, blush) will go, in five groups (left and right eyeliner, left and right
// highlighter, blush). Registers itself as the scene's _DIY_ShapesOutLines when enabled.
//
// ActivateOutLine(type, name): a type other than the one shown last hides every group first; with
// the camera on the left eye the right-side types become their left twins; the outline name is
// the part of `name` before its first "_"; in the type's group the outlines of that name show
// (with every line drawing in them) and the others hide. None hides all.
// UpdateOutLine(type, name, points, place) moves the outlines of that name to `place` (mirrored
// for the left highlighter group) and gives their line drawings the points. A group whose
// outlineInfo is empty is read from its Mainparent's children (name and object) on first use.
#include <string>
#include <vector>

#include "game/diy/DIY_Kinds.h"
#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class DIY_ShapesOutLines : public bw::Component {
  BW_COMPONENT(DIY_ShapesOutLines, bw::Component)
 public:
  struct OutlineInfo {
    std::string name;
    bw::Ref<bw::GameObject> outline;
    BW_RECORD_FIELDS(name, outline)
  };
  struct Root {
    bw::Ref<bw::GameObject> Mainparent;
    DIY_ShapeType itemType = DIY_ShapeType::None;
    std::vector<OutlineInfo> outlineInfo;
    BW_RECORD_FIELDS(Mainparent, itemType, outlineInfo)
  };

  DIY_ShapeType LastActive_Outline = DIY_ShapeType::None;
  Root EL_left, EL_R, E_Highlighter_L, E_Highlighter_R, BlushON;
  bool IsActivatedOnce = false;
  BW_FIELDS(LastActive_Outline, EL_left, EL_R, E_Highlighter_L, E_Highlighter_R, BlushON, IsActivatedOnce)

  void ActivateOutLine(DIY_ShapeType type, const std::string& name);
  void UpdateOutLine(DIY_ShapeType type, const std::string& name, const std::vector<bw::Vec3>& points,
                     const bw::GameObject& place);
  void DisableAllOutLines();
  // Authoring: refills every group's outlineInfo from its Mainparent's children.
  void ReadAllData();

  Root* Group(DIY_ShapeType type);
  // The type as the current camera framing shows it (right-side types become left on the left eye).
  static DIY_ShapeType Mapped(DIY_ShapeType type);

 protected:
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace game
