#include "engine/audio/AudioDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using engine::AudioDevice;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The device opens once per process: each case runs in a fresh one, with the sound card chosen
// through SDL's environment before anything opens it.
class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(AudioDeviceTest, WithoutASoundCardItSaysOnceThatSoundIsOffAndPlaysSilently) {
  EXPECT_EXIT(
      {
        // ALSA with a card that no machine has: what a computer without a sound card meets.
        setenv("SDL_AUDIODRIVER", "alsa", 1);
        setenv("AUDIODEV", "hw:97", 1);
        AudioDevice& device = AudioDevice::Get();
        AudioDevice::Get();
        std::exit(device.ready() && !device.audible() && device.driver() == "dummy" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), AllOf(Not(HasSubstr("ALSA lib")), ::testing::Truly([](const std::string& err) {
                                            return Count(err, "sound is off") == 1 && Count(err, "\n") == 1;
                                          })));
}

}  // namespace
