#pragma once
// ReferenceManager: the game scene's service locator. One per load of the game scene (Instance,
// set when it wakes, cleared when it is destroyed); every scene-side neighbour is reached through
// it: the character, the cameras, the painting components, the running level and task, the eye
// state and the analytics labels of the running task.
//
// References are set in the scene unless noted. The class-wide members survive scene reloads;
// the ones marked "reset when enabled" start over with each new game scene.
#include <string>
#include <vector>

#include "game/common/CharacterItems.h"
#include "game/common/GameEvent.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class Camera;
}

namespace game {

class Character;
class Character_goto_Data;
class DIY_EyesCollection;
class DIY_Level_Type_03;
class DIY_LipsCollection;
class DIY_ShapesOutLines;
class HightingSprite;
class LevelHeartCount_Info;
class LevelRun;
class MaterialOutLine;
class MaskSurface;
class MaskSurfaceProgress;
class PaintFromScript;
class RenderTextureTesting;
class StepDIY;
class StepsManager;
class Task_Base;
namespace PersonalInputController {
class InputController;
}

class ReferenceManager : public bw::Component {
  BW_COMPONENT(ReferenceManager, bw::Component)
 public:
  static inline ReferenceManager* Instance = nullptr;
  static inline int LayerIndex_Count = 0;             // reset when enabled
  static inline float EyeBlinkingDelay = 1.5f;        // seconds the eyes stay open between blinks
  static inline bool SixtySec_IdleTimer = false;      // idle-timer switch of the main menu
  static inline bool IsDIYLevel = false;              // the loaded level is a DIY level
  static inline bool IsWalkingTowardsDate = false;    // reset when enabled
  static inline float bannerHeightMultiplier = 2;
  static inline GameEvent<EyesState> OnEyeStateChange;  // raised by UpdateEyeState
  static inline EyesState eyesState_Static = EyesState::Blinking;  // Blinking when enabled

  // Painting and input.
  bw::Ref<MaskSurface> _MaskSurface;
  bw::Ref<PaintFromScript> _PaintFromScript;
  bw::Ref<PersonalInputController::InputController> _InputController;
  bw::Ref<MaskSurfaceProgress> _MaskSurfaceProgress;
  bw::Ref<HightingSprite> _HightingSprite;
  bw::Ref<LevelHeartCount_Info> _LevelHeartCount_Info;
  // DIY objects.
  bw::Ref<bw::GameObject> Root_DIY;
  bw::Ref<bw::GameObject> DIY_level;  // template of the DIY level object
  bw::Ref<bw::GameObject> DIY_Parent;
  // Running level.
  bw::Ref<LevelRun> CurrentLevel;  // set by the level when it initialises
  bw::Ref<Task_Base> CurrTask;        // the task the level started last
  bw::Ref<bw::GameObject> LevelComplete;
  // Scene parts.
  bw::Ref<Character> _Character;
  bw::Ref<bw::GameObject> DummyHilghlighObject;
  bw::Ref<bw::GameObject> BokehParticles;
  bw::Ref<bw::Camera> ScreenshotCam;
  bw::Ref<bw::Camera> ToolsCamera;  // draws the tools; converts between screen and tool space
  // Flags.
  bool Allready_PressedBYPLayerInteraction = false;  // Next or a skip pressed for this painting step
  bool is_Betweenlevel = false;                      // the gameplay screen is enabled
  bool allowUseTaskName = true;
  // Analytics labels.
  int UIItemType = 0;  // item-menu kind of the menu last used (0: none)
  std::string EyeMakeupStyle;
  std::string LipsMakeupStyle;
  std::string appliedItemInfo;
  std::string MainTaskName;      // analyticsInfo of the main task now running
  std::string previousTaskName;  // the one before it
  std::string SubTaskName;
  std::vector<std::string> appliedItemInfoo;  // record of the last applied item; cleared by Next
  bool IsDefaultRT = false;
  bw::Ref<RenderTextureTesting> renderTextureTesting;
  bw::Ref<StepsManager> stepsManager;  // set by the level's steps manager when it starts
  bw::Ref<StepDIY> stepDIY;            // set by the DIY step when it initialises
  // Outlines: the one dash material every outline is drawn with.
  bw::Ref<MaterialOutLine> _MaterialOutLine_075f;
  // The date.
  bw::Ref<Character_goto_Data> _Character_goto_Data;
  // DIY level (each set by its owner when enabled).
  bw::Ref<DIY_EyesCollection> _DIY_EyesCollection;
  bw::Ref<DIY_LipsCollection> _DIY_LipsCollection;
  bw::Ref<DIY_ShapesOutLines> _DIY_ShapesOutLines;
  bw::Ref<DIY_Level_Type_03> MirrorEye;  // task runner of the mirrored eye style

  BW_FIELDS(_MaskSurface, _PaintFromScript, _InputController, _MaskSurfaceProgress, _HightingSprite,
            _LevelHeartCount_Info, Root_DIY, DIY_level, DIY_Parent, CurrentLevel, CurrTask, LevelComplete,
            _Character, DummyHilghlighObject, BokehParticles, ScreenshotCam, ToolsCamera,
            Allready_PressedBYPLayerInteraction, is_Betweenlevel, allowUseTaskName, UIItemType,
            EyeMakeupStyle, LipsMakeupStyle, appliedItemInfo, MainTaskName, previousTaskName, SubTaskName,
            appliedItemInfoo, IsDefaultRT, renderTextureTesting, stepsManager, stepDIY,
            // outlines
            _MaterialOutLine_075f,
            _Character_goto_Data,
            // DIY level
            _DIY_EyesCollection, _DIY_LipsCollection, _DIY_ShapesOutLines, MirrorEye)

  // Stores the eye state and raises OnEyeStateChange with it.
  void UpdateEyeState(EyesState state);
  // The analytics name of the running task of the DIY eye style; empty when there is none.
  std::string getCurrTask_AnaliyticsInfo();
  // appliedItemInfoo, with getCurrTask_AnaliyticsInfo() inserted before its last element when
  // allowUseTaskName is set (an empty record stays empty).
  std::vector<std::string> AnalyticsInfo_TaskName();

  // Item analytics: the name of the last applied shade (empty for other items), set with
  // appliedItemInfoo; WithShadeName appends it to a record being reported.
  std::string appliedItemShadeName;
  std::vector<std::string> WithShadeName(std::vector<std::string> values) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace game
