/*
 * Runs the sound player on a stepped engine and reads the results off its audio sources, the
 * preference store and the log. The main fixture builds a music and an effects table in memory and
 * hands them to each player it makes. The player writes its switches and volumes into those shared
 * tables, so they carry over when a test makes a second player. Fades and the release of effect
 * sources follow game time, while the sources play by real time, and several tests use the time
 * scale to pull the two apart. The last part loads a player from a scene file and calls its
 * methods by name.
 */
#include "game/toolkit/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "game/toolkit/save/SaveManager.h"
#include "support/TestEngine.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::PreferenceStore;

namespace {

// A silent clip of `seconds` (1 kHz mono: lengths are exact).
std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
  // Rounded, because a product that lands just under a whole number would lose a sample if it were
  // cut off.
  return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(std::lround(seconds * 1000)), 0.0f), 1, 1000);
}

// A null clip is allowed and makes the row that tests of missing clips need. Fields not set here
// keep their defaults.
AudioClipData Row(AudioType type, std::shared_ptr<AudioClip> clip,
                  std::vector<std::shared_ptr<AudioClip>> variations = {}) {
  AudioClipData row;
  row.displayName = AudioTypeName(type);
  row.audioType = type;
  row.clip = std::move(clip);
  row.variations = std::move(variations);
  return row;
}

class AudioPlayerTest : public engine::test::EngineTest {
 protected:
  AudioPlayerTest() {
    theme = Clip("theme", 10);
    trackA = Clip("trackA", 10);
    trackB = Clip("trackB", 10);
    click = Clip("click", 0.5);
    music = std::make_shared<AudioSettings>();
    // The main clip and the two variations are different objects, so a test can tell from the clip
    // alone which of them was picked.
    AudioClipData menu = Row(AudioType::MainMenu, theme, {trackA, trackB});
    menu.loop = true;
    music->clips = {menu};
    sfx = std::make_shared<AudioSettings>();
    AudioClipData button = Row(AudioType::Button, click);
    // Unusual values throughout, so that a source which kept its own defaults would show up in the
    // one-shot test.
    button.volumeMultiplier = 0.5f;
    button.minPitch = 0.8f;
    button.maxPitch = 1.2f;
    button.spatialBlend = 0.25f;
    button.priority = 40;
    sfx->clips = {button};
  }

  // A player set up as a scene would set it, then created (Awake runs at activation). Without
  // music at start one frame runs too, so that calls see the frame delta of a running game.
  AudioPlayer* MakePlayer(bool playMusicAtStart = false, float initialDelay = 0.0f,
                          const std::string& name = "AudioPlayer") {
    auto* p = CreateInactive<AudioPlayer>(name);
    p->playMusicAtStart = playMusicAtStart;
    p->initialDelay = initialDelay;
    p->musicSettings = music;
    p->sfxSettings = sfx;
    p->sceneObject().SetActive(true);
    if (!playMusicAtStart) Step();
    return p;
  }

  static AudioSource* Music(AudioPlayer* p) {
    // Looked up with find, since the map's [] would add an empty "Music" entry to the player under
    // test.
    auto it = p->activeSources.find("Music");
    return it == p->activeSources.end() ? nullptr : it->second.Get();
  }
  // The registered effect sources (every name but "Music") whose source is alive.
  static std::vector<std::string> Effects(AudioPlayer* p) {
    std::vector<std::string> out;
    for (auto& [name, h] : p->activeSources)
      if (name != "Music" && h) out.push_back(name);
    return out;
  }
  static std::string Raw(const std::string& key) {
    return PreferenceStore::HasKey(key) ? PreferenceStore::GetString(key, "?") : "<none>";
  }

  std::shared_ptr<AudioClip> theme, trackA, trackB, click;
  std::shared_ptr<AudioSettings> music, sfx;
};

// ---- settings ----------------------------------------------------------------------------------

TEST_F(AudioPlayerTest, FirstRunStoresTheDefaultsUnderTheSharedKeysAndFlushes) {
  AudioPlayer* p = MakePlayer();
  EXPECT_EQ(Raw("MusicVolume"), "0.7");
  EXPECT_EQ(Raw("SoundVolume"), "1.0");
  EXPECT_EQ(Raw("Music"), "true");
  EXPECT_EQ(Raw("Sound"), "true");
  EXPECT_EQ(Raw("Vibration"), "true");
  EXPECT_EQ(Raw("DefaultSetting"), "true");
  // The defaults are not just set in the store but already flushed to it.
  EXPECT_FALSE(PreferenceStore::Dirty());
  EXPECT_EQ(music->volume, 0.7f);
  EXPECT_EQ(sfx->volume, 1.0f);
  EXPECT_TRUE(music->enabled);
  EXPECT_TRUE(sfx->enabled);
  EXPECT_TRUE(p->VibrationEnabled);
}

