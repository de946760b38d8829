// The recording backend.
#include "engine/audio/audio_backend.h"

namespace engine {

// Logs each start and reports success, so the service treats the voice as running; Started picks
// the clip names out of that log, in order.
bool NullAudioBackend::Start(int ch, const VoiceStart& v) {
  records_.push_back({Record::Start, ch, v.clip ? v.clip->Name() : std::string(), v.volume, v.pan, v.pitch, v.loop,
                      v.offset});
  return true;
}

std::vector<std::string> NullAudioBackend::Started() const {
  std::vector<std::string> out;
  for (auto& r : records_)
    if (r.kind == Record::Start) out.push_back(r.clip);
  return out;
}

}  // namespace engine
