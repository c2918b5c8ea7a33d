#pragma once
// A component whose fields name a class it only declares, as game headers do for their neighbours.
#include "platform/scene/Reflection.h"

namespace bw::test {

class Lamp;  // defined in ForwardRefLamp.cpp only

class Switch : public Component {
  BW_COMPONENT(Switch, Component)
 public:
  Ref<Lamp> lamp;
  std::vector<Ref<Lamp>> spares;
  BW_FIELDS(lamp, spares)
};

class Ghost;  // defined nowhere: nothing registers its reference codec

class Haunted : public Component {
  BW_COMPONENT(Haunted, Component)
 public:
  Ref<Ghost> ghost;
  BW_FIELDS(ghost)
};

// What only the file that sees Lamp whole can say about one.
Component* AsComponent(Lamp* lamp);
std::string LampColour(Lamp* lamp);

}  // namespace bw::test
