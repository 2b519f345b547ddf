/*
 * Holds the enum name tables and the clip lookup behind the audio player. Lookups scan the rows by
 * type, and the editor check uses the same type names to relabel rows.
 */
#include "game/toolkit/audio/AudioSettings.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"

// These names also stand in AudioTypeName, so a new member has to be added in both places.
GLOSSMEND_ENUM(AudioType, "AudioType",
               {{"None", AudioType::None},
                {"Button", AudioType::Button},
                {"Coins", AudioType::Coins},
                {"GamePlay", AudioType::GamePlay},
                {"MainMenu", AudioType::MainMenu},
                {"LevelComplete", AudioType::LevelComplete},
                {"LevelFail", AudioType::LevelFail},
                {"Droppable", AudioType::Droppable},
                {"PickUps", AudioType::PickUps},
                {"Died", AudioType::Died},
                {"Effects", AudioType::Effects},
                {"Pop", AudioType::Pop}});

GLOSSMEND_ENUM(VibrationType, "VibrationType",
               {{"Light", VibrationType::Light}, {"Medium", VibrationType::Medium}, {"Heavy", VibrationType::Heavy}});

GLOSSMEND_DEFINE(AudioClipData);
GLOSSMEND_DEFINE(AudioSettings);

std::string AudioTypeName(AudioType type) {
  // With no default case, compilers can warn about a member left out here. A value such as 42
  // leaves the switch and returns "42".
  switch (type) {
    case AudioType::None: return "None";
    case AudioType::Button: return "Button";
    case AudioType::Coins: return "Coins";
    case AudioType::GamePlay: return "GamePlay";
    case AudioType::MainMenu: return "MainMenu";
    case AudioType::LevelComplete: return "LevelComplete";
    case AudioType::LevelFail: return "LevelFail";
    case AudioType::Droppable: return "Droppable";
    case AudioType::PickUps: return "PickUps";
    case AudioType::Died: return "Died";
    case AudioType::Effects: return "Effects";
    case AudioType::Pop: return "Pop";
  }
  return std::to_string(static_cast<int>(type));
}

AudioClipData* AudioSettings::GetClipById(AudioType audioType) {
  // Iterates by reference because the returned pointer must point into the table; it holds until
  // the list of rows is changed.
  for (auto& row : clips)
    if (row.audioType == audioType) return &row;
  return nullptr;
}

const AudioClipData* AudioSettings::GetClipById(AudioType audioType) const {
  // The cast only shares the search, so the other overload must not modify the object.
  return const_cast<AudioSettings*>(this)->GetClipById(audioType);
}

void AudioSettings::OnValidate() {
  for (auto& row : clips) {
    const std::string name = AudioTypeName(row.audioType);
    // Relabelled before the clip test, so the error carries the current name. A row with
    // variations but no main clip is reported too.
    if (row.displayName != name) row.displayName = name;
    if (!row.clip) engine::Log::Error("Audio clip is missing for " + row.displayName);
  }
}
