// The Audio service: clips by name, a pool of channels, voices with their
// playback time, the master volume. Audio runs on real (unscaled) time.
// Headless runs and tests use the recording null backend; the windowed
// program installs the SDL_mixer one.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/runtime.h"

namespace engine {

using VoiceId = uint64_t;  // 0: no voice

class Audio final : public Service, public System {
 public:
  Audio();
  ~Audio() override;
  static Audio& Get() { return Runtime::Current().Get<Audio>(); }

  void UseBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() { return *backend_; }
  // The null backend in use, or null when a real one is.
  NullAudioBackend* Recorder() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

  // "sounds/<name>" or "music/<name>" with .wav or .ogg; cached. Null (with
  // one log line per name) when there is no such clip.
  std::shared_ptr<AudioClip> Clip(const std::string& name);
  void AddClip(std::shared_ptr<AudioClip> clip);

  struct PlayParams {
    float volume = 1, pan = 0, pitch = 1;
    bool loop = false;
    float offset = 0;  // seconds into the clip
    float delay = 0;   // seconds of real time before it starts
  };
  // Starts a voice on a free channel; 0 when every channel is busy.
  VoiceId Play(std::shared_ptr<AudioClip> clip, const PlayParams& p);
  void Stop(VoiceId v);
  void StopAll();
  bool IsPlaying(VoiceId v) const;  // also while waiting for its delay
  float VoiceTime(VoiceId v) const;
  void SetVoiceVolume(VoiceId v, float volume, float pan = 0);
  void PauseVoice(VoiceId v, bool paused);
  int BusyChannels() const;

  float MasterVolume() const { return master_; }
  void SetMasterVolume(float v);

  int Order() const override { return 200; }
  void Update(float dt, float unscaledDt) override;

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<AudioClip> clip;
    PlayParams params;
    float time = 0;
    float wait = 0;  // delay left
    bool started = false;
    bool paused = false;
  };
  Voice* Find(VoiceId v);
  const Voice* Find(VoiceId v) const;
  void StartOnBackend(int channel, Voice& v);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> channels_;  // index = channel; id 0 = free
  std::map<std::string, std::shared_ptr<AudioClip>> clips_;
  std::map<std::string, bool> missing_;
  VoiceId nextId_ = 0;
  float master_ = 1;
};

}  // namespace engine
