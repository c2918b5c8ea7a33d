#pragma once
// MaterialOutLine: the one material every outline line is drawn with, so all dashes scroll and
// tile together. Every frame its "_MainTex" offset becomes (t, 4.29) with t growing by frame time
// x speed (game time) and starting over at 0 once it reaches 100. The material is built from
// `mat` (scene data: the dash texture) when the object wakes.
//
// Reached through ReferenceManager::_MaterialOutLine_075f.
#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class MaterialOutLine : public bw::Component {
  BW_COMPONENT(MaterialOutLine, bw::Component)
 public:
  static constexpr float kOffsetY = 4.29f;  // the texture's fixed offset across the line
  static constexpr float kWrapAt = 100;

  bw::MaterialDesc mat;  // the shared outline material as authored
  float speed = 0.1f;    // texture widths per second the dashes move along the line
  float t = 0;
  BW_FIELDS(mat, speed, t)

  // The shared material (built on first use).
  std::shared_ptr<bw::Material> GetMAt();

 protected:
  void Update() override;

 private:
  std::shared_ptr<bw::Material> material_;
};

}  // namespace game
