#pragma once
// One message of a dating story and its five sub-records. A message always owns all five; only
// the one matching tinderMessageType means anything. The field list is the story file's message
// object, keys in that order; the authoring label, tint and visibility flags are not stored.
//
// Emoji indices everywhere index the chat screen's emoji pictures; -1 means none.
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"

namespace Tinder {

enum class Messenger : int { Player = 0, AI = 1 };
enum class MessageSmilieType : int { None = 0, Selectable = 1, Fixed = 2 };
enum class TinderMessageType : int { Player_Text = 0, AI_Text = 1, Image_Player = 2, Image_AI = 3, Player_ButtonAction = 4 };

// A 2D vector stored as {"x": .., "y": ..} in the story file.
struct Vector2 {
  float x = 0;
  float y = 0;
  bool operator==(const Vector2&) const = default;
  BW_RECORD_FIELDS(x, y)
};

// The player's reply options (the chat offers the first two) and the character's reaction to it.
struct Player_TextMessage {
  std::vector<std::string> Message_Text;
  int AI_EmojiReaction = -1;
  int PlayerMessageChoice = 0;
  BW_RECORD_FIELDS(Message_Text, AI_EmojiReaction, PlayerMessageChoice)

  void Set_PlayerMessageChoice(int Index) { PlayerMessageChoice = Index; }
  int Get_PlayerMessageChoice() const { return PlayerMessageChoice; }
};

// The character's text, the emoji offered to the player and the one picked (-1: none yet).
struct AI_TextMessage {
  std::string Message_Text;
  std::vector<int> EmojiReaction;
  int PlayerEmojiReactionChoice = -1;
  BW_RECORD_FIELDS(Message_Text, EmojiReaction, PlayerEmojiReactionChoice)

  // Index 0 or 1: the first or second offered emoji; stores the emoji's own index. Nothing
  // happens with an empty offer or an index outside it.
  void Set_PlayerEmojiReactionChoice(int Index);
  int Get_PlayerEmojiReactionChoice() const { return PlayerEmojiReactionChoice; }
};

// A photo of one of the player's finished looks: Image_Name names its thumbnail.
struct Player_ImageMessage {
  std::string Image_Name;
  int AI_EmojiReaction = -1;
  BW_RECORD_FIELDS(Image_Name, AI_EmojiReaction)

  int Get_AI_EmojiReaction() const { return AI_EmojiReaction; }
};

struct AI_ImageMessage {
  std::string Image_Name;
  std::vector<int> EmojiReaction;
  int PlayerEmojiReactionChoice = -1;
  BW_RECORD_FIELDS(Image_Name, EmojiReaction, PlayerEmojiReactionChoice)

  void Set_PlayerEmojiReactionChoice(int Index);
  int Get_PlayerEmojiReactionChoice() const { return PlayerEmojiReactionChoice; }
};

// Sends the player to play until the day completedLevel_ID has been passed.
struct Player_GoToGameAction {
  std::string ActionMessage;
  int completedLevel_ID = 1;
  bool HasPlayerFinised_Action = false;
  BW_RECORD_FIELDS(ActionMessage, completedLevel_ID, HasPlayerFinised_Action)
};

struct Message_V2 {
  // The authoring tints.
  static constexpr bw::Color PlayerTint{0.094f, 0.674f, 0.901f, 1};
  static constexpr bw::Color AITint{1, 0.427f, 0.458f, 1};

  Message_V2() { OnMessageSettingChange(); }

  std::string name;  // authoring label, not stored
  Vector2 contant_Height;
  Vector2 contant_anchorPosition;
  int MessageIndex = 0;
  bool UsedOnce = false;
  Messenger messenger = Messenger::Player;
  MessageSmilieType messageSmilieType = MessageSmilieType::Fixed;
  TinderMessageType tinderMessageType = TinderMessageType::Player_Text;
  Player_TextMessage player_TextMessage;
  AI_TextMessage aI_TextMessage;
  Player_ImageMessage player_ImageMessage;
  AI_ImageMessage aI_ImageMessage;
  Player_GoToGameAction goToGameAction;
  // Authoring view, not stored.
  bw::Color FilesColor = PlayerTint;
  bool Hide_Message_Text = true;
  bool Hide_AI_MessageText = true;
  bool Hide_Playermesg_Image = true;
  bool Hide_AI_mesg_Image = true;
  bool Hide_Emojies = true;
  bool Hide_GameAction = true;
  BW_RECORD_FIELDS(contant_Height, contant_anchorPosition, MessageIndex, UsedOnce, messenger, messageSmilieType,
                   tinderMessageType, player_TextMessage, aI_TextMessage, player_ImageMessage, aI_ImageMessage,
                   goToGameAction)

  // The kind rules: who sends, which emoji type, the label, the visible sub-record, the tint.
  void OnMessageSettingChange();
  void Updatename() { OnMessageSettingChange(); }

  // The player's emoji pick on a character's message (Index 0 or 1 of the offer).
  void Set_EmojiResponceFromuser(int Index);
  // The emoji to show under a replayed message, or -1.
  int Get_EmojiResponceLastSetByUser() const;
  // The offer of an AI_Text or Image_AI message; empty for the other kinds.
  std::vector<int> Get_EmojiChoices_Selectable() const;
  // The character's reaction to a Player_Text or Image_Player message; -1 for the other kinds.
  int Get_EmojiChoices_Fixed() const;
};

}  // namespace Tinder

BW_ENUM(Tinder::Messenger, Player, AI)
BW_ENUM(Tinder::MessageSmilieType, None, Selectable, Fixed)
BW_ENUM(Tinder::TinderMessageType, Player_Text, AI_Text, Image_Player, Image_AI, Player_ButtonAction)
