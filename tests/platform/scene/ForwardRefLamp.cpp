/*
 * Defines and registers Lamp, and lets files that see only its declaration inspect one through two
 * plain functions.
 */
#include "ForwardRef.h"
#include "platform/scene/Registry.h"

namespace bw::test {

class Lamp : public Component {
  BW_COMPONENT(Lamp, Component)
 public:
  std::string colour = "white";
  BW_FIELDS(colour)
};

Component* AsComponent(Lamp* lamp) { return lamp; }
std::string LampColour(Lamp* lamp) { return lamp ? lamp->colour : std::string("none"); }

BW_REGISTER_COMPONENT(Lamp)

}  // namespace bw::test
