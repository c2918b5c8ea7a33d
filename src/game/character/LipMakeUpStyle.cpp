/*
 * Prepares lipstick looks for painting, either by rebuilding the ordered list of layers from a
 * style or by initialising single layers by ID.
 */
#include "game/character/LipMakeUpStyle.h"

#include "game/character/CharItem_MakeUpMasks.h"
#include "game/character/StyleFlow.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::LipMakeUp_Style)
BW_REGISTER_COMPONENT(game::LipmakeUpStyle_Info)
BW_REGISTER_COMPONENT(game::LipsMakeUp_Manager)

namespace game {

void LipMakeUp_Style::Activate(int id) {
  for (const auto& item : collection)
    if (item && item->ID == id) item->Initilaize();
}

void LipmakeUpStyle_Info::DefulatSetting() {
  LipMakeUp_Style* style = _LipMakeUp_Style.get();
  if (!style) {
    bw::Log::Error(gameObject()->Path(), ": the lip look names no style");
    // Without a style, layers left from an earlier call must not stay in the painting order.
    collection.clear();
    return;
  }
  style->gameObject()->SetActive(true);
  collection = StyleFlow(style->collection, LevelFlow, gameObject()->Path());
}

}  // namespace game
