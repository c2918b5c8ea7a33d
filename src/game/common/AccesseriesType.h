#pragma once
// AccesseriesType: the kinds of face accessories a placement task offers (one icon menu per kind).
// Authored data stores these values: never renumber them.
#include "platform/scene/Reflection.h"

namespace game {

enum class AccesseriesType : int {
  None = 0,
  Perls = 1,
  Star_5Points = 2,
  Star_Glow = 3,
  Arrow_MetalPigs = 4,
  Bowties = 5,
  Flowers = 6,
  HeartCookies = 7,
  FlowerType_2 = 8,
  Star_4Points = 9,
  ColorFullSparcles = 10,
  DogFeet = 11,
  HaxagonStar = 12,
  SeaShells = 13,
};

}  // namespace game

BW_ENUM(game::AccesseriesType, None, Perls, Star_5Points, Star_Glow, Arrow_MetalPigs, Bowties, Flowers, HeartCookies,
        FlowerType_2, Star_4Points, ColorFullSparcles, DogFeet, HaxagonStar, SeaShells)
