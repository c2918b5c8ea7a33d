#pragma once
// The PNG a game run wrote with --screenshot, decoded; a missing or broken file is a test failure
// (and an empty image).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/image/ImageCodec.h"
#include "platform/storage/FileIO.h"

namespace bw::test {

inline Image ReadScreenshot(const std::filesystem::path& file) {
  auto bytes = ReadFileBytes(file);
  if (!bytes) {
    ADD_FAILURE() << "no screenshot: " << bytes.message();
    return {};
  }
  auto image = DecodeImage(bytes.value());
  if (!image) {
    ADD_FAILURE() << "screenshot does not decode: " << image.message();
    return {};
  }
  return std::move(image.value());
}

}  // namespace bw::test
