/*
 * Passes a level run's texts on as one GameDataV3 event; an empty list stops here.
 */
#include "game/economy/AnalyticsCalls.h"

#include "game/economy/AnalyticsManager.h"

namespace game::analytics {

void ReportGameDataV3(std::vector<std::string> values) {
  if (values.empty()) return;
  AnalyticsManager::ReportCustomEvent(AnalyticsType::GameDataV3, std::move(values));
}

}  // namespace game::analytics
