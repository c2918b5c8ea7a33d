#pragma once
// Circular_OutLine: draws its line renderer as a circle in the object's own space. Every frame the
// line takes LineWidth as its width, local points, and segments + 1 points; point i is at the angle
// theta = i x 360 / segments degrees: (Rad sin theta, Rad cos theta, 0), so the circle starts at
// the top, runs clockwise and closes on its first point. (Objects here turn only about the view
// axis, so the circle is laid in the drawing plane itself.) Fewer than one segment draws nothing.
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class Circular_OutLine : public bw::Component {
  BW_COMPONENT(Circular_OutLine, bw::Component)
 public:
  int segments = 48;
  float Rad = 1;
  float LineWidth = 0.03f;
  BW_FIELDS(segments, Rad, LineWidth)

  // Writes the circle into the line renderer on this object (if any).
  void UpdateLine();

 protected:
  void Update() override { UpdateLine(); }
};

}  // namespace game
