/*
 * Applies the rules of a message's kind and moves a story through its script. The kind,
 * tinderMessageType, decides which sub-record is read or changed, so the emoji methods ask it
 * first. Playing goes from GetNextMessage to SetUiInfo to UpdateStoryProgress, all working on the
 * message at LastTypedMessage_Index. SetUiInfo has to come before UpdateStoryProgress, which moves
 * that index on.
 */
#include "game/dating/TinderStory.h"

#include "platform/base/Log.h"

namespace Tinder {

namespace {

// Turns a position in the offer into the emoji's own index: with an offer of {7, 3}, Index 1
// stores 3. A template because the text and image records share these field names but no base
// type.
template <class Sub>
void PickFromOffer(Sub& sub, int Index) {
  if (sub.EmojiReaction.empty()) return;
  // An index outside the offer is a content error; keep what was stored rather than read past it.
  if (Index < 0 || Index >= static_cast<int>(sub.EmojiReaction.size())) {
    bw::Log::Warn("[Tinder] emoji pick ", Index, " is outside an offer of ", sub.EmojiReaction.size());
    return;
  }
  sub.PlayerEmojiReactionChoice = sub.EmojiReaction[static_cast<size_t>(Index)];
}

}  // namespace

void AI_TextMessage::Set_PlayerEmojiReactionChoice(int Index) { PickFromOffer(*this, Index); }
void AI_ImageMessage::Set_PlayerEmojiReactionChoice(int Index) { PickFromOffer(*this, Index); }

void Message_V2::OnMessageSettingChange() {
  // Hides the sub-records first, so that each case below only has to reveal its own after a change
  // of kind.
  Hide_Message_Text = Hide_AI_MessageText = Hide_Playermesg_Image = Hide_AI_mesg_Image = Hide_GameAction = true;
  switch (tinderMessageType) {
    case TinderMessageType::Player_Text:
      messenger = Messenger::Player;
      messageSmilieType = MessageSmilieType::Fixed;
      name = player_TextMessage.Message_Text.empty() ? "player_TextMessage"
                                                     : "Player_Text: " + player_TextMessage.Message_Text.front();
      Hide_Message_Text = false;
      break;
    case TinderMessageType::AI_Text:
      messenger = Messenger::AI;
      messageSmilieType = MessageSmilieType::Selectable;
      name = "AI_Text: " + aI_TextMessage.Message_Text;
      Hide_AI_MessageText = false;
      break;
    case TinderMessageType::Image_Player:
      messenger = Messenger::Player;
      messageSmilieType = MessageSmilieType::Fixed;
      name = player_ImageMessage.Image_Name.empty() ? "player_ImageMessage" : player_ImageMessage.Image_Name;
      Hide_Playermesg_Image = false;
      break;
    case TinderMessageType::Image_AI:
      messenger = Messenger::AI;
      messageSmilieType = MessageSmilieType::Selectable;
      name = aI_ImageMessage.Image_Name.empty() ? "aI_ImageMessage" : aI_ImageMessage.Image_Name;
      Hide_AI_mesg_Image = false;
      break;
    // Leaves messageSmilieType as it was. A leftover Fixed shows nothing, because
    // Get_EmojiChoices_Fixed answers -1 for this kind.
    case TinderMessageType::Player_ButtonAction:
      messenger = Messenger::Player;
      name = "Player_ButtonAction";
      Hide_GameAction = false;
      break;
  }
  FilesColor = messenger == Messenger::Player ? PlayerTint : AITint;
}

void Message_V2::Set_EmojiResponceFromuser(int Index) {
  if (tinderMessageType == TinderMessageType::AI_Text)
    aI_TextMessage.Set_PlayerEmojiReactionChoice(Index);
  else if (tinderMessageType == TinderMessageType::Image_AI)
    aI_ImageMessage.Set_PlayerEmojiReactionChoice(Index);
}

int Message_V2::Get_EmojiResponceLastSetByUser() const {
  switch (tinderMessageType) {
    case TinderMessageType::Player_Text: return player_TextMessage.AI_EmojiReaction;
    case TinderMessageType::AI_Text: return aI_TextMessage.PlayerEmojiReactionChoice;
    case TinderMessageType::Image_Player: return player_ImageMessage.AI_EmojiReaction;
    case TinderMessageType::Image_AI: return aI_ImageMessage.PlayerEmojiReactionChoice;
    case TinderMessageType::Player_ButtonAction: return -1;
  }
  // Reached when the kind holds a number outside the enumeration, which the type allows.
  return -1;
}

std::vector<int> Message_V2::Get_EmojiChoices_Selectable() const {
  if (tinderMessageType == TinderMessageType::AI_Text) return aI_TextMessage.EmojiReaction;
  if (tinderMessageType == TinderMessageType::Image_AI) return aI_ImageMessage.EmojiReaction;
  return {};
}

int Message_V2::Get_EmojiChoices_Fixed() const {
  if (tinderMessageType == TinderMessageType::Player_Text) return player_TextMessage.AI_EmojiReaction;
  if (tinderMessageType == TinderMessageType::Image_Player) return player_ImageMessage.AI_EmojiReaction;
  return -1;
}

// The pointer leads into message_V2 itself, so changes made through it are part of the next save.
// It goes stale when the story is replaced or the list is resized.
Message_V2* Story_V2::GetNextMessage() {
  if (AtEnd() || LastTypedMessage_Index < 0) {
    bw::Log::Info("No More Dialog Messages");
    return nullptr;
  }
  Save();
  return &message_V2[static_cast<size_t>(LastTypedMessage_Index)];
}

Message_V2* Story_V2::GetNextMessage(int INDEX) {
  if (INDEX < 0 || INDEX >= static_cast<int>(message_V2.size())) return nullptr;
  return &message_V2[static_cast<size_t>(INDEX)];
}

// With five messages and the index at 4, message 4 is marked used, the file is written with index
// 4, and the index in memory becomes 5, which AtEnd reports as the end. A further call then does
// nothing.
void Story_V2::UpdateStoryProgress() {
  if (AtEnd() || LastTypedMessage_Index < 0) return;
  message_V2[static_cast<size_t>(LastTypedMessage_Index)].UsedOnce = true;
  Save();
  ++LastTypedMessage_Index;
}

void Story_V2::SetUiInfo(Vector2 contentSize, Vector2 rowAnchoredPosition, Vector2 rowSize) {
  contant_Height = contentSize;
  // The overload with an index is used because it neither saves nor logs. Past the end it returns
  // null, and only the content size is recorded.
  if (Message_V2* current = GetNextMessage(LastTypedMessage_Index)) {
    current->contant_anchorPosition = rowAnchoredPosition;
    current->contant_Height = rowSize;
  }
}

void Story_V2::UpdateAllNames() {
  for (size_t i = 0; i < message_V2.size(); ++i) {
    Message_V2& m = message_V2[i];
    // Makes the stored number equal to the position in the list, whatever the scene held.
    m.MessageIndex = static_cast<int>(i);
    m.OnMessageSettingChange();
    m.UsedOnce = false;
    m.aI_TextMessage.PlayerEmojiReactionChoice = -1;
    m.aI_ImageMessage.PlayerEmojiReactionChoice = -1;
    m.contant_anchorPosition = {};
    m.contant_Height = {};
  }
  isMatchedOnce = false;
  LastTypedMessage_Index = 0;
  LastTypedMessage.clear();
  contant_Height = {};
}

}  // namespace Tinder
