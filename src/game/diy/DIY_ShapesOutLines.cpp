/*
 * Shows, hides and reshapes the outline drawings of the DIY shapes. Both entry points first pass
 * the type through Mapped, so a right-side request made while the camera is on the left eye lands
 * in the left group. Group then picks the record and fills its list on demand, and the outlines
 * are matched by name. ReferenceManager holds the instance that was enabled last.
 */
#include "game/diy/DIY_ShapesOutLines.h"

#include "game/camera/CameraStates_Manager.h"
#include "game/common/ReferenceManager.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::DIY_ShapesOutLines)

namespace game {
namespace {

// Clearing first keeps a second read from doubling the entries. Without a Mainparent the list
// stays empty, and Group tries again at its next call.
void ReadGroup(DIY_ShapesOutLines::Root& group) {
  group.outlineInfo.clear();
  if (!group.Mainparent) return;
  for (const auto& child : group.Mainparent->children())
    group.outlineInfo.push_back({child->name(), bw::Ref<bw::GameObject>(child.get())});
}

void ShowShapeOutline(bw::GameObject& outline, bool show) {
  outline.SetActive(show);
  if (!show) return;
  // Children with a line drawing are switched on one by one, since an active parent does not show
  // a child that is itself inactive. Other children keep their state.
  for (const auto& child : outline.children())
    if (child->GetComponent<bw::LineRenderer>()) child->SetActive(true);
}

}  // namespace

void DIY_ShapesOutLines::OnEnable() {
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->_DIY_ShapesOutLines = this;
}

void DIY_ShapesOutLines::OnDestroy() {
  ReferenceManager* refs = ReferenceManager::Instance;
  // Clears the entry only while it still points here, so a newer instance that has registered
  // meanwhile is kept.
  if (refs && refs->_DIY_ShapesOutLines.get() == this) refs->_DIY_ShapesOutLines.Reset();
}

void DIY_ShapesOutLines::ReadAllData() {
  for (Root* g : {&EL_left, &EL_R, &E_Highlighter_L, &E_Highlighter_R, &BlushON}) ReadGroup(*g);
  IsActivatedOnce = false;
}

// Returns a pointer to a member of this component, which the caller does not own. Only None gives
// null among the listed types; a group with nothing to read comes back with an empty list.
DIY_ShapesOutLines::Root* DIY_ShapesOutLines::Group(DIY_ShapeType type) {
  Root* group = nullptr;
  switch (type) {
    case DIY_ShapeType::Eye_Liner_L: group = &EL_left; break;
    case DIY_ShapeType::Eye_Liner_R: group = &EL_R; break;
    case DIY_ShapeType::Eye_HighLighter_L: group = &E_Highlighter_L; break;
    case DIY_ShapeType::Eye_HighLighter_R: group = &E_Highlighter_R; break;
    case DIY_ShapeType::BlushOn: group = &BlushON; break;
    case DIY_ShapeType::None: return nullptr;
  }
  if (group->outlineInfo.empty()) ReadGroup(*group);
  return group;
}

DIY_ShapeType DIY_ShapesOutLines::Mapped(DIY_ShapeType type) {
  CameraStates_Manager* cams = CameraStates_Manager::Instance;
  if (!cams || cams->CurrentCamState != CamStates::LeftEye) return type;
  if (type == DIY_ShapeType::Eye_HighLighter_R) return DIY_ShapeType::Eye_HighLighter_L;
  if (type == DIY_ShapeType::Eye_Liner_R) return DIY_ShapeType::Eye_Liner_L;
  return type;
}

void DIY_ShapesOutLines::DisableAllOutLines() {
  // Going through Group also reads lists not used so far, so outlines left visible in the scene
  // are hidden too.
  for (DIY_ShapeType t : {DIY_ShapeType::Eye_Liner_L, DIY_ShapeType::Eye_Liner_R, DIY_ShapeType::Eye_HighLighter_L,
                          DIY_ShapeType::Eye_HighLighter_R, DIY_ShapeType::BlushOn})
    if (Root* g = Group(t))
      for (const OutlineInfo& o : g->outlineInfo)
        if (o.outline) o.outline->SetActive(false);
}

void DIY_ShapesOutLines::ActivateOutLine(DIY_ShapeType type, const std::string& name) {
  // Compares the type as passed with the mapped type stored last. With the camera on the left eye,
  // Eye_Liner_R is stored as Eye_Liner_L, so asking for it again hides every group once more
  // before the loop below shows the match.
  if (type != LastActive_Outline) DisableAllOutLines();
  type = Mapped(type);
  // "Wing_2" looks for the outline "Wing". A name without "_" is used whole, because find then
  // returns npos and substr takes everything.
  const std::string outlineName = name.substr(0, name.find('_'));
  if (type == DIY_ShapeType::None) {
    DisableAllOutLines();
  } else if (Root* group = Group(type)) {
    for (const OutlineInfo& o : group->outlineInfo)
      if (o.outline) ShowShapeOutline(*o.outline, o.name == outlineName);
  }
  IsActivatedOnce = true;
  LastActive_Outline = type;
}

void DIY_ShapesOutLines::UpdateOutLine(DIY_ShapeType type, const std::string& name,
                                       const std::vector<bw::Vec3>& points, const bw::GameObject& place) {
  type = Mapped(type);
  if (type == DIY_ShapeType::None) {
    DisableAllOutLines();
    return;
  }
  Root* group = Group(type);
  if (!group) return;
  for (const OutlineInfo& o : group->outlineInfo) {
    // Names must match in full here; unlike ActivateOutLine, nothing is cut at "_". The loop runs
    // on after a match, so outlines sharing a name are all updated.
    if (!o.outline || o.name != name) continue;
    o.outline->SetPosition(place.position());
    // Mirroring follows the itemType stored in the group's record, not the type asked for, so that
    // field must be set correctly in the scene.
    o.outline->SetLocalScale(group->itemType == DIY_ShapeType::Eye_HighLighter_L ? bw::Vec3{-1, 1, 1} : bw::Vec3{1, 1, 1});
    if (auto* line = o.outline->GetComponentInChildren<bw::LineRenderer>(true)) line->positions = points;
  }
}

}  // namespace game
