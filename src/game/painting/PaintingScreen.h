#pragma once
// Screen <-> world for the painting code, in one place.
//
// Screen positions are the input's screen pixels: origin at the bottom-left, y up (Touch.h), on a
// screen of ScreenSize() pixels (720 x 1280 unless the front-end says otherwise). So the screen
// point (width, 0) is the bottom-right corner.
#include "platform/base/Math.h"

namespace bw {
class Camera;
class World;
}  // namespace bw

namespace game::painting {

// The input's screen size, else the drawn frame's, else the design size.
bw::Vec2 ScreenSize(bw::World& world);
bw::Vec3 ScreenToWorld(const bw::Camera& camera, bw::Vec2 screen);
bw::Vec2 WorldToScreen(const bw::Camera& camera, bw::Vec3 world);

// The camera that converts for the tools: the service locator's tools camera, else the main camera.
bw::Camera* ToolsCamera(bw::World& world);
// The main camera (lowest depth drawing to the frame), or null.
bw::Camera* MainCamera(bw::World& world);

}  // namespace game::painting
