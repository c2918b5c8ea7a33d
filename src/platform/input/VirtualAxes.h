#pragma once
// VirtualAxes: a registry of named float values. A reader writes an axis by name every frame and
// a driver reads it by name ("Hor" and "Ver" between the touch reader and the tool driver).
//
// Input keeps four built-in axes up to date at the start of every frame:
//   "Mouse X", "Mouse Y"    the first touch's movement this frame, in screen pixels x 0.1
//                           (0 when no touch moved)
//   "Horizontal"            keyboard: -1 with Left or A held, +1 with Right or D, 0 with both or none
//   "Vertical"              keyboard: -1 with Down or S, +1 with Up or W
// Game code may write any other name; a value stays until it is written again. Reading a name that
// was never written gives 0 (no log: an axis that is written later is a normal start-up).
#include <map>
#include <string>
#include <string_view>

namespace bw {

class VirtualAxes {
 public:
  float Get(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0.0f : it->second;
  }
  void Set(std::string_view name, float value) {
    auto it = values_.find(name);
    if (it == values_.end())
      values_.emplace(std::string(name), value);
    else
      it->second = value;
  }
  bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
  void Clear() { values_.clear(); }

 private:
  std::map<std::string, float, std::less<>> values_;
};

}  // namespace bw
