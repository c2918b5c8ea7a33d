#pragma once
// Story_V2: one character's linear story (the script) and the player's progress through it. The
// field list is the story file, keys in that order.
//
// How a story advances: GetNextMessage() hands out the message at LastTypedMessage_Index (saving
// the whole story first); when it has been shown and answered, UpdateStoryProgress() marks it used,
// saves, and only then moves the index on (in memory: the file sees the new index with the next
// save). At the end GetNextMessage() returns nothing and saves nothing, so the file keeps the last
// message's index with that message used. Choices change what is stored, never which message
// comes next: the story does not branch.
//
// Saving goes through `saver`, set by the profile that owns the story (not stored, not copied into
// the file); without one the story lives in memory.
#include <functional>
#include <string>
#include <vector>

#include "game/dating/TinderMessage.h"

namespace Tinder {

struct Story_V2 {
  Vector2 contant_Height;
  bool isMatchedOnce = false;
  bool IsChar_Live = false;
  std::string characterName;
  std::string ProfileImage_URL;
  std::string CharacterBio;
  std::string LastTypedMessage;
  int LastTypedMessage_Index = 0;
  std::vector<Message_V2> message_V2;
  BW_RECORD_FIELDS(contant_Height, isMatchedOnce, IsChar_Live, characterName, ProfileImage_URL, CharacterBio,
                   LastTypedMessage, LastTypedMessage_Index, message_V2)

  std::function<void(const Story_V2&)> saver;

  // The message to play next, or null at the end (logs "No More Dialog Messages").
  Message_V2* GetNextMessage();
  // The message at an index; null outside the script.
  Message_V2* GetNextMessage(int INDEX);
  void UpdateStoryProgress();
  void UpdatelastMessage(const std::string& text) { LastTypedMessage = text; }
  // Records the content size and the current message's row (anchored position and size).
  void SetUiInfo(Vector2 contentSize, Vector2 rowAnchoredPosition, Vector2 rowSize);
  // Authoring reset: renumbers, applies the kind rules and clears all progress.
  void UpdateAllNames();
  bool AtEnd() const { return LastTypedMessage_Index >= static_cast<int>(message_V2.size()); }
  void Save() const {
    if (saver) saver(*this);
  }
};

}  // namespace Tinder
