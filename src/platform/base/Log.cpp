/*
 * Tags each message with its level, echoes it to stderr when the level reaches the threshold and
 * stores it in a bounded queue whatever its level. One mutex guards both the queue and the
 * threshold.
 */
#include "platform/base/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace bw {
namespace {
std::mutex gMutex;
std::deque<std::string> gLines;
LogLevel gEcho = LogLevel::Info;
constexpr size_t kMaxLines = 4096;
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
  std::string line = std::string(tag) + ": " + std::string(text);
  std::lock_guard lock(gMutex);
  if (static_cast<int>(level) >= static_cast<int>(gEcho)) std::fprintf(stderr, "%s\n", line.c_str());
  gLines.push_back(std::move(line));
  // Each call adds one line, so one pop restores the limit: the 4097th line pushes out the oldest.
  if (gLines.size() > kMaxLines) gLines.pop_front();
}

std::vector<std::string> Log::Lines() {
  std::lock_guard lock(gMutex);
  return {gLines.begin(), gLines.end()};
}

void Log::ClearLines() {
  std::lock_guard lock(gMutex);
  gLines.clear();
}

bool Log::Contains(std::string_view fragment) {
  std::lock_guard lock(gMutex);
  // Searches the stored text, tag included, so "error: " matches too.
  for (const auto& l : gLines)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::SetEchoLevel(LogLevel minimum) {
  std::lock_guard lock(gMutex);
  gEcho = minimum;
}

}  // namespace bw
