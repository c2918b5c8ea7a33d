#pragma once
#include <cstdint>

namespace bw {
// Names a running routine so it can be stopped. Zero names none.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};
}  // namespace bw
