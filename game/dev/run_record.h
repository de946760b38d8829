// What makes a recorded run the same run when it is replayed: the game's
// build and assets it was made with, the game's clock, the save it started
// from (carried in the recording, so that a player's recording replays on
// any machine), and a hash of where the run ended (the summary's
// state_hash): every save record and the positions of the player and the
// figures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace game {

using RunHeaders = std::vector<std::pair<std::string, std::string>>;

struct RunRecord {
  // The description lines of a recording made now: the build ("game"), the
  // assets ("assets", then one "asset" per file), the clock's start
  // ("clock", microseconds since 1970) and the data folder's save ("pref"
  // and "file" lines, Base64, then "save" with its hash). Call once the data
  // folder is set and before the game reads it.
  static RunHeaders Describe(const std::filesystem::path& assets);

  // What differs between the recording's build and assets and this game's,
  // one line each (empty: nothing). A recording without these lines says
  // so in one line.
  static std::vector<std::string> Differences(const RunHeaders& recorded, const std::filesystem::path& assets);

  // Makes the data folder hold the save the recording started from: an
  // empty folder receives it; a folder holding that same save is used as it
  // is; any other is refused (false, `error` says why) and left untouched.
  static bool PrepareSave(const RunHeaders& recorded, std::string& error);

  // The game's clock runs from `startMicros` (since 1970) by the run's
  // simulated time, so that every time the saves write is the recorded one.
  // Stop before the Runtime goes.
  static void StartClock(int64_t startMicros);
  static void StopClock();
  // The recorded clock's start; nothing when the recording has none.
  static bool RecordedClock(const RunHeaders& recorded, int64_t& startMicros);

  // The hash of the data folder's save: every preference entry and every
  // JSON file, in the order of their names (16 hex digits).
  static std::string SaveHash();
  // SaveHash's data and the world positions of the player and of every
  // figure shown in the loaded scenes, hashed together.
  static std::string StateHash();
  // Writes state_hash, and the player's place on the floor (player_x,
  // player_z) when a player stands in a loaded scene, into the summary.
  static void WriteSummary();
};

}  // namespace game
