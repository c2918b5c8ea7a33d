#pragma once
// LevelHeartCount_Info: the hearts (likes) a look of each day earns: AllheartCount_Info[d - 1] is
// the heart count of day d. The list is filled in the scene; the two authoring actions can fill it
// from the content team's level list, a JSON file at DirctioryPath:
//   { "resouces": [ {"metaId": "", "zipName": "", "heartCount": 120, "skip": "", "unLockTool": "",
//                    "modelNum": 0}, ... ],
//     "diyEyes": [ {"metaId": "", "zipName": ""} ], "diyLips": [ {"metaId": "", "zipName": ""} ] }
// Missing keys read as empty / 0; a key of the wrong type or a file that does not parse is an
// error naming the file and the key, and leaves root unchanged.
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class LevelHeartCount_Info : public bw::Component {
  BW_COMPONENT(LevelHeartCount_Info, bw::Component)
 public:
  struct Resouce {
    std::string metaId, zipName;
    int heartCount = 0;
    std::string skip, unLockTool;
    int modelNum = 0;
  };
  struct DiyEye {
    std::string metaId, zipName;
  };
  struct DiyLip {
    std::string metaId, zipName;
  };
  struct Root {
    std::vector<Resouce> resouces;
    std::vector<DiyEye> diyEyes;
    std::vector<DiyLip> diyLips;
  };

  Root root;
  std::vector<int> AllheartCount_Info;  // heart count of day 1, 2, ...
  std::string DirctioryPath;
  BW_FIELDS(AllheartCount_Info, DirctioryPath)

  // Authoring: reads the file at DirctioryPath into root.
  bw::Status ReadData();
  // Authoring: AllheartCount_Info = the heartCount of each entry of root.resouces, in order.
  void ReadHeatCountData();

  // The heart count of day d; none when d is outside 1 .. length of the list.
  std::optional<int> HeartCountOfDay(int day) const;

  // Parses the level-list text (exposed for tests and tools).
  static bw::Result<Root> ParseRoot(const std::string& text, const std::string& fileName);
};

}  // namespace game
