#pragma once
// The analytics a game run wrote to its data folder ("analytics.jsonl", one event a line), read
// back by the scenario tests. A missing log is a test failure (and no events).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scene/Json.h"
#include "platform/storage/FileIO.h"

namespace bw::test {

// The "design" events of the run whose data folder is `data` that start with `prefix`, without
// it, in order. Lines that are not JSON are skipped.
inline std::vector<std::string> DesignEvents(const std::filesystem::path& data, const std::string& prefix) {
  std::vector<std::string> events;
  auto text = ReadFileText((data / "analytics.jsonl").string());
  if (!text) {
    ADD_FAILURE() << "no analytics log: " << text.message();
    return events;
  }
  std::istringstream lines(text.value());
  for (std::string line; std::getline(lines, line);) {
    auto j = Json::parse(line, nullptr, false);
    if (j.is_discarded() || j.value("service", "") != "design") continue;
    std::string event = j.value("event", "");
    if (event.rfind(prefix, 0) == 0) events.push_back(event.substr(prefix.size()));
  }
  return events;
}

}  // namespace bw::test
