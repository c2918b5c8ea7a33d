#pragma once
// RenderTextureTesting: chooses, once per installation, the off-screen texture format for the
// masks. When it starts: with preference "formatPref" > 0 the stored "savedFormatKey" is used
// untested; otherwise the first format of renderTexture_Formats (authored names, in order of
// preference: "ARGB32", "A8") that the renderer supports is chosen, stored in "savedFormatKey",
// "formatPref" becomes 1, and the analytics event (Extras, "RenderTextureFormat", name) is sent.
// When none is supported nothing changes and nothing is stored, so the test runs again next time.
//
// The painted-share arithmetic needs 8-bit coverage, which every supported format has; the masks
// themselves are always A8 (see MaskStamp.h), so the choice is recorded but does not change them.
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class RenderTextureTesting : public bw::Component {
  BW_COMPONENT(RenderTextureTesting, bw::Component)
 public:
  static inline RenderTextureTesting* Instance = nullptr;
  static inline const std::string savedFormatKey = "savedFormatKey";
  static inline const std::string formatPref = "formatPref";

  std::vector<std::string> graphics_Formats;
  std::vector<std::string> renderTexture_Formats;  // format names, best first
  int currFormat = 0;
  std::string supported_GF;
  bw::PixelFormat supported_RTF = bw::PixelFormat::ARGB32;  // the chosen format (default: 32-bit RGBA)
  BW_FIELDS(graphics_Formats, renderTexture_Formats, currFormat, supported_GF)

  void SetSupported_RTF();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Start() override;
};

}  // namespace game
