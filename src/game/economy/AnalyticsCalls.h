#pragma once
// The level run's analytics calls, in one place. Each forwards to the game's analytics facade
// (AnalyticsManager.ReportCustomEvent) with the event kind the level run uses; an empty list of
// values reports nothing.
#include <string>
#include <vector>

namespace game::analytics {

// Player progress events (kind GameDataV3): task start and complete, item choices, returning player.
void ReportGameDataV3(std::vector<std::string> values);

}  // namespace game::analytics
