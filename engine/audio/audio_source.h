// AudioSource: a component that plays one clip at a time on the Audio
// service, with volume, pitch, loop, mute, a start delay and a position for
// sounds heard in the world (attenuated and panned from the AudioListener).
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/component.h"

namespace engine {

class AudioListener final : public ComponentT<AudioListener> {
 public:
  static AudioListener* Main();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class AudioSource final : public ComponentT<AudioSource> {
 public:
  std::string clipName;  // resolved on Play when `clip` is unset
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  float spatialBlend = 0;  // 0: heard everywhere alike, 1: from its position
  float minDistance = 1, maxDistance = 30;

  AudioSource() = default;
  AudioSource(const AudioSource& o);

  void Play(float offset = 0);
  void PlayDelayed(float delay);
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  float Time() const;
  void SetTime(float seconds);
  // A fire-and-forget play of `c` on its own voice.
  void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Apply();
  float EffectiveVolume(float& pan) const;
  bool Resolve();
  VoiceId voice_ = 0;
  bool paused_ = false;
  float lastVolume_ = -1, lastPan_ = 0;
};

}  // namespace engine
