// The registry entries of the sound manager and the music player. Each is
// bound at the end of its own .cpp; RegisterSoundComponents calls them.
#pragma once

namespace game {

void RegisterSoundComponents();

void BindSoundManager();  // sound_manager.cpp
void BindMusicPlayer();   // music_player.cpp

}  // namespace game