TEST_F(AudioPlayerTest, LaterRunsReadTheStoreAndAPartlyDeletedStoreFallsBackPerKey) {
  using Prefs = Morvane::SaveManager::SaveManager::Prefs;
  // This key alone marks the store as set up. Missing keys then get per-key fallbacks, so the
  // music volume loads as 1 and not as the first run's 0.7.
  Prefs::SetBool("DefaultSetting", true);
  Prefs::SetFloat("SoundVolume", 0.25f);
  Prefs::SetBool("Music", false);
  // MusicVolume, Sound and Vibration missing: 1, true, true.
  AudioPlayer* p = MakePlayer();
  EXPECT_EQ(music->volume, 1.0f);
  EXPECT_EQ(sfx->volume, 0.25f);
  EXPECT_FALSE(music->enabled);
  EXPECT_TRUE(sfx->enabled);
  EXPECT_TRUE(p->VibrationEnabled);
  EXPECT_EQ(Raw("MusicVolume"), "<none>");  // defaults are written on the first run only
}

TEST_F(AudioPlayerTest, SwitchesAndVolumesSurviveARestartOfTheStore) {
  AudioPlayer* p = MakePlayer();
  p->ToggleMusic(false);
  p->ToggleSound(false);
  p->ToggleVibration(false);
  p->SetMusicVolume(0.3f);
  p->SetSFXVolume(0.6f);
  EXPECT_FALSE(PreferenceStore::Dirty());  // every change is flushed at once

  // Closing and reopening makes the store read what was really saved, not what it still held in
  // memory.
  PreferenceStore::Close();
  PreferenceStore::Open();
  EXPECT_EQ(Raw("Music"), "false");
  EXPECT_EQ(Raw("MusicVolume"), "0.3");

  // The old player has to be gone, one Step later, before the next is made; otherwise the new one
  // would find an instance in place and destroy itself as a copy.
  engine::SceneObject::Destroy(&p->sceneObject());
  Step();
  music->enabled = sfx->enabled = true;  // the assets in memory do not carry them over
  music->volume = sfx->volume = 1.0f;
  AudioPlayer* again = MakePlayer();
  EXPECT_EQ(AudioPlayer::instance.Get(), again);
  EXPECT_FALSE(music->enabled);
  EXPECT_FALSE(sfx->enabled);
  EXPECT_FALSE(again->VibrationEnabled);
  EXPECT_EQ(music->volume, 0.3f);
  EXPECT_EQ(sfx->volume, 0.6f);
}

TEST_F(AudioPlayerTest, VolumesAreKeptInRangeAndNaNIsNeverStored) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float asked;
    float kept;  // from 0.5
    const char* stored;
  } cases[] = {
      {1.5f, 1.0f, "1.0"},    {-0.2f, 0.0f, "0.0"},
      {0.25f, 0.25f, "0.25"}, {std::numeric_limits<float>::infinity(), 1.0f, "1.0"},
      {nan, 0.5f, "0.5"},
  };
  AudioPlayer* p = MakePlayer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    // Back to 0.5 for every case, so that the NaN row shows a kept value and not one left by the
    // case before.
    p->SetMusicVolume(0.5f);
    p->SetSFXVolume(0.5f);
    p->SetMusicVolume(c.asked);
    p->SetSFXVolume(c.asked);
    EXPECT_EQ(music->volume, c.kept);
    EXPECT_EQ(sfx->volume, c.kept);
    EXPECT_EQ(Raw("MusicVolume"), c.stored);
    EXPECT_EQ(Raw("SoundVolume"), c.stored);
  }
}

TEST_F(AudioPlayerTest, StoredVolumesOutsideTheRangeOrNaNLoadSafely) {
  PreferenceStore::SetString("DefaultSetting", "true");
  // Both stored texts load as 1 by different ways: 7 is cut to the top of the range, while NaN
  // ends at the value a missing key gives.
  PreferenceStore::SetString("MusicVolume", "NaN");
  PreferenceStore::SetString("SoundVolume", "7");
  MakePlayer();
  EXPECT_EQ(music->volume, 1.0f);
  EXPECT_EQ(sfx->volume, 1.0f);
}

TEST_F(AudioPlayerTest, ALaterCopyDestroysItselfBeforeLoadingAndTheFirstSurvivesLoads) {
  AudioPlayer* first = MakePlayer();
  EXPECT_EQ(AudioPlayer::instance.Get(), first);
  // A value the first player has not read. Had the copy loaded its settings, the shared music
  // table would now hold 0.1 instead of 0.7.
  PreferenceStore::SetString("MusicVolume", "0.1");
  AudioPlayer* second = MakePlayer(true, 0, "AudioPlayer (2)");  // no frame run yet
  engine::Handle<AudioPlayer> secondHandle(second);
  EXPECT_EQ(music->volume, 0.7f);  // the copy read nothing
  // The copy's destruction takes effect with the frame; until then its handle may still be valid.
  Step();
  EXPECT_FALSE(secondHandle);
  EXPECT_EQ(AudioPlayer::instance.Get(), first);
  EXPECT_NE(&first->sceneObject().scene(), &scene());  // moved to the scene that survives loads
}

