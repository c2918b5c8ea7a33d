#pragma once
// DIY_LipsInfo: the definition of a lipstick style: zone by zone the colours, texture pictures
// and gradients the player may choose. Prepared once when it starts (gradients built, zone map
// made); zone names must be unique (a repeated name is a content error, logged, the first kept).
// SetUpCustomZone_UI(zone, kind) offers the zone's choices in the menu of `kind` (DIY_ZoneMenu.h);
// unlike the eye definition it leaves the character's IstextureBig alone.
#include <map>
#include <string>
#include <vector>

#include "game/common/ItemType.h"
#include "game/diy/DIY_ZoneRecords.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class DIY_LipsInfo : public bw::Component {
  BW_COMPONENT(DIY_LipsInfo, bw::Component)
 public:
  using TintColor = diy::TintColor;
  using ImageSmall = diy::ImageSmall;
  using CustomColor = diy::CustomColor;
  using JianBian = diy::JianBian;
  using ZoneValue = diy::LipZoneValue;
  using CustomZone = diy::LipCustomZone;
  struct Root {
    std::vector<CustomZone> customZones;
    BW_RECORD_FIELDS(customZones)
  };

  std::string DirctioryPath, DirctioryPath_Of_tex, DirctioryPath_Of_tex_Big;  // authoring, never read
  Root Lips_Root;
  bool OneTime = true;
  BW_FIELDS(DirctioryPath, DirctioryPath_Of_tex, DirctioryPath_Of_tex_Big, Lips_Root, OneTime)

  std::map<std::string, CustomZone> Dic_LipsRoot;

  void Prepare();
  void SetUpCustomZone_UI(const std::string& zonename, ItemType itemType, int pick = -1);
  DIY_MaskType GetDiyType(const std::string& name);
  std::vector<std::string> GetImagesnames() const;

 protected:
  void Start() override { Prepare(); }

 private:
  bool prepared_ = false;
};

}  // namespace game
