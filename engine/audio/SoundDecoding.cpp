/*
 * Turns a WAV file into interleaved float samples at the rate asked for. DecodeWav lets SDL load
 * the file, converts the sample format, keeps at most two channels and hands the result to
 * Resample, which does the rate change. SDL failures are thrown as std::runtime_error.
 */
#include "engine/audio/SoundDecoding.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace engine {

// Compares the two tags in the first 12 bytes and skips the size field between them. A file that
// cannot be opened or is shorter than that gives false.
bool IsWavFile(const std::string& fullPath) {
  std::ifstream in(fullPath, std::ios::binary);
  char head[12] = {};
  if (!in.read(head, sizeof head)) return false;
  return std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
}

void ReleaseSdlThreadState() { SDL_TLSCleanup(); }

// Each output frame is placed at j * step in the input and interpolated from four neighbours. From
// 22050 to 44100 the step is 0.5, so output frame 3 lies at 1.5 and blends input frames 0 to 3
// with t = 0.5.
std::vector<float> Resample(const std::vector<float>& samples, int channels, int fromRate, int toRate) {
  if (channels < 1 || fromRate <= 0 || toRate <= 0 || fromRate == toRate) return samples;
  const int64_t inFrames = static_cast<int64_t>(samples.size()) / channels;
  // Without input frames the end index inFrames - 1 would be -1.
  if (inFrames == 0) return {};
  const int64_t outFrames = std::max<int64_t>(1, std::llround(static_cast<double>(inFrames) * toRate / fromRate));
  std::vector<float> out(static_cast<size_t>(outFrames) * channels);
  const double step = static_cast<double>(fromRate) / toRate;
  const float* in = samples.data();
  for (int64_t j = 0; j < outFrames; ++j) {
    const double pos = static_cast<double>(j) * step;
    const int64_t i = static_cast<int64_t>(pos);
    const float t = static_cast<float>(pos - static_cast<double>(i));
    // The four frames around the position; at the ends the first or last one stands in.
    const int64_t f0 = i > 0 ? i - 1 : 0, f2 = std::min(i + 1, inFrames - 1), f3 = std::min(i + 2, inFrames - 1);
    const int64_t f1 = std::min(i, inFrames - 1);
    float* o = &out[static_cast<size_t>(j * channels)];
    for (int c = 0; c < channels; ++c) {
      const float p0 = in[f0 * channels + c], p1 = in[f1 * channels + c], p2 = in[f2 * channels + c],
                  p3 = in[f3 * channels + c];
      const float v =
          p1 + 0.5f * t * (p2 - p0 + t * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3 + t * (3.0f * (p1 - p2) + p3 - p0)));
      // The cubic can overshoot its inputs: 0, 1, 1, 0 at t = 0.5 gives 1.125.
      o[c] = std::clamp(v, -1.0f, 1.0f);
    }
  }
  return out;
}

AudioSamples DecodeWav(const std::string& fullPath, int rate) {
  SDL_AudioSpec spec{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(fullPath.c_str(), &spec, &buf, &len)) throw std::runtime_error(SDL_GetError());
  const int inChannels = spec.channels > 0 ? spec.channels : 1;
  const int channels = inChannels >= 2 ? 2 : 1;
  AudioSamples out;
  out.channels = channels;
  // With a rate of 0 or less the file's own rate is kept, and Resample returns the samples
  // unchanged.
  out.frequency = rate > 0 ? rate : spec.freq;
  if (spec.format == AUDIO_S16SYS) {
    // The common case, read straight into floats.
    const size_t frames = len / 2 / inChannels;
    std::vector<float> all(frames * channels);
    const auto* pcm = reinterpret_cast<const int16_t*>(buf);
    // Input advances by inChannels and output by channels, so six-channel audio keeps the first
    // two of every six samples. Dividing by 32768 maps -32768 to exactly -1.
    for (size_t i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c) all[i * channels + c] = pcm[i * inChannels + c] / 32768.0f;
    SDL_FreeWAV(buf);
    out.samples = Resample(all, channels, spec.freq, out.frequency);
    return out;
  }
  // Float at the file's own rate and channels: a format change only, no rate conversion.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq) < 0) {
    SDL_FreeWAV(buf);
    throw std::runtime_error(SDL_GetError());
  }
  // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes of 8-bit
  // samples become 4000 bytes of floats.
  std::vector<Uint8> bytes(static_cast<size_t>(len) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
  std::memcpy(bytes.data(), buf, len);
  SDL_FreeWAV(buf);
  size_t used = len;
  // When no conversion is needed the bytes are already floats, and len stands as the size.
  if (cvt.needed) {
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(len);
    if (SDL_ConvertAudio(&cvt) != 0) throw std::runtime_error(SDL_GetError());
    used = static_cast<size_t>(cvt.len_cvt);
  }
  const size_t frames = used / sizeof(float) / inChannels;
  std::vector<float> all(frames * channels);
  const auto* f = reinterpret_cast<const float*>(bytes.data());
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) all[i * channels + c] = f[i * inChannels + c];
  out.samples = Resample(all, channels, spec.freq, out.frequency);
  return out;
}

}  // namespace engine
