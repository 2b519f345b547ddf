/*
 * Types a text into a UI text field in timed steps, by letter or by word, in a coroutine that the
 * field runs. Start picks the coroutine and registers the animation for its field; the coroutine
 * prepares the field, cuts the text into steps, waits out the delay, then appends one step and
 * pauses until none is left, and Finish ends the start. Callbacks may kill or restart the
 * animation in mid-run, so the coroutine remembers the number of its own start and compares it
 * before it goes on. TextExtensions holds the shared map from field id to animation, which lets a
 * caller kill by field.
 */
#include "game/toolkit/text/TextAnimation.h"

#include <cctype>
#include <string_view>

#include "engine/ui/RichText.h"
#include "engine/ui/Utf16.h"

namespace Morvane::TextWritter {

namespace {

// Byte length and 16-bit unit count of the UTF-8 character at `i`, as the engine counts them: a
// malformed byte is one byte and one unit.
std::pair<size_t, size_t> CharAt(std::string_view s, size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the length: 0xC3 is 110 in its top three bits, so 2 bytes. A
  // stray continuation byte such as 0x80 matches no pattern and gets 0, which the next line turns
  // into one byte and one unit.
  size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) return {1, 1};
  for (size_t k = 1; k < len; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return {1, 1};
  // Four-byte characters lie outside the basic plane and take a surrogate pair in UTF-16, hence 2
  // units.
  return {len, len == 4 ? 2 : 1};
}

// Compares byte by byte, which is enough for the ASCII tag names. The casts matter because
// std::tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

TextAnimation::TextAnimation(engine::Text* textField, std::string text, float duration)
    : _textField(textField), _text(std::move(text)), _duration(duration) {}

// Like the other setters, this needs the animation to be owned by a shared_ptr already, or
// shared_from_this throws. The flag is read again at every wait, so a change in mid-run switches
// the clock from the next pause on.
std::shared_ptr<TextAnimation> TextAnimation::SetUpdate(bool isTimeIndependent) {
  _isTimeIndependent = isTimeIndependent;
  return shared_from_this();
}
std::shared_ptr<TextAnimation> TextAnimation::SetFontSize(int fontSize) {
  _fontSize = fontSize;
  return shared_from_this();
}
std::shared_ptr<TextAnimation> TextAnimation::SetPresetMessage(std::string presetMessage) {
  _presetMessage = std::move(presetMessage);
  return shared_from_this();
}
std::shared_ptr<TextAnimation> TextAnimation::SetDelay(float delay) {
  _delay = delay;
  return shared_from_this();
}
std::shared_ptr<TextAnimation> TextAnimation::SetIndividualDelay(bool value) {
  _individualDelay = value;
  return shared_from_this();
}
std::shared_ptr<TextAnimation> TextAnimation::OnStart(Callback onStart) {
  _onStart = std::move(onStart);
  return shared_from_this();
}
std::shared_ptr<TextAnimation> TextAnimation::OnComplete(Callback onComplete) {
  _onComplete = std::move(onComplete);
  return shared_from_this();
}

void TextAnimation::Start(bool isLetter) {
  if (_started) return;
  engine::Text* field = _textField.Get();
  if (!field) return;  // nothing to type into and nothing to own the routine
  // Both the flag and the new run number are in place before the coroutine is created, because it
  // copies _run at its top and IsCurrent tests the two together.
  _started = true;
  ++_run;
  auto self = shared_from_this();
  _currentCoroutine = field->StartRoutine(isLetter ? TypeLetters(self) : TypeWords(self));
  // Refused (the field's object is inactive, which the engine reports): nothing runs.
  if (!_currentCoroutine) _started = false;
  TextExtensions::Register(*field, self);
}

void TextAnimation::Kill() {
  // Stopping the routine drops its hold on this animation; stay alive to the end of the call.
  auto keep = shared_from_this();
  if (_started) {
    if (engine::Text* field = _textField.Get()) {
      field->StopRoutine(_currentCoroutine);
      field->SetText("");
    }
    _currentCoroutine = {};
    _started = false;
  }
  // Done even when no start is in effect. The pointer comparison in Unregister leaves the entry
  // alone if another animation has since taken over the field.
  TextExtensions::Unregister(_textField.Id(), this);
}

// Replaces whatever the field held, so an empty preset clears it. Font size and preset are read
// only here: later changes wait for the next start.
void TextAnimation::Begin() {
  engine::Text* field = _textField.Get();
  field->fontSize = _fontSize;
  field->SetText(_presetMessage);
}

void TextAnimation::Finish(unsigned run) {
  // The entry goes before the callback runs, so an animation that the callback starts on the same
  // field registers itself and is not removed afterwards.
  TextExtensions::Unregister(_textField.Id(), this);
  // A copy: the callback may set a new one on this animation while it runs.
  if (Callback done = _onComplete) done();
  if (!IsCurrent(run)) return;  // killed, or killed and started again, by the callback
  _currentCoroutine = {};
  _started = false;
}

// Cuts the text into the steps of letter mode. If the engine knows the colour red,
// "<color=red>Hi</color>" gives four pieces of 11, 1, 1 and 8 units, 21 in all. Markup that is not
// a recognised tag, such as "<b>", is typed character by character.
std::vector<TextAnimation::Piece> TextAnimation::LetterPieces(const std::string& text, bool richText) {
  std::vector<Piece> pieces;
  pieces.reserve(text.size());
  int open = 0;  // colour runs open so far: a </color> closes one only when there is one
  const std::string_view s(text);
  for (size_t i = 0; i < s.size();) {
    if (richText && s[i] == '<') {
      // The engine's markup: <color=VALUE> with a colour it knows, and </color> closing a run.
      size_t close = s.find('>', i + 1);
      if (close != std::string_view::npos) {
        std::string_view inner = s.substr(i + 1, close - i - 1);
        bool tag = false;
        if (EqualsNoCase(inner, "/color")) {
          if (open > 0) {
            --open;
            tag = true;
          }
        } else if (inner.size() >= 6 && EqualsNoCase(inner.substr(0, 6), "color=") &&
                   engine::RichText::ParseColor(inner.substr(6))) {
          ++open;
          tag = true;
        }
        if (tag) {
          std::string_view whole = s.substr(i, close + 1 - i);
          pieces.push_back({std::string(whole), engine::Utf16::Length(whole)});
          i = close + 1;
          continue;
        }
      }
    }
    auto [bytes, units] = CharAt(s, i);
    pieces.push_back({std::string(s.substr(i, bytes)), units});
    i += bytes;
  }
  return pieces;
}

// Splits at each single space and keeps empty words, so "a  b" with two spaces gives "a", "", "b",
// and joining them with spaces restores both. The result has at least one element even for an
// empty text, so TypeWords never divides by zero.
std::vector<std::string> TextAnimation::Words(const std::string& text) {
  std::vector<std::string> words;
  size_t from = 0;
  for (;;) {
    size_t at = text.find(' ', from);
    if (at == std::string::npos) {
      words.push_back(text.substr(from));
      return words;
    }
    words.push_back(text.substr(from, at - from));
    from = at + 1;
  }
}

engine::Routine TextAnimation::TypeLetters([[maybe_unused]] std::shared_ptr<TextAnimation> self) {
  const unsigned run = _run;
  Begin();
  const std::vector<Piece> pieces = LetterPieces(_text, _textField->richText);
  const float length = static_cast<float>(engine::Utf16::Length(_text));
  // The duration is either the pause per unit or the total to share out: "Hello" over 1 second
  // pauses 0.2 seconds per letter, or a full second with the individual delay set.
  const float pause = _individualDelay ? _duration : _duration / length;
  if (_isTimeIndependent) co_await engine::WaitRealSeconds(_delay);
  else co_await engine::WaitSeconds(_delay);
  if (_onStart) _onStart();
  for (const Piece& piece : pieces) {
    if (!IsCurrent(run)) co_return;  // killed (and perhaps started again) from a callback
    engine::Text* field = _textField.Get();
    if (!field) co_return;
    field->AppendText(piece.text);
    const float wait = pause * static_cast<float>(piece.units);
    if (_isTimeIndependent) co_await engine::WaitRealSeconds(wait);
    else co_await engine::WaitSeconds(wait);
  }
  // An empty text never enters the loop, so this is the check that notices a Kill made by the
  // start callback.
  if (IsCurrent(run)) Finish(run);
}

engine::Routine TextAnimation::TypeWords([[maybe_unused]] std::shared_ptr<TextAnimation> self) {
  const unsigned run = _run;
  Begin();
  const std::vector<std::string> words = Words(_text);
  const float pause = _individualDelay ? _duration : _duration / static_cast<float>(words.size());
  if (_isTimeIndependent) co_await engine::WaitRealSeconds(_delay);
  else co_await engine::WaitSeconds(_delay);
  if (_onStart) _onStart();
  for (const std::string& word : words) {
    if (!IsCurrent(run)) co_return;
    engine::Text* field = _textField.Get();
    if (!field) co_return;
    // The separator goes before a word, not after it, so no trailing space is left. A preset
    // already in the field is also parted from the first word by one.
    if (!field->text().empty()) field->AppendText(" ");
    field->AppendText(word);
    if (_isTimeIndependent) co_await engine::WaitRealSeconds(pause);
    else co_await engine::WaitSeconds(pause);
  }
  if (IsCurrent(run)) Finish(run);
}

// ---- TextExtensions ----------------------------------------------------------------------------

std::shared_ptr<TextAnimation> TextExtensions::WriteLetter(engine::Text* textField, std::string text, float duration) {
  return std::make_shared<TextAnimation>(textField, std::move(text), duration);
}

std::shared_ptr<TextAnimation> TextExtensions::WriteWord(engine::Text* textField, std::string text, float duration) {
  return std::make_shared<TextAnimation>(textField, std::move(text), duration);
}

void TextExtensions::Kill(engine::Text* textField) {
  if (!textField) return;
  // The animation's own Kill erases this map entry through Unregister, so the iterator must not be
  // used after that call.
  auto& active = ActiveAnimations();
  auto it = active.find(textField->Id());
  if (it == active.end()) return;
  std::shared_ptr<TextAnimation> animation = it->second;  // alive through its own Kill
  animation->Kill();
}

std::map<engine::ObjectId, std::shared_ptr<TextAnimation>, TextExtensions::IdLess>& TextExtensions::ActiveAnimations() {
  static std::map<engine::ObjectId, std::shared_ptr<TextAnimation>, IdLess> active;
  return active;
}

void TextExtensions::Register(engine::Text& field, std::shared_ptr<TextAnimation> animation) {
  auto& active = ActiveAnimations();
  // Entries of fields that are gone can never be killed or replaced: drop them here.
  std::erase_if(active, [](const auto& entry) { return engine::ObjectRegistry::Resolve(entry.first) == nullptr; });
  active[field.Id()] = std::move(animation);
}

void TextExtensions::Unregister(engine::ObjectId field, const TextAnimation* animation) {
  auto& active = ActiveAnimations();
  auto it = active.find(field);
  if (it != active.end() && it->second.get() == animation) active.erase(it);
}

}  // namespace Morvane::TextWritter
