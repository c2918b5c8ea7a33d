#pragma once
// The layout pass: computes every interface rectangle from the RectTransforms, the layout groups
// and the content size fitters, for a screen of a given size (the frame, in pixels). The event
// system runs it before routing touches and the canvas drawing runs it again before drawing, so
// changes made during Update show in the same frame.
//
// Order inside one object: its own size (a content size fitter), its rect, then its layout group
// places its children, then the children are laid out. Inactive objects are skipped.
#include <vector>

#include "platform/base/Math.h"

namespace bw {

class Canvas;
class World;

void LayoutCanvas(Canvas& canvas, Vec2 screenSize);
// Every root canvas that is live, in drawing order: ascending sortingOrder, then tree order.
std::vector<Canvas*> SortedCanvases(World& world);
void LayoutAllCanvases(World& world, Vec2 screenSize);

}  // namespace bw
