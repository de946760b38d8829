// AudioSource and AudioListener.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <vector>

#include "engine/core/gameobject.h"

namespace engine {

namespace {
// Connects components to the Audio service. A source holds the id of one voice, works out volume
// and pan from its settings and the main listener, and sends changes on in LateUpdate. Listeners
// share one list in the order they were enabled, and the first live one is used. One-shots get
// voices whose ids are not kept, so Stop, Pause and later volume changes do not reach them.
std::vector<Ref<AudioListener>>& Listeners() {
  static std::vector<Ref<AudioListener>> l;
  return l;
}
}  // namespace

AudioListener* AudioListener::Main() {
  auto& l = Listeners();
  std::erase_if(l, [](const Ref<AudioListener>& r) { return !r; });
  return l.empty() ? nullptr : l.front().Get();
}
void AudioListener::OnEnable() { Listeners().push_back(Ref<AudioListener>(this)); }
void AudioListener::OnDisable() {
  std::erase_if(Listeners(), [this](const Ref<AudioListener>& r) { return !r || r.Get() == this; });
}

// Copies the settings but not the voice id, pause flag or last sent levels, so a copy starts
// silent and cannot stop the original's voice.
AudioSource::AudioSource(const AudioSource& o)
    : ComponentT(o),
      clipName(o.clipName),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      mute(o.mute),
      playOnAwake(o.playOnAwake),
      spatialBlend(o.spatialBlend),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance) {}

bool AudioSource::Resolve() {
  if (!clip && !clipName.empty()) clip = Audio::Get().Clip(clipName);
  return clip != nullptr;
}

float AudioSource::EffectiveVolume(float& pan) const {
  pan = 0;
  if (mute) return 0;
  float v = std::clamp(volume, 0.0f, 1.0f);
  if (spatialBlend <= 0) return v;
  AudioListener* l = AudioListener::Main();
  if (!l) return v;
  Vec3 d = transform().Position() - l->transform().Position();
  float dist = glm::length(d);
  // Falls off linearly from minDistance to maxDistance: with 1 and 30, a distance of 15.5 gives 1
  // - 14.5 / 29 = 0.5. The 0.01 floor avoids dividing by zero when the two are equal.
  float att = dist <= minDistance ? 1.0f
                                  : std::clamp(1.0f - (dist - minDistance) / std::max(0.01f, maxDistance - minDistance),
                                               0.0f, 1.0f);
  // With the source right at the listener there is no direction to normalise, so pan stays 0.
  if (dist > 1e-4f) pan = std::clamp(glm::dot(d / dist, l->transform().Right()), -1.0f, 1.0f) * spatialBlend;
  // Blends the flat and the distance-based level: attenuation 0.5 at spatialBlend 0.5 scales the
  // volume by 0.5 + 0.25 = 0.75.
  return v * (1 - spatialBlend + spatialBlend * att);
}

void AudioSource::Play(float offset) {
  Stop();
  if (!Resolve()) return;
  Audio::PlayParams p;
  p.volume = EffectiveVolume(p.pan);
  p.pitch = pitch;
  p.loop = loop;
  p.offset = offset;
  voice_ = Audio::Get().Play(clip, p);
  paused_ = false;
  // Remembered so that Apply calls the service only once the levels differ from these.
  lastVolume_ = p.volume;
  lastPan_ = p.pan;
}

void AudioSource::PlayDelayed(float delay) {
  Stop();
  if (!Resolve()) return;
  Audio::PlayParams p;
  p.volume = EffectiveVolume(p.pan);
  p.pitch = pitch;
  p.loop = loop;
  p.delay = delay;
  voice_ = Audio::Get().Play(clip, p);
}

void AudioSource::Stop() {
  if (voice_) Audio::Get().Stop(voice_);
  voice_ = 0;
  paused_ = false;
}

void AudioSource::Pause() {
  if (voice_) Audio::Get().PauseVoice(voice_, true);
  paused_ = voice_ != 0;
}
void AudioSource::UnPause() {
  if (voice_) Audio::Get().PauseVoice(voice_, false);
  paused_ = false;
}

bool AudioSource::IsPlaying() const { return voice_ && !paused_ && Audio::Get().IsPlaying(voice_); }
float AudioSource::Time() const { return voice_ ? Audio::Get().VoiceTime(voice_) : 0.0f; }
void AudioSource::SetTime(float s) {
  // Seeks by starting a new voice at the given time; a stopped or paused source ignores the call.
  if (IsPlaying()) Play(s);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float scale) {
  if (!c) return;
  Audio::PlayParams p;
  p.volume = EffectiveVolume(p.pan) * scale;
  p.pitch = pitch;
  Audio::Get().Play(std::move(c), p);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() { Apply(); }

void AudioSource::Apply() {
  if (!voice_) return;
  // The service frees a voice when its clip ends, so the old id is dropped here. Paused and
  // delayed voices still count as playing there and keep theirs.
  if (!Audio::Get().IsPlaying(voice_)) {
    voice_ = 0;
    return;
  }
  float pan;
  float v = EffectiveVolume(pan);
  if (v == lastVolume_ && pan == lastPan_) return;
  lastVolume_ = v;
  lastPan_ = pan;
  Audio::Get().SetVoiceVolume(voice_, v, pan);
}

}  // namespace engine
