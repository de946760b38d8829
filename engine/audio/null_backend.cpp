// The recording backend.
#include "engine/audio/audio_backend.h"

namespace engine {

bool NullAudioBackend::Start(int ch, const VoiceStart& v) {
  Add({Record::Start, ch, v.clip ? v.clip->Name() : std::string(), v.volume, v.pan, v.pitch, v.loop, v.offset});
  return true;
}

void NullAudioBackend::Add(Record r) {
  // The oldest half goes at twice the kept number: a few moves per record.
  if (records_.size() >= 2 * kKeep) records_.erase(records_.begin(), records_.end() - kKeep);
  records_.push_back(std::move(r));
}

std::vector<std::string> NullAudioBackend::Started() const {
  std::vector<std::string> out;
  for (auto& r : records_)
    if (r.kind == Record::Start) out.push_back(r.clip);
  return out;
}

}  // namespace engine
