// Keeping unreadable saves. A save the game cannot read is never replaced
// silently: the unreadable copy goes aside in the data folder, a warning
// names it, and the game carries on with a fresh record. The copy can be
// inspected or put back by hand; no reset or delete touches it.
#pragma once

#include <filesystem>
#include <string_view>

namespace game {

class CorruptSave {
 public:
  // Moves `file` to "<file>.unreadable-<stamp>". The kept path, or empty
  // when the file could not be moved (an error is logged; the file then
  // stays where it is and IsHeld reports it).
  static std::filesystem::path KeepFile(const std::filesystem::path& file, std::string_view reason);

  // Writes the stored text of an unreadable preference entry to
  // "<data folder>/<label>.unreadable-<stamp>". The kept path, or empty
  // (with an error logged) when it could not be written.
  static std::filesystem::path KeepText(std::string_view label, std::string_view text, std::string_view reason);

  // True for a file that is unreadable and could not be moved aside: it must
  // not be deleted or overwritten in this run.
  static bool IsHeld(const std::filesystem::path& file);
  // Marks a file this run may not read (no permission): it is left where it
  // is, not overwritten or deleted, with an error line.
  static void Hold(const std::filesystem::path& file, std::string_view reason);
  // True the first time a save of a held file is refused in this run.
  static bool FirstRefusal(const std::filesystem::path& file);
};

}  // namespace game
