// A stand-in for the sound player: records what the game asks it to play.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/sound.h"

namespace testing_support {

struct SoundRecorder : game::Sound {
  std::vector<std::string> sounds;
  std::vector<int> environment;
  std::vector<bool> music;

  void PlaySound(std::string_view name) override { sounds.emplace_back(name); }
  void EnvironmentSound(int n) override { environment.push_back(n); }
  void Music(bool on) override { music.push_back(on); }
};

}  // namespace testing_support
