#pragma once
// DeviceInfo: what the game asks of the device besides drawing and input: how much memory it has
// and whether the internet is reachable.
//
// Memory: the setting "/device/memoryGB" of assets/config/settings.json when it is a number above
// 0, else the machine's physical memory. Reachability: the setting "/device/internetReachable"
// (true when absent; we have no reachability monitor of a phone's own). Tests inject both with the
// setters. Read once per world, when first used. Main thread only.
#include <optional>

namespace bw {

class World;

class DeviceInfo {
 public:
  explicit DeviceInfo(World& world);
  static DeviceInfo& Of(World& world);

  // Gigabytes of memory (1 GB = 1024^3 bytes); 0 when it cannot be known.
  double MemoryGB() const { return memoryGB_; }
  void SetMemoryGB(double gigabytes) { memoryGB_ = gigabytes; }

  bool InternetReachable() const { return reachable_; }
  void SetInternetReachable(bool reachable) { reachable_ = reachable; }

  // The machine's own physical memory in GB, none when the system does not say.
  static std::optional<double> MeasuredMemoryGB();

 private:
  double memoryGB_ = 0;
  bool reachable_ = true;
};

}  // namespace bw
