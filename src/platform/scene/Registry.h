#pragma once
// Component classes by their scene-file name. Register each class once, in its .cpp file, at
// global scope (it also compiles the class's reference codec, see RefCodec.h):
//   BW_REGISTER_COMPONENT(game::Character)
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/RefCodec.h"

namespace bw {

class ComponentRegistry {
 public:
  using Factory = std::unique_ptr<Component> (*)();
  static bool Register(const char* name, Factory factory);
  // Null for a name nobody registered.
  static std::unique_ptr<Component> Create(std::string_view name);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();
};

#define BW_REGISTER_CONCAT2(a, b) a##b
#define BW_REGISTER_CONCAT(a, b) BW_REGISTER_CONCAT2(a, b)
#define BW_REGISTER_COMPONENT(...)                                                         \
  static const bool BW_REGISTER_CONCAT(bwRegistered_, __COUNTER__) = ::bw::ComponentRegistry::Register( \
      __VA_ARGS__::kTypeName, []() -> std::unique_ptr<::bw::Component> { return std::make_unique<__VA_ARGS__>(); }); \
  BW_REF_TYPE(__VA_ARGS__)

}  // namespace bw
