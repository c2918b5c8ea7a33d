#include "game/painting/ToolsInfo_Holder.h"

#include "game/painting/MaskingExtention.h"
#include "game/painting/ToolSound.h"
#include "game/screens/UI_GamePlay.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::ToolsInfo_Holder)
BW_REGISTER_COMPONENT(game::ToolsInfo_Holder_Helper)

namespace game {

void ToolsInfo_Holder::Awake() {
  Instance = this;
  // Going home puts the tools away; only the registry in office answers.
  UI_GamePlay::OnGotoHome.Add(
      [this] {
        if (Instance == this) Deactivell();
      },
      this);
}

void ToolsInfo_Holder::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ToolsInfo_Holder::ActivateTool(Tools type) {
  for (size_t i = 0; i < collection.size(); ++i) {
    ToolsBase* t = collection[i]._Toolbase.get();
    if (!t) continue;  // a tool destroyed with its object
    if (collection[i].ToolType == type) {
      t->ActivateTool();
      x = int(i);
      ToolSound::Set(type);
    } else {
      t->DeActivateTool();
    }
  }
}

void ToolsInfo_Holder::Deactivell() {
  for (auto& entry : collection)
    if (ToolsBase* t = entry._Toolbase.get()) t->DeActivateTool();
  // Nothing is painted with every tool away: an offer of Next that a touch on the painting area
  // armed is dropped (shown during the photo or the date, it would skip them).
  if (MaskingExtention* step = MaskingExtention::Instance) {
    step->CancelInvoke("DelayEnable");
    step->StopAllRoutines();
  }
}

void ToolsInfo_Holder_Helper::UpDateAllData() {
  ToolsInfo_Holder* holder = _ToolsInfo_Holder.get();
  if (!holder) holder = GetComponent<ToolsInfo_Holder>();
  if (!holder) return;
  holder->collection.clear();
  int index = 0;
  for (ToolsBase* t : holder->gameObject()->GetComponentsInChildren<ToolsBase>(true)) {
    t->ID = index++;
    holder->collection.emplace_back(t->ToolType, t);
  }
}

}  // namespace game
