/*
 * Turns each analytics report into one JSON line and passes it to a shared log. Append renders the
 * line once, tries the file in the running world's data folder, then keeps the same text in a
 * bounded queue in memory. A file failure gives a warning and does not stop the memory copy. The
 * mutex guards the queue alone; the file write happens before it is taken. The app client drops
 * events while its ready flag is false.
 */
#include "game/economy/AnalyticsClients.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>

#include "platform/base/Log.h"
#include "platform/scene/Json.h"
#include "platform/scene/World.h"

namespace game {

namespace {

constexpr size_t kMaxLines = 10000;

std::mutex gMutex;
std::deque<std::string> gLines;

// One write() of a whole line to a file opened for appending: lines never interleave.
bool AppendLine(const std::filesystem::path& file, const std::string& line, std::string& why) {
  int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  size_t done = 0;
  bool ok = true;
  // write() may accept fewer bytes than asked, so the loop goes on from the bytes done: 10 of 25
  // taken leaves 15 for the next turn.
  while (done < line.size()) {
    ssize_t n = ::write(fd, line.data() + done, line.size() - done);
    // EINTR means a signal came before any byte was written, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = std::strerror(errno);
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // The file is closed on either outcome, but a close error is recorded just when the writes
  // succeeded, so why keeps the first cause.
  if (::close(fd) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  return ok;
}

// An indent of -1 keeps the JSON on one line. Invalid UTF-8 becomes the replacement character; the
// library's default handler would throw.
std::string Render(const bw::Json& line) {
  return line.dump(-1, ' ', false, bw::Json::error_handler_t::replace);
}

}  // namespace

void AnalyticsLog::Append(const bw::Json& line) {
  std::string text = Render(line);
  bw::World* world = bw::World::Current();
  if (world && !world->dataDir().empty()) {
    std::string why;
    if (!AppendLine(world->dataDir() / kFileName, text + "\n", why))
      bw::Log::Warn("analytics line not written to ", kFileName, ": ", why);
  }
  std::lock_guard lock(gMutex);
  gLines.push_back(std::move(text));
  // One line is added per call, so dropping one from the front is enough to hold the limit.
  if (gLines.size() > kMaxLines) gLines.pop_front();
}

std::vector<std::string> AnalyticsLog::Lines() {
  std::lock_guard lock(gMutex);
  return {gLines.begin(), gLines.end()};
}

void AnalyticsLog::Clear() {
  std::lock_guard lock(gMutex);
  gLines.clear();
}

void MetricsClient::ReportEvent(const std::string& eventName, const std::string& jsonParameters) {
  bw::Json line = {{"service", "metrics"}, {"event", eventName}, {"parameters", jsonParameters}};
  AnalyticsLog::Append(line);
}

void DesignEventClient::NewDesignEvent(const std::string& eventPath) {
  AnalyticsLog::Append({{"service", "design"}, {"event", eventPath}});
}

void DesignEventClient::NewErrorEvent(const std::string& message) {
  AnalyticsLog::Append({{"service", "design"}, {"error", message}});
}

void AppServicesClient::Start() {
  ready_ = false;
  // Our client depends on nothing that can be missing: the check answers at once.
  ready_ = true;
}

void AppServicesClient::LogEvent(const std::string& name) {
  if (!ready_) return;
  AnalyticsLog::Append({{"service", "app"}, {"event", name}});
}

void AppServicesClient::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  if (!ready_) return;
  bw::Json values = bw::Json::object();
  for (const auto& [key, value] : parameters) {
    if (const auto* text = std::get_if<std::string>(&value))
      values[key] = *text;
    else
      values[key] = std::get<double>(value);
  }
  AnalyticsLog::Append({{"service", "app"}, {"event", name}, {"parameters", values}});
}

void AttributionClient::TrackAdRevenue(const AdRevenue& record) {
  bw::Json line = {{"service", "attribution"},
                   {"source", record.source},
                   {"revenue", record.revenue},
                   {"currency", record.currency}};
  // A missing network or unit leaves its key out altogether, rather than writing an empty text.
  if (!record.network.empty()) line["network"] = record.network;
  if (!record.unit.empty()) line["unit"] = record.unit;
  AnalyticsLog::Append(line);
}

}  // namespace game
