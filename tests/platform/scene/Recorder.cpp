/*
 * Registers both test components, so scene files can name them.
 */
#include "Recorder.h"

#include "platform/scene/Registry.h"

namespace bw::test {
BW_REGISTER_COMPONENT(Recorder)
BW_REGISTER_COMPONENT(Everything)
}  // namespace bw::test
