// Scene-file bindings of the video player. The surface it shows on is a
// RawImage (engine/ui).
#include "engine/video/register_video.h"

#include "engine/scene/registry.h"
#include "engine/ui/raw_image.h"
#include "engine/video/video_player.h"

namespace engine {

void RegisterVideoComponents() {
  Registry::Component<VideoPlayer>("VideoPlayer")
      .Field("clip", &VideoPlayer::clip)
      .Field("isLooping", &VideoPlayer::isLooping)
      .Field("playOnAwake", &VideoPlayer::playOnAwake)
      .Field("targetImage", &VideoPlayer::targetImage);
}

}  // namespace engine
