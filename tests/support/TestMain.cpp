#include <gtest/gtest.h>

#include "platform/base/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests provoke errors on purpose; keep stderr for warnings and worse.
  bw::Log::SetEchoLevel(bw::LogLevel::Warning);
  return RUN_ALL_TESTS();
}