// ---- music -------------------------------------------------------------------------------------

TEST_F(AudioPlayerTest, MusicStartsAfterTheInitialDelayAndFadesInLinearlyInGameTime) {
  AudioPlayer* p = MakePlayer(true, 0.5f);
  Step();  // Start: the wait begins
  const double started = engine::Time::timeAsDouble();
  int frames = 0;
  // The limit of 100 frames makes music that never starts fail at the assertion below instead of
  // looping forever.
  while (!Music(p) && frames < 100) {
    Step();
    ++frames;
  }
  // Half a second is exactly 30 frames, so the wait must end on that very frame, neither one early
  // nor one late.
  EXPECT_NEAR(engine::Time::timeAsDouble() - started, 0.5, 1e-9);  // the music starts, silent
  AudioSource* m = Music(p);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetName(), "AudioSource_Music");
  EXPECT_EQ(&m->transform().parent()->GetSceneObject(), &p->sceneObject());
  EXPECT_EQ(m->clip, theme);  // not random: the main clip
  EXPECT_TRUE(m->loop);
  EXPECT_EQ(m->priority, 0);
  EXPECT_TRUE(m->isPlaying());
  EXPECT_EQ(m->volume, 0.0f);
  // One step per frame, a frame behind the clock: 0.7 × n/60 after n frames.
  Step(15);
  EXPECT_NEAR(m->volume, 0.7f * 15 / 60, 1e-5);
  Step(15);
  EXPECT_NEAR(m->volume, 0.35f, 1e-5);
  // 62 frames in all, just past the 60 of the one-second fade. The last step sets the target
  // itself, so the comparison can be exact.
  Step(32);
  EXPECT_EQ(m->volume, 0.7f);
  EXPECT_TRUE(m->isPlaying());
}

TEST_F(AudioPlayerTest, StopMusicFadesOutAndStopsTheSourceButKeepsItRegistered) {
  AudioPlayer* p = MakePlayer();
  p->PlayMusic(AudioType::MainMenu, false, 0.0f);  // a fade of 0 sets the target at once
  AudioSource* m = Music(p);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->volume, 0.7f);
  p->StopMusic(0.5f);
  // 15 of the fade's 30 frames leave half the volume. The 16 that follow go one past its end,
  // because a fade runs a frame behind the clock.
  Step(15);
  EXPECT_NEAR(m->volume, 0.7f * 0.5f, 1e-5);
  EXPECT_TRUE(m->isPlaying());
  Step(16);
  EXPECT_EQ(m->volume, 0.0f);
  EXPECT_FALSE(m->isPlaying());
  // The stopped source stays under its name with its clip, ready for the next start.
  EXPECT_EQ(Music(p), m);
  EXPECT_EQ(m->clip, theme);
}

TEST_F(AudioPlayerTest, StopMusicWithSilentOrAbsentMusicStartsNoFade) {
  AudioPlayer* p = MakePlayer();
  p->StopMusic(1.0f);
  EXPECT_FALSE(p->fadeCoroutine);
  // A source that exists but has never played is treated like no source at all: there is nothing
  // to fade, so no routine is started.
  p->GetOrCreateAudioSource("Music", true);
  p->StopMusic(1.0f);
  EXPECT_FALSE(p->fadeCoroutine);
}

TEST_F(AudioPlayerTest, PlayMusicLeavesThingsAsTheyAreWhenPlayingNoneOrSwitchedOff) {
  AudioPlayer* p = MakePlayer();
  p->PlayMusic(AudioType::MainMenu, false, 0.0f);
  AudioSource* m = Music(p);
  // A playing track wins over the request, even one for a random variation: the clip does not
  // change and the volume does not fade in again.
  p->PlayMusic(AudioType::MainMenu, true, 1.0f);
  p->PlayMusic(AudioType::Button, false, 1.0f);  // no row, but a track plays: no warning either
  EXPECT_EQ(m->clip, theme);
  EXPECT_EQ(m->volume, 0.7f);
  EXPECT_TRUE(log().Messages(engine::LogLevel::Warning).empty());

  // Stopped first, since a playing track would make the next two requests do nothing for the wrong
  // reason.
  p->StopMusic(0.0f);
  p->PlayMusic(AudioType::None, false, 1.0f);
  EXPECT_FALSE(m->isPlaying());
  music->enabled = false;
  p->PlayMusic(AudioType::MainMenu, false, 1.0f);
  EXPECT_FALSE(m->isPlaying());
}

