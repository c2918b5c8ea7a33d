#pragma once
// The interface's part of every world the application makes (called from app/Modules.cpp).
namespace bw {

class World;

// The event system that routes pointer events to widgets; after Input exists.
void AddUiEventSystem(World& world);
// The canvases, drawn over the world cameras; after the render system exists (without one, none).
void AddCanvasOverlay(World& world);

}  // namespace bw
