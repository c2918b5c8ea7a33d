#pragma once
// Diagnostic log. Lines go to stderr (unless silenced) and to an in-memory ring that tests read.
// Log lines are diagnostics, never behaviour: nothing may depend on their exact text except tests
// that check an error is reported.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);

  template <class... Args>
  static void Info(const Args&... args) { Write(LogLevel::Info, Concat(args...)); }
  template <class... Args>
  static void Warn(const Args&... args) { Write(LogLevel::Warning, Concat(args...)); }
  template <class... Args>
  static void Error(const Args&... args) { Write(LogLevel::Error, Concat(args...)); }

  // Lines kept in memory (the last 4096), for tests.
  static std::vector<std::string> Lines();
  static void ClearLines();
  static bool Contains(std::string_view fragment);

  // Silences stderr output below the given level (tests keep the memory copy).
  static void SetEchoLevel(LogLevel minimum);

  template <class... Args>
  static std::string Concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
  }
};

}  // namespace bw
