#pragma once
// The records of a DIY product definition (an eye style's DIY_EyesInfo, a lipstick style's
// DIY_LipsInfo): what the player may choose for each zone. DIY_EyesInfo and DIY_LipsInfo name them
// as their own nested records (DIY_EyesInfo::TintColor, ...); the lists are in authored order.
//
// Colour texts are hexadecimal without "#": RGB, RGBA, RRGGBB or RRGGBBAA. A text that is none of
// these reads as transparent black (0, 0, 0, 0).
//
// Gradients are authored as stops (JianBian.colors) and built into keys (JianBian.gradiant) once,
// when the definition is prepared: SetGradient adds a stop at 0 with the first stop's colour and
// one at 1 with the last's, then makes one colour key per stop at its position and one alpha key
// of alpha 1 per stop at i / (n - 1). An entry that already carries colour keys is built already
// and is left alone (a copied definition carries its built keys and grown stops).
#include <string>
#include <string_view>
#include <vector>

#include "game/character/ColorGradient.h"
#include "game/diy/DIY_Kinds.h"
#include "game/menus/UI_ItemsInfoHolder.h"
#include "platform/base/Math.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"

namespace game::diy {

// "#" + text as an HTML colour; transparent black when it does not parse.
bw::Color ParseColorText(std::string_view text);

struct TintColor {
  std::string colorName;
  bw::Color color = bw::Color::White();
  std::string colorId;
  int type = 0;
  BW_RECORD_FIELDS(colorName, color, colorId, type)
};

struct ImageSmall {
  std::string colorName;
  bw::SpriteAsset imagetex;  // the texture picture (also the button's picture)
  std::string colorId;
  int type = 0;
  BW_RECORD_FIELDS(colorName, imagetex, colorId, type)
};
using ImageBig = ImageSmall;

struct CustomColor {
  std::string color;  // hexadecimal colour text without "#"
  float position = 0;
  BW_RECORD_FIELDS(color, position)
};

struct JianBian {
  int angle = 0;  // degrees; 0 runs left to right across the painted item
  std::vector<CustomColor> colors;
  std::string colorId;
  int type = 0;
  ColorGradient gradiant;
  bw::SpriteAsset preview;  // the menu button's picture (empty: the first colour)
  // Builds gradiant from colors (see the file comment). False when there are no stops to build
  // from; true (and nothing changed) when the keys were built already.
  bool SetGradient();
  bool Built() const { return !gradiant.colorKeys.empty(); }
  BW_RECORD_FIELDS(angle, colors, colorId, type, gradiant, preview)
};

// The choices of an eye zone, in the eye definition's field order.
struct EyeZoneValue {
  std::vector<ImageSmall> imageBig;
  std::vector<TintColor> tintColor;
  std::vector<ImageSmall> imageSmall;
  std::vector<std::string> shapes;
  std::vector<JianBian> jianBian;
  BW_RECORD_FIELDS(imageBig, tintColor, imageSmall, shapes, jianBian)
};

// The choices of a lip zone, in the lipstick definition's field order.
struct LipZoneValue {
  std::vector<TintColor> tintColor;
  std::vector<ImageSmall> imageSmall;
  std::vector<ImageSmall> imageBig;
  std::vector<JianBian> jianBian;
  BW_RECORD_FIELDS(tintColor, imageSmall, imageBig, jianBian)
};

template <class Value>
struct CustomZoneOf {
  std::string zoneName;
  Value zoneValue;
  BW_RECORD_FIELDS(zoneName, zoneValue)
};
using EyeCustomZone = CustomZoneOf<EyeZoneValue>;
using LipCustomZone = CustomZoneOf<LipZoneValue>;

// The kind of a zone: the first non-empty list decides (colours, then pictures, then gradients).
template <class Value>
DIY_MaskType KindOf(const Value& v) {
  if (!v.tintColor.empty()) return DIY_MaskType::CustomColor;
  if (!v.imageSmall.empty() || !v.imageBig.empty()) return DIY_MaskType::CustomTexture;
  if (!v.jianBian.empty()) return DIY_MaskType::CustomGradient;
  return DIY_MaskType::None;
}

// The menu entries of the zone's lists, in the forms the item menu's builders take.
std::vector<game::TintColor> MenuColors(const std::vector<TintColor>& list);
std::vector<game::ImageSmall> MenuImages(const std::vector<ImageSmall>& list);
// Builds any entry not built yet (on a copy: the definition's own entries are built when it starts).
std::vector<game::JianBian> MenuGradients(std::vector<JianBian> list);

}  // namespace game::diy
