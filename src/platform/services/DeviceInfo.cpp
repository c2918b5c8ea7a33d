/*
 * Settles the memory size and reachability once, in the constructor, from the settings with the
 * machine or a default behind them; later reads use the stored fields.
 */
#include "platform/services/DeviceInfo.h"

#include <unistd.h>

#include "platform/scene/Json.h"
#include "platform/scene/World.h"
#include "platform/services/AppSettings.h"

namespace bw {

DeviceInfo::DeviceInfo(World& world) {
  // The fallback 0 stands for "not set", so zero and negative settings also lead to the measured
  // size.
  double configured = AppSettings::Number(world, "/device/memoryGB", 0);
  memoryGB_ = configured > 0 ? configured : MeasuredMemoryGB().value_or(0);
  const Json& reachable = AppSettings::Value(world, "/device/internetReachable");
  reachable_ = reachable.is_boolean() ? reachable.get<bool>() : true;
}

DeviceInfo& DeviceInfo::Of(World& world) { return world.Service<DeviceInfo>(); }

std::optional<double> DeviceInfo::MeasuredMemoryGB() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return std::nullopt;
  // Converted before multiplying, so the product can't overflow a long: 2097152 pages of 4096
  // bytes give 8.
  return static_cast<double>(pages) * static_cast<double>(pageSize) / (1024.0 * 1024.0 * 1024.0);
}

}  // namespace bw
