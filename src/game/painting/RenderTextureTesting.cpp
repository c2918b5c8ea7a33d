/*
 * Settles supported_RTF either from the stored choice or by walking the authored names until one
 * is both known and supported. The stored path returns before any test, save or report, so the
 * event goes out only on a start that had to test. currFormat mirrors the result as an integer on
 * both paths.
 */
#include "game/painting/RenderTextureTesting.h"

#include "game/economy/AnalyticsManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/storage/Preferences.h"

BW_REGISTER_COMPONENT(game::RenderTextureTesting)

namespace game {

namespace {

// The renderer's formats by name; false for a name it does not know.
bool FormatByName(const std::string& name, bw::PixelFormat& out) {
  for (bw::PixelFormat f : {bw::PixelFormat::ARGB32, bw::PixelFormat::A8})
    if (name == bw::FormatName(f)) {
      out = f;
      return true;
    }
  return false;
}

void ReportFormat(const std::string& name) {
  AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"RenderTextureFormat", name});
}

}  // namespace

void RenderTextureTesting::Awake() { Instance = this; }

void RenderTextureTesting::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RenderTextureTesting::Start() { SetSupported_RTF(); }

void RenderTextureTesting::SetSupported_RTF() {
  bw::Preferences* prefs = world().preferences();
  if (prefs && prefs->GetInt(formatPref, 0) > 0) {
    int stored = prefs->GetInt(savedFormatKey, 0);
    // A stored value this renderer does not have (a hand-edited file) keeps the default.
    if (stored == int(bw::PixelFormat::ARGB32) || stored == int(bw::PixelFormat::A8))
      supported_RTF = bw::PixelFormat(stored);
    currFormat = int(supported_RTF);
    return;
  }
  for (const std::string& name : renderTexture_Formats) {
    bw::PixelFormat f;
    // The order of the two tests matters: f is unset when the name is unknown, and the short
    // circuit keeps it from being read.
    if (!FormatByName(name, f) || !bw::IsFormatSupported(f)) continue;
    supported_RTF = f;
    currFormat = int(f);
    // Without preferences, or when saving fails, the chosen format still applies to this run and
    // is still reported.
    if (prefs) {
      prefs->SetInt(savedFormatKey, int(f));
      prefs->SetInt(formatPref, 1);
      if (auto saved = prefs->Save(); !saved) bw::Log::Warn("RenderTextureTesting: ", saved.message());
    }
    ReportFormat(bw::FormatName(f));
    return;
  }
}

}  // namespace game
