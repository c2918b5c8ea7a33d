#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"

namespace bw {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace bw
