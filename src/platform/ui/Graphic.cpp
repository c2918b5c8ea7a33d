#include "platform/ui/Graphic.h"

#include "platform/scene/RefCodec.h"
#include "platform/ui/RectTransform.h"

namespace bw {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace bw

// Selectables name their target graphic by this base class.
BW_REF_TYPE(bw::Graphic)
