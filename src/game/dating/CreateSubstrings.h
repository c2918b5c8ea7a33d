#pragma once
// The chat's text wrapping, one rule for every bubble and button. A text shorter than `size`
// characters comes back unchanged; otherwise it is broken at spaces into lines of at most `size`
// characters (a word longer than a line is cut after `size` characters) joined by "\n". The rule
// flushes the last word through the cutting step with an empty word, so a wrapped text ends in a
// space, or in an empty line when its last line had exactly `size` characters.
// Widths: 40 for the character's text, 30 for the player's chosen reply, 45 for reply options.
// Characters are bytes; the stories keep their emoji as pictures, not in the text.
#include <string>
#include <string_view>

namespace Tinder {

inline constexpr int kWrapCharacterText = 40;
inline constexpr int kWrapPlayerReply = 30;
inline constexpr int kWrapReplyOption = 45;

std::string CreateSubstrings(std::string_view text, int size);

}  // namespace Tinder
