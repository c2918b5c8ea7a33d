/*
 * Walks through the lip layers with CurrentTaskCount as the cursor. Initializetask loads the look,
 * points Next at UpdatenextTask and calls it once itself to open the first layer; each later press
 * closes the layer before the cursor and opens the one at it. TaskFinished gives Next back to the
 * level.
 */
#include "game/tasks/Task_Lipstick_Masking.h"

#include "game/character/CharItem_MakeUpMasks.h"
#include "game/character/Character.h"
#include "game/character/LipMakeUpStyle.h"
#include "game/common/ReferenceManager.h"
#include "game/painting/MaskingExtention.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/tasks/LayeredTaskSupport.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Task_Lipstick_Masking)

namespace game {

void Task_Lipstick_Masking::_Start() {
  style_Info = LipMakeUpData ? LipMakeUpData->GetComponent<LipmakeUpStyle_Info>() : nullptr;
  if (!style_Info) {
    bw::Log::Error(gameObject()->Path(), ": the lipstick task names no lip look with a LipmakeUpStyle_Info");
    return;
  }
  style_Info->DefulatSetting();
}

void Task_Lipstick_Masking::Initializetask() {
  _Start();
  // A main task reports its start like every other (its finish reports the completion).
  Task_Base::Initializetask();
  EyeSetup();
  bw::Ref<Task_Lipstick_Masking> self(this);
  if (UI_GamePlay* screen = HubGamePlay())
    screen->nextAction = [self] {
      if (self) self->UpdatenextTask();
    };
  // Emptied first, so a task without style_Info has no layers: 0 > -1 then holds in UpdatenextTask
  // and the task finishes at once.
  CurrentStyleInfo_02.clear();
  if (style_Info) {
    style_Info->InitializeStyle();
    CurrentStyleInfo_02 = style_Info->collection;
  }
  UpdatenextTask();
}

void Task_Lipstick_Masking::UpdatenextTask() {
  HideLevelOutlines();
  ReferenceManager* refs = ReferenceManager::Instance;
  if (Character* character = refs ? refs->_Character.get() : nullptr) character->AfterNext();
  const int layers = static_cast<int>(CurrentStyleInfo_02.size());
  // Done before the end test so that the last layer is completed too: with three layers and a
  // count of 3, layer 2 is completed, then 3 > 2 ends the task. The upper bound keeps the index
  // inside the list.
  if (CurrentTaskCount > 0 && CurrentTaskCount <= layers)
    if (CharItem_LipMakeUp* previous = CurrentStyleInfo_02[size_t(CurrentTaskCount - 1)].get())
      CompleteSurface(previous->scratchMode);
  if (CurrentTaskCount > layers - 1) {
    FinishAndGoOn();
    return;
  }
  CharItem_LipMakeUp* layer = CurrentStyleInfo_02[size_t(CurrentTaskCount)].get();
  // Advanced before the null test, so the call below moves past a missing layer instead of meeting
  // it again.
  ++CurrentTaskCount;
  if (!layer) {
    bw::Log::Warn(gameObject()->Path(), ": layer ", CurrentTaskCount - 1, " of the lip look is missing");
    UpdatenextTask();
    return;
  }
  if (MaskingExtention* step = MaskingExtention::Instance)
    step->InitializeNewTask(nullptr, LayerStep(*layer, CamState));
}

void Task_Lipstick_Masking::TaskFinished() {
  Task_Base::TaskFinished();
  if (UI_GamePlay* screen = HubGamePlay()) screen->nextAction = LevelNextAction();
}

}  // namespace game
