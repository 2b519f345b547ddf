#pragma once
// The clip tables of the audio player: one settings asset for music, one for effects. The
// player overwrites `enabled` and `volume` from the preference store when it starts; the asset
// is shared, so these two live in memory only and the store is their lasting home.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Declaration.h"

// The id of a clip row that callers ask for.
enum class AudioType {
  None = 0,
  Button = 1,
  Coins = 2,
  GamePlay = 3,
  MainMenu = 4,
  LevelComplete = 5,
  LevelFail = 6,
  Droppable = 7,
  PickUps = 8,
  Died = 9,
  Effects = 10,
  Pop = 11,
};

// The member's name ("Button"), or its number for a value outside the list.
std::string AudioTypeName(AudioType type);

enum class VibrationType { Light = 0, Medium = 1, Heavy = 2 };

// One row of a clip table.
struct AudioClipData {
  std::string displayName;  // kept equal to the name of `audioType` by OnValidate
  AudioType audioType = AudioType::None;
  std::shared_ptr<engine::AudioClip> clip;
  // When present, effects always pick one of these at random (the main clip is then not used).
  std::vector<std::shared_ptr<engine::AudioClip>> variations;
  bool loop = false;              // music only
  float volumeMultiplier = 1.0f;  // effects only: multiplies the effects volume
  float spatialBlend = 0.0f;      // effects only: 0 flat .. 1 positional
  int priority = 128;             // effects only: 0 highest .. 256 lowest
  float minPitch = 0.5f;          // effects only: random pitch bounds, both inclusive
  float maxPitch = 1.5f;

  GLOSSMEND_DECLARE_RECORD(AudioClipData) {
    GLOSSMEND_MEMBERS(displayName, audioType, clip, variations, loop, volumeMultiplier, spatialBlend, priority,
                      minPitch, maxPitch);
  }
};

class AudioSettings {
 public:
  bool enabled = true;
  float volume = 1.0f;        // kept in 0..1
  std::string defaultClipId;  // not consulted by any operation
  std::vector<AudioClipData> clips;

  // The first row, in table order, of that type; nullptr when none matches.
  AudioClipData* GetClipById(AudioType audioType);
  const AudioClipData* GetClipById(AudioType audioType) const;

  // The editor's check of the asset: each row's label becomes its type's name, and a row
  // without a clip is reported ("Audio clip is missing for <label>").
  void OnValidate();

  GLOSSMEND_DECLARE_RECORD(AudioSettings) { GLOSSMEND_MEMBERS(enabled, volume, defaultClipId, clips); }
};
