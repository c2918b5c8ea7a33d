/*
 * Holds the zones of a lipstick style and answers two questions about a zone by name: which
 * choices its menu offers and which kind of mask it uses. Both answers come from Dic_LipsRoot, so
 * both methods call Prepare first and work even before Start has run.
 */
#include "game/diy/DIY_LipsInfo.h"

#include "game/diy/DIY_ZoneMenu.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::DIY_LipsInfo)

namespace game {

void DIY_LipsInfo::Prepare() {
  if (prepared_) return;
  // This private flag is the guard; OneTime is only set below, not tested.
  prepared_ = true;
  Dic_LipsRoot.clear();
  for (CustomZone& zone : Lips_Root.customZones) {
    // Gradients are built before the zone is put in the map, because the map stores a copy; built
    // later, they would be missing from it.
    for (JianBian& g : zone.zoneValue.jianBian)
      if (!g.SetGradient()) bw::Log::Warn(gameObject()->Path(), ": gradient of zone ", zone.zoneName, " has no stops");
    if (!Dic_LipsRoot.emplace(zone.zoneName, zone).second)
      bw::Log::Error(gameObject()->Path(), ": lip zone \"", zone.zoneName, "\" is defined twice; the first is used");
  }
  OneTime = false;
}

void DIY_LipsInfo::SetUpCustomZone_UI(const std::string& zonename, ItemType itemType, int pick) {
  Prepare();
  // An unknown zone still opens the menu, with these empty choices.
  diy::ZoneChoices choices;
  if (auto it = Dic_LipsRoot.find(zonename); it != Dic_LipsRoot.end())
    choices = diy::ChoicesOf(it->second.zoneValue);
  else
    bw::Log::Warn(gameObject()->Path(), ": no lip zone named \"", zonename, "\"; nothing to offer");
  diy::OpenZoneMenu(itemType, choices, diy::TextureSize::Keep, pick);
}

DIY_MaskType DIY_LipsInfo::GetDiyType(const std::string& name) {
  Prepare();
  auto it = Dic_LipsRoot.find(name);
  return it == Dic_LipsRoot.end() ? DIY_MaskType::None : diy::KindOf(it->second.zoneValue);
}

std::vector<std::string> DIY_LipsInfo::GetImagesnames() const {
  std::vector<std::string> names;
  for (const CustomZone& zone : Lips_Root.customZones) names.push_back(zone.zoneName);
  return names;
}

}  // namespace game