TEST_F(AudioPlayerTest, BackgroundMusicWithTheFlagPicksAVariationAndOnlyAVariation) {
  AudioPlayer* p = MakePlayer();
  for (int seed = 1; seed <= 20; ++seed) {
    engine::Random::InitState(seed);
    // Music that is still playing would make the next request return early and leave the earlier
    // clip in place. Twenty seeds give the main clip ample chance to appear if it could be drawn
    // at all.
    p->StopMusic(0.0f);
    p->PlayBGMusic(false);  // the flag is not consulted
    AudioSource* m = Music(p);
    EXPECT_TRUE(m->clip == trackA || m->clip == trackB) << m->clip->name;
  }
  p->StopMusic(0.0f);
  // Without an argument the call takes the other form, which plays the row's main clip.
  p->PlayBGMusic();
  EXPECT_EQ(Music(p)->clip, theme);
}

TEST_F(AudioPlayerTest, MissingMusicRowWarnsAndLeavesTheSourceSilent) {
  music->clips.clear();
  AudioPlayer* p = MakePlayer();
  p->PlayMusic(AudioType::MainMenu, false, 1.0f);
  EXPECT_TRUE(log().Contains("Music clip with ID 'MainMenu' not found!"));
  // The source is made before the row is looked up, so it exists although nothing was found to
  // play on it.
  ASSERT_NE(Music(p), nullptr);
  EXPECT_FALSE(Music(p)->isPlaying());
}

TEST_F(AudioPlayerTest, MusicRowWithoutAClipPlaysNothingAndDoesNotCrash) {
  music->clips = {Row(AudioType::MainMenu, nullptr)};
  AudioPlayer* p = MakePlayer();
  p->PlayMusic(AudioType::MainMenu, true, 1.0f);
  // A few frames, so that a fade, had one been started, would also run against the source without
  // a clip.
  Step(5);
  EXPECT_FALSE(Music(p)->isPlaying());
  EXPECT_TRUE(log().Contains("Audio clip is missing for MainMenu"));
}

// Off and on again inside the 1-second fade-out: the music must come back, not die with the fade.
TEST_F(AudioPlayerTest, MusicSwitchedOffAndOnWithinItsFadeOutPlaysOn) {
  AudioPlayer* p = MakePlayer();
  p->PlayMusic(AudioType::MainMenu, false, 0.0f);
  AudioSource* m = Music(p);
  // Starts the one-second fade-out; 30 frames later half of 0.7 is left and the source is still
  // playing.
  p->ToggleMusic(false);
  Step(30);
  EXPECT_NEAR(m->volume, 0.35f, 1e-5);
  p->ToggleMusic(true);
  EXPECT_EQ(Raw("Music"), "true");
  // Two seconds cover what was left of the old fade and the whole new one. If the old fade were
  // still running, it would stop the source at its end.
  Step(120);
  EXPECT_TRUE(m->isPlaying());
  EXPECT_EQ(m->clip, theme);  // the same track, never replaced
  EXPECT_EQ(m->volume, 0.7f);
}

// The loading screen stops the music with a fade and restarts it when the new scene is in: a
// quick load asks for the music while it is still fading out.
TEST_F(AudioPlayerTest, BackgroundMusicAskedForDuringItsFadeOutPlaysOn) {
  AudioPlayer* p = MakePlayer();
  p->PlayMusic(AudioType::MainMenu, false, 0.0f);
  AudioSource* m = Music(p);
  p->StopMusic(1.0f);
  Step(20);
  // The source is still playing at this point, so the rule that a playing track is left alone must
  // not apply to one that is fading out.
  p->PlayBGMusic(true);
  Step(120);
  EXPECT_TRUE(m->isPlaying());
  EXPECT_EQ(m->volume, 0.7f);
}

TEST_F(AudioPlayerTest, MusicSwitchStopsAndRestartsTheTrack) {
  AudioPlayer* p = MakePlayer();
  p->PlayMusic(AudioType::MainMenu, false, 0.0f);
  AudioSource* m = Music(p);
  p->ToggleMusic(false);
  // Just over the one-second fade, so here the music has really stopped and switching it on starts
  // the track again from silence.
  AdvanceSeconds(1.1);
  EXPECT_FALSE(m->isPlaying());
  EXPECT_FALSE(music->enabled);
  p->ToggleMusic(true);
  EXPECT_TRUE(m->isPlaying());
  EXPECT_EQ(m->volume, 0.0f);  // fading in again over 1 s
  AdvanceSeconds(1.1);
  EXPECT_EQ(m->volume, 0.7f);
}

TEST_F(AudioPlayerTest, MusicSwitchedOnWithNoMusicSourceYetStartsTheMusicAndSavesTheSwitch) {
  // Marks the store as set up; otherwise the player would take this for a first run and write its
  // default of true over the switch stored below.
  PreferenceStore::SetString("DefaultSetting", "true");
  PreferenceStore::SetString("Music", "false");
  AudioPlayer* p = MakePlayer(true);
  Step(3);
  EXPECT_EQ(Music(p), nullptr);  // music off at start: nothing made
  p->ToggleMusic(true);
  EXPECT_EQ(Raw("Music"), "true");
  ASSERT_NE(Music(p), nullptr);
  EXPECT_TRUE(Music(p)->isPlaying());
}

