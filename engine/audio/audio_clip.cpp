// Decoding: WAV through SDL, OGG through stb_vorbis, then conversion to the
// mixer's rate and layout.
#include "engine/audio/audio_clip.h"

#include <SDL.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

// Linear resampling and channel mapping to 44.1 kHz stereo.
std::vector<int16_t> ToMixerFormat(const int16_t* in, size_t frames, int channels, int rate) {
  if (channels < 1 || rate < 1 || frames == 0) return {};
  // Input frames per output frame. At 22050 Hz it is 0.5, so 100 frames become floor(99 / 0.5) + 1
  // = 199, and the last one falls exactly on input frame 99.
  double step = static_cast<double>(rate) / AudioClip::kRate;
  size_t outFrames = static_cast<size_t>(std::floor((frames - 1) / step)) + 1;
  std::vector<int16_t> out(outFrames * 2);
  for (size_t i = 0; i < outFrames; ++i) {
    double pos = i * step;
    size_t a = static_cast<size_t>(pos);
    // The last input frame has no successor, so it is blended with itself instead of reading past
    // the end.
    size_t b = std::min(a + 1, frames - 1);
    double t = pos - a;
    for (int c = 0; c < 2; ++c) {
      // Mono feeds both sides from channel 0; of more than two channels only the first two are
      // heard.
      int src = std::min(c, channels - 1);
      double v = in[a * channels + src] * (1 - t) + in[b * channels + src] * t;
      out[i * 2 + c] = static_cast<int16_t>(std::lround(v));
    }
  }
  return out;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->samples_ = std::move(samples);
  // An odd count would leave half a stereo frame at the end, so the stray sample is dropped.
  if (clip->samples_.size() % 2) clip->samples_.pop_back();
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, const std::string& name) {
  // Only .ogg, in any letter case, goes to stb_vorbis; every other ending is handed to the WAV
  // loader.
  std::string ext = path.size() > 4 ? path.substr(path.size() - 4) : "";
  std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
  if (ext == ".ogg") {
    int channels = 0, rate = 0;
    short* data = nullptr;
    int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &data);
    if (frames <= 0 || !data) {
      log::Warn("Audio", "cannot decode '{}'", path);
      return nullptr;
    }
    auto clip = FromSamples(name, ToMixerFormat(data, static_cast<size_t>(frames), channels, rate));
    // The decoder's buffer came from malloc and belongs to the caller; the clip already has its
    // own converted samples.
    std::free(data);
    return clip;
  }
  SDL_AudioSpec format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &format, &buf, &len)) {
    log::Warn("Audio", "cannot load '{}': {}", path, SDL_GetError());
    return nullptr;
  }
  // Bring any WAV sample format to signed 16 bit first.
  SDL_AudioCVT cvt;
  // Changes the sample format only. Channels and rate are passed through unchanged, since
  // ToMixerFormat handles them. The result is negative on failure, 0 when nothing needs converting
  // and 1 when it does.
  int rc = SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, format.channels, format.freq);
  std::vector<Uint8> pcm;
  if (rc < 0) {
    SDL_FreeWAV(buf);
    log::Warn("Audio", "unsupported sample format in '{}'", path);
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the growth: 1000 bytes of 8-bit sound
  // become 2000. The resize to len_cvt afterwards trims it to the real length.
  pcm.resize(static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult));
  std::copy(buf, buf + len, pcm.begin());
  SDL_FreeWAV(buf);
  if (rc > 0) {
    cvt.buf = pcm.data();
    cvt.len = static_cast<int>(len);
    SDL_ConvertAudio(&cvt);
    pcm.resize(static_cast<size_t>(cvt.len_cvt));
  } else {
    pcm.resize(len);
  }
  // Two bytes per sample: 4000 bytes of stereo are 1000 frames.
  size_t frames = pcm.size() / (2 * format.channels);
  return FromSamples(name, ToMixerFormat(reinterpret_cast<const int16_t*>(pcm.data()), frames, format.channels, format.freq));
}

}  // namespace engine
