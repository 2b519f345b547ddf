/*
 * Gives each shared string one definition, so that code writing a preference and code reading it
 * back, such as the level functions of SaveManager, cannot drift apart in spelling. The members
 * are inline statics: the whole program shares one object for each, and assigning to a non-const
 * one changes it for every later reader. Changing a key's text leaves entries already stored under
 * the old text unread, and Prefs then returns defaults.
 */
#pragma once
// The fixed strings that several subsystems must agree on: preference keys, key prefixes, scene
// names and links. Defined in the header, before any user can read them, so that other static
// initialisers may copy them.
#include <string>

class SharedVariables {
 public:
  SharedVariables() = default;

  static inline std::string Character = "Character";
  static inline std::string Tutorial_1 = "Tutorial_1";
  static inline std::string Tutorial_2 = "Tutorial_2";
  static inline std::string DefaultSetting = "DefaultSetting";
  // Go by the value, not the member name: Skin and SelectedPlayer end in an underscore only in
  // their text, so a suffix needs no separator of its own.
  static inline std::string Skin = "Skin_";
  static inline std::string SkinMale = "SkinMale_";
  static inline std::string SkinFemale = "SkinFemale_";
  static inline std::string SelectedSkin = "SelectedSkin_";
  static inline std::string FreeMode = "FreeMode";
  // The stored key differs from the member name; a search for one will not find the other.
  static inline std::string SelectedCaseTypeID = "ModeIndex";
  static inline std::string Level_ = "Level_";
  static inline std::string RepeatingLevels = "RepeatingLevels";
  static inline std::string UnlockedLevels = "UnlockedLevels";
  static inline std::string CurrentLevelNo = "CurrentLevelNo";
  // Holds a running display counter in SaveNextLevel(int, bool) but a drawn level index in
  // SaveNextLevel_ and GetRandomLevel.
  static inline std::string RandomLevel = "RandomLevel";
  static inline std::string GameCompleted = "GameCompleted";
  static inline std::string LastPlayedLevel = "LastPlayedLevel";
  static inline std::string BoltPopup = "BoltPopup";
  static inline std::string Hammerpopup = "Hammerpopup";
  static inline std::string Coins = "Coins";
  static inline std::string HammerAmount = "HammerAmount";
  static inline std::string Music = "Music";
  static inline std::string MusicVolume = "MusicVolume";
  static inline std::string Sound = "Sound";
  static inline std::string SoundVolume = "SoundVolume";
  static inline std::string Vibration = "Vibration";
  static inline std::string RemoveAds = "RemoveAds";
  static inline std::string WarningPopup = "WarningPopup";
  static inline std::string SelectedPlayer = "SelectedPlayer_";
  static inline std::string Player_Female = "Player_Female";
  static inline std::string MainMenu = "2_MainMenu";
  static inline std::string Gameplay = "3_Gameplay";
  static inline std::string Revive = "Revive";
  static inline std::string ReviveChances = "ReviveChances_";
  static inline std::string NearestSpawnPoint = "NearestSpawnPoint_";
  static inline std::string Unlocked = "Unlocked_";
  // Const, unlike its neighbours, so it cannot be reassigned at run time.
  static inline const std::string AnimalPopup = "AnimalPopup";

  // Store and privacy pages: settings of this build.
  static inline std::string IOSRateUsLink = "https://apps.apple.com/app/glossmend/id0000000000";
  static inline std::string AndroidRateUsLink = "https://play.google.com/store/apps/details?id=com.glossmend.game";
  static inline std::string AndroidMoreGamesLink = "https://play.google.com/store/apps/developer?id=Glossmend";
  static inline std::string IOSMoreGamesLink = "https://apps.apple.com/developer/glossmend/id0000000000";
  static inline std::string AndroidPrivacyPolicyLink = "https://glossmend.example.com/privacy/android";
  static inline std::string IOSPrivacyPolicyLink = "https://glossmend.example.com/privacy";
};