TEST_F(AudioPlayerTest, SetMusicVolumeChangesPlayingMusicAtOnce) {
  AudioPlayer* p = MakePlayer();
  // Played without a fade, so no routine is writing the volume when the new value is set.
  p->PlayMusic(AudioType::MainMenu, false, 0.0f);
  p->SetMusicVolume(0.2f);
  EXPECT_EQ(Music(p)->volume, 0.2f);
}

TEST_F(AudioPlayerTest, NextTrackIsAnotherVariationOrTheOldClipWhenThereIsNoOther) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<AudioClip>> variations;
    std::shared_ptr<AudioClip> old;
    std::vector<std::shared_ptr<AudioClip>> allowed;
  };
  // The old clip is left out of the draw, and when nothing remains it plays again. The last case
  // shows that it need not belong to the row: trackB is returned although the row holds only the
  // theme.
  Case cases[] = {
      {"two variations", {trackA, trackB}, trackA, {trackB}},
      {"only the old one", {trackA}, trackA, {trackA}},
      {"none", {}, trackB, {trackB}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    music->clips = {Row(AudioType::MainMenu, theme, c.variations)};
    AudioPlayer* p = MakePlayer(false, 0, c.name);
    for (int seed = 1; seed <= 8; ++seed) {
      engine::Random::InitState(seed);
      p->StartRoutine(p->PlayNextMusic(c.old, 0.25f));
      // Only the first round starts without a music source, so only there can the 0.25 s wait be
      // seen: nothing after 0.2 s, a playing source after 0.5 s.
      if (seed == 1) {
        AdvanceSeconds(0.2);
        EXPECT_EQ(Music(p), nullptr);  // still waiting
      }
      AdvanceSeconds(0.3);
      AudioSource* m = Music(p);
      ASSERT_NE(m, nullptr);
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), m->clip), c.allowed.end()) << m->clip->name;
      EXPECT_TRUE(m->isPlaying());
      if (seed == 1) {
        EXPECT_LT(m->volume, 0.7f);  // fading in over 1 s (later fades overlap)
      }
    }
    // Removed before the next case, whose player would otherwise destroy itself as a second copy.
    engine::SceneObject::Destroy(&p->sceneObject());
    Step();
  }
}

TEST_F(AudioPlayerTest, NextTrackWithoutAMusicRowLogsAnError) {
  music->clips.clear();
  AudioPlayer* p = MakePlayer();
  p->StartRoutine(p->PlayNextMusic(nullptr, 0.0f));
  // The wait of 0 still runs as a routine, so the frames are stepped before the log is read. The
  // list must hold this one error and no other.
  Step(2);
  EXPECT_EQ(log().Messages(engine::LogLevel::Error),
            std::vector<std::string>{"Music clip with ID 'MainMenu' not found!"});
}

// ---- effects -----------------------------------------------------------------------------------

TEST_F(AudioPlayerTest, OneShotPlaysOnItsOwnSourceAndIsReleasedAfterTheClipInGameTime) {
  AudioPlayer* p = MakePlayer();
  p->SetSFXVolume(0.8f);
  p->PlayOneShot(AudioType::Button);
  ASSERT_EQ(Effects(p).size(), 1u);
  const std::string name = Effects(p)[0];
  EXPECT_EQ(name.rfind("SFX_Button_", 0), 0u) << name;
  // The prefix "SFX_Button_" is 11 characters long, so the rest of the name is the drawn number.
  const int number = std::stoi(name.substr(11));
  EXPECT_GE(number, 0);
  EXPECT_LE(number, 9999);
  AudioSource* s = p->activeSources[name].Get();
  EXPECT_EQ(s->GetName(), "AudioSource_" + name);
  EXPECT_EQ(s->clip, click);
  // The effects volume times the row's multiplier: 0.8 × 0.5 = 0.4.
  EXPECT_FLOAT_EQ(s->volume, 0.4f);
  EXPECT_GE(s->pitch, 0.8f);
  EXPECT_LE(s->pitch, 1.2f);
  EXPECT_EQ(s->spatialBlend, 0.25f);
  EXPECT_EQ(s->priority, 40);
  EXPECT_FALSE(s->loop);
  EXPECT_TRUE(s->isPlaying());

  AdvanceSeconds(0.55);
  // The release comes a little after the clip's 0.5 s: the source is still there at 0.55 s and
  // gone by 0.65 s, together with its entry in the map.
  EXPECT_EQ(Effects(p).size(), 1u);
  AdvanceSeconds(0.1);
  EXPECT_TRUE(Effects(p).empty());
  EXPECT_EQ(p->activeSources.count(name), 0u);
}

