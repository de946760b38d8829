// The capture backend: mixes every voice in software, as the device would,
// into a 16-bit stereo WAV file at the mixer's rate, and passes every call on
// to the backend it wraps (the window's mixer), if any. The mix advances with
// the Audio service's real time, so a headless run of 120 simulated seconds
// writes 120 seconds of sound.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/summary.h"

namespace engine {

namespace {

// Turns elapsed time into sound on disk. Start, Stop, SetVolume and Pause only edit the Voice kept
// for a channel and go on to the wrapped backend, so they reach the file with the next Advance.
// Advance sums the playing voices into a float buffer, scales the sum by the master volume, clips
// it to 16 bits and appends it. The constructor writes a header for zero frames and the destructor
// writes it again with the true length, so the file's sizes are right only once the backend is
// gone.
class CaptureBackend final : public AudioBackend {
 public:
  CaptureBackend(std::FILE* out, std::string path, std::unique_ptr<AudioBackend> inner)
      : out_(out), path_(std::move(path)), inner_(std::move(inner)) {
    // Takes the inner backend's channel count, so that a channel number in range here is in range
    // there too.
    voices_.resize(static_cast<size_t>(inner_ ? inner_->Channels() : 32));
    // Holds the first 44 bytes, so that the samples land behind the header and the destructor can
    // overwrite it in place.
    WriteHeader(0);
  }
  ~CaptureBackend() override {
    WriteHeader(framesWritten_);
    bool ok = std::fflush(out_) == 0;
    // The close comes first in the expression, so it runs even when the flush failed.
    ok = std::fclose(out_) == 0 && ok;
    if (!ok) log::Error("Audio", "the audio capture '{}' could not be written in full", path_);
    // The loudest sample, 0 … 1: how a test or a script tells sound from silence.
    Summary::Set("audio_capture_peak", static_cast<double>(peak_) / 32768.0);
    Summary::Set("audio_capture_seconds", static_cast<double>(framesWritten_) / AudioClip::kRate);
    log::Info("Audio", "audio capture: {:.1f} s written to {}", static_cast<double>(framesWritten_) / AudioClip::kRate,
              path_);
  }

  int Channels() const override { return static_cast<int>(voices_.size()); }
  bool Start(int ch, const VoiceStart& v) override {
    // An empty clip must be refused: Advance takes a looping position modulo the clip's length,
    // and there would be no frame to read.
    if (ch < 0 || ch >= Channels() || !v.clip || v.clip->Frames() == 0) return false;
    if (inner_) inner_->Start(ch, v);
    Voice& voice = voices_[static_cast<size_t>(ch)];
    // Replaces the whole Voice, which also clears a pause left on the channel. The pitch floor
    // keeps the position moving forward, and 0.5 s of offset becomes frame 22050.
    voice = Voice{v.clip,
                  v.volume,
                  v.pan,
                  std::max(0.01f, v.pitch),
                  v.loop,
                  false,
                  std::max(0.0, static_cast<double>(v.offset) * AudioClip::kRate)};
    if (voice.pos >= static_cast<double>(v.clip->Frames())) voice.pos = 0;
    return true;
  }
  void Stop(int ch) override {
    if (inner_) inner_->Stop(ch);
    if (ch >= 0 && ch < Channels()) voices_[static_cast<size_t>(ch)] = Voice{};
  }
  void SetVolume(int ch, float volume, float pan) override {
    if (inner_) inner_->SetVolume(ch, volume, pan);
    if (ch < 0 || ch >= Channels()) return;
    voices_[static_cast<size_t>(ch)].volume = volume;
    voices_[static_cast<size_t>(ch)].pan = pan;
  }
  void Pause(int ch, bool paused) override {
    if (inner_) inner_->Pause(ch, paused);
    if (ch >= 0 && ch < Channels()) voices_[static_cast<size_t>(ch)].paused = paused;
  }
  void SetMasterVolume(float v) override {
    if (inner_) inner_->SetMasterVolume(v);
    master_ = std::clamp(v, 0.0f, 1.0f);
  }

