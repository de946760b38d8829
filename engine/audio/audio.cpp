// Voices on channels, their clocks, and the clip cache.
#include "engine/audio/audio.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

// Gives each backend channel one voice slot and tracks playback on its own clocks, driven by real
// frame time. Play fills the first free slot and either starts the backend at once or leaves the
// voice waiting out its delay. Update then starts waiting voices, wraps looping ones and frees
// finished ones. A slot's index is the backend's channel number, and id 0 marks it free, so
// clearing a slot retires its voice id. The null backend installed on construction means later
// calls have a backend to talk to.
Audio::Audio() {
  UseBackend(std::make_unique<NullAudioBackend>());
  Runtime::Current().AddSystem(this);
}

Audio::~Audio() {
  if (Runtime::HasCurrent()) Runtime::Current().RemoveSystem(this);
  StopAll();
}

// Voices stop on the old backend before it is replaced, since their channel numbers belong to it.
// The slots are then resized to the new channel count and the master volume is carried over.
void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
  if (backend_) StopAll();
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  channels_.assign(static_cast<size_t>(backend_->Channels()), Voice{});
  backend_->SetMasterVolume(master_);
}

std::shared_ptr<AudioClip> Audio::Clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  for (const char* folder : {"sounds/", "music/"}) {
    for (const char* ext : {".wav", ".ogg"}) {
      auto path = Resources::Resolve(std::string(folder) + name + ext);
      if (path.empty()) continue;
      auto clip = AudioClip::LoadFile(path.string(), name);
      if (clip) {
        clips_[name] = clip;
        return clip;
      }
    }
  }
  // Only the warning is remembered: later calls search the folders again, so a file that appears
  // afterwards is still found.
  if (!missing_[name]) {
    missing_[name] = true;
    log::Warn("Audio", "no audio clip named '{}'", name);
  }
  return nullptr;
}

void Audio::AddClip(std::shared_ptr<AudioClip> clip) {
  if (clip) clips_[clip->Name()] = std::move(clip);
}

Audio::Voice* Audio::Find(VoiceId v) {
  // Free slots hold id 0, so without this test IsPlaying(0) would be true whenever a channel is
  // free.
  if (!v) return nullptr;
  for (auto& c : channels_)
    if (c.id == v) return &c;
  return nullptr;
}
const Audio::Voice* Audio::Find(VoiceId v) const { return const_cast<Audio*>(this)->Find(v); }

// If the backend refuses, the slot is freed, so callers must not rely on `v` afterwards.
void Audio::StartOnBackend(int channel, Voice& v) {
  VoiceStart s{v.clip, v.params.volume, v.params.pan, v.params.pitch, v.params.loop, v.time};
  v.started = true;
  if (!backend_->Start(channel, s)) v = Voice{};
}

VoiceId Audio::Play(std::shared_ptr<AudioClip> clip, const PlayParams& p) {
  if (!clip || clip->Length() <= 0) return 0;
  for (size_t i = 0; i < channels_.size(); ++i) {
    Voice& v = channels_[i];
    if (v.id) continue;
    v = Voice{++nextId_, std::move(clip), p, std::max(0.0f, p.offset), std::max(0.0f, p.delay), false, false};
    if (v.time >= v.clip->Length()) v.time = 0;
    // Kept aside because a failed start clears the slot; the comparison below then yields 0.
    VoiceId id = v.id;
    if (v.wait <= 0) StartOnBackend(static_cast<int>(i), v);
    return channels_[i].id == id ? id : 0;
  }
  return 0;  // every channel is busy: the sound is dropped
}

void Audio::Stop(VoiceId id) {
  for (size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].id != id || !id) continue;
    if (channels_[i].started) backend_->Stop(static_cast<int>(i));
    channels_[i] = Voice{};
  }
}

void Audio::StopAll() {
  for (size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].id && channels_[i].started) backend_->Stop(static_cast<int>(i));
    channels_[i] = Voice{};
  }
}

bool Audio::IsPlaying(VoiceId v) const { return Find(v) != nullptr; }

float Audio::VoiceTime(VoiceId v) const {
  const Voice* p = Find(v);
  return p ? p->time : 0;
}

void Audio::SetVoiceVolume(VoiceId id, float volume, float pan) {
  for (size_t i = 0; i < channels_.size(); ++i) {
    Voice& v = channels_[i];
    if (v.id != id || !id) continue;
    v.params.volume = volume;
    v.params.pan = pan;
    if (v.started) backend_->SetVolume(static_cast<int>(i), volume, pan);
  }
}

// Pausing a voice that is still waiting also freezes its delay, as Update skips paused slots.
void Audio::PauseVoice(VoiceId id, bool paused) {
  for (size_t i = 0; i < channels_.size(); ++i) {
    Voice& v = channels_[i];
    if (v.id != id || !id || v.paused == paused) continue;
    v.paused = paused;
    if (v.started) backend_->Pause(static_cast<int>(i), paused);
  }
}

int Audio::BusyChannels() const {
  int n = 0;
  for (auto& c : channels_) n += c.id != 0;
  return n;
}

void Audio::SetMasterVolume(float v) {
  master_ = std::clamp(v, 0.0f, 1.0f);
  backend_->SetMasterVolume(master_);
}

void Audio::Update(float, float unscaledDt) {
  backend_->Advance(unscaledDt);
  for (size_t i = 0; i < channels_.size(); ++i) {
    Voice& v = channels_[i];
    if (!v.id || v.paused) continue;
    if (!v.started) {
      // With a delay of 0.05 and frames of 0.02, the wait goes 0.03, 0.01, -0.01, so the voice
      // starts on the third update.
      v.wait -= unscaledDt;
      if (v.wait <= 0) StartOnBackend(static_cast<int>(i), v);
      continue;
    }
    v.time += unscaledDt * v.params.pitch;
    float len = v.clip->Length();
    if (v.time >= len) {
      if (v.params.loop) {
        // Keeps the overshoot: 2.1 in a 2-second clip becomes 0.1.
        v.time = std::fmod(v.time, len);
      } else {
        backend_->Stop(static_cast<int>(i));
        v = Voice{};
      }
    }
  }
}

}  // namespace engine
