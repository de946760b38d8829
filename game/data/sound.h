// The sound player as the game sees it: effects by name, the ambient sound
// of a fitting room, the music, the sound setting's volume. SoundManager
// (game/audio) implements it while it lives; without it every call is
// silent.
//
//   Port<Sound>::Get().PlaySound("cash");
#pragma once

#include <string_view>

namespace game {

class Sound {
 public:
  static constexpr const char* kPortName = "sound";
  virtual ~Sound() = default;

  // A sound effect by name ("unlock_gauge", "acquire_3", "trash", "cash").
  virtual void PlaySound(std::string_view /*name*/) {}
  // Stops every playing sound of that name (the store's ambient loop).
  virtual void StopSound(std::string_view /*name*/) {}
  // The ambient sound of a fitting room: 1 while the player is inside, 0
  // after.
  virtual void EnvironmentSound(int /*n*/) {}
  // The music: start (true) or stop.
  virtual void Music(bool /*on*/) {}
  // The volume of every track: 1 with the sound setting on, 0 off.
  virtual void SoundVolume(float /*volume*/) {}
};

}  // namespace game
