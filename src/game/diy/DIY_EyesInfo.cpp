/*
 * Turns the authored choices of an eye style into menu contents. Prepare builds the gradients,
 * eyebrow colours and zone map, and the methods that depend on them call it first, so they also
 * work before Start has run. The menu methods gather a set of choices and pass it to OpenZoneMenu.
 * The shape lookups return pointers into this component's own lists, which hold only while those
 * lists stay unchanged.
 */
#include "game/diy/DIY_EyesInfo.h"

#include "game/diy/DIY_ZoneMenu.h"
#include "game/menus/MakeUp_ScrolMenu.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::DIY_EyesInfo)

namespace game {

// A set without colours still adds an entry, so FirstColors keeps the index of each meimao set:
// sets starting with red, nothing and blue give red, clear, blue. The eyebrow menu pairs colours
// with colorId by that index.
void DIY_EyesInfo::LeftEye::RetrieveFirstColors() {
  FirstColors.clear();
  for (const Meimao& set : meimao) {
    TintColor colour;
    colour.color = set.colorTemps.empty() ? bw::Color::Clear() : set.colorTemps.front();
    FirstColors.push_back(colour);
  }
}

void DIY_EyesInfo::Prepare() {
  // prepared_ is the guard; OneTime is only written at the end and not consulted here.
  if (prepared_) return;
  prepared_ = true;
  // The zone map below stores copies of the zones, so their gradients have to be built before it
  // is filled.
  for (CustomZone& zone : root.customZones)
    for (JianBian& g : zone.zoneValue.jianBian)
      if (!g.SetGradient()) bw::Log::Warn(gameObject()->Path(), ": gradient of zone ", zone.zoneName, " has no stops");
  for (auto* shapes : {&EyeLiner_Data, &Eye_HighLiter_Data, &Cheeks_Data})
    for (DIY_Shapes_Data& shape : *shapes)
      for (JianBian& g : shape.customZone.zoneValue.jianBian) g.SetGradient();
  // Without meimao sets the authored FirstColors are kept; RetrieveFirstColors would empty them.
  if (!root.leftEye.meimao.empty()) root.leftEye.RetrieveFirstColors();
  Dic_LipsRoot.clear();
  for (const CustomZone& zone : root.customZones) Dic_LipsRoot.emplace(zone.zoneName, zone);  // first one wins
  OneTime = false;
}

void DIY_EyesInfo::SetUpCustomZone_UI(const std::string& zonename, ItemType itemType, int pick) {
  if (!diy::ZoneMenuOf(itemType)) return;
  Prepare();
  diy::ZoneChoices choices;
  if (auto it = Dic_LipsRoot.find(zonename); it != Dic_LipsRoot.end())
    choices = diy::ChoicesOf(it->second.zoneValue);
  else
    bw::Log::Warn(gameObject()->Path(), ": no zone named \"", zonename, "\"; nothing to offer");
  diy::OpenZoneMenu(itemType, choices, diy::TextureSize::Follow, pick);
}

void DIY_EyesInfo::SetUpCustomZone_UI(const DIY_Shapes_Data& shape, ItemType itemType, int pick) {
  Prepare();
  diy::OpenZoneMenu(itemType, diy::ChoicesOf(shape.customZone.zoneValue), diy::TextureSize::Keep, pick);
}

void DIY_EyesInfo::SetUpCustomZone_UI_ForEyeBrowColor(ItemType itemType, int pick) {
  if (itemType == ItemType::None) return;
  if (!diy::ZoneMenuOf(itemType)) return;
  Prepare();
  diy::ZoneChoices choices;
  choices.colors = diy::MenuColors(root.leftEye.FirstColors);
  // Authored FirstColors can outnumber the meimao sets; the extra colours get an empty name, which
  // keeps names and colours equally long.
  for (size_t i = 0; i < choices.colors.size(); ++i)
    choices.names.push_back(i < root.leftEye.meimao.size() ? root.leftEye.meimao[i].colorId : std::string());
  diy::OpenZoneMenu(itemType, choices, diy::TextureSize::Keep, pick);
}

const std::vector<DIY_EyesInfo::DIY_Shapes_Data>* DIY_EyesInfo::ShapesFor(ItemType itemType) const {
  switch (itemType) {
    case ItemType::EyesHighLight_Area: return &Eye_HighLiter_Data;
    case ItemType::EyeLiner_Style: return &EyeLiner_Data;
    case ItemType::BlushOnHighLight_Area: return &Cheeks_Data;
    default: return nullptr;
  }
}

// Prepare is not needed here, as previews and names come straight from the authored lists.
void DIY_EyesInfo::SetUp_ShapesCustomZone_UI(ItemType itemType) {
  const std::vector<DIY_Shapes_Data>* shapes = ShapesFor(itemType);
  if (!shapes) return;
  diy::ZoneChoices choices;
  // Both lists grow together, so image i and name i belong to shape i.
  for (const DIY_Shapes_Data& shape : *shapes) {
    choices.images.push_back({shape.ShapeImage_Privew});
    choices.names.push_back(shape.customZone.zoneName);
  }
  if (MakeUp_ScrolMenu* host = MakeUp_ScrolMenu::Instance) host->LastactivatedItemType = itemType;
  diy::OpenZoneMenu(itemType, choices, diy::TextureSize::Keep);
}

namespace {
const DIY_EyesInfo::DIY_Shapes_Data* At(const std::vector<DIY_EyesInfo::DIY_Shapes_Data>& list, int ID,
                                        const char* what) {
  // With three shapes, 0 to 2 give an entry, while -1 and 3 are logged and give null. The sign is
  // tested before the cast, which would turn -1 into a huge index.
  if (ID >= 0 && ID < static_cast<int>(list.size())) return &list[static_cast<size_t>(ID)];
  bw::Log::Warn("DIY eye style: no ", what, " number ", ID);
  return nullptr;
}
}  // namespace

const DIY_EyesInfo::DIY_Shapes_Data* DIY_EyesInfo::SetUp_EyeLinerData(int ID) const {
  return At(EyeLiner_Data, ID, "eyeliner shape");
}
const DIY_EyesInfo::DIY_Shapes_Data* DIY_EyesInfo::SetUp_EyeHighLiterData(int ID) const {
  return At(Eye_HighLiter_Data, ID, "highlighter area");
}
const DIY_EyesInfo::DIY_Shapes_Data* DIY_EyesInfo::SetUp_BlushOnData(int ID) const {
  return At(Cheeks_Data, ID, "blush area");
}

DIY_MaskType DIY_EyesInfo::GetDiyType(const std::string& name) {
  // Asked before Start, the map would still be empty and each name would read as None.
  Prepare();
  auto it = Dic_LipsRoot.find(name);
  return it == Dic_LipsRoot.end() ? DIY_MaskType::None : diy::KindOf(it->second.zoneValue);
}

DIY_MaskType DIY_EyesInfo::GetDiyType(const DIY_Shapes_Data& shapedata) {
  return diy::KindOf(shapedata.customZone.zoneValue);
}

std::vector<std::string> DIY_EyesInfo::GetImagesnames() const {
  std::vector<std::string> names;
  // Read from the list, not the map, so the authored order and repeated names are preserved.
  for (const CustomZone& zone : root.customZones) names.push_back(zone.zoneName);
  return names;
}

}  // namespace game
