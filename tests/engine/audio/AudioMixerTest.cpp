/*
 * Renders voices from AudioMixer straight into a buffer and checks the numbers, so no sound card
 * takes part. Clips are built by hand with known values, handed to Play and pulled through Render.
 * Rendering also moves the voices on, so the order and size of the renders act as a test's clock.
 * Output is interleaved stereo: even indexes hold the left channel, odd ones the right.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

std::shared_ptr<AudioSamples> Sine(double hz, double seconds, int rate, int channels = 1) {
  auto s = std::make_shared<AudioSamples>();
  s->frequency = rate;
  s->channels = channels;
  const int frames = static_cast<int>(seconds * rate);
  for (int i = 0; i < frames; ++i) {
    const float v = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979 * hz * i / rate));
    for (int c = 0; c < channels; ++c) s->samples.push_back(v);
  }
  return s;
}

// Sign changes of the left channel; a sine of f Hz over t seconds has about 2·f·t.
int ZeroCrossings(const std::vector<float>& stereo) {
  int n = 0;
  for (size_t i = 2; i < stereo.size(); i += 2)
    if ((stereo[i - 2] < 0) != (stereo[i] < 0)) ++n;
  return n;
}

// Each call carries on where the last one ended, so a test can render up to a moment, check, and
// render past it.
std::vector<float> Render(AudioMixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2, 7.0f);  // Mix must overwrite
  m.Mix(out.data(), frames);
  return out;
}

struct PitchCase {
  double pitch;
  int clipRate;
};

class MixerPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(MixerPitch, OutputFrequencyIsClipFrequencyTimesPitch) {
  const auto [pitch, clipRate] = GetParam();
  AudioMixer mixer(48000);
  AudioMixer::VoiceParams p;
  p.pitch = pitch;
  ASSERT_NE(mixer.Play(Sine(440.0, 2.0, clipRate), p), 0u);
  // At pitch 2 this uses half a second of the two-second clip. Pitch 1 should cross zero 220 times
  // and pitch 2 440 times, whatever the clip's own rate.
  const int frames = 48000 / 4;  // 0.25 s, inside the clip at every pitch here
  const int crossings = ZeroCrossings(Render(mixer, frames));
  const double expected = 2.0 * 440.0 * pitch * 0.25;
  EXPECT_NEAR(crossings, expected, 2.0) << "pitch " << pitch << " clip rate " << clipRate;
}

INSTANTIATE_TEST_SUITE_P(Pitches, MixerPitch,
                         ::testing::Values(PitchCase{1.0, 48000}, PitchCase{2.0, 48000}, PitchCase{0.5, 48000},
                                           PitchCase{1.0, 22050}, PitchCase{2.0, 22050}));

TEST(AudioMixer, VoiceEndsAfterLengthOverPitchUnlessLooping) {
  AudioMixer mixer(48000);
  AudioMixer::VoiceParams once;
  once.pitch = 2.0;
  auto clip = Sine(100.0, 0.5, 48000);  // 0.5 s: 0.25 s at pitch 2
  AudioMixer::VoiceId a = mixer.Play(clip, once);
  AudioMixer::VoiceParams looped = once;
  looped.loop = true;
  AudioMixer::VoiceId b = mixer.Play(clip, looped);
  // 24000 clip frames at pitch 2 last 12000 output frames. This render stops at 11990 and the next
  // reaches 12010, so the end falls between the two checks.
  Render(mixer, 48000 / 4 - 10);
  EXPECT_TRUE(mixer.IsActive(a));
  Render(mixer, 20);
  EXPECT_FALSE(mixer.IsActive(a));
  Render(mixer, 48000);
  EXPECT_TRUE(mixer.IsActive(b));
  mixer.Stop(b);
  EXPECT_FALSE(mixer.IsActive(b));
  EXPECT_EQ(mixer.ActiveVoiceCount(), 0u);
}

TEST(AudioMixer, GainPausesAndSilence) {
  AudioMixer mixer(48000);
  auto dc = std::make_shared<AudioSamples>();
  dc->frequency = 48000;
  dc->samples.assign(48000, 0.5f);
  AudioMixer::VoiceParams p;
  p.gain = 0.5f;
  AudioMixer::VoiceId v = mixer.Play(dc, p);
  auto out = Render(mixer, 64);
  EXPECT_FLOAT_EQ(out[10], 0.25f);
  EXPECT_FLOAT_EQ(out[11], 0.25f);

  p.paused = true;
  mixer.Set(v, p);
  // 96000 frames is twice the clip's length, so a voice that kept advancing while paused would be
  // gone.
  out = Render(mixer, 48000 * 2);  // a paused voice neither sounds nor advances
  EXPECT_FLOAT_EQ(out[100], 0.0f);
  EXPECT_TRUE(mixer.IsActive(v));

  p.paused = false;
  mixer.Set(v, p);
  mixer.SetMasterGain(0.5f);
  out = Render(mixer, 64);
  // Clip 0.5 times voice gain 0.5 times master gain 0.5.
  EXPECT_FLOAT_EQ(out[10], 0.125f);

  mixer.SetPaused(true);
  out = Render(mixer, 64);
  EXPECT_FLOAT_EQ(out[10], 0.0f);
}

TEST(AudioMixer, SumIsClampedAndEmptyClipsAreRefused) {
  AudioMixer mixer(48000);
  auto loud = std::make_shared<AudioSamples>();
  loud->samples.assign(4800, 0.9f);
  mixer.Play(loud, {});
  mixer.Play(loud, {});
  auto out = Render(mixer, 16);
  // Two voices of 0.9 add up to 1.8, which must come out as 1.
  EXPECT_FLOAT_EQ(out[0], 1.0f);
  EXPECT_EQ(mixer.Play(std::make_shared<AudioSamples>(), {}), 0u);
  EXPECT_EQ(mixer.Play(nullptr, {}), 0u);
}

TEST(AudioMixer, NegativePitchPlaysBackwards) {
  AudioMixer mixer(1000);
  auto ramp = std::make_shared<AudioSamples>();
  ramp->frequency = 1000;
  for (int i = 0; i < 1000; ++i) ramp->samples.push_back(i / 1000.0f);
  AudioMixer::VoiceParams p;
  p.pitch = -1.0;
  mixer.Play(ramp, p);
  auto out = Render(mixer, 100);
  // Each output frame steps back one sample, from 0.999 at frame 0 to about 0.9 at frame 99, whose
  // left value is out[198].
  EXPECT_GT(out[0], out[198]);
  EXPECT_NEAR(out[0], 0.999f, 1e-3);
}

}  // namespace
}  // namespace engine
