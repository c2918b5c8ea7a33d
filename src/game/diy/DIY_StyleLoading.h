#pragma once
// Shared steps of the two style collections: the loading indicator, the copy of a style template
// and the hand-over of a DIY style's step display to the level's current step.
#include <string>

namespace bw {
class GameObject;
class World;
}  // namespace bw

namespace game {

class DIY_Level_Type_03;

namespace diy {

// Shows or hides the asset loading indicator (skipped without one).
void ShowAssetsLoading(bool show);

// Copies the style template `path` under `parent`, at the parent's origin and shown. Null when
// the file does not load or has no task runner on its root (logged; nothing is left behind).
bw::GameObject* LoadStyle(bw::World& world, const std::string& path, bw::GameObject* parent);

// Sets up the StepDIY on the runner's object afresh (a copied style carries the first eye's count and
// marks) and connects it to the level's current step: each finished DIY task moves the bar, and the
// last one ends the step.
void StartStepDisplay(DIY_Level_Type_03* runner);

}  // namespace diy
}  // namespace game
