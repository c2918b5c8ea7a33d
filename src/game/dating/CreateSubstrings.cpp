/*
 * Splits the text at each space into words, then packs the words greedily into lines and joins
 * those with line breaks.
 */
#include "game/dating/CreateSubstrings.h"

#include <vector>

namespace Tinder {

std::string CreateSubstrings(std::string_view text, int size) {
  if (size <= 0 || static_cast<int>(text.size()) < size) return std::string(text);
  const auto limit = static_cast<size_t>(size);
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == ' ') {
      words.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  words.emplace_back();  // flushes the last word through the cutting step
  std::vector<std::string> lines{words.front()};
  for (size_t w = 1; w < words.size(); ++w) {
    // With size 5, "abcdefgh ij" is cut into "abcde" and "fgh"; adding "ij" would make 6, so it
    // starts a new line, and the closing empty word turns that into "ij ".
    while (lines.back().size() > limit) {
      std::string rest = lines.back().substr(limit);
      lines.back().resize(limit);
      lines.push_back(std::move(rest));
    }
    if (lines.back().size() + 1 + words[w].size() > limit)
      lines.push_back(words[w]);
    else
      lines.back() += " " + words[w];
  }
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += '\n';
    out += lines[i];
  }
  return out;
}

}  // namespace Tinder
