/*
 * Maps component class names to factories, filled during static setup by BW_REGISTER_COMPONENT and
 * used to create components by name.
 */
#include "platform/scene/Registry.h"

#include <map>

#include "platform/base/Log.h"

namespace bw {
namespace {
// A function-local static exists before the first registration, whatever order source files are
// initialised in.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
  return table;
}
}  // namespace

// On a duplicate name the first factory stays.
bool ComponentRegistry::Register(const char* name, Factory factory) {
  auto [it, inserted] = Table().emplace(name, factory);
  if (!inserted) Log::Error("component class registered twice: ", name);
  return inserted;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return Table().find(name) != Table().end(); }

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& [n, f] : Table()) out.push_back(n);
  return out;
}

}  // namespace bw
