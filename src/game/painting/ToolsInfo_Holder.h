#pragma once
// ToolsInfo_Holder: the registry of the scene's tools (one per game scene, Instance set on wake).
// ActivateTool(type) activates every registered tool of that type and deactivates all others;
// Deactivell() deactivates them all, also when the gameplay screen goes home
// (UI_GamePlay::OnGotoHome), and drops the painting step's pending offer of Next (armed by a
// touch). Entries whose tool has been destroyed are skipped.
#include <vector>

#include "game/painting/ToolsBase.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/RoutineHandle.h"

namespace game {

// One registry entry.
struct Tool {
  Tools ToolType = Tools::None;
  bw::Ref<ToolsBase> _Toolbase;
  Tool() = default;
  Tool(Tools toolType, ToolsBase* t_base) : ToolType(toolType), _Toolbase(t_base) {}
  BW_RECORD_FIELDS(ToolType, _Toolbase)
};

class ToolsInfo_Holder : public bw::Component {
  BW_COMPONENT(ToolsInfo_Holder, bw::Component)
 public:
  static inline ToolsInfo_Holder* Instance = nullptr;

  int x = 0;  // registry index of the tool activated last
  std::vector<Tool> collection;
  bw::RoutineHandle Delay;
  BW_FIELDS(x, collection)

  void ActivateTool(Tools type);
  void Deactivell();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// Authoring action: rebuilds the registry from the ToolsBase components below the registry's
// object (inactive included, in hierarchy order) and numbers each tool's ID.
class ToolsInfo_Holder_Helper : public bw::Component {
  BW_COMPONENT(ToolsInfo_Holder_Helper, bw::Component)
 public:
  bw::Ref<ToolsInfo_Holder> _ToolsInfo_Holder;  // none: the one on the same object
  BW_FIELDS(_ToolsInfo_Holder)
  void UpDateAllData();
};

}  // namespace game
