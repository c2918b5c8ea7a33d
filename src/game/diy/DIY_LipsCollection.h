#pragma once
// DIY_LipsCollection: the lipstick styles of a DIY level, as the eye collection without mirror:
// picking loads the style's template (LipStylesFolder + "/" + name + ".json") under the
// collection with the same one-instance rule (latest pick wins), publishes LipsMakeupStyle, and
// ActivateTask starts the style's tasks and reports "lipStyleSelect".
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace game {

class DIY_Level_Type_03;

class DIY_LipsCollection : public bw::Component {
  BW_COMPONENT(DIY_LipsCollection, bw::Component)
 public:
  struct Data {
    std::string StyleName;
    int ID = 0;
    bw::Ref<DIY_Level_Type_03> StyleTask_Data;
    std::string path;  // authoring
    BW_RECORD_FIELDS(StyleName, ID, StyleTask_Data, path)
  };

  std::vector<Data> collection;
  int SelectedID = -1;
  std::string SelectedStylename;
  bool OneTime = true;
  std::string LipStylesFolder;
  bw::Ref<bw::GameObject> assetToUnload;
  bw::Ref<DIY_Level_Type_03> currLipStyle;
  std::string lastSelectedName;
  bw::Ref<bw::GameObject> instance;  // authoring
  BW_FIELDS(collection, SelectedID, SelectedStylename, OneTime, LipStylesFolder, assetToUnload, currLipStyle,
            lastSelectedName, instance)

  std::map<std::string, Data> Dic_collection;

  void IniTializeData();
  std::string NameOf(int ID) const;
  bw::Routine UpdateSelectedTask_Res(int ID);
  void UpdateSelectedTask(int ID);
  void ActivateTask();
  bool IsLoading() const { return loading_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override { IniTializeData(); }
  void OnDestroy() override;

 private:
  unsigned requests_ = 0;
  bool loading_ = false;
};

}  // namespace game
