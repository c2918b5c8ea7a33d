#pragma once
// DIY_EyesCollection: the eye styles of a DIY level (on the DIY root, at the face's middle so a
// copy scaled (-1, 1, 1) lands on the other eye). It knows the styles by name and number, loads
// the picked one from its template file, keeps exactly one loaded instance, starts the style's
// tasks when the level reaches them, and makes the mirrored copy for the second eye.
//
// Picking (an eye style button, UpdateSelectedTask_Res): the name of the style of that number is
// published as the scene's EyeMakeupStyle; picking the loaded style again loads nothing. Otherwise
// the loading indicator shows and the template StylesFolder + "/" + name + ".json" is copied
// under the collection on a later frame; the instance loaded before is destroyed then (the
// character's placeholder brows show between the two and hide once the new one is in). Picks
// that overlap: the latest pick wins; an older pending load is dropped without making an
// instance, so one instance remains and it is the published name's. A template that does not
// load leaves no style loaded (logged).
//
// First eye (ActivateTask): the mirror copy is made (hidden, its tasks framed on the left eye
// with the eye closed), the style's runner starts, its step display is set up and
// "EyeSelectionsData" is reported. Second eye (ActiavteMirror_Eye): Skip is offered, the copy
// shows and its runner starts in mirrored mode.
//
// Choices made on the first eye are kept by zone (NotePick) and the second eye repeats them:
// its menus press the same entries, and skipping it (SkipTasks) gives the copy the first eye's
// finished look at once; painting resumes at the first entry marked Skip.
//
// The shape buttons store their number (Eye_LinerID, Eye_HighlighterID, BluchOnID) and show the
// outline named by the part of the picture's name before its first "_".
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace game {

class DIY_Level_Type_03;

class DIY_EyesCollection : public bw::Component {
  BW_COMPONENT(DIY_EyesCollection, bw::Component)
 public:
  struct Data {
    std::string StyleName;
    int ID = 0;  // number of the style's menu button
    bw::Ref<DIY_Level_Type_03> StyleTask_Data;
    BW_RECORD_FIELDS(StyleName, ID, StyleTask_Data)
  };

  std::vector<Data> collection;
  int SelectedID = -1;
  int Eye_HighlighterID = -1;
  int Eye_LinerID = -1;
  int BluchOnID = -1;
  std::string SelectedStylename;
  Data lastSelected_EyeStyle;
  bw::Ref<bw::GameObject> L_Eye;
  bw::Ref<bw::GameObject> Left_Eye_Ref;
  bw::Ref<bw::GameObject> Right_Eye_Ref;
  bw::Ref<bw::GameObject> BlushOnRef;
  bool OneTime = true;
  std::string StylesFolder;  // template folder of the eye styles
  bw::Ref<bw::GameObject> assetToUnload;
  std::string lastSelectedName;
  bw::Ref<DIY_Level_Type_03> currEyeStyle;
  bw::Ref<bw::GameObject> Mirror_Obj;
  bw::Ref<DIY_Level_Type_03> dIY_Level_Type_03_ForMirrorEye;
  BW_FIELDS(collection, SelectedID, Eye_HighlighterID, Eye_LinerID, BluchOnID, SelectedStylename,
            lastSelected_EyeStyle, L_Eye, Left_Eye_Ref, Right_Eye_Ref, BlushOnRef, OneTime, StylesFolder,
            assetToUnload, lastSelectedName, currEyeStyle, Mirror_Obj, dIY_Level_Type_03_ForMirrorEye)

  std::map<std::string, Data> Dic_collection;

  void IniTializeData();
  // The style name of button number ID (the last entry of that number; empty when none).
  std::string NameOf(int ID) const;

  bw::Routine UpdateSelectedTask_Res(int ID);
  void UpdateSelectedTask(int ID);
  void Update_Eye_LinerID(int ID, const std::string& name);
  void Update_Eye_HighlighterID(int ID, const std::string& name);
  void Update_BluchOnID(int ID, const std::string& name);
  void ActivateTask();
  void ActiavteMirror_Eye();
  void SkipTasks();
  int GetCurrEyeRelated_TaskCount() const;
  void SetCurrEyeStyle(DIY_Level_Type_03* runner) { currEyeStyle.Reset(runner); }
  void PreInitMirrorStep();
  BW_METHODS(ActivateTask, ActiavteMirror_Eye, SkipTasks, PreInitMirrorStep)

  // The first eye's choice for a zone (or shape), -1 when none was kept.
  void NotePick(const std::string& zone, int entry);
  int PickFor(const std::string& zone) const;
  bool IsLoading() const { return loading_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override { IniTializeData(); }
  void OnDestroy() override;

 private:
  bw::GameObject* MakeMirror(const bw::GameObject& source);
  void ShowLoading(bool show);
  std::map<std::string, int> picks_;
  unsigned requests_ = 0;
  bool loading_ = false;
};

}  // namespace game