  void Advance(float seconds) override {
    // The fraction of a frame is carried over. Steps of 1/64 s are worth 689.0625 frames: each
    // writes 689 until the sixteenth, when the rest adds up to one and 690 are written.
    owed_ += static_cast<double>(seconds) * AudioClip::kRate;
    size_t frames = static_cast<size_t>(owed_);
    owed_ -= static_cast<double>(frames);
    if (frames == 0) return;
    // Starts from silence and is written even if no voice plays, so the file keeps pace with the
    // time passed in.
    mix_.assign(frames * 2, 0.0f);
    for (Voice& v : voices_) {
      if (!v.clip || v.paused) continue;
      const std::vector<int16_t>& s = v.clip->Samples();
      const double length = static_cast<double>(v.clip->Frames());
      float pan = std::clamp(v.pan, -1.0f, 1.0f);
      // The centre leaves both sides at full volume and panning only lowers the far side: pan 0.5
      // gives left 0.5, right 1.
      float gl = v.volume * std::min(1.0f, 1.0f - pan), gr = v.volume * std::min(1.0f, 1.0f + pan);
      for (size_t i = 0; i < frames; ++i) {
        if (v.pos >= length) {
          if (!v.loop) {
            v.clip = nullptr;
            break;
          }
          // Keeps the overshoot, so a loop does not drift: in a 100-frame clip, position 100.5
          // goes on at 0.5.
          v.pos = std::fmod(v.pos, length);
        }
        size_t at = static_cast<size_t>(v.pos) * 2;
        mix_[i * 2] += static_cast<float>(s[at]) * gl;
        mix_[i * 2 + 1] += static_cast<float>(s[at + 1]) * gr;
        v.pos += v.pitch;
      }
    }
    out16_.resize(frames * 2);
    for (size_t i = 0; i < out16_.size(); ++i) {
      // Clipping comes after the master volume: a sum of 40000 at master 0.5 is stored as 20000,
      // not cut first.
      out16_[i] = static_cast<int16_t>(std::clamp(std::lround(mix_[i] * master_), -32768L, 32767L));
      peak_ = std::max(peak_, std::abs(static_cast<int>(out16_[i])));
    }
    std::fwrite(out16_.data(), sizeof(int16_t), out16_.size(), out_);
    framesWritten_ += frames;
  }

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    float volume = 1, pan = 0, pitch = 1;
    bool loop = false, paused = false;
    // A float would stop advancing at pitch 1 after 2^24 frames, about 380 seconds.
    double pos = 0;  // frames into the clip
  };

  void WriteHeader(size_t frames) {
    auto u32 = [this](uint32_t v) { std::fwrite(&v, 4, 1, out_); };
    auto u16 = [this](uint16_t v) { std::fwrite(&v, 2, 1, out_); };
    uint32_t bytes = static_cast<uint32_t>(frames * 4);
    std::fseek(out_, 0, SEEK_SET);
    std::fwrite("RIFF", 1, 4, out_);
    // The size counts what follows this field: 36 bytes of header and the samples.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, out_);
    u32(16);
    u16(1);  // PCM
    u16(2);
    u32(AudioClip::kRate);
    u32(AudioClip::kRate * 4);
    u16(4);
    u16(16);
    std::fwrite("data", 1, 4, out_);
    u32(bytes);
    // Back to the end, where Advance appends.
    std::fseek(out_, 0, SEEK_END);
  }

  std::FILE* out_;
  std::string path_;
  std::unique_ptr<AudioBackend> inner_;
  std::vector<Voice> voices_;
  std::vector<float> mix_;
  std::vector<int16_t> out16_;
  float master_ = 1;
  double owed_ = 0;
  size_t framesWritten_ = 0;
  int peak_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenCaptureBackend(const std::string& wavFile, std::unique_ptr<AudioBackend> inner,
                                                 std::string* error) {
  // On failure `inner` is destroyed with the parameter, so the caller no longer has it.
  std::FILE* out = std::fopen(wavFile.c_str(), "wb");
  if (!out) {
    if (error) *error = "cannot write '" + wavFile + "'";
    return nullptr;
  }
  return std::make_unique<CaptureBackend>(out, wavFile, std::move(inner));
}

}  // namespace engine
