// The registry entries of the audio components. A source names its clip by
// `clipName`; the clip itself is loaded when it first plays.
#include "engine/audio/audio_source.h"
#include "engine/bootstrap/bootstrap.h"
#include "engine/scene/registry.h"

namespace engine {

void RegisterAudioComponents() {
  Registry::Component<AudioSource>("AudioSource")
      .Field("clipName", &AudioSource::clipName)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance);
  Registry::Component<AudioListener>("AudioListener");
}

}  // namespace engine
