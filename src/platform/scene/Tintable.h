#pragma once
// Something with a colour that animations may drive (sprite renderers, interface graphics).
#include "platform/base/Math.h"

namespace bw {

class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual Color GetTint() const = 0;
  virtual void SetTint(Color color) = 0;
};

}  // namespace bw
