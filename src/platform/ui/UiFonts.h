#pragma once
// The fonts the interface measures and draws text with: one per world (World::Service), loaded
// from the world's fonts folder (WorldOptions::fontsDir, else assets/fonts). When they cannot be
// loaded the interface logs once and text is measured with a rough estimate and not drawn.
#include <memory>

namespace bw {

class Fonts;
class World;

class UiFonts {
 public:
  explicit UiFonts(World& world);
  const Fonts* get() const { return fonts_.get(); }
  const std::shared_ptr<const Fonts>& shared() const { return fonts_; }

 private:
  std::shared_ptr<const Fonts> fonts_;
};

}  // namespace bw
