// The sound player as the game sees it: effects by name, the ambient sound
// of a fitting room, the music. Nothing implements it yet; until something
// does every call is silent.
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
  // The ambient sound of a fitting room: 1 while the player is inside, 0
  // after.
  virtual void EnvironmentSound(int /*n*/) {}
  // The music: start (true) or stop.
  virtual void Music(bool /*on*/) {}
};

}  // namespace game