TEST_F(AudioPlayerTest, EffectSourcesStayWhileTheGameIsPausedByTimeScale) {
  AudioPlayer* p = MakePlayer();
  p->PlayOneShot(AudioType::Button);
  SetTimeScale(0);
  // Four times the clip's length in real time, but no game time, and the release counts only the
  // latter.
  AdvanceSeconds(2);
  EXPECT_EQ(Effects(p).size(), 1u);
  SetTimeScale(1);
  AdvanceSeconds(0.7);
  EXPECT_TRUE(Effects(p).empty());
}

TEST_F(AudioPlayerTest, EffectsWithVariationsAlwaysPickOneOfThem) {
  auto pop1 = Clip("pop1", 0.2), pop2 = Clip("pop2", 0.3);
  sfx->clips.push_back(Row(AudioType::Pop, click, {pop1, pop2}));
  AudioPlayer* p = MakePlayer();
  // If both are equally likely, 20 draws miss one of them about once in 500,000 runs (2 × 0.5^20).
  for (int i = 0; i < 20; ++i) p->PlayOneShot(AudioType::Pop);
  int seen1 = 0, seen2 = 0;
  for (const auto& name : Effects(p)) {
    auto clip = p->activeSources[name]->clip;
    EXPECT_NE(clip, click);
    seen1 += clip == pop1;
    seen2 += clip == pop2;
  }
  EXPECT_GT(seen1, 0);
  EXPECT_GT(seen2, 0);
}

TEST_F(AudioPlayerTest, OneShotAtAPositionIsFullyPositionalWithLinearRollOff) {
  AudioPlayer* p = MakePlayer();
  p->PlayOneShotAtPosition(AudioType::Button, engine::Vector3(3, 4, 0));
  ASSERT_EQ(Effects(p).size(), 1u);
  AudioSource* s = p->activeSources[Effects(p)[0]].Get();
  EXPECT_EQ(s->transform().position(), engine::Vector3(3, 4, 0));
  // The row's own blend of 0.25 is overridden, since a sound at a position must be fully
  // positional.
  EXPECT_EQ(s->spatialBlend, 1.0f);
  EXPECT_EQ(s->rolloffMode, engine::AudioRolloffMode::Linear);
  EXPECT_EQ(s->minDistance, 1.0f);
  EXPECT_EQ(s->maxDistance, 20.0f);
}

TEST_F(AudioPlayerTest, EffectsThatCannotPlayMakeNoSource) {
  struct Case {
    const char* name;
    AudioType type;
    bool soundOn;
    const char* line;  // expected log line, or nullptr
  } cases[] = {
      {"none", AudioType::None, true, nullptr},
      {"sound off", AudioType::Button, false, nullptr},
      {"no row", AudioType::Coins, true, "SFX clip with ID 'Coins' not found!"},
      {"row without a clip", AudioType::Died, true, "Audio clip is missing for Died"},
  };
  sfx->clips.push_back(Row(AudioType::Died, nullptr));
  AudioPlayer* p = MakePlayer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so that a line logged by the case before cannot pass for this one's.
    log().Clear();
    sfx->enabled = c.soundOn;
    p->PlayOneShot(c.type);
    // Both ways of playing an effect must turn the request down in the same manner, before a
    // source is made.
    p->PlayOneShotAtPosition(c.type, engine::Vector3(1, 1, 1));
    EXPECT_TRUE(Effects(p).empty());
    if (c.line) {
      EXPECT_TRUE(log().Contains(c.line));
    } else {
      EXPECT_TRUE(log().Entries().empty());
    }
  }
}

TEST_F(AudioPlayerTest, SoundSwitchConfirmsWithOneClickOnlyWhenSwitchedOn) {
  AudioPlayer* p = MakePlayer();
  p->ToggleSound(false);
  EXPECT_TRUE(Effects(p).empty());
  EXPECT_EQ(Raw("Sound"), "false");
  p->ToggleSound(true);
  // An effect is refused while sound is off, so a click here also shows that the switch is set
  // before the click is asked for.
  EXPECT_EQ(Effects(p).size(), 1u);
  EXPECT_EQ(Raw("Sound"), "true");
}

