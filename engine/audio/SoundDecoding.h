#pragma once
// Decoding of WAV files for the mixer, without SDL2_mixer: SDL reads the file in its own
// format, and the samples are brought to float and to the mixer's rate here. SDL's own rate
// converter (what loading through SDL2_mixer runs) costs tens of milliseconds for a long tune;
// a cubic interpolation does it in a few and sounds the same for these clips.
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

// Whether the file starts as a RIFF WAVE file does (other formats go through SDL2_mixer).
bool IsWavFile(const std::string& fullPath);

// Decodes a WAV file into interleaved float samples at `rate`, keeping its channel count (1 or
// 2; of more, the front pair). Throws std::runtime_error with SDL's reason.
AudioSamples DecodeWav(const std::string& fullPath, int rate);

// Frees what SDL keeps for the calling thread (its error text); for threads that SDL did not
// make, which SDL never cleans up after.
void ReleaseSdlThreadState();

// Interleaved samples from `fromRate` to `toRate` (Catmull-Rom interpolation); the length in
// seconds is kept to the nearest frame.
std::vector<float> Resample(const std::vector<float>& samples, int channels, int fromRate, int toRate);

}  // namespace engine
