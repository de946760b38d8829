// The SDL_mixer backend. Clips are already in the device format, so a voice
// is a chunk header over the clip's samples (from the start offset); a pitch
// other than 1 plays a resampled copy, cached per clip and pitch.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Plays voices through SDL_mixer's own channels, with one chunk header kept per channel. Start
// frees the channel's old header, picks the clip's samples or a resampled copy from Pitched, wraps
// them from the offset on and plays them; Stop halts the channel before it frees the header. Init
// has to succeed before any voice is started, which OpenSdlMixerBackend sees to before it hands
// the backend out. The destructor halts all channels, then frees the headers, then closes the
// device.
class SdlMixerBackend final : public AudioBackend {
 public:
  explicit SdlMixerBackend(int channels) : channels_(channels), chunks_(static_cast<size_t>(channels), nullptr) {}
  ~SdlMixerBackend() override {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks_)
      if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool Init() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log::Warn("Audio", "no audio device: {}", SDL_GetError());
      return false;
    }
    if (Mix_OpenAudio(AudioClip::kRate, AUDIO_S16SYS, AudioClip::kChannels, 1024) != 0) {
      log::Warn("Audio", "cannot open the mixer: {}", Mix_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_AllocateChannels(channels_);
    return true;
  }
  int Channels() const override { return channels_; }

  bool Start(int ch, const VoiceStart& v) override {
    if (ch < 0 || ch >= channels_ || !v.clip || v.clip->Frames() == 0) return false;
    // Frees the channel's old header, which would be lost when its slot is overwritten below.
    Stop(ch);
    const std::vector<int16_t>& src = Pitched(*v.clip, v.pitch);
    size_t frames = src.size() / 2;
    // The offset counts seconds of the clip at its own pitch, but the copy is shorter: 2 s into a
    // clip at pitch 2 is 1 s, or frame 44100, of the copy.
    size_t offset = static_cast<size_t>(std::max(0.0f, v.offset / std::max(v.pitch, 0.01f)) * AudioClip::kRate);
    if (offset >= frames) offset = 0;
    // SDL_mixer does not copy these samples, so they must stay in place while the channel plays.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(src.data() + offset * 2)),
                                         static_cast<Uint32>((frames - offset) * 2 * sizeof(int16_t)));
    if (!chunk) return false;
    chunks_[static_cast<size_t>(ch)] = chunk;
    // Set before playing, so the voice does not begin at the level the channel had before.
    SetVolume(ch, v.volume, v.pan);
    return Mix_PlayChannel(ch, chunk, v.loop ? -1 : 0) == ch;
  }
  void Stop(int ch) override {
    if (ch < 0 || ch >= channels_) return;
    Mix_HaltChannel(ch);
    if (Mix_Chunk*& c = chunks_[static_cast<size_t>(ch)]) {
      Mix_FreeChunk(c);  // frees the header only: the samples belong to the clip
      c = nullptr;
    }
  }
  void SetVolume(int ch, float volume, float pan) override {
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    pan = std::clamp(pan, -1.0f, 1.0f);
    // The nearer side stays at 255: pan 0.5 gives left 127, right 255.
    Mix_SetPanning(ch, static_cast<Uint8>(255 * std::min(1.0f, 1.0f - pan)),
                   static_cast<Uint8>(255 * std::min(1.0f, 1.0f + pan)));
  }
  void Pause(int ch, bool paused) override {
    if (paused)
      Mix_Pause(ch);
    else
      Mix_Resume(ch);
  }
  void SetMasterVolume(float v) override {
    Mix_MasterVolume(static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  }

 private:
  const std::vector<int16_t>& Pitched(const AudioClip& clip, float pitch) {
    // Pitch is cached in steps of a hundredth, so 1.004 plays the clip's own samples, as does a
    // pitch that rounds to zero or less.
    int key = static_cast<int>(std::lround(pitch * 100));
    if (key == 100 || key <= 0) return clip.Samples();
    // A map keeps its entries in place as others are added, so chunks already playing from a slot
    // stay valid.
    auto& slot = pitched_[{&clip, key}];
    if (slot.empty()) {
      const auto& in = clip.Samples();
      size_t frames = in.size() / 2;
      double step = key / 100.0;
      size_t out = static_cast<size_t>(frames / step);
      slot.resize(out * 2);
      for (size_t i = 0; i < out; ++i) {
        // Takes the nearest earlier frame without blending: at pitch 2, output frame 3 is input
        // frame 6.
        size_t a = std::min(static_cast<size_t>(i * step), frames - 1);
        slot[i * 2] = in[a * 2];
        slot[i * 2 + 1] = in[a * 2 + 1];
      }
    }
    return slot;
  }

  int channels_;
  std::vector<Mix_Chunk*> chunks_;
  std::map<std::pair<const AudioClip*, int>, std::vector<int16_t>> pitched_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenSdlMixerBackend(int channels) {
  auto b = std::make_unique<SdlMixerBackend>(channels);
  if (!b->Init()) return nullptr;
  return b;
}

}  // namespace engine
