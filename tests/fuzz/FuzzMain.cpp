// The libFuzzer entry of one harness; which one is chosen when it is compiled (BW_FUZZ_HARNESS).
#include <cstddef>
#include <cstdint>

#include "Harnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bw::fuzz::BW_FUZZ_HARNESS(data, size);
  return 0;
}
