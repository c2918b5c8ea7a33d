// Every pigment a menu offers stays visible on every skin tone.
//
// For each tone of the character's skin slot and each colour of the eye shadow, blush, brow,
// lipstick and foundation menus, the default zone colours of the character, the lash pictures
// and the DIY styles' colours, gradients included, the face is painted the way the game paints a
// finished zone (the zone's white art times the pigment, over the tone's skin and, for the lips,
// its natural lips) and compared with the same pixels unpainted. The figure is the mean CIEDE2000
// colour difference over the zone's pixels (zone alpha at least one half, on opaque skin).
//
// The floor, 5: in CIEDE2000 a difference of about 1 is the smallest one an observer sees side by
// side under ideal light, and 2 to 10 is the range usually read as "seen at a glance". Our zones
// are small, soft-edged and seen on phone screens of every kind, so the bottom of that range is
// not enough; 5 keeps every pigment clearly apart from the skin it is laid on while letting nude
// shades look nude. Foundation is a veil meant to even the skin (62 % over it), so it has its own
// floor of 2.5, above the glance threshold: it must show that it was applied, not that it differs.
// Where a pigment fails, its colour or the tone's art is changed, not the floor.
//
// The colour measure itself is checked against published CIEDE2000 reference pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/character/Character.h"
#include "game/character/CharacterItems_InfoHolder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SvgRaster.h"
#include "platform/render/Texture.h"
#include "platform/scene/Json.h"
#include "platform/scene/World.h"

