/*
 * Runs the painting tasks of a DIY look item by item. Initializetask fills CurrentStyleInfo_02,
 * resets CurrentTaskCount, binds Next and calls UpdatenextTask; from then on a press of Next
 * closes one item and opens the following one, until the list is used up and the runner is told to
 * go on. Choices made on the first eye are stored in the eye collection and read back on the
 * mirrored pass or when the painting is skipped. The eye and general tasks do this, while the
 * lipstick task has no second side and stores nothing.
 */
#include "game/diy/DIY_MaskingTasks.h"

#include "game/character/Character.h"
#include "game/common/ReferenceManager.h"
#include "game/diy/DIY_EyesCollection.h"
#include "game/diy/DIY_Flow.h"
#include "game/diy/DIY_Level_Type_03.h"
#include "game/diy/DIY_LipsInfo.h"
#include "game/diy/DIY_ShapesOutLines.h"
#include "game/painting/MaskingExtention.h"
#include "game/resources/FromResources.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/tasks/AN.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Task_DIY_Eyes_Masking)
BW_REGISTER_COMPONENT(game::Task_DIY_Lipstick_Masking)
BW_REGISTER_COMPONENT(game::Task_DIY_GeneralMasking)

namespace game {
namespace {

constexpr int kShapeOrder = 110;  // drawing order of a laid shape

void CloseMenus() {
  if (Character* character = diy::SceneCharacter()) character->AfterNext();
}

void HideShapeOutlines() {
  ReferenceManager* refs = ReferenceManager::Instance;
  if (DIY_ShapesOutLines* outlines = refs ? refs->_DIY_ShapesOutLines.get() : nullptr) outlines->DisableAllOutLines();
}

// Leaves out empty references, so callers can use the pointers without testing them.
template <class Ref>
std::vector<DIY_CharItem_EyeMakeUp*> Items(const std::vector<Ref>& list) {
  std::vector<DIY_CharItem_EyeMakeUp*> out;
  for (const auto& r : list)
    if (r) out.push_back(r.get());
  return out;
}

}  // namespace

// ---- eyes ----

void Task_DIY_Eyes_Masking::_Start() { style_Info = GetComponent<DIY_EyesMakeUp_Style>(); }

void Task_DIY_Eyes_Masking::Initializetask() {
  // Fetches the style again at the start of a pass, before its items are copied below.
  _Start();
  EyeSetup();
  BindNextToSelf();
  CurrentStyleInfo_02.clear();
  if (style_Info) CurrentStyleInfo_02 = style_Info->collection;
  CurrentTaskCount = 0;
  UpdatenextTask();
}

// CurrentTaskCount is the index of the item to open, so the item just painted is at
// CurrentTaskCount - 1. With two items, the first call opens item 0, the second closes it and
// opens item 1, and the third finds 2 >= 2 and finishes the task.
void Task_DIY_Eyes_Masking::UpdatenextTask() {
  CloseMenus();
  const int n = static_cast<int>(CurrentStyleInfo_02.size());
  DIY_EyesCollection* eyes = EyeCollection();
  // The pick is stored before the next menu opens, because it is looked up by menu kind and the
  // next item may be of the same kind. Only the first pass stores picks, so the mirrored one can't
  // overwrite them. The count check skips the first call, when nothing has been painted yet.
  if (eyes && !MirroredPass() && CurrentTaskCount > 0 && CurrentTaskCount <= n)
    if (DIY_CharItem_EyeMakeUp* done = CurrentStyleInfo_02[static_cast<size_t>(CurrentTaskCount - 1)].get())
      eyes->NotePick(done->gameObject()->name(), diy::LastPickOf(done->Kind()));
  // An empty style also ends here on the first call, so the runner isn't left waiting for a task
  // with nothing to paint.
  if (CurrentTaskCount >= n) {
    diy::CompleteSurfaceFromLastState();
    diy::ReportTaskEvent(OwnName(), AN::complete);
    // TaskFinished must come before RunnerNextTask: it gives Next back to the level, and the task
    // started afterwards may bind Next to itself. In the other order that new binding would be
    // lost.
    TaskFinished();
    RunnerNextTask();
    return;
  }
  if (CurrentTaskCount > 0) diy::CompleteSurfaceFromLastState();
  DIY_CharItem_EyeMakeUp* item = CurrentStyleInfo_02[static_cast<size_t>(CurrentTaskCount)].get();
  // An empty entry opens no menu, but it is still counted below, so the following press moves past
  // it.
  if (item) {
    organizeDataFor_EyeMakeUP_02(*item);
    const std::string zone = item->gameObject()->name();
    // On the mirrored pass the menu receives the choice stored for this zone; -1 means there is no
    // choice to hand over. The zone name is the key, so the item's object must have the same name
    // on both passes.
    int pick = MirroredPass() && eyes ? eyes->PickFor(zone) : -1;
    if (DIY_EyesInfo* info = EyesDefinition()) info->SetUpCustomZone_UI(zone, item->Kind(), pick);
  }
  if (CurrentTaskCount == 0) diy::ReportTaskEvent(OwnName(), AN::start);
  ++CurrentTaskCount;
}

void Task_DIY_Eyes_Masking::TaskFinished() {
  Task_Base::TaskFinished();
  diy::BindNextToLevel();
}

void Task_DIY_Eyes_Masking::SkipTasks() {
  if (!style_Info) _Start();
  std::vector<DIY_CharItem_EyeMakeUp*> items = Items(CurrentStyleInfo_02);
  // The list is empty if the task was never started, and the items are then taken straight from
  // the style.
  if (items.empty() && style_Info) items = Items(style_Info->collection);
  DIY_EyesInfo* info = EyesDefinition();
  DIY_EyesCollection* eyes = EyeCollection();
  for (DIY_CharItem_EyeMakeUp* item : items) {
    const std::string zone = item->gameObject()->name();
    // Stays empty when the definition is missing or doesn't know the zone; ApplyChoice is called
    // with it all the same.
    diy::ZoneChoices choices;
    if (info) {
      info->Prepare();
      if (auto it = info->Dic_LipsRoot.find(zone); it != info->Dic_LipsRoot.end())
        choices = diy::ChoicesOf(it->second.zoneValue);
    }
    // Without an eye collection there is no stored pick, and choice 0 is used.
    diy::ApplyChoice(*item, choices, eyes ? eyes->PickFor(zone) : 0);
  }
}

// ---- lips ----

void Task_DIY_Lipstick_Masking::_Start() { style_Info = GetComponent<DIY_LipMakeUp_Style>(); }

void Task_DIY_Lipstick_Masking::Initializetask() {
  _Start();
  EyeSetup();
  BindNextToSelf();
  CurrentStyleInfo_02.clear();
  if (style_Info) CurrentStyleInfo_02 = style_Info->collection;
  CurrentTaskCount = 0;
  UpdatenextTask();
}

// Steps through the list as the eye task does, with CurrentTaskCount one ahead of the item being
// painted, but stores no picks and reports no events. An empty style finishes on the first call.
void Task_DIY_Lipstick_Masking::UpdatenextTask() {
  CloseMenus();
  const int n = static_cast<int>(CurrentStyleInfo_02.size());
  if (CurrentTaskCount >= n) {
    diy::CompleteSurfaceFromLastState();
    TaskFinished();
    RunnerNextTask();
    return;
  }
  if (CurrentTaskCount > 0) diy::CompleteSurfaceFromLastState();
  if (DIY_CharItem_LipMakeUp* item = CurrentStyleInfo_02[static_cast<size_t>(CurrentTaskCount)].get()) {
    organizeDataFor_EyeMakeUP_02(*item);
    // The definition is looked up through the parents for the item at hand, not kept in a field;
    // without one, the item is started but no menu is opened.
    DIY_LipsInfo* info = gameObject()->GetComponentInParent<DIY_LipsInfo>();
    if (info) info->SetUpCustomZone_UI(item->gameObject()->name(), item->Kind());
  }
  ++CurrentTaskCount;
}

void Task_DIY_Lipstick_Masking::TaskFinished() {
  Task_Base::TaskFinished();
  diy::BindNextToLevel();
  // The last painting of the look: a Next the painting steps still have pending would lead nowhere.
  if (MaskingExtention* painting = MaskingExtention::Instance) {
    painting->CancelInvoke("DelayEnable");
    painting->StopAllRoutines();
  }
  if (UI_GamePlay* screen = HubGamePlay()) screen->DisEnableNextButton();
}

// ---- eyebrows, shapes, blush ----

void Task_DIY_GeneralMasking::_Start() { style_Info = GetComponent<DIY_GeneralMakeUp_Style>(); }

// Chooses where the items come from: the style's own list for eyebrows and played styles, or a
// single new item for a picked shape. The steps build on one another, since making the shape needs
// both the framing and the definition, and UpdatenextTask needs the finished list.
void Task_DIY_GeneralMasking::Initializetask() {
  ReferenceManager* refs = ReferenceManager::Instance;
  if (analyticsInfo == "cheeksColoring" && refs) refs->allowUseTaskName = false;
  _Start();
  if (IsBlushOn) {
    if (CamState == CamStates::RightEye) {
      // The blush belongs to the mirrored pass: the first pass only hands on.
      RunnerNextTask();
      return;
    }
    // Set before the shape is made, because Gen_RelativeSprite picks its anchor by this value.
    CamState = CamStates::BlushOn;
  }
  dIY_EyesInfo = EyesDefinition();
  CurrentStyleInfo_02.clear();
  CurrentTaskCount = 0;
  if (IsEyeBrows || JustPlayInitializedLevel) {
    if (style_Info) CurrentStyleInfo_02 = style_Info->collection;
  } else {
    // The result can be ignored: on failure the list stays empty, and UpdatenextTask below
    // finishes the task at once.
    Gen_RelativeSprite();
  }
  if (!dontRunUpdatenextTask) EyeSetup();
  BindNextToSelf();
  UpdatenextTask();
}

// Builds the item in three steps: the framing gives the anchor, the item type gives the picked
// shape, and the shape's kind of mask gives the option and the scratch mode. CurrentStyleInfo_02
// gains an entry only at the very end, so a return of false leaves it as it was.
bool Task_DIY_GeneralMasking::Gen_RelativeSprite() {
  DIY_EyesCollection* eyes = EyeCollection();
  if (!eyes || !dIY_EyesInfo) {
    bw::Log::Warn(gameObject()->Path(), ": no eye collection or definition; no shape to paint");
    return false;
  }
  switch (CamState) {
    case CamStates::LeftEye: RefPos = eyes->Left_Eye_Ref; break;
    case CamStates::RightEye: RefPos = eyes->Right_Eye_Ref; break;
    case CamStates::BlushOn: RefPos = eyes->BlushOnRef; break;
    // Other framings keep the RefPos already set; if that is empty too, the object isn't moved or
    // scaled.
    default: break;
  }
  const DIY_EyesInfo::DIY_Shapes_Data* shape = nullptr;
  switch (itemType) {
    case ItemType::EyesHighLight_Area: shape = dIY_EyesInfo->SetUp_EyeHighLiterData(eyes->Eye_HighlighterID); break;
    case ItemType::BlushOnColor_Shades: shape = dIY_EyesInfo->SetUp_BlushOnData(eyes->BluchOnID); break;
    case ItemType::EyeLiner_Style: shape = dIY_EyesInfo->SetUp_EyeLinerData(eyes->Eye_LinerID); break;
    default: break;
  }
  // Nothing has been created yet, so leaving here needs no tidying up.
  if (!shape) return false;
  // A copy is kept because OpenMenuFor and ChoicesFor read the shape's zone long after this call.
  diyShapesData = *shape;
  bw::GameObject* object = world().CreateObject("Shape_" + ItemTypeName(itemType), gameObject());
  if (RefPos) {
    object->SetPosition(RefPos->position());
    object->SetLocalScale(RefPos->localScale());
  }
  auto* renderer = object->AddComponent<bw::SpriteRenderer>();
  renderer->sprite = shape->ShapeImage;
  renderer->sortingOrder = kShapeOrder;
  auto* item = object->AddComponent<DIY_CharItem_EyeMakeUp>();
  item->spriteRenderer.Reset(renderer);
  item->scratchMode = ScratchMode::Erase;
  switch (itemType) {
    case ItemType::EyesHighLight_Area:
      // The highlighter is painted from the eye shade menu, so the item's type differs from the
      // task's.
      item->itemType = static_cast<int>(ItemType::EyeColor_Shades);
      item->tool = Tools::EyeShader_HighlightBrush;
      break;
    case ItemType::EyeLiner_Style: item->tool = Tools::EyeLiner; break;
    case ItemType::BlushOnColor_Shades:
      item->itemType = static_cast<int>(ItemType::BlushOnColor_Shades);
      item->tool = Tools::BlushOn_Brush;
      break;
    default: break;
  }
  const DIY_MaskType kind = DIY_EyesInfo::GetDiyType(*shape);
  switch (kind) {
    case DIY_MaskType::CustomGradient:
      item->HasGradientOption = true;
      item->extraScratchMode = ExtraScratchMode::RestoreWith_Gradient;
      break;
    case DIY_MaskType::CustomTexture:
      item->HastextureOption = true;
      item->extraScratchMode = ExtraScratchMode::RestoreWith_ExtraTexture;
      break;
    case DIY_MaskType::CustomColor:
      item->HasColorOption = true;
      item->extraScratchMode = ExtraScratchMode::None;
      break;
    case DIY_MaskType::None: break;
  }
  // Eyeliner has a separate menu for each kind of mask, so its type can be set only once the kind
  // is known. A shape with a gradient gets EyeLiner_Gradient, one with a texture EyeLiner_Glitter,
  // and one with colours EyeLiner_Color. With kind None the item keeps its default type.
  if (itemType == ItemType::EyeLiner_Style && kind != DIY_MaskType::None) {
    ItemType liner = kind == DIY_MaskType::CustomGradient  ? ItemType::EyeLiner_Gradient
                     : kind == DIY_MaskType::CustomTexture ? ItemType::EyeLiner_Glitter
                                                           : ItemType::EyeLiner_Color;
    item->itemType = static_cast<int>(liner);
  }
  object->SetActive(false);
  CurrentStyleInfo_02.emplace_back(item);
  return true;
}

// With a task named "Brows" and an item named "Left", the result is "Brows_Left". An index outside
// the list, such as n - 1 = -1 for an empty list, gives the task's name alone, so callers needn't
// check it.
std::string Task_DIY_GeneralMasking::EventNameOf(int index) const {
  std::string own = OwnName();
  if (index < 0 || index >= static_cast<int>(CurrentStyleInfo_02.size())) return own;
  const DIY_CharItem_EyeMakeUp* item = CurrentStyleInfo_02[static_cast<size_t>(index)].get();
  std::string child = item ? TaskNameOf(*item->gameObject()) : std::string();
  return child.empty() ? own : own + "_" + child;
}

// The task object's name is put in front so that items with the same name in two tasks keep
// separate picks: "A/Item" and "B/Item". Both passes must produce the same key, so renaming either
// object between them would lose the choice.
std::string Task_DIY_GeneralMasking::PickKeyOf(int index) const {
  const DIY_CharItem_EyeMakeUp* item =
      index >= 0 && index < static_cast<int>(CurrentStyleInfo_02.size()) ? CurrentStyleInfo_02[static_cast<size_t>(index)].get()
                                                                          : nullptr;
  return gameObject()->name() + "/" + (item ? item->gameObject()->name() : std::string());
}

std::string Task_DIY_GeneralMasking::GetChildEventName() {
  if (CurrentTaskCount < 0 || CurrentTaskCount >= static_cast<int>(CurrentStyleInfo_02.size())) return {};
  const DIY_CharItem_EyeMakeUp* item = CurrentStyleInfo_02[static_cast<size_t>(CurrentTaskCount)].get();
  return item ? TaskNameOf(*item->gameObject()) : std::string();
}

// Takes the same three branches as OpenMenuFor, and the two must stay in step: a stored pick is a
// position in the choices the menu offered, so a different source here would apply another look
// when skipping.
diy::ZoneChoices Task_DIY_GeneralMasking::ChoicesFor(DIY_CharItem_EyeMakeUp& item) {
  diy::ZoneChoices choices;
  if (!dIY_EyesInfo) return choices;
  dIY_EyesInfo->Prepare();
  if (IsEyeBrows) {
    choices.colors = diy::MenuColors(dIY_EyesInfo->root.leftEye.FirstColors);
  } else if (JustPlayInitializedLevel) {
    // A played style finds its zone by the name of the sprite, not of the object; an item without
    // a renderer gives an empty zone name.
    const std::string zone = item.spriteRenderer ? SpriteNameOf(item.spriteRenderer->sprite.path) : std::string();
    if (auto it = dIY_EyesInfo->Dic_LipsRoot.find(zone); it != dIY_EyesInfo->Dic_LipsRoot.end())
      choices = diy::ChoicesOf(it->second.zoneValue);
  } else {
    choices = diy::ChoicesOf(diyShapesData.customZone.zoneValue);
  }
  return choices;
}

void Task_DIY_GeneralMasking::OpenMenuFor(DIY_CharItem_EyeMakeUp& item, int pick) {
  if (!dIY_EyesInfo) return;
  if (IsEyeBrows) {
    dIY_EyesInfo->SetUpCustomZone_UI_ForEyeBrowColor(item.Kind(), pick);
  } else if (JustPlayInitializedLevel) {
    const std::string zone = item.spriteRenderer ? SpriteNameOf(item.spriteRenderer->sprite.path) : std::string();
    dIY_EyesInfo->SetUpCustomZone_UI(zone, item.Kind(), pick);
  } else {
    dIY_EyesInfo->SetUpCustomZone_UI(diyShapesData, item.Kind(), pick);
  }
}

// Moves on by one item, with CurrentTaskCount as the index of the item to open. For two items the
// events are: start 0; complete 0, start 1; complete 1. The last of these comes from the finishing
// branch, which therefore uses n - 1.
void Task_DIY_GeneralMasking::UpdatenextTask() {
  CloseMenus();
  const int n = static_cast<int>(CurrentStyleInfo_02.size());
  DIY_EyesCollection* eyes = EyeCollection();
  // Stores the pick of the item just painted, on the first pass only, before the next menu can
  // replace the last pick of that kind.
  if (eyes && !MirroredPass() && CurrentTaskCount > 0 && CurrentTaskCount <= n)
    if (DIY_CharItem_EyeMakeUp* done = CurrentStyleInfo_02[static_cast<size_t>(CurrentTaskCount - 1)].get())
      eyes->NotePick(PickKeyOf(CurrentTaskCount - 1), diy::LastPickOf(done->Kind()));
  if (CurrentTaskCount >= n) {
    HideShapeOutlines();
    diy::CompleteSurfaceFromLastState();
    diy::ReportTaskEvent(EventNameOf(n - 1), AN::complete);
    // Next is released before the runner moves on, so that a binding made by the following task
    // lasts.
    TaskFinished();
    RunnerNextTask();
    return;
  }
  if (CurrentTaskCount > 0) {
    diy::CompleteSurfaceFromLastState();
  }
  if (DIY_CharItem_EyeMakeUp* item = CurrentStyleInfo_02[static_cast<size_t>(CurrentTaskCount)].get()) {
    organizeDataFor_EyeMakeUP_02(*item);
    const int pick = MirroredPass() && eyes ? eyes->PickFor(PickKeyOf(CurrentTaskCount)) : -1;
    OpenMenuFor(*item, pick);
  }
  // Skipped for the first item, which has no predecessor to report and whose outlines must stay
  // visible.
  if (CurrentTaskCount >= 1) {
    HideShapeOutlines();
    diy::ReportTaskEvent(EventNameOf(CurrentTaskCount - 1), AN::complete);
  }
  diy::ReportTaskEvent(EventNameOf(CurrentTaskCount), AN::start);
  ++CurrentTaskCount;
}

void Task_DIY_GeneralMasking::SkipTasks() {
  if (!style_Info) _Start();
  if (!dIY_EyesInfo) dIY_EyesInfo = EyesDefinition();
  std::vector<DIY_CharItem_EyeMakeUp*> items = Items(CurrentStyleInfo_02);
  // Only eyebrows and played styles can fall back on the style's list. A picked shape has an item
  // only if Gen_RelativeSprite made one, so without it nothing is applied.
  if (items.empty() && (IsEyeBrows || JustPlayInitializedLevel) && style_Info) {
    // Stored in the field, not just in a local list, because PickKeyOf below reads the item names
    // from there.
    CurrentStyleInfo_02 = style_Info->collection;
    items = Items(CurrentStyleInfo_02);
  }
  DIY_EyesCollection* eyes = EyeCollection();
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    diy::ApplyChoice(*items[static_cast<size_t>(i)], ChoicesFor(*items[static_cast<size_t>(i)]),
                     eyes ? eyes->PickFor(PickKeyOf(i)) : 0);
}

}  // namespace game
