/*
 * Loads a world's interface fonts on construction; a failed load leaves the pointer null, which
 * the text layout answers with estimated sizes.
 */
#include "platform/ui/UiFonts.h"

#include "platform/base/Log.h"
#include "platform/render/Compositor.h"
#include "platform/scene/World.h"

namespace bw {

UiFonts::UiFonts(World& world) {
  std::filesystem::path dir = world.options().fontsDir;
  if (dir.empty()) dir = world.options().assetsDir / "fonts";
  auto loaded = Fonts::LoadFolder(dir);
  if (loaded)
    fonts_ = loaded.value();
  else
    Log::Warn("interface fonts not loaded (text is estimated and not drawn): ", loaded.message());
}

}  // namespace bw
