/*
 * Turns the colour, picture and gradient records of a DIY zone into the lists the item menus take.
 * Each converter keeps the order and the length of its input, because an entry's index is also its
 * button number and its place in the names list. Gradients are built from their colour texts on
 * the way.
 */
#include "game/diy/DIY_ZoneRecords.h"

#include <cctype>

namespace game::diy {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Accepts 3, 4, 6 or 8 hex digits without a leading "#"; other text gives fully transparent black.
// Alpha is 1 unless given. Short digits are doubled by the factor 17: "F80" gives 255, 136, 0. In
// the long form "80" gives 8 * 16 + 0 = 128.
bw::Color ParseColorText(std::string_view text) {
  const bw::Color none{0, 0, 0, 0};
  const size_t n = text.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return none;
  int digits[8] = {};
  for (size_t i = 0; i < n; ++i)
    if ((digits[i] = HexDigit(text[i])) < 0) return none;
  float channel[4] = {1, 1, 1, 1};
  if (n <= 4) {
    for (size_t i = 0; i < n; ++i) channel[i] = static_cast<float>(digits[i] * 17) / 255.0f;
  } else {
    for (size_t i = 0; i < n / 2; ++i) channel[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
  }
  return {channel[0], channel[1], channel[2], channel[3]};
}

bool JianBian::SetGradient() {
  // Stops a second call from adding the end colours again.
  if (Built()) return true;
  if (colors.empty()) return false;
  // Both end entries are copied before the insert, which may move the vector's storage. They
  // stretch the first and last colours to positions 0 and 1.
  CustomColor first{colors.front().color, 0};
  CustomColor last{colors.back().color, 1};
  colors.insert(colors.begin(), first);
  colors.push_back(last);
  const size_t n = colors.size();
  gradiant.colorKeys.clear();
  gradiant.alphaKeys.clear();
  for (size_t i = 0; i < n; ++i) {
    gradiant.colorKeys.push_back({ParseColorText(colors[i].color), colors[i].position});
    // Alpha keys are opaque and evenly spaced, whatever the colour positions: two colours become
    // four entries at 0, 1/3, 2/3 and 1. At least one colour plus two ends makes n 3 or more, so n
    // - 1 is never zero.
    gradiant.alphaKeys.push_back({1.0f, static_cast<float>(i) / static_cast<float>(n - 1)});
  }
  return true;
}

std::vector<game::TintColor> MenuColors(const std::vector<TintColor>& list) {
  std::vector<game::TintColor> out;
  out.reserve(list.size());
  for (const TintColor& t : list) out.push_back({t.color});
  return out;
}

std::vector<game::ImageSmall> MenuImages(const std::vector<ImageSmall>& list) {
  std::vector<game::ImageSmall> out;
  out.reserve(list.size());
  for (const ImageSmall& i : list) out.push_back({i.imagetex});
  return out;
}

// Takes the list by value, since SetGradient adds entries to the records it builds.
std::vector<game::JianBian> MenuGradients(std::vector<JianBian> list) {
  std::vector<game::JianBian> out;
  out.reserve(list.size());
  for (JianBian& j : list) {
    // The result is not needed: a record without colours still yields an entry, which keeps later
    // indices in step with their names and previews.
    j.SetGradient();
    out.push_back({j.gradiant, static_cast<float>(j.angle)});
  }
  return out;
}

}  // namespace game::diy
