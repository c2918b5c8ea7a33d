#pragma once
// DIY_Manager: on the DIY root of a DIY level. When enabled it publishes its object as the
// scene's DIY_Parent and tells the step display which tasks of a style count as its sub-tasks:
// the painting tasks of the pass being run, without the shape menus, the eyebrows (they go with the
// eye's shades) and the blush task of the first pass (which hands on at once); decorations count
// on the first pass only.
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class DIY_LipsCollection;

class DIY_Manager : public bw::Component {
  BW_COMPONENT(DIY_Manager, bw::Component)
 public:
  bw::Ref<DIY_LipsCollection> _DIY_LipsCollection;  // not read
  BW_FIELDS(_DIY_LipsCollection)

 protected:
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace game