// Two effects whose random names are the same: the older one's release must not take the newer
// source with it.
TEST_F(AudioPlayerTest, AReleaseNeverDestroysANewerSourceOfTheSameName) {
  AudioPlayer* p = MakePlayer();
  AudioSource* older = p->CreateAudioSource("SFX_Button_7", false);
  engine::Handle<AudioSource> olderHandle(older);
  p->StartRoutine(p->ReleaseAudioSourceWhenFinished("SFX_Button_7", 0.2f));
  // Takes over the map entry while the older source is still alive, so each release has to hold on
  // to its own source and not find it again by name.
  AudioSource* newer = p->CreateAudioSource("SFX_Button_7", false);
  engine::Handle<AudioSource> newerHandle(newer);
  p->StartRoutine(p->ReleaseAudioSourceWhenFinished("SFX_Button_7", 1.0f));
  // Past the older release at 0.2 s and before the newer one at 1.0 s: the first source is gone,
  // but the entry must still lead to the second.
  AdvanceSeconds(0.5);
  EXPECT_FALSE(olderHandle);  // the older one still goes when its time is up
  EXPECT_TRUE(newerHandle);
  EXPECT_EQ(p->activeSources["SFX_Button_7"].Get(), newer);
  AdvanceSeconds(0.7);
  EXPECT_FALSE(newerHandle);
  EXPECT_EQ(p->activeSources.count("SFX_Button_7"), 0u);
}

TEST_F(AudioPlayerTest, ADrawnNameThatALiveSourceHoldsIsDrawnAgain) {
  AudioPlayer* p = MakePlayer();
  // Seeding with 99 makes the first number known, and seeding again below starts the same sequence
  // over. The name built from that number is taken by a live source in between.
  engine::Random::InitState(99);
  const int first = engine::Random::Range(0, 10000);
  const std::string taken = "SFX_Button_" + std::to_string(first);
  AudioSource* holder = p->CreateAudioSource(taken, false);
  engine::Random::InitState(99);
  p->PlayOneShot(AudioType::Button);
  EXPECT_EQ(p->activeSources[taken].Get(), holder);
  // Reusing the taken name would have left a single entry, so two effects mean that the second got
  // a name of its own.
  EXPECT_EQ(Effects(p).size(), 2u);
}

// Unloading idle sources early (the music switch does it) leaves playing effects alone, and the
// unloaded effect's own release later passes without complaint.
TEST_F(AudioPlayerTest, UnloadingIdleSourcesKeepsMusicAndPlayingEffects) {
  auto longClip = Clip("long", 3);
  sfx->clips.push_back(Row(AudioType::Coins, longClip));
  AudioPlayer* p = MakePlayer();
  p->PlayMusic(AudioType::MainMenu, false, 0.0f);
  p->PlayOneShot(AudioType::Button);
  p->PlayOneShot(AudioType::Coins);
  // The click ends by the sources' own clock (real time) while game time stands still, so its
  // release has not come yet.
  SetTimeScale(0);
  // In real time the 0.5 s click is over and the 3 s clip is half way. No game time has passed, so
  // both are still registered when the unloading runs.
  AdvanceSeconds(1.5);
  p->UnloadUnusedSources();
  Step();
  std::vector<std::string> left = Effects(p);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].rfind("SFX_Coins_", 0), 0u);
  EXPECT_TRUE(p->activeSources[left[0]]->isPlaying());
  EXPECT_NE(Music(p), nullptr);
  SetTimeScale(1);
  // Far enough for the click's release to come due and find its source gone, but not for that of
  // the 3 s clip.
  AdvanceSeconds(1.0);
  EXPECT_EQ(Effects(p).size(), 1u);
  EXPECT_TRUE(log().Messages(engine::LogLevel::Error).empty());
}

// ---- vibration ---------------------------------------------------------------------------------

TEST_F(AudioPlayerTest, VibratesOnlyWhenSwitchedOnAndForAKnownStrength) {
  AudioPlayer* p = MakePlayer();
  struct Case {
    bool on;
    int type;  // -1: the form without a strength
    int vibrations;
  } cases[] = {
      {true, -1, 1}, {true, 0, 1},   {true, 1, 1},  {true, 2, 1},  {true, 3, 0},
      {true, -7, 0}, {false, -1, 0}, {false, 0, 0}, {false, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.on << " " << c.type);
    // The count keeps growing for the whole process, so each case compares the difference.
    const int before = engine::Handheld::vibrationCount();
    p->ToggleVibration(c.on);
    if (c.type == -1) {
      p->Vibrate();
    } else {
      p->Vibrate(static_cast<VibrationType>(c.type));
    }
    EXPECT_EQ(engine::Handheld::vibrationCount() - before, c.vibrations);
  }
  // The last case switches vibration off, and that is what the store must hold.
  EXPECT_EQ(Raw("Vibration"), "false");
}

// ---- the clip table ----------------------------------------------------------------------------

