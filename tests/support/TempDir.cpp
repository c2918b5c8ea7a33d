/*
 * Makes and removes per-test scratch folders, and reads and writes whole files byte for byte.
 */
#include "TempDir.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace bw::test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id separates test binaries running at once, the counter separates folders within
  // one.
  path_ = std::filesystem::temp_directory_path() /
          ("blushwork-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A reused process id could otherwise inherit files from a killed run.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// A file that cannot be opened reads as empty text.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
}

}  // namespace bw::test
