#pragma once
// A value that tells listeners when it is assigned, optionally bound to a preference key (every
// change is saved) and to a UI text (every change is shown).
//
// Assigning a different value: Begin to the state listeners, store, value listeners, Changed.
// Assigning an equal value gives, once in the observable's life, the value listeners and Changed
// (no Begin); after that nothing. Listeners run synchronously in the order they were added.
//
// The bound listeners refer to the observable itself: it is neither copied nor moved (hold it
// in a shared_ptr to pass it around).
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/toolkit/save/SaveManager.h"

enum class ObservableState { Begin = 0, Changed = 1 };

inline const char* ObservableStateName(ObservableState s) { return s == ObservableState::Begin ? "Begin" : "Changed"; }

template <class T>
class ObservableObject {
 public:
  ObservableObject() = default;
  ObservableObject(const ObservableObject&) = delete;
  ObservableObject& operator=(const ObservableObject&) = delete;

  const T& Value() const { return _value; }
  void SetValue(const T& value);

  bool ShowDebugLogs = false;
  engine::Event<void(ObservableState)> OnStateChanged;
  engine::Event<void()> OnValueChanged;

  // Binds the label and the key, then loads the stored value (or the default), which always
  // notifies once: the label shows it and it is written back under the key.
  void Initialize(const std::string& Key, engine::Handle<engine::Text> coinsText, T defaultValue);

 protected:
  void NotifyObservers(ObservableState state);
  void NotifyOnValueChanged();

  T _value{};

 private:
  bool Logging() const { return ShowDebugLogs && engine::Log::Enabled(); }
  bool RunOnce = false;
};

template <class T>
void ObservableObject<T>::SetValue(const T& value) {
  using Morvane::SaveManager::DisplayText;
  if (!(value == _value)) {
    if (Logging()) engine::Log::Info("New Value " + DisplayText(value) + " is  not equal to the old value.");
    NotifyObservers(ObservableState::Begin);
    _value = value;
    NotifyOnValueChanged();
    NotifyObservers(ObservableState::Changed);
  } else if (!RunOnce) {
    if (Logging())
      engine::Log::Info("New Value " + DisplayText(value) + " is equal to the old value. \n Running Notify once.");
    NotifyOnValueChanged();
    NotifyObservers(ObservableState::Changed);
    RunOnce = true;
  }
}

template <class T>
void ObservableObject<T>::Initialize(const std::string& Key, engine::Handle<engine::Text> coinsText, T defaultValue) {
  using Morvane::SaveManager::DisplayText;
  using Prefs = Morvane::SaveManager::SaveManager::Prefs;
  OnValueChanged.Add([this, coinsText] {
    if (engine::Text* label = coinsText.Get()) label->SetText(DisplayText(_value));
    if (Logging()) engine::Log::Info("Updating texting value: " + DisplayText(_value));
  });
  OnValueChanged.Add([this, Key] { Prefs::SetObject(Key, _value, ShowDebugLogs); });
  SetValue(Prefs::GetObject(Key, std::move(defaultValue), ShowDebugLogs));
}

template <class T>
void ObservableObject<T>::NotifyObservers(ObservableState state) {
  if (!OnStateChanged.HasListeners()) return;
  if (Logging())
    engine::Log::Info(std::string("On State changed, Checking current state: ") + ObservableStateName(state));
  OnStateChanged.Invoke(state);
}

template <class T>
void ObservableObject<T>::NotifyOnValueChanged() {
  if (!OnValueChanged.HasListeners()) return;
  if (Logging()) engine::Log::Info("On Value Changed");
  OnValueChanged.Invoke();
}
