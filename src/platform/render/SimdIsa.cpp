/*
 * Decides at run time which instruction sets may be used: the build's target macros settle SSE2,
 * while AVX2 also needs the processor's own answer, and the widest set that passes becomes the
 * default.
 */
#include "platform/render/SimdIsa.h"

namespace bw {

bool SimdIsaAvailable(SimdIsa isa) {
  switch (isa) {
    case SimdIsa::Scalar:
      return true;
    case SimdIsa::Sse2:
#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__)
      return true;
#else
      return false;
#endif
    case SimdIsa::Avx2:
#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__)
    {
      // Asked once (drawing threads ask too): the init may run before the runtime's own.
      static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
      }();
      return avx2;
    }
#else
      return false;
#endif
  }
  // Reached only by a value outside the enum, since each case returns; such a set counts as
  // unavailable.
  return false;
}

SimdIsa BestSimdIsa() {
  // Tested from widest to narrowest, with Scalar as the fallback.
  static const SimdIsa best = SimdIsaAvailable(SimdIsa::Avx2)   ? SimdIsa::Avx2
                              : SimdIsaAvailable(SimdIsa::Sse2) ? SimdIsa::Sse2
                                                                : SimdIsa::Scalar;
  return best;
}

const char* SimdIsaName(SimdIsa isa) {
  switch (isa) {
    case SimdIsa::Scalar: return "scalar";
    case SimdIsa::Sse2: return "SSE2";
    case SimdIsa::Avx2: return "AVX2";
  }
  return "?";
}

}  // namespace bw