namespace game::test {
namespace {
namespace tone_contrast {

constexpr double kPigmentFloor = 5.0;
constexpr double kFoundationFloor = 2.5;
constexpr float kScale = 0.5f;  // half the design size: every zone keeps hundreds of pixels

const std::filesystem::path kAssets = BW_SOURCE_DIR "/assets";

struct Lab {
  double L = 0, a = 0, b = 0;
};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// sRGB (0..1) to CIE L*a*b* under D65.
Lab ToLab(double r, double g, double b) {
  r = Linear(r), g = Linear(g), b = Linear(b);
  double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Rad(double deg) { return deg * M_PI / 180; }

// CIEDE2000 (Sharma, Wu and Dalal's formulation), kL = kC = kH = 1.
double DeltaE2000(Lab p, Lab q) {
  double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cm = (c1 + c2) / 2;
  double g = 0.5 * (1 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
  double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
  auto hue = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    double h = std::atan2(b, a) * 180 / M_PI;
    return h < 0 ? h + 360 : h;
  };
  double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  double dL = q.L - p.L, dC = c2p - c1p, dh = 0;
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Rad(dh / 2));
  double lm = (p.L + q.L) / 2, cmp = (c1p + c2p) / 2, hm = h1 + h2;
  if (c1p * c2p != 0) {
    if (std::abs(h1 - h2) <= 180) hm = (h1 + h2) / 2;
    else hm = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  double t = 1 - 0.17 * std::cos(Rad(hm - 30)) + 0.24 * std::cos(Rad(2 * hm)) + 0.32 * std::cos(Rad(3 * hm + 6)) -
             0.20 * std::cos(Rad(4 * hm - 63));
  double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
  double rc = 2 * std::sqrt(std::pow(cmp, 7) / (std::pow(cmp, 7) + std::pow(25.0, 7)));
  double sl = 1 + 0.015 * std::pow(lm - 50, 2) / std::sqrt(20 + std::pow(lm - 50, 2));
  double sc = 1 + 0.045 * cmp, sh = 1 + 0.015 * cmp * t;
  double rt = -std::sin(Rad(2 * dTheta)) * rc;
  return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

struct Rgb {
  double r = 0, g = 0, b = 0;
};

Rgb Mix(Rgb under, Rgb over, double alpha) {
  return {under.r + (over.r - under.r) * alpha, under.g + (over.g - under.g) * alpha,
          under.b + (over.b - under.b) * alpha};
}

Rgb FromHex(std::string hex) {
  if (!hex.empty() && hex[0] != '#') hex = "#" + hex;
  bw::Color c;
  EXPECT_TRUE(bw::Color::FromHex(hex.c_str(), c)) << hex;
  return {c.r, c.g, c.b};
}

double AlphaOfHex(std::string hex) {
  if (!hex.empty() && hex[0] != '#') hex = "#" + hex;
  bw::Color c;
  return bw::Color::FromHex(hex.c_str(), c) ? c.a : 1.0;
}

// A sprite of the character canvas, rasterised, placed by its viewBox origin.
struct Layer {
  std::shared_ptr<bw::Texture> texture;
  double x0 = 0, y0 = 0;  // canvas position of the texture's first pixel

  // Straight (not premultiplied) colour and alpha at a canvas point; alpha 0 outside.
  double At(double cx, double cy, Rgb* colour) const {
    int x = static_cast<int>(std::floor((cx - x0) * kScale)), y = static_cast<int>(std::floor((cy - y0) * kScale));
    if (!texture || x < 0 || y < 0 || x >= texture->Width() || y >= texture->Height()) return 0;
    uint32_t p = texture->ArgbAt(x, y);
    double a = bw::PixelA(p) / 255.0;
    if (colour && a > 0)
      *colour = {bw::PixelR(p) / 255.0 / a, bw::PixelG(p) / 255.0 / a, bw::PixelB(p) / 255.0 / a};
    return a;
  }
};

Layer Load(const std::string& sprite) {
  static std::map<std::string, Layer> cache;
  if (auto it = cache.find(sprite); it != cache.end()) return it->second;
  std::ifstream in(kAssets / sprite);
  std::stringstream text;
  text << in.rdbuf();
  std::smatch m;
  std::string s = text.str();
  Layer layer;
  if (std::regex_search(s, m, std::regex(R"(viewBox="([-\d.]+) ([-\d.]+) )"))) {
    layer.x0 = std::stod(m[1]);
    layer.y0 = std::stod(m[2]);
  }
  auto raster = bw::RasteriseSvg(kAssets / sprite, kScale);
  EXPECT_TRUE(raster.ok()) << sprite << ": " << raster.message();
  if (raster.ok()) layer.texture = raster.value();
  return cache[sprite] = layer;
}

// A pigment: one colour or gradient stops along the zone (angle 0: left to right, 90: bottom to top).
struct Pigment {
  std::string source;  // where it is offered, for the failure message
  std::string zone;    // lid, highlight, blush, liner, brow, lips, foundation
  std::vector<std::pair<double, Rgb>> stops;
  double alpha = 1;
  int angle = 0;

  Rgb At(double t) const {
    if (stops.size() == 1 || t <= stops.front().first) return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i)
      if (t <= stops[i].first) {
        double u = (t - stops[i - 1].first) / std::max(1e-9, stops[i].first - stops[i - 1].first);
        return Mix(stops[i - 1].second, stops[i].second, u);
      }
    return stops.back().second;
  }
};

const std::map<std::string, std::string> kZoneArt = {
    {"lid", "art/character/zone_lid_right.svg"},       {"highlight", "art/character/zone_highlight_right.svg"},
    {"blush", "art/character/zone_blush_right.svg"},   {"liner", "art/character/zone_liner_right.svg"},
    {"brow", "art/character/zone_brow_right.svg"},     {"lips", "art/character/zone_lips_lower.svg"},
    {"foundation", "art/character/zone_foundation.svg"}};

struct Tone {
  int id = 0;
  std::string skin, lips;
  bool dark = false;
};

// The mean CIEDE2000 difference between the painted and unpainted zone on one tone.
double Contrast(const Tone& tone, const Pigment& pigment, int* pixels) {
  Layer zone = Load(kZoneArt.at(pigment.zone)), skin = Load(tone.skin), lips = Load(tone.lips);
  const int w = zone.texture ? zone.texture->Width() : 0, h = zone.texture ? zone.texture->Height() : 0;
  double sum = 0;
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double cx = zone.x0 + (x + 0.5) / kScale, cy = zone.y0 + (y + 0.5) / kScale;
      Rgb white;
      double za = zone.At(cx, cy, &white);
      Rgb under;
      if (za < 0.5 || skin.At(cx, cy, &under) < 0.99) continue;
      Rgb lip;
      if (double la = lips.At(cx, cy, &lip); la > 0) under = Mix(under, lip, la);
      double t = pigment.angle == 90 ? 1 - static_cast<double>(y) / std::max(1, h - 1)
                                     : static_cast<double>(x) / std::max(1, w - 1);
      Rgb tint = pigment.At(t);
      Rgb paint{white.r * tint.r, white.g * tint.g, white.b * tint.b};
      Rgb painted = Mix(under, paint, za * pigment.alpha);
      sum += DeltaE2000(ToLab(under.r, under.g, under.b), ToLab(painted.r, painted.g, painted.b));
      ++n;
    }
  *pixels = n;
  return n ? sum / n : 0;
}

// The mean CIEDE2000 difference a drawn feature (brows, lids, lips) makes over the tone's bare skin,
// on the pixels where the feature is at least `minAlpha` opaque.
double FeatureContrast(const Tone& tone, const std::string& sprite, double minAlpha, int* pixels) {
  Layer art = Load(sprite), skin = Load(tone.skin);
  const int w = art.texture ? art.texture->Width() : 0, h = art.texture ? art.texture->Height() : 0;
  double sum = 0;
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double cx = art.x0 + (x + 0.5) / kScale, cy = art.y0 + (y + 0.5) / kScale;
      Rgb ink, under;
      double a = art.At(cx, cy, &ink);
      if (a < minAlpha || skin.At(cx, cy, &under) < 0.99) continue;
      Rgb drawn = Mix(under, ink, a);
      sum += DeltaE2000(ToLab(under.r, under.g, under.b), ToLab(drawn.r, drawn.g, drawn.b));
      ++n;
    }
  *pixels = n;
  return n ? sum / n : 0;
}

bw::Json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  bw::Json j = bw::Json::parse(text.str(), nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << file;
  return j;
}

template <typename F>
void Walk(const bw::Json& j, const std::string& path, F&& visit) {
  visit(j, path);
  if (j.is_object())
    for (auto it = j.begin(); it != j.end(); ++it) Walk(it.value(), path + "/" + it.key(), visit);
  else if (j.is_array())
    for (const auto& v : j) Walk(v, path, visit);
}

Pigment Flat(std::string source, std::string zone, const std::string& hex) {
  return {std::move(source), std::move(zone), {{0.0, FromHex(hex)}}, 1, 0};
}

// The menus' shades and gradients.
void MenuPigments(std::vector<Pigment>& out) {
  const std::map<std::string, std::string> zoneOf = {
      {"EyeColor_Shades", "lid"},  {"EyeColor_Gradient", "lid"}, {"BlushOnColor_Shades", "blush"},
      {"EyeBrowsColor_Shades", "brow"}, {"LipStick_Shades", "lips"}, {"LipStick_GradientColorShades", "lips"}};
  for (const auto& file : std::filesystem::directory_iterator(kAssets / "templates/menus")) {
    Walk(ReadJson(file.path()), "", [&](const bw::Json& j, const std::string&) {
      if (!j.is_object() || !j.contains("itemType") || !j.contains("collection")) return;
      auto zone = zoneOf.find(j["itemType"].get<std::string>());
      if (zone == zoneOf.end()) return;
      for (const auto& e : j["collection"]) {
        std::string where = file.path().filename().string() + " item " + std::to_string(e.value("item_ID", -1));
        if (e.contains("ColorToon")) out.push_back(Flat(where, zone->second, e["ColorToon"].get<std::string>()));
        if (e.contains("gradient")) {
          Pigment p{where, zone->second, {}, 1, static_cast<int>(e.value("GradientAngle", 0.0))};
          for (const auto& key : e["gradient"]["colorKeys"])
            p.stops.push_back({key.value("time", 0.0), FromHex(key["color"].get<std::string>())});
          out.push_back(p);
        }
      }
    });
  }
}

// The DIY styles' colours and gradients, by the part of the style that offers them.
void DiyPigments(std::vector<Pigment>& out) {
  auto zoneOf = [](const std::string& path) -> std::string {
    if (path.find("EyeLiner_Data") != std::string::npos) return "liner";
    if (path.find("Eye_HighLiter_Data") != std::string::npos) return "highlight";
    if (path.find("Cheeks_Data") != std::string::npos) return "blush";
    if (path.find("Lips_Root") != std::string::npos) return "lips";
    if (path.find("meimao") != std::string::npos) return "brow";
    return "lid";
  };
  std::set<std::string> seen;  // styles repeat palettes: each colour once per zone
  for (const char* folder : {"templates/diy/eye_styles", "templates/diy/lip_styles"})
    for (const auto& file : std::filesystem::directory_iterator(kAssets / folder)) {
      std::string style = file.path().stem().string();
      Walk(ReadJson(file.path()), "", [&](const bw::Json& j, const std::string& path) {
        if (!j.is_object()) return;
        std::string zone = zoneOf(path);
        if (j.contains("colorName") && j.contains("color") && j["color"].is_array()) {
          const auto& c = j["color"];
          Pigment p{"DIY " + style + " " + j["colorName"].get<std::string>(), zone,
                    {{0.0, Rgb{c[0].get<double>(), c[1].get<double>(), c[2].get<double>()}}}, 1, 0};
          if (seen.insert(zone + p.source.substr(p.source.rfind(' '))).second) out.push_back(p);
        } else if (j.contains("colors") && j["colors"].is_array() && !j["colors"].empty()) {
          Pigment p{"DIY " + style + " " + j.value("colorId", std::string("brow")), zone, {}, 1,
                    static_cast<int>(j.value("angle", 0.0))};
          for (const auto& stop : j["colors"]) {
            if (stop.is_string()) p.stops.push_back({0.0, FromHex(stop.get<std::string>())});
            else p.stops.push_back({stop.value("position", 0.0), FromHex(stop["color"].get<std::string>())});
          }
          if (seen.insert(zone + "/" + p.source).second) out.push_back(p);
        }
      });
    }
}

// The colours the character's zones are authored with, and the lash pictures' ink.
void CharacterPigments(std::vector<Pigment>& out) {
  const std::map<std::string, std::string> zoneOf = {
      {"zone_lid", "lid"},     {"zone_crease", "lid"}, {"zone_highlight", "highlight"}, {"zone_blush", "blush"},
      {"zone_liner", "liner"}, {"zone_brow", "brow"},  {"zone_lips", "lips"}};
  // The zones' own objects (Zone_...), not the natural-lip covers drawn with the same art.
  Walk(ReadJson(kAssets / "templates/character.json"), "", [&](const bw::Json& j, const std::string&) {
    if (!j.is_object() || j.value("name", "").rfind("Zone_", 0) != 0 || !j.contains("components")) return;
    for (const auto& c : j["components"]) {
      if (c.value("type", "") != "SpriteRenderer" || !c.contains("color")) continue;
      std::string sprite = c.value("sprite", "");
      for (const auto& [prefix, zone] : zoneOf)
        if (sprite.find(prefix) != std::string::npos)
          out.push_back(Flat("character " + sprite, zone, c["color"].get<std::string>().substr(0, 7)));
    }
  });
  for (const auto& file : std::filesystem::directory_iterator(kAssets / "art/menus")) {
    if (file.path().filename().string().rfind("lashes_", 0) != 0) continue;
    std::ifstream in(file.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    std::set<std::string> inks;
    const std::regex ink(R"(stroke="(#[0-9A-Fa-f]{6})\")");
    for (std::sregex_iterator it(s.begin(), s.end(), ink), end; it != end; ++it)
      inks.insert((*it)[1]);
    for (const std::string& colour : inks)
      out.push_back(Flat("lashes " + file.path().filename().string(), "liner", colour));
  }
}

// The finished foundation of every shade, with the alpha it is laid with, by skin family.
void FoundationPigments(std::vector<Pigment>& light, std::vector<Pigment>& dark) {
  Walk(ReadJson(kAssets / "templates/primer.json"), "", [&](const bw::Json& j, const std::string&) {
    if (!j.is_object() || !j.contains("name")) return;
    std::string name = j["name"].get<std::string>();
    if (name.find("_Finished") == std::string::npos) return;
    for (const auto& c : j["components"])
      if (c.value("type", "") == "SpriteRenderer") {
        std::string hex = c["color"].get<std::string>();
        Pigment p = Flat("foundation " + name, "foundation", hex.substr(0, 7));
        p.alpha = AlphaOfHex(hex);
        (name.rfind("Dark", 0) == 0 ? dark : light).push_back(p);
      }
  });
}

std::vector<Tone> Tones() {
  bw::WorldOptions options;
  options.assetsDir = kAssets.string();
  bw::World world(options);
  auto character = world.InstantiateTemplate("templates/character.json");
  EXPECT_TRUE(character.ok()) << character.message();
  std::vector<Tone> tones;
  if (!character.ok()) return tones;
  auto* figure = character.value()->GetComponent<Character>();
  figure->BuildSlotMap();
  std::set<int> darkIds;
  Walk(ReadJson(kAssets / "templates/characters.json"), "", [&](const bw::Json& j, const std::string&) {
    if (j.is_object() && j.contains("DarkTones"))
      for (const auto& d : j["DarkTones"]) darkIds.insert(d.get<int>());
  });
  for (const auto& item : figure->Get_CharItemHolder_Info(CharacterItems::Skin_NoMakeUp)->collection) {
    Tone tone{item->ID, "", "", darkIds.count(item->ID) > 0};
    for (auto* r : item->gameObject()->GetComponentsInChildren<bw::SpriteRenderer>(true)) {
      if (r->gameObject()->name() == "Skin") tone.skin = r->sprite.path;
      if (r->gameObject()->name() == "Lips") tone.lips = r->sprite.path;
    }
    tones.push_back(tone);
  }
  return tones;
}

TEST(ToneContrastTest, TheColourDifferenceMatchesPublishedReferencePairs) {
  struct Pair {
    Lab p, q;
    double expected;
  };
  // From Sharma, Wu and Dalal's CIEDE2000 test data.
  const std::vector<Pair> pairs = {
      {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
      {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
      {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const Pair& c : pairs) EXPECT_NEAR(DeltaE2000(c.p, c.q), c.expected, 1e-4);
  Lab white = ToLab(1, 1, 1), grey = ToLab(0.5, 0.5, 0.5);
  EXPECT_NEAR(white.L, 100, 0.01);
  EXPECT_NEAR(white.a, 0, 0.01);
  EXPECT_NEAR(grey.L, 53.39, 0.05);
}

TEST(ToneContrastTest, EveryPigmentOfEveryMenuShowsOnEveryTone) {
  std::vector<Tone> tones = Tones();
  ASSERT_GE(tones.size(), 10u) << "at least ten skin tones";
  std::vector<Pigment> pigments, lightFoundation, darkFoundation;
  MenuPigments(pigments);
  DiyPigments(pigments);
  CharacterPigments(pigments);
  FoundationPigments(lightFoundation, darkFoundation);
  // Every kind is there, so a renamed menu cannot make this pass by leaving its colours out.
  std::set<std::string> zones;
  for (const Pigment& p : pigments) zones.insert(p.zone);
  EXPECT_EQ(zones, (std::set<std::string>{"lid", "highlight", "blush", "liner", "brow", "lips"}));
  EXPECT_GE(pigments.size(), 100u);
  EXPECT_FALSE(lightFoundation.empty());
  EXPECT_FALSE(darkFoundation.empty());

  double lowest = 1e9;
  std::string lowestAt;
  for (const Tone& tone : tones) {
    ASSERT_FALSE(tone.skin.empty()) << "tone " << tone.id;
    ASSERT_FALSE(tone.lips.empty()) << "tone " << tone.id;
    auto check = [&](const Pigment& p, double floor) {
      int pixels = 0;
      double e = Contrast(tone, p, &pixels);
      EXPECT_GT(pixels, 50) << p.source << " on tone " << tone.id << ": the zone has too few skin pixels";
      EXPECT_GE(e, floor) << p.source << " (" << p.zone << ") on tone " << tone.id << " (" << tone.skin << ")";
      if (e / floor < lowest) lowest = e / floor, lowestAt = p.source + " on tone " + std::to_string(tone.id);
    };
    for (const Pigment& p : pigments) check(p, kPigmentFloor);
    for (const Pigment& p : tone.dark ? darkFoundation : lightFoundation) check(p, kFoundationFloor);
  }
  std::cout << "closest to its floor: " << lowestAt << " at " << lowest << " x the floor\n";
}

TEST(ToneContrastTest, TheFacesOwnBrowsLidsNoseAndLipsReadOnEveryTone) {
  std::vector<Tone> tones = Tones();
  ASSERT_GE(tones.size(), 10u);
  for (const Tone& tone : tones) {
    struct Feature {
      std::string sprite;
      double minAlpha;
    };
    // The nose is a see-through shade with a highlight, so its pixels are fainter.
    const std::vector<Feature> features = {{"art/character/brow_left.svg", 0.5},
                                           {"art/character/brow_right.svg", 0.5},
                                           {"art/character/eye_closed_left.svg", 0.5},
                                           {"art/character/eye_closed_right.svg", 0.5},
                                           {"art/character/nose.svg", 0.2},
                                           {tone.lips, 0.5}};
    for (const Feature& f : features) {
      int pixels = 0;
      double e = FeatureContrast(tone, f.sprite, f.minAlpha, &pixels);
      EXPECT_GT(pixels, 20) << f.sprite;
      EXPECT_GE(e, kPigmentFloor) << f.sprite << " on tone " << tone.id << " (" << tone.skin << ")";
    }
  }
}

}  // namespace tone_contrast
}  // namespace
}  // namespace game::test
