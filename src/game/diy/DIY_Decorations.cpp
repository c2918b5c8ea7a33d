/*
 * Runs a decoration task that offers its spots one at a time and puts the picture selected in the
 * menu on the tapped one. The index c points at the next spot to offer; UpdateTaskProgress()
 * offers it and advances, so c is already one past the spot on show. A tap reaches the spot's
 * Action, which finds the task among its parents, has UpdateTaskProgress(IB) deliver the picture
 * and then calls UpdateTaskProgress() for the next offer.
 */
#include "game/diy/DIY_Decorations.h"

#include "game/diy/DIY_Flow.h"
#include "game/diy/DIY_Level_Type_03.h"
#include "game/menus/DynamicScroolMenu_Generator.h"
#include "game/menus/UI_ItemsInfoHolder.h"
#include "game/painting/ToolsInfo_Holder.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/tasks/StepDIY.h"
#include "game/tasks/SubStep.h"
#include "game/tasks/SubStepDIY.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Task_DIY_ItemSelection_PoducesProcedural)
BW_REGISTER_COMPONENT(game::DIY_DecorationSpot)

namespace game {

Task_DIY_ItemSelection_PoducesProcedural* Task_DIY_ItemSelection_PoducesProcedural::OfferingTask(
    const Interaction_Base& spot) {
  // Starts at the spot's own object and climbs, so the nearest enclosing task wins.
  for (bw::GameObject* o = spot.gameObject(); o; o = o->parent())
    if (auto* task = o->GetComponent<Task_DIY_ItemSelection_PoducesProcedural>()) return task;
  return nullptr;
}

void Task_DIY_ItemSelection_PoducesProcedural::Initializetask() {
  if (!_DynamicScroolMenu_Generator) _DynamicScroolMenu_Generator = GetComponent<DynamicScroolMenu_Generator>();
  if (DynamicScroolMenu_Generator* generator = _DynamicScroolMenu_Generator.get()) {
    generator->_CreateMenu();
    uI_ItemsInfoHolder = generator->uI_ItemsInfoHolder;
  } else {
    bw::Log::Warn(gameObject()->Path(), ": no decoration menu on the task");
  }
  Task_Base::Initializetask();
  EyeSetup();  // opens the decoration menu the generator is filling (kind DynamicScroolMenu)
  if (ToolsInfo_Holder* tools = ToolsInfo_Holder::Instance) tools->ActivateTool(tool);
  // A restarted task begins again at the first spot: the call below offers spot 0 and leaves c at
  // 1.
  c = 0;
  UpdateTaskProgress();
  if (UI_ItemsInfoHolder* menu = uI_ItemsInfoHolder.get()) menu->UpdateSelectedUnSelected_Visuals(0);
  if (UI_GamePlay* screen = HubGamePlay()) screen->DisEnableNextButton();
}

void Task_DIY_ItemSelection_PoducesProcedural::UpdateTaskProgress() {
  const int n = static_cast<int>(Access_Interactables.size());
  // With 3 spots, c = 0, 1 and 2 offer them and the call with c = 3 ends the task; an empty list
  // ends it on the first call. The increment then takes c past n, so further calls neither offer a
  // spot nor start the next task again.
  if (c < n) {
    if (Interaction_Base* spot = Access_Interactables[static_cast<size_t>(c)].get()) spot->ActiavteInteractable();
  } else if (c == n) {
    if (CountAsSubStep) {
      if (SubStep* sub = GetComponent<SubStep>()) sub->SetAsNonCurrentStep();
      if (SubStepDIY* diySub = GetComponent<SubStepDIY>()) diySub->SetAsNonCurrentStep();
    }
    // A runner found for this task takes precedence; without one the level itself moves on.
    if (DIY_Level_Type_03* runner = DIY_Level_Type_03::RunnerOf(*this))
      runner->NextTask();
    else
      diy::LevelNextTask();
  }
  ++c;
}

void Task_DIY_ItemSelection_PoducesProcedural::UpdateTaskProgress(Interaction_Base& IB) {
  UI_ItemsInfoHolder* menu = uI_ItemsInfoHolder.get();
  DynamicScroolMenu_Generator* generator = _DynamicScroolMenu_Generator.get();
  // With no menu or a negative index, entry 0 is used, the same one selected when the task starts.
  const int picked = menu && menu->LastSelected_index >= 0 ? menu->LastSelected_index : 0;
  const bw::SpriteAsset picture = generator ? generator->getSpriteAtID(picked) : bw::SpriteAsset{};
  // Decoration spots take the picture as an asset; other interactables get the loaded sprite, and
  // only when the library returns one.
  if (auto* spot = dynamic_cast<DIY_DecorationSpot*>(&IB))
    spot->Place(picture);
  else if (auto sprite = world().Service<bw::SpriteLibrary>().Get(picture))
    IB.ReceiveInteraction_Responce(sprite.value());
}

void Task_DIY_ItemSelection_PoducesProcedural::SkipTasks() {
  for (const auto& s : Access_Interactables)
    if (auto* spot = dynamic_cast<DIY_DecorationSpot*>(s.get()))
      if (spot->Placed()) spot->Decoration->gameObject()->SetActive(true);
}

void DIY_DecorationSpot::ActiavteInteractable() {
  Offered = true;
  if (Marker) Marker->SetActive(true);
}

void DIY_DecorationSpot::Action() {
  if (!Offered) return;
  Task_DIY_ItemSelection_PoducesProcedural* task = Task_DIY_ItemSelection_PoducesProcedural::OfferingTask(*this);
  if (!task) return;
  // Cleared before the task is told, so another tap on this spot is ignored unless it is offered
  // again.
  Offered = false;
  task->UpdateTaskProgress(*this);
  task->UpdateTaskProgress();
}

void DIY_DecorationSpot::Place(const bw::SpriteAsset& picture) {
  // Hidden before the checks, so the marker goes away even when there is no picture or no renderer
  // to show it.
  if (Marker) Marker->SetActive(false);
  if (!Decoration || picture.empty()) return;
  Decoration->sprite = picture;
  Decoration->gameObject()->SetActive(true);
}

void DIY_DecorationSpot::ReceiveInteraction_Responce(const bw::Sprite&) {
  // The picture comes by its asset (Place); a sprite alone only ends the offer.
  if (Marker) Marker->SetActive(false);
}

// Judged by the renderer's sprite and not by visibility, which lets SkipTasks find a placed
// decoration whose object is hidden and show it again.
bool DIY_DecorationSpot::Placed() const { return Decoration && !Decoration->sprite.empty(); }

}  // namespace game
