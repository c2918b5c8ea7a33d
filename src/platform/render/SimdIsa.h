#pragma once
// The instruction sets the render kernels are written for (mask stamps, scaled sprite draws).
// Every kernel gives the same bytes on each; the best the machine runs is the default, and tests
// and benchmarks may pin another to compare them.
namespace bw {

enum class SimdIsa { Scalar, Sse2, Avx2 };

// Whether this build and machine can run `isa` (Scalar always).
bool SimdIsaAvailable(SimdIsa isa);
// The best available set; the same answer on every call and thread.
SimdIsa BestSimdIsa();
const char* SimdIsaName(SimdIsa isa);

}  // namespace bw
