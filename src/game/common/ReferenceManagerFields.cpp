// The locator's field list, kept apart from its registration: the list names only declared classes
// (bw::Ref<T> of a forward-declared T), whose reference codecs are compiled in their own .cpp files.
// A file that also includes platform/scene/Registry.h (RefCodec.h) would compile those codecs here
// and need every referenced class complete, so this file includes nothing else.
#include "game/common/ReferenceManager.h"

namespace game {

void ReferenceManager::VisitFields(bw::FieldVisitor& v) {
  bw::Component::VisitFields(v);
  v("_MaskSurface", _MaskSurface);
  v("_PaintFromScript", _PaintFromScript);
  v("_InputController", _InputController);
  v("_MaskSurfaceProgress", _MaskSurfaceProgress);
  v("_HightingSprite", _HightingSprite);
  v("_LevelHeartCount_Info", _LevelHeartCount_Info);
  v("Root_DIY", Root_DIY);
  v("DIY_level", DIY_level);
  v("DIY_Parent", DIY_Parent);
  v("CurrentLevel", CurrentLevel);
  v("CurrTask", CurrTask);
  v("LevelComplete", LevelComplete);
  v("_Character", _Character);
  v("DummyHilghlighObject", DummyHilghlighObject);
  v("BokehParticles", BokehParticles);
  v("ScreenshotCam", ScreenshotCam);
  v("ToolsCamera", ToolsCamera);
  v("Allready_PressedBYPLayerInteraction", Allready_PressedBYPLayerInteraction);
  v("is_Betweenlevel", is_Betweenlevel);
  v("allowUseTaskName", allowUseTaskName);
  v("UIItemType", UIItemType);
  v("EyeMakeupStyle", EyeMakeupStyle);
  v("LipsMakeupStyle", LipsMakeupStyle);
  v("appliedItemInfo", appliedItemInfo);
  v("MainTaskName", MainTaskName);
  v("previousTaskName", previousTaskName);
  v("SubTaskName", SubTaskName);
  v("appliedItemInfoo", appliedItemInfoo);
  v("IsDefaultRT", IsDefaultRT);
  v("renderTextureTesting", renderTextureTesting);
  v("stepsManager", stepsManager);
  v("stepDIY", stepDIY);
}

}  // namespace game
