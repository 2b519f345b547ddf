#pragma once
// The typewriter: types a text into a UI text field one character or one word at a time, with
// an optional preset, a start delay, start and completion callbacks, in game or real time.
//
//   TextExtensions::WriteLetter(field, "Hello", 1.0f)
//       ->SetPresetMessage("Bob: ")
//       ->OnComplete([] { ... })
//       ->Start(true);
//
// The typing routine belongs to the text field: deactivating or destroying the field's object
// ends it without the completion callback. An animation is shared between its creator, its
// running routine and the registry of running animations, so it lives while any of them holds it.
//
// Characters are counted as 16-bit units. A character outside the basic plane and a colour tag
// (<color=...>, </color>) are typed whole, at the step of their first unit, followed by the
// pause of all their units: every visible character appears when it would if each unit were
// typed alone, but the field never shows half a character or half a tag. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace Morvane::TextWritter {

class TextAnimation : public std::enable_shared_from_this<TextAnimation> {
 public:
  using Callback = std::function<void()>;

  TextAnimation(engine::Text* textField, std::string text, float duration);

  // Fluent settings: each returns this animation. Changes while it runs take effect where the
  // routine next reads them; the per-step pause is computed once, at start.
  std::shared_ptr<TextAnimation> SetUpdate(bool isTimeIndependent);
  std::shared_ptr<TextAnimation> SetFontSize(int fontSize);
  std::shared_ptr<TextAnimation> SetPresetMessage(std::string presetMessage);
  std::shared_ptr<TextAnimation> SetDelay(float delay);
  std::shared_ptr<TextAnimation> SetIndividualDelay(bool value);
  std::shared_ptr<TextAnimation> OnStart(Callback onStart);
  std::shared_ptr<TextAnimation> OnComplete(Callback onComplete);

  // Starts typing letter by letter (true) or word by word (false) and registers this animation
  // as the field's; does nothing while an earlier start has not completed or been killed.
  void Start(bool isLetter);
  void WriteLetter() { Start(true); }
  void WriteWord() { Start(false); }
  // Stops typing and empties the field; never runs the completion callback.
  void Kill();

  // Whether a start is in effect (set from Start until completion or Kill).
  bool IsRunning() const { return _started; }
  engine::Text* textField() const { return _textField.Get(); }

 private:
  // One step of letter mode: what to append and how many 16-bit units it stands for.
  struct Piece {
    std::string text;
    size_t units;
  };
  static std::vector<Piece> LetterPieces(const std::string& text, bool richText);
  static std::vector<std::string> Words(const std::string& text);

  // `self` keeps the animation alive while its routine runs.
  engine::Routine TypeLetters(std::shared_ptr<TextAnimation> self);
  engine::Routine TypeWords(std::shared_ptr<TextAnimation> self);
  void Begin();               // font size and preset
  void Finish(unsigned run);  // registry, completion callback, idle again

  engine::Handle<engine::Text> _textField;
  std::string _text;
  float _duration;
  float _delay = 0.0f;
  int _fontSize = 14;
  bool _individualDelay = false;
  bool _isTimeIndependent = false;
  std::string _presetMessage;
  Callback _onComplete;
  Callback _onStart;
  engine::RoutineHandle _currentCoroutine;
  // Set while a start is in effect. Kept apart from the routine's handle, which reads empty
  // once the field's object is deactivated: that ends the typing but not the start.
  bool _started = false;
  // Counts starts: a routine types, and ends its start, only while its own start is the one in
  // effect, so that a Kill and Start from one of its callbacks begins a run it leaves alone.
  unsigned _run = 0;
  bool IsCurrent(unsigned run) const { return _started && _run == run; }
};

class TextExtensions {
 public:
  // Both make a new idle animation for the field; the mode is chosen when it is started.
  static std::shared_ptr<TextAnimation> WriteLetter(engine::Text* textField, std::string text, float duration);
  static std::shared_ptr<TextAnimation> WriteWord(engine::Text* textField, std::string text, float duration);
  // Kills the animation registered for the field (the one started last), if any.
  static void Kill(engine::Text* textField);

 private:
  friend class TextAnimation;
  struct IdLess {
    bool operator()(const engine::ObjectId& a, const engine::ObjectId& b) const {
      return std::pair(a.index, a.generation) < std::pair(b.index, b.generation);
    }
  };
  // At most one animation per field: the one started last. Keyed by the field's id, which is
  // never reused by another object.
  static std::map<engine::ObjectId, std::shared_ptr<TextAnimation>, IdLess>& ActiveAnimations();
  static void Register(engine::Text& field, std::shared_ptr<TextAnimation> animation);
  // Removes the field's entry only when it is `animation`'s own.
  static void Unregister(engine::ObjectId field, const TextAnimation* animation);
};

}  // namespace Morvane::TextWritter
