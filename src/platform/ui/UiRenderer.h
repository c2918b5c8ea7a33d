#pragma once
// Drawing the interface: every root canvas, in sorting order, onto a frame, above whatever the
// world cameras drew there. The frame's size is the screen: the canvases are laid out for it
// first (UiLayout.h), so the 720 x 1280 design scales to the frame.
//
// The application registers this as an overlay of the render system (after the cameras); tests
// and tools may call it on any compositor.
namespace bw {

class Compositor;
class World;
struct Vec2;

void DrawCanvases(World& world, Compositor& compositor);
// The two halves of DrawCanvases, for a frame that is not composed every time: the layout (and
// the selectables' looks) that later frames rely on, and the drawing of canvases laid out already.
void PrepareCanvases(World& world, Vec2 screenSize);
void DrawLaidOutCanvases(World& world, Compositor& compositor);

}  // namespace bw
