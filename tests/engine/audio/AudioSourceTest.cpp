/*
 * Runs AudioSource inside a test engine and checks when it counts as playing, where its position
 * stands and how loud it reaches the mixer. The timing tests use silent clips and step the
 * engine's clock, so nothing has to be audible; the loudness tests use constant clips and read the
 * mixer through Heard. The last group writes small sound files into a scratch content folder and
 * loads them through Assets, checking the decoded samples, the fields a scene sets and the errors
 * for bad files. Listener pause and volume are static, so they are not tied to one source.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Assets.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> SilentClip(double seconds, int rate = 48000) {
  return AudioClip::Create("tone", std::vector<float>(static_cast<size_t>(seconds * rate), 0.0f), 1, rate);
}

class AudioSourceTest : public test::EngineTest {
 protected:
  // playOnAwake is off so that the test decides when playback starts. The clip is in place before
  // Play, since a source without one does not start.
  AudioSource* MakeSource(double clipSeconds) {
    auto* s = Create<AudioSource>("Speaker");
    s->playOnAwake = false;
    s->clip = SilentClip(clipSeconds);
    return s;
  }
};

struct PitchCase {
  float pitch;
  double playsFor;  // clip of 1 s
};

class AudioSourcePitch : public AudioSourceTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioSourcePitch, PlaysForLengthOverPitchOnItsOwnClock) {
  const auto [pitch, playsFor] = GetParam();
  AudioSource* s = MakeSource(1.0);
  s->pitch = pitch;
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying()) << "playing as soon as Play is called";
  // Stops 0.05 s short of the expected end, so that the next 0.05 s must carry the source over it.
  // At pitch 0.5 that means playing at 1.95 s and ended at 2 s.
  AdvanceSeconds(playsFor - 0.05, 0.05);
  EXPECT_TRUE(s->isPlaying());
  AdvanceSeconds(0.05, 0.05);
  EXPECT_FALSE(s->isPlaying()) << "ended after " << playsFor << " s";
  Step(3);
  EXPECT_FALSE(s->isPlaying());
}

// Pitch -1 runs backwards through the clip and takes as long as pitch 1.
INSTANTIATE_TEST_SUITE_P(Pitches, AudioSourcePitch,
                         ::testing::Values(PitchCase{1.0f, 1.0}, PitchCase{0.5f, 2.0}, PitchCase{2.0f, 0.5},
                                           PitchCase{-1.0f, 1.0}));

TEST_F(AudioSourceTest, LoopingPlaysUntilStoppedAndTimeWraps) {
  AudioSource* s = MakeSource(1.0);
  s->loop = true;
  s->Play();
  AdvanceSeconds(3.25, 0.05);
  EXPECT_TRUE(s->isPlaying());
  // 3.25 s is three whole passes of the 1 s clip and 0.25 s of the fourth.
  EXPECT_NEAR(s->time(), 0.25f, 1e-3);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  // Stop rewinds to the start, while Pause keeps the position.
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, RealTimeNotGameTime) {
  AudioSource* s = MakeSource(1.0);
  s->Play();
  SetTimeScale(0.0f);  // a paused game still hears its sounds end
  AdvanceSeconds(1.0, 0.05);
  EXPECT_FALSE(s->isPlaying());
}

// Changes pitch from a frame's Update, as game code does.
struct PitchChanger : Component {
  AudioSource* source = nullptr;
  double at = 0;
  float pitch = 1;
  void Update() override {
    // The 1e-9 lets a clock summed from 0.05 s steps count as 0.5 when rounding leaves it just
    // below. Once the pitches match, nothing more is written.
    if (Time::timeAsDouble() >= at - 1e-9 && source->pitch != pitch) source->pitch = pitch;
  }
};

TEST_F(AudioSourceTest, PitchChangeMidwayMovesTheEnd) {
  AudioSource* s = MakeSource(1.0);
  auto* changer = s->sceneObject().AddComponent<PitchChanger>();
  changer->source = s;
  changer->at = 0.5;
  changer->pitch = 0.5f;  // the remaining half second of clip now takes one second
  s->Play();
  AdvanceSeconds(1.45, 0.05);
  EXPECT_TRUE(s->isPlaying());
  // 0.5 s at pitch 1 and 0.95 s at pitch 0.5 give 0.5 + 0.475 = 0.975 of the clip, which then ends
  // at 1.5 s.
  EXPECT_NEAR(s->time(), 0.975f, 1e-3);
  AdvanceSeconds(0.05, 0.05);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePosition) {
  AudioSource* s = MakeSource(1.0);
  s->Play();
  AdvanceSeconds(0.4, 0.05);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  AdvanceSeconds(5.0, 0.05);
  EXPECT_NEAR(s->time(), 0.4f, 1e-3);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  // 0.4 s was played before the pause, so 0.6 s remains: 0.55 s must not reach the end and 0.05 s
  // more must.
  AdvanceSeconds(0.55, 0.05);
  EXPECT_TRUE(s->isPlaying());
  AdvanceSeconds(0.05, 0.05);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseStopsEveryClock) {
  AudioSource* s = MakeSource(1.0);
  s->Play();
  AdvanceSeconds(0.5, 0.05);
  AudioListener::SetPause(true);
  AdvanceSeconds(3.0, 0.05);
  // A listener pause freezes the position, yet the source still counts as playing; the source's
  // own Pause makes isPlaying false.
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5f, 1e-3);
  AudioListener::SetPause(false);
  AdvanceSeconds(0.5, 0.05);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotCountsAsPlayingUntilItsClipEnds) {
  AudioSource* s = MakeSource(1.0);
  // The source's own 1 s clip is not started here, so the 0.3 s one-shot alone keeps isPlaying
  // true.
  s->PlayOneShot(SilentClip(0.3), 0.5f);
  EXPECT_TRUE(s->isPlaying());
  AdvanceSeconds(0.25, 0.05);
  EXPECT_TRUE(s->isPlaying());
  AdvanceSeconds(0.05, 0.05);
  EXPECT_FALSE(s->isPlaying());
  s->PlayOneShot(SilentClip(0.3));
  // Stop must end a running one-shot too, not just the main clip.
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisable) {
  // Made inactive, so that the clip is already set when activation triggers play on awake.
  auto* obj = CreateObject("Speaker", nullptr, false);
  auto* s = obj->AddComponent<AudioSource>();
  s->clip = SilentClip(1.0);
  obj->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
}

// What the device hears now of the constant clips playing (the device's thread mixes too, so
// the clips loop to outlast a slow run).
float Heard() {
  std::vector<float> out(64);
  // 32 stereo frames fill the 64 floats. The value returned is the left sample of frame 10, and on
  // a constant clip it equals the summed gain times the clip's level.
  Engine::FindModule<AudioModule>()->mixer().Mix(out.data(), 32);
  return out[20];
}

TEST_F(AudioSourceTest, VolumeMuteDistanceAndListenerVolumeReachTheMixer) {
  auto* ears = Create<AudioListener>("Ears");
  ears->transform().SetPosition({0, 0, 0});
  auto* s = Create<AudioSource>("Speaker");
  s->playOnAwake = false;
  s->clip = AudioClip::Create("dc", std::vector<float>(48000 * 10, 0.5f), 1, 48000);
  s->loop = true;
  s->volume = 0.8f;
  s->Play();
  // Changed settings are given to the mixer by a Step, so each one below is followed by a Step
  // before Heard is read.
  Step();
  EXPECT_NEAR(Heard(), 0.4f, 1e-5);

  s->spatialBlend = 1.0f;
  s->rolloffMode = AudioRolloffMode::Linear;
  s->minDistance = 1.0f;
  s->maxDistance = 20.0f;
  s->transform().SetPosition({10.5f, 0, 0});  // halfway through the roll-off
  Step();
  // Linear roll-off gives (20 - 10.5) / (20 - 1) = 0.5, which takes 0.4 down to 0.2.
  EXPECT_NEAR(Heard(), 0.2f, 1e-5);
  s->spatialBlend = 0.5f;
  Step();
  // Half blend lies midway between the flat level 0.4 and the distance level 0.2.
  EXPECT_NEAR(Heard(), 0.3f, 1e-5);
  s->transform().SetPosition({30, 0, 0});
  s->spatialBlend = 1.0f;
  Step();
  EXPECT_NEAR(Heard(), 0.0f, 1e-6);
  EXPECT_TRUE(s->isPlaying()) << "out of earshot still plays";

  s->spatialBlend = 0.0f;
  AudioListener::SetVolume(0.5f);
  Step();
  // With spatialBlend back at 0 the distance of 30 no longer counts: 0.4 times the listener's 0.5.
  EXPECT_NEAR(Heard(), 0.2f, 1e-5);
  s->mute = true;
  Step();
  EXPECT_NEAR(Heard(), 0.0f, 1e-6);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  // There is no Step here: Stop must silence the voice at once.
  EXPECT_NEAR(Heard(), 0.0f, 1e-6);
}

TEST_F(AudioSourceTest, OnlyTheMostImportantSourcesAreHeard) {
  // Each voice that is mixed adds 0.01, so the output level counts the voices heard.
  auto dc = AudioClip::Create("dc", std::vector<float>(48000, 0.01f), 1, 48000);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < AudioModule::kAudibleVoices + 4; ++i) {
    auto* s = Create<AudioSource>("Speaker");
    s->playOnAwake = false;
    s->clip = dc;
    s->loop = true;
    // A lower number matters more. The sources with 10 number exactly kAudibleVoices, enough to
    // take up all the voices without the four that have 200.
    s->priority = i < 4 ? 200 : 10;  // the first four matter least
    s->Play();
    sources.push_back(s);
  }
  Step();
  EXPECT_NEAR(Heard(), 0.01f * AudioModule::kAudibleVoices, 1e-4);
  for (auto* s : sources) EXPECT_TRUE(s->isPlaying());
  // Index 10 belongs to the group with priority 10, so a voice comes free and one of the four with
  // 200 has to fill it. The index needs kAudibleVoices to be at least 7.
  sources[10]->Stop();
  Step();
  EXPECT_NEAR(Heard(), 0.01f * AudioModule::kAudibleVoices, 1e-4) << "a quieter one takes the free voice";
}

TEST_F(AudioSourceTest, NothingToPlayIsNotAnError) {
  auto* s = Create<AudioSource>("Speaker");
  s->Play();
  s->PlayOneShot(nullptr);
  Step();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedWhilePlaying) {
  AudioSource* s = MakeSource(1.0);
  s->Play();
  SceneObject::Destroy(&s->sceneObject());
  Step(3);  // the module forgets it; nothing dangles
  SUCCEED();
}

// ---- decoding ----

void WriteWav(const std::filesystem::path& path, int rate, int channels, double seconds) {
  // Half a second of mono at 22050 Hz makes 11025 frames and 22050 data bytes. The channels of a
  // frame all get the same value.
  const uint32_t frames = static_cast<uint32_t>(seconds * rate);
  std::vector<int16_t> pcm;
  for (uint32_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      pcm.push_back(static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate)));
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  std::ofstream f(path, std::ios::binary);
  // Both helpers write an integer's bytes as they lie in memory, which on a little-endian machine
  // is the low byte first that WAV expects.
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
  // for the data chunk's header make 36, and the samples follow.
  u32(36 + dataBytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  // Bytes per second: 44100 for tone.wav and 176400 for stereo.wav.
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  f.write("data", 4);
  u32(dataBytes);
  f.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
}

class AudioClipFiles : public test::EngineTest {
 protected:
  AudioClipFiles() : test::EngineTest(MakeConfig()) {}
  // Static because its result goes to the base constructor, before this object is built.
  static test::TestEngine::Config MakeConfig() {
    return test::ScratchContent("sounds", [](const std::filesystem::path& d) {
      std::filesystem::create_directories(d / "sounds");
      WriteWav(d / "sounds" / "tone.wav", 22050, 1, 0.5);
      WriteWav(d / "sounds" / "stereo.wav", 44100, 2, 0.25);
      std::ofstream(d / "sounds" / "junk.ogg") << "this is not a sound";
    });
  }
};

TEST_F(AudioClipFiles, DecodesWavOnceIntoFloatSamples) {
  Assets::ClearCache();
  auto clip = Assets::Load<AudioClip>("sounds/tone.wav");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.5f, 1e-3);
  EXPECT_EQ(clip->name, "tone");
  EXPECT_GT(clip->samples(), 0);
  auto stereo = Assets::Load<AudioClip>("sounds/stereo.wav");
  EXPECT_NEAR(stereo->length(), 0.25f, 1e-3);
  float peak = 0;
  for (float v : clip->data()->samples) peak = std::max(peak, std::fabs(v));
  // 16-bit samples are scaled by 32768, so the written peak of 8000 becomes about 0.244.
  EXPECT_NEAR(peak, 8000.0f / 32768.0f, 0.02f);
}

// Files at other rates arrive at the mixer's rate with their channels, and still play their
// 440 Hz tone for as long as the file lasts.
TEST_F(AudioClipFiles, WavFilesArriveAtTheMixersRateHoldingTheirTone) {
  Assets::ClearCache();
  // Asked of the device, so the test holds at whatever rate the mixer runs.
  const int rate = AudioDevice::Get().mixer().outputRate();
  struct Case {
    const char* path;
    int channels;
    double seconds;
  };
  for (const Case& c : {Case{"sounds/tone.wav", 1, 0.5}, Case{"sounds/stereo.wav", 2, 0.25}}) {
    SCOPED_TRACE(c.path);
    auto clip = Assets::Load<AudioClip>(c.path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frequency(), rate);
    EXPECT_EQ(clip->channels(), c.channels);
    // At 48000 Hz tone.wav would give 24000 frames. The margin of 2 allows for rounding when the
    // rate is converted.
    EXPECT_NEAR(clip->samples(), c.seconds * rate, 2);
    const auto& s = clip->data()->samples;
    int crossings = 0;
    // samples() counts frames, not floats, so the index is multiplied by the channel count to stay
    // on the first channel.
    for (size_t f = 1; f < static_cast<size_t>(clip->samples()); ++f)
      if ((s[(f - 1) * c.channels] < 0) != (s[f * c.channels] < 0)) ++crossings;
    // 440 crossings for tone.wav and 220 for stereo.wav. Data kept at the file's rate but labelled
    // with the mixer's would miss the frame count above.
    EXPECT_NEAR(crossings, 2 * 440 * c.seconds, 3);
  }
}

TEST_F(AudioClipFiles, SourceFieldsAsScenesWriteThem) {
  auto* s = CreateInactive<AudioSource>("Music");
  const TypeInfo* type = TypeRegistry::Get().TypeOf(*s);
  ASSERT_NE(type, nullptr);
  LoadContext ctx("scenes/test.json");
  // The object is still inactive while the fields are read, so nothing plays yet. The clip is
  // given as an asset path and the roll-off as a word; they must arrive as a loaded clip and an
  // enum value.
  detail::ReadRecordFields(*type, type->fromObject(s), Json::parse(R"({"clip": "sounds/tone.wav", "volume": 0.5,
      "pitch": 1.5, "loop": true, "mute": false, "priority": 0, "spatialBlend": 1, "playOnAwake": true,
      "rolloffMode": "Linear", "minDistance": 1, "maxDistance": 20})"),
                           ctx, "");
  ASSERT_TRUE(s->clip);
  EXPECT_EQ(s->clip->path, "sounds/tone.wav");
  EXPECT_FLOAT_EQ(s->pitch, 1.5f);
  EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Linear);
  s->sceneObject().SetActive(true);
  EXPECT_TRUE(s->isPlaying()) << "plays on awake";
}

TEST_F(AudioClipFiles, BadFilesFailNamingTheAsset) {
  Assets::ClearCache();
  // One file holds bytes that are no sound, the other was never written. Both must throw
  // SceneLoadError; an exception of another type would escape the catch and fail the test.
  for (const char* path : {"sounds/junk.ogg", "sounds/missing.wav"}) {
    try {
      Assets::Load<AudioClip>(path);
      ADD_FAILURE() << path << " loaded";
    } catch (const SceneLoadError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