TEST(AudioSettingsTest, LookupIsTheFirstRowOfTheTypeAndTheCheckFixesLabelsAndReportsMissingClips) {
  engine::LogCapture log;
  AudioSettings table;
  EXPECT_EQ(table.GetClipById(AudioType::Button), nullptr);
  auto a = Clip("a", 0.1), b = Clip("b", 0.1);
  // Two rows share the Button type with different clips, so the lookup shows that the first one
  // wins.
  table.clips = {Row(AudioType::Coins, a), Row(AudioType::Button, a), Row(AudioType::Button, b)};
  table.clips[0].displayName = "old label";
  table.clips.push_back(Row(AudioType::Pop, nullptr));
  EXPECT_EQ(table.GetClipById(AudioType::Button)->clip, a);
  EXPECT_EQ(table.GetClipById(AudioType::MainMenu), nullptr);
  table.OnValidate();
  // The check rewrites a label that no longer matches its type, and reports a row without a clip
  // but leaves it in the table.
  EXPECT_EQ(table.clips[0].displayName, "Coins");
  EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{"Audio clip is missing for Pop"});
}

// ---- from a scene file -------------------------------------------------------------------------

namespace audio_scene {

// Writes a 16-bit mono PCM file: a 44-byte header, then the samples. A clip of 0.25 s has 2000
// frames, hence 4000 bytes of data.
void WriteWav(const std::filesystem::path& path, double seconds) {
  const int rate = 8000;
  const auto frames = static_cast<uint32_t>(seconds * rate);
  std::vector<int16_t> pcm(frames);
  for (uint32_t i = 0; i < frames; ++i) pcm[i] = static_cast<int16_t>(4000 * std::sin(0.3 * i));
  const auto bytes = static_cast<uint32_t>(pcm.size() * 2);
  std::ofstream f(path, std::ios::binary);
  // Copies the value in the machine's own byte order, which on a little-endian machine is the
  // order WAV uses.
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The size field leaves out the first 8 bytes of the file: the other 36 of the header plus the
  // samples, 4036 for 0.25 s.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  // The format block, 16 bytes: PCM, one channel, the sample rate, bytes per second, bytes per
  // frame and bits per sample. With one 2-byte channel, bytes per second are twice the rate.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  f.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

// The player as the first scene holds it: the music table a settings asset, the effects table
// written in the scene, clips by content path.
class AudioPlayerScene : public engine::test::EngineTest {
 protected:
  AudioPlayerScene() : engine::test::EngineTest(Config()) {}
  static engine::test::TestEngine::Config Config() {
    // The callback fills the scratch content folder with the files that the test later asks for by
    // relative path.
    return engine::test::ScratchContent("audio-player", [](const std::filesystem::path& d) {
      std::filesystem::create_directories(d / "sounds");
      std::filesystem::create_directories(d / "settings");
      std::filesystem::create_directories(d / "scenes");
      WriteWav(d / "sounds" / "theme.wav", 2.0);
      WriteWav(d / "sounds" / "click.wav", 0.25);
      std::ofstream(d / "settings" / "MusicSettings.json") << R"({
        "enabled": true, "volume": 1, "defaultClipId": "",
        "clips": [{"displayName": "MainMenu", "audioType": "MainMenu", "clip": "sounds/theme.wav", "loop": true}]
      })";
      std::ofstream(d / "scenes" / "Consent.json") << R"({"objects": [{
        "name": "AudioPlayer",
        "components": [{"type": "AudioPlayer", "fields": {
          "playMusicAtStart": true, "initialDelay": 0.25,
          "musicSettings": "MusicSettings",
          "sfxSettings": {"clips": [{"audioType": "Button", "clip": {"asset": "sounds/click.wav"},
                                      "minPitch": 1, "maxPitch": 1, "priority": 10}]}
        }}]
      }]})";
    });
  }
};

TEST_F(AudioPlayerScene, PlaysItsTablesFromTheSceneAndAnswersSceneBoundCalls) {
  engine().sceneManager().LoadSceneFileNow("scenes/Consent.json");
  Step();
  AudioPlayer* p = AudioPlayer::instance.Get();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->initialDelay, 0.25f);
  // The 0.25 s initial delay is over by then, so the music source exists and plays.
  AdvanceSeconds(0.3);
  AudioSource* m = p->activeSources["Music"].Get();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->clip->name, "theme");
  EXPECT_TRUE(m->isPlaying());

  const engine::TypeInfo& type = engine::TypeOf<AudioPlayer>();
  // Found by name and called through the type's own table, the way an event in a scene file names
  // its target method.
  type.FindMethod("PlayButtonSound")->callObject(p, {});
  bool found = false;
  // The random number in the name is unknown here, so the effect is found by its prefix and then
  // checked against the clip and priority given in the scene.
  for (auto& [name, h] : p->activeSources)
    if (name.rfind("SFX_Button_", 0) == 0) found = h && h->clip->name == "click" && h->priority == 10;
  EXPECT_TRUE(found);

  type.FindMethod("ToggleMusic")->callObject(p, engine::CallArgument(false));
  EXPECT_EQ(PreferenceStore::GetString("Music"), "false");
  // The switch fades the music out over one second before the source stops.
  AdvanceSeconds(1.1);
  EXPECT_FALSE(m->isPlaying());
}

}  // namespace audio_scene

}  // namespace
