/*
 * Connects the photo, the date and the day-complete panel through two hooks that look up the level
 * and hub when called, not when installed.
 */
#include "game/days/DayEnd.h"

#include "game/common/ReferenceManager.h"
#include "game/core/Level_Base1.h"
#include "game/days/Character_goto_Data.h"
#include "game/days/Task_GoOnDate.h"
#include "game/photo/CaptureImage.h"
#include "game/photo/UI_DayComplete.h"
#include "game/screens/UI_Handler.h"

namespace game {

void JoinPhotoAndDate() {
  CaptureImage::DateAfterPhoto = [] {
    ReferenceManager* refs = ReferenceManager::Instance;
    auto* level = refs ? dynamic_cast<Level_Base1*>(refs->CurrentLevel.get()) : nullptr;
    if (!level) return false;
    const int next = level->CurrentTask_Count + 1;
    // With CurrentTask_Count 2, next is 3 and needs at least four tasks. Returning false tells the
    // photo that no date took over.
    if (next < 0 || next >= level->TaskCount()) return false;
    if (!dynamic_cast<Task_GoOnDate*>(level->Alltasks[size_t(next)].get())) return false;
    level->NextTask();
    return true;
  };
  Character_goto_Data::OnDayComplete = [] {
    UI_Handler* hub = UI_Handler::Instance;
    if (UI_DayComplete* panel = hub ? hub->_UI_DayComplete.get() : nullptr) panel->Activate();
  };
}

}  // namespace game
