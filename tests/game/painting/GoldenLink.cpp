// The render tests' golden-picture helper, built into this test binary too.
#include "../../platform/render/Golden.cpp"
