#pragma once
// Our clients of the four analytics services. We have no service of anyone else's, so each
// client renders what it is given as one JSON line and appends it to "analytics.jsonl" in the
// running world's data folder and to an in-memory log that tests read:
//   metrics      {"service":"metrics","event":N,"parameters":"<JSON text>"}
//   design       {"service":"design","event":"N:e1:e2"}   errors: {"service":"design","error":T}
//   app          {"service":"app","event":"N_e1_e2"}      with parameters: ...,"parameters":{...}}
//   attribution  {"service":"attribution","source":S,"revenue":R,"currency":"USD",...}
// Every text is escaped as JSON in the line, so any name keeps the line valid. A line that
// cannot be appended to the file (no data folder, disk full) is logged; the memory copy stays.
// Main thread only (the dispatcher pass), though the log itself is guarded.
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/scene/JsonFwd.h"

namespace game {

class AnalyticsLog {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static void Append(const bw::Json& line);
  // The lines appended since the last Clear, oldest first (the last 10000 are kept).
  static std::vector<std::string> Lines();
  static void Clear();
};

// Takes an event name and a JSON text of parameters.
class MetricsClient {
 public:
  static void ReportEvent(const std::string& eventName, const std::string& jsonParameters);
};

// Takes one colon-separated event path; also an error log.
class DesignEventClient {
 public:
  static void NewDesignEvent(const std::string& eventPath);
  static void NewErrorEvent(const std::string& message);
};

// Takes a flat event name, or a name with typed parameters. Collects nothing until it is ready.
class AppServicesClient {
 public:
  using Parameter = std::pair<std::string, std::variant<std::string, double>>;
  // Clears the readiness flag and checks the client's dependencies; ours have none, so the
  // check answers "available" at once, collection is switched on and the flag set.
  static void Start();
  static bool IsReady() { return ready_; }
  static void SetReady(bool ready) { ready_ = ready; }
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

 private:
  static inline bool ready_ = false;
};

// Takes advertising-revenue records.
class AttributionClient {
 public:
  struct AdRevenue {
    std::string source;  // the SDK that reported it
    double revenue = 0;
    std::string currency;
    std::string network;  // empty: not given
    std::string unit;     // empty: not given
  };
  static void TrackAdRevenue(const AdRevenue& record);
};

}  // namespace game
