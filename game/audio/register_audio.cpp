// The sound's part of the component registry.
#include "game/audio/register_audio.h"

namespace game {

void RegisterSoundComponents() {
  BindSoundManager();
  BindMusicPlayer();
}

}  // namespace game
