// Audio clips: sounds and music decoded once into 16-bit stereo PCM at the
// mixer's rate, loaded by name from assets/sounds or assets/music.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  const std::string& Name() const { return name_; }
  float Length() const { return static_cast<float>(Frames()) / kRate; }
  size_t Frames() const { return samples_.size() / kChannels; }
  const std::vector<int16_t>& Samples() const { return samples_; }

  // Decodes a WAV or OGG file. Null (with a log line naming the file) when
  // it is missing or cannot be decoded.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& path, const std::string& name);
  // A clip from samples already in the mixer's format (tests, generators).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> interleavedStereo);

 private:
  std::string name_;
  std::vector<int16_t> samples_;
};

}  // namespace engine
