/*
 * Keeps a UTF-8 string that the player edits at a caret, and mirrors it into a Text and a
 * placeholder. ProcessInput applies the frame's events in order while the field is focused; typed
 * text goes through Insert, and text set from code through SetTextWithoutNotify, both of which
 * filter and limit it. The caret counts code points, so ByteOffset turns it into a byte index
 * before the string is touched. ActivateInputField saves the text that a cancelled EndEdit puts
 * back.
 */
#include "platform/ui/InputField.h"

#include "platform/input/Input.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "platform/ui/EventSystem.h"

BW_REGISTER_COMPONENT(bw::InputField)

namespace bw {

namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0 when it is not one.
size_t SequenceLength(const std::string& s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the length: 110 means 2, 1110 means 3, 11110 means 4. A stray
  // continuation byte (10) gives 0.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  if (n == 2 && c < 0xC2) return 0;  // overlong
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

size_t InputField::CodePointCount(const std::string& s) {
  size_t n = 0;
  // Continuation bytes are not counted, so a two-byte letter adds 1.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

std::string InputField::Filter(const std::string& typed, InputContentType type, bool allowNewLine,
                               const std::string& existing) {
  std::string out;
  size_t i = 0;
  while (i < typed.size()) {
    size_t n = SequenceLength(typed, i);
    if (n == 0) {
      // Only one byte is skipped, so reading picks up again at the next valid sequence.
      ++i;
      continue;
    }
    std::string cp = typed.substr(i, n);
    i += n;
    unsigned char c = static_cast<unsigned char>(cp[0]);
    if (n == 1 && (c < 0x20 || c == 0x7F)) {
      if (!(c == '\n' && allowNewLine)) continue;
    }
    if (type == InputContentType::IntegerNumber) {
      bool digit = n == 1 && c >= '0' && c <= '9';
      // A minus passes only as the very first character: "-5-" becomes "-5" when existing is
      // empty.
      bool minus = n == 1 && c == '-' && existing.empty() && out.empty();
      if (!digit && !minus) continue;
    } else if (type == InputContentType::Alphanumeric) {
      bool ok = n == 1 && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
      if (!ok) continue;
    }
    out += cp;
  }
  return out;
}

size_t InputField::ByteOffset(size_t codePoint) const {
  // Finds the lead byte of the given code point. With a two-byte letter between "a" and "b", code
  // point 2 is at byte 3. An index at or past the count gives the end of the text.
  size_t i = 0, seen = 0;
  for (; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (seen == codePoint) return i;
      ++seen;
    }
  }
  return text.size();
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  text = Filter(value, contentType, lineType == InputLineType::MultiLine, {});
  // The cut is made at a code point boundary, so no character is split.
  if (characterLimit > 0 && CodePointCount(text) > static_cast<size_t>(characterLimit))
    text = text.substr(0, ByteOffset(static_cast<size_t>(characterLimit)));
  caret_ = std::min(caret_, CodePointCount(text));
  Show();
}

void InputField::SetText(const std::string& value) {
  std::string before = text;
  SetTextWithoutNotify(value);
  // Compares the filtered result, so a value that filters down to the present text raises no
  // event.
  if (text != before) onValueChanged.Invoke(text);
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || !gameObject()) return;
  // Activating a field already in focus must not replace original_, or Escape would restore a
  // half-edited text.
  if (!focused_) {
    focused_ = true;
    original_ = text;
    caret_ = CodePointCount(text);
    caretSince_ = world().clock().realTime;
  }
  if (auto* es = EventSystem::Of(world())) es->SetSelected(this);
  Show();
}

void InputField::DeactivateInputField() { EndEdit(false); }

void InputField::EndEdit(bool cancelled) {
  if (!focused_) return;
  // Cleared before any callback, so a listener that deactivates the field again returns at the
  // guard above.
  focused_ = false;
  // The selection is cleared only if it is still this field, so one that has moved elsewhere
  // stays.
  if (gameObject())
    if (auto* es = EventSystem::Of(world()); es && es->selected() == this) es->SetSelected(nullptr);
  if (cancelled && text != original_) {
    text = original_;
    onValueChanged.Invoke(text);
  }
  Show();
  // Comes last, so listeners get the restored text after a cancel and the Text component is
  // already up to date.
  onEndEdit.Invoke(text);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  EndEdit(false);
  Show();
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::Insert(const std::string& typed) {
  // At caret 0 the typed text joins nothing, which lets a minus be typed in front of existing
  // digits.
  std::string add = Filter(typed, contentType, lineType == InputLineType::MultiLine, caret_ == 0 ? std::string() : text);
  if (characterLimit > 0) {
    size_t room = static_cast<size_t>(characterLimit) > CodePointCount(text)
                      ? static_cast<size_t>(characterLimit) - CodePointCount(text)
                      : 0;
    size_t bytes = 0, seen = 0;
    // Takes whole code points while there is room: with a limit of 5 and "abcd" present, "xyz"
    // adds only "x".
    while (bytes < add.size() && seen < room) {
      ++bytes;
      while (bytes < add.size() && (static_cast<unsigned char>(add[bytes]) & 0xC0) == 0x80) ++bytes;
      ++seen;
    }
    add.resize(bytes);
  }
  if (add.empty()) return;
  text.insert(ByteOffset(caret_), add);
  caret_ += CodePointCount(add);
  onValueChanged.Invoke(text);
}

void InputField::ProcessInput(const Input& input) {
  if (!focused_) return;
  if (!IsInteractable()) {
    EndEdit(false);
    return;
  }
  bool changed = false;
  for (const auto& e : input.editEvents()) {
    if (!focused_) break;  // an Enter or Escape ended the edit; the rest is not for us
    changed = true;
    if (e.key == Key::None) {
      Insert(e.text);
      continue;
    }
    size_t count = CodePointCount(text);
    switch (e.key) {
      case Key::Backspace:
        if (caret_ > 0) {
          // Two offsets bound the whole character, so a multi-byte one is erased in one piece.
          size_t from = ByteOffset(caret_ - 1), to = ByteOffset(caret_);
          text.erase(from, to - from);
          --caret_;
          onValueChanged.Invoke(text);
        }
        break;
      case Key::Delete:
        if (caret_ < count) {
          size_t from = ByteOffset(caret_), to = ByteOffset(caret_ + 1);
          text.erase(from, to - from);
          onValueChanged.Invoke(text);
        }
        break;
      case Key::Left: caret_ = caret_ > 0 ? caret_ - 1 : 0; break;
      case Key::Right: caret_ = std::min(count, caret_ + 1); break;
      case Key::Home: caret_ = 0; break;
      case Key::End: caret_ = count; break;
      case Key::Enter:
        if (lineType == InputLineType::MultiLine)
          Insert("\n");
        else
          EndEdit(false);
        break;
      case Key::Escape: EndEdit(true); break;
      default: changed = false; break;
    }
  }
  if (changed && gameObject()) caretSince_ = world().clock().realTime;
  Show();
}

void InputField::Show() {
  if (Text* t = textComponent.get()) {
    t->richText = false;  // what the player typed is shown as typed
    t->text = text;
    // The Text takes a byte index, with -1 when the field is not focused.
    t->caretIndex = focused_ ? static_cast<long>(ByteOffset(caret_)) : -1;
    t->caretShownSince = caretSince_;
  }
  if (GameObject* p = placeholder.get()) {
    bool show = text.empty();
    if (p->activeSelf() != show) p->SetActive(show);
  }
}

}  // namespace bw
