#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

// fixtures/sine_440.ogg: 0.25 s of a 440 Hz sine at half scale, mono Vorbis at 22050 Hz
// (made once with oggenc; the build does not need the encoder).
TEST(AudioClipOgg, DecodesVorbisToTheToneItHolds) {
  test::TestEngine te;
  auto clip = AudioClip::LoadFile(std::string(GLOSSMEND_SOURCE_DIR) + "/tests/engine/audio/fixtures/sine_440.ogg",
                                  "fixtures/sine_440.ogg");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "sine_440");
  EXPECT_NEAR(clip->length(), 0.25f, 0.01f);

  // Samples arrive at the device's rate and channel count; read the first channel.
  const auto& data = *clip->data();
  const int ch = data.channels;
  float peak = 0;
  int crossings = 0;
  for (size_t f = 0; f < static_cast<size_t>(data.frames()); ++f) {
    const float v = data.samples[f * ch];
    peak = std::max(peak, std::fabs(v));
    if (f > 0 && (data.samples[(f - 1) * ch] < 0) != (v < 0)) ++crossings;
  }
  EXPECT_NEAR(peak, 0.5f, 0.1f) << "not silent, not clipped";
  // 440 Hz over 0.25 s crosses zero about 220 times: the clip plays at its own pitch.
  EXPECT_NEAR(crossings, 220, 10);
}

}  // namespace
}  // namespace engine
