#pragma once
// The wake of a manager that lives across scene loads: the first copy becomes `instance` and is
// kept on loads; a later copy (one that comes with a reloaded scene) destroys itself. Returns
// whether `self` is the one kept.
#include "platform/scene/World.h"

namespace game {

template <class T>
bool KeepSingleInstance(T*& instance, T& self) {
  if (instance && instance != &self) {
    self.world().Destroy(self.gameObject());
    return false;
  }
  instance = &self;
  self.world().DontDestroyOnLoad(self.gameObject());
  return true;
}

}  // namespace game
