// What the mixer behind the Audio service does: start, stop and adjust
// voices on numbered channels. The SDL_mixer backend plays them; the null
// backend (headless runs and tests) records what would have played.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

struct VoiceStart {
  std::shared_ptr<AudioClip> clip;
  float volume = 1;  // 0 … 1, after the master volume
  float pan = 0;     // -1 left … 1 right
  float pitch = 1;
  bool loop = false;
  float offset = 0;  // seconds into the clip
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual int Channels() const = 0;
  virtual bool Start(int channel, const VoiceStart& v) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetVolume(int channel, float volume, float pan) = 0;
  virtual void Pause(int channel, bool paused) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  // Real time went on by `seconds` (a backend that mixes by itself needs
  // nothing; the capture renders that much sound).
  virtual void Advance(float /*seconds*/) {}
};

// Records the requests; nothing is heard. A headless run plays for hours,
// so only the latest requests are kept (at least kKeep of them): a store
// starts a sound every few frames, and a record of them all grew without
// end.
class NullAudioBackend final : public AudioBackend {
 public:
  static constexpr size_t kKeep = 4096;
  struct Record {
    enum Kind { Start, Stop, Volume, Pause, Resume, Master } kind;
    int channel;
    std::string clip;
    float volume, pan, pitch;
    bool loop;
    float offset;
  };
  explicit NullAudioBackend(int channels = 32) : channels_(channels) {}
  int Channels() const override { return channels_; }
  bool Start(int ch, const VoiceStart& v) override;
  void Stop(int ch) override { Add({Record::Stop, ch, {}, 0, 0, 1, false, 0}); }
  void SetVolume(int ch, float vol, float pan) override { Add({Record::Volume, ch, {}, vol, pan, 1, false, 0}); }
  void Pause(int ch, bool p) override { Add({p ? Record::Pause : Record::Resume, ch, {}, 0, 0, 1, false, 0}); }
  void SetMasterVolume(float v) override { Add({Record::Master, -1, {}, v, 0, 1, false, 0}); }

  // The latest requests, oldest first.
  const std::vector<Record>& Records() const { return records_; }
  // The clips started, in order.
  std::vector<std::string> Started() const;
  void Clear() { records_.clear(); }

 private:
  void Add(Record r);
  int channels_;
  std::vector<Record> records_;
};

// The real mixer; null when no audio device can be opened.
std::unique_ptr<AudioBackend> OpenSdlMixerBackend(int channels = 32);

// Mixes what plays into a 16-bit stereo WAV file (written in full when the
// backend goes), passing every call on to `inner` when there is one. Null,
// with `error` set, when the file cannot be written.
std::unique_ptr<AudioBackend> OpenCaptureBackend(const std::string& wavFile, std::unique_ptr<AudioBackend> inner,
                                                 std::string* error = nullptr);

}  // namespace engine
