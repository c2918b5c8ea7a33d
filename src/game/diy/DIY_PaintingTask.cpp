/*
 * Carries the work common to the DIY painting tasks: framing the eye, handing an item to the
 * painting driver and moving on afterwards. Both ways forward, a finished painting step and a
 * press on Next, end in the derived task's UpdatenextTask. When a derived task has no items left
 * it can call RunnerNextTask, which advances the style's own runner or, without one, the level.
 */
#include "game/diy/DIY_PaintingTask.h"

#include "game/camera/CameraStates_Manager.h"
#include "game/common/ReferenceManager.h"
#include "game/core/TaskNames.h"
#include "game/diy/DIY_CharItems.h"
#include "game/diy/DIY_EyesInfo.h"
#include "game/diy/DIY_Flow.h"
#include "game/diy/DIY_Level_Type_03.h"
#include "game/diy/DIY_ZoneMenu.h"
#include "game/painting/MaskingExtention.h"
#include "game/painting/ToolsInfo_Holder.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

// Registered as a reference type only: UpdatenextTask is pure virtual, so no object of this class
// itself can be made.
BW_REF_TYPE(game::DIY_PaintingTask)

namespace game {

// Replaces the base version without calling it, so opening a zone menu is left to the style's
// definition. The camera move runs as a routine on this task and does not hold up the caller.
void DIY_PaintingTask::EyeSetup() {
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->UpdateEyeState(eyesState);
  if (CameraStates_Manager* cams = CameraStates_Manager::Instance) StartRoutine(cams->UpdateCamState_Routine(CamState));
}

namespace {

// The tool to paint with: the item's, else (a tool kind the scene has none of, the highlighter brush
// say) the eyeshadow brush, so strokes always paint.
Tools PaintingTool(Tools wanted) {
  ToolsInfo_Holder* tools = ToolsInfo_Holder::Instance;
  if (!tools || wanted == Tools::None) return wanted;
  // An entry counts only when its _Toolbase is set too; a matching kind with an empty reference
  // still falls through to the eyeshadow brush.
  for (const Tool& t : tools->collection)
    if (t.ToolType == wanted && t._Toolbase) return wanted;
  bw::Log::Info("DIY: no tool of kind ", static_cast<int>(wanted), " in the scene; the eyeshadow brush paints");
  return Tools::EyeShade_BaseColorBrush;
}

}  // namespace

void DIY_PaintingTask::organizeDataFor_EyeMakeUP_02(DIY_CharItem_EyeMakeUp& item) {
  // The item is initialised before its fields are copied into info, so the driver gets the values
  // as that call leaves them.
  item.Initilaize();
  MaskingExtention::maskingBaseicInfo info;
  info.tool = PaintingTool(item.tool);
  info.spriteRenderer = item.spriteRenderer;
  info.scratchMode = item.scratchMode;
  info.extraScratchMode = item.extraScratchMode;
  info.CamState = static_cast<int>(CamState);
  info.particelsType = item.particelsType;
  info.ParticleColor = item.color;
  // The callback holds a checked reference rather than a bare this, because painting may complete
  // after the task has been destroyed; the call is then dropped.
  bw::Ref<DIY_PaintingTask> self(this);
  auto done = [self] {
    if (self) self->UpdatenextTask();
  };
  if (MaskingExtention* painting = MaskingExtention::Instance) {
    painting->InitializeNewTask(done, info);
    // The gradient or pattern look goes on after InitializeNewTask has set the surface up, the
    // same order ApplyChoice uses, so the look has the last word on the material's program.
    if (item.spriteRenderer) diy::UseExtraLook(*item.spriteRenderer, item.extraScratchMode);
  } else
    bw::Log::Warn(gameObject()->Path(), ": no painting driver in the scene; nothing to paint");
}

DIY_Level_Type_03* DIY_PaintingTask::Runner() const { return DIY_Level_Type_03::RunnerOf(*this); }

bool DIY_PaintingTask::MirroredPass() const {
  DIY_Level_Type_03* runner = Runner();
  return runner && runner->IsLeft;
}

void DIY_PaintingTask::RunnerNextTask() {
  if (DIY_Level_Type_03* runner = Runner())
    runner->NextTask();
  else
    diy::LevelNextTask();
}

std::string DIY_PaintingTask::TaskNameOf(const bw::GameObject& object) {
  TaskNames* names = object.GetComponent<TaskNames>();
  return names ? names->taskName : std::string();
}

// The TaskNames component on the task's own object comes first; a missing component or an empty
// name falls back to analyticsInfo.
std::string DIY_PaintingTask::OwnName() const {
  std::string name = TaskNameOf(*gameObject());
  return name.empty() ? analyticsInfo : name;
}

DIY_EyesCollection* DIY_PaintingTask::EyeCollection() {
  ReferenceManager* refs = ReferenceManager::Instance;
  return refs ? refs->_DIY_EyesCollection.get() : nullptr;
}

// Looks upwards first, then through everything below the direct parent, which also finds a
// definition placed on a sibling. Null when neither search succeeds, so callers must test it.
DIY_EyesInfo* DIY_PaintingTask::EyesDefinition() const {
  if (DIY_EyesInfo* info = gameObject()->GetComponentInParent<DIY_EyesInfo>()) return info;
  bw::GameObject* parent = gameObject()->parent();
  return parent ? parent->GetComponentInChildren<DIY_EyesInfo>(true) : nullptr;
}

// Next keeps this binding after the call returns, hence the same checked reference as in the
// painting callback.
void DIY_PaintingTask::BindNextToSelf() {
  bw::Ref<DIY_PaintingTask> self(this);
  diy::BindNext([self] {
    if (self) self->UpdatenextTask();
  });
}

}  // namespace game
