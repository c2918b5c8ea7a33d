#include "game/tasks/Task_EyeMakeup_Masking.h"

#include "game/character/CharItem_MakeUpMasks.h"
#include "game/character/Character.h"
#include "game/character/EyeMakeUpStyle.h"
#include "game/common/LevelRun.h"
#include "game/common/ReferenceManager.h"
#include "game/painting/HightingSprite.h"
#include "game/painting/MaskingExtention.h"
#include "game/painting/ToolsInfo_Holder.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/tasks/LayeredTaskSupport.h"
#include "game/tasks/SymmetryBrush.h"
#include "game/tasks/Tast_Activeitems_Locally.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Task_EyeMakeup_Masking)

namespace game {

void Task_EyeMakeup_Masking::Start() { PrepareStyle(); }

void Task_EyeMakeup_Masking::PrepareStyle() {
  if (prepared_) return;
  prepared_ = true;
  if (!EyeStyleData) {
    bw::Log::Error(gameObject()->Path(), ": the eye task names no eye look (EyeStyleData)");
    return;
  }
  if (IsEyeMirror)
    if (bw::GameObject* copy = MirroredCopy(*EyeStyleData, gameObject())) EyeStyleData = copy;
  style_Info = EyeStyleData->GetComponent<EyemakeUpStyle_Info>();
  if (!style_Info) {
    bw::Log::Error(EyeStyleData->Path(), ": the eye look has no EyemakeUpStyle_Info");
    return;
  }
  style_Info->DefulatSetting();
  for (const auto& item : style_Info->collection)
    if (item) item->Is_Mirrored = IsEyeMirror;
  EyemakeUpStyle* style = style_Info->_EyemakeUpStyle.get();
  Eye_OpenwithmakeUp = style ? style->OpenEye : bw::Ref<bw::GameObject>();
  if (Tast_Activeitems_Locally && Eye_OpenwithmakeUp) {
    Eye_OpenwithmakeUp->SetActive(false);
    Tast_Activeitems_Locally->Activate.push_back(Eye_OpenwithmakeUp);
  }
}

void Task_EyeMakeup_Masking::Initializetask() {
  PrepareStyle();
  // A main task reports its start like every other (its finish reports the completion).
  Task_Base::Initializetask();
  EyeSetup();
  // Painted already through the symmetry brush: the finished look goes in place as a granted
  // skip puts it, without the advertisement, and the level moves on.
  if (SymmetryBrush* mirror = SymmetryBrush::Instance; IsEyeMirror && mirror && mirror->PaintedByMirror(this)) {
    SkipAll();
    mirror->MirrorTaken(this);
    return;
  }
  UI_GamePlay* screen = HubGamePlay();
  bw::Ref<Task_EyeMakeup_Masking> self(this);
  if (screen) {
    if (IsSkipAble) {
      screen->EnableSkipButton();
      screen->skipAction = [self] {
        if (self) self->SkipAll();
      };
    }
    screen->nextAction = [self] {
      if (self) self->UpdatenextTask();
    };
  }
  CurrentStyleInfo_02.clear();
  if (style_Info) {
    style_Info->InitializeStyle();
    CurrentStyleInfo_02 = style_Info->collection;
  }
  ReferenceManager* refs = ReferenceManager::Instance;
  if (Character* character = refs ? refs->_Character.get() : nullptr)
    character->ActiavteEyeBrowCollider(CamState == CamStates::LeftEye);
  UpdatenextTask();
}

void Task_EyeMakeup_Masking::UpdatenextTask() {
  HideLevelOutlines();
  ReferenceManager* refs = ReferenceManager::Instance;
  if (Character* character = refs ? refs->_Character.get() : nullptr) character->AfterNext();
  const int layers = static_cast<int>(CurrentStyleInfo_02.size());
  if (CurrentTaskCount > layers - 1) {
    FinishAndGoOn();
    return;
  }
  if (CurrentTaskCount > 0)
    if (CharItem_EyeMakeUp_MaskNoColor* previous = CurrentStyleInfo_02[size_t(CurrentTaskCount - 1)].get())
      CompleteSurface(previous->scratchMode);
  CharItem_EyeMakeUp_MaskNoColor* layer = CurrentStyleInfo_02[size_t(CurrentTaskCount)].get();
  ++CurrentTaskCount;
  if (!layer) {
    bw::Log::Warn(gameObject()->Path(), ": layer ", CurrentTaskCount - 1, " of the eye look is missing");
    UpdatenextTask();
    return;
  }
  // Each layer may want the eyes its own way (shut for the lid, open for the liner).
  const EyesState eyes = layer->eyesState != EyesState::None ? layer->eyesState : eyesState;
  if (refs && eyes != EyesState::None && ReferenceManager::eyesState_Static != eyes) refs->UpdateEyeState(eyes);
  if (MaskingExtention* step = MaskingExtention::Instance)
    step->InitializeNewTask(nullptr, LayerStep(*layer, CamState));
}

void Task_EyeMakeup_Masking::TaskFinished() {
  Task_Base::TaskFinished();
  if (SymmetryBrush* mirror = SymmetryBrush::Instance; mirror && !IsEyeMirror) mirror->FirstEyeFinished(this);
  if (HightingSprite* hint = HightingSprite::Instance)
    hint->ResetDefualymaterial(ScratchMode::Restore, ExtraScratchMode::None);
  if (UI_GamePlay* screen = HubGamePlay()) {
    screen->nextAction = LevelNextAction();
    screen->DisEnableSkipButton();
  }
}

void Task_EyeMakeup_Masking::SkipAll() {
  Task_EyeMakeup_Masking* first = MirrorEyeStyle.get();
  bw::GameObject* source = first ? first->StyleObject() : nullptr;
  if (!source) {
    bw::Log::Error(gameObject()->Path(), ": Skip needs the first eye's task and look (MirrorEyeStyle)");
    return;
  }
  if (bw::GameObject* copy = MirroredCopy(*source, gameObject()->parent())) {
    // The finished first eye, as plain sprites: every layer is shown and is no longer a paintable
    // layer. The first one too: the copy's first layer hides itself when it wakes, and the eye the
    // player was given would lack its base colour.
    if (auto* info = copy->GetComponent<EyemakeUpStyle_Info>()) {
      for (size_t i = 0; i < info->collection.size(); ++i)
        if (CharItem_EyeMakeUp_MaskNoColor* layer = info->collection[i].get()) {
          layer->gameObject()->SetActive(true);
          world().Destroy(layer);
        }
    }
    copy->SetActive(true);
  }
  if (ToolsInfo_Holder* tools = ToolsInfo_Holder::Instance) tools->Deactivell();
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->Allready_PressedBYPLayerInteraction = true;
  gameObject()->SetActive(false);
  if (UI_GamePlay* screen = HubGamePlay()) {
    screen->DisEnableSkipButton();
    // The hidden eye paints no more layers: Next is the level's again.
    screen->DisEnableNextButton();
    screen->nextAction = LevelNextAction();
  }
  HideLevelOutlines();
  Invoke("DelayNext", 0.25f);
}

void Task_EyeMakeup_Masking::DelayNext() {
  ReferenceManager* refs = ReferenceManager::Instance;
  // Moved on meanwhile (a press of Next): going on again would end the task after this one.
  if (!refs || refs->CurrTask.get() != this) return;
  if (LevelRun* level = refs->CurrentLevel.get()) level->NextTask();
}

}  // namespace game
