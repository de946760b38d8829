// Moving unreadable saves aside, with the log lines that say where they went.
#include "game/data/corrupt_save.h"

#include <set>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"

namespace game {

namespace {
// Two sets of paths, both empty at the start of a run, carry the state here. KeepFile and Hold add
// a path to the held set, KeepFile takes it out again once a move succeeds, and IsHeld only looks
// it up, so callers must ask before they write or delete. Paths are compared as written, so a file
// must be named the same way in each call.
constexpr const char* kCategory = "Saves";

std::set<std::filesystem::path>& Held() {
  static std::set<std::filesystem::path> held;
  return held;
}
std::set<std::filesystem::path>& Refused() {
  static std::set<std::filesystem::path> refused;
  return refused;
}
}  // namespace

std::filesystem::path CorruptSave::KeepFile(const std::filesystem::path& file, std::string_view reason) {
  std::string error;
  std::filesystem::path aside = engine::platform::MoveAside(file, error);
  if (aside.empty()) {
    Held().insert(file);
    engine::log::Error(kCategory, "'{}' cannot be read ({}) and could not be moved aside ({}); it is left untouched",
                       file.string(), reason, error);
    return {};
  }
  // A file held since an earlier failed move is released once it has gone aside, so a fresh record
  // can take its name.
  Held().erase(file);
  engine::log::Warn(kCategory, "'{}' cannot be read ({}); kept aside as '{}', going on with a fresh record",
                    file.string(), reason, aside.string());
  return aside;
}

std::filesystem::path CorruptSave::KeepText(std::string_view label, std::string_view text, std::string_view reason) {
  std::filesystem::path aside =
      engine::platform::UnusedAsidePath(engine::platform::DataFolder::File(std::string(label)));
  std::string error;
  if (!engine::platform::WriteFileAtomically(aside, text, error)) {
    engine::log::Error(kCategory, "the stored record '{}' cannot be read ({}) and could not be kept aside in '{}': {}",
                       label, reason, aside.string(), error);
    // Unlike KeepFile, a failure here marks nothing as held.
    return {};
  }
  engine::log::Warn(kCategory,
                    "the stored record '{}' cannot be read ({}); kept aside as '{}', going on with a fresh "
                    "record",
                    label, reason, aside.string());
  return aside;
}

bool CorruptSave::IsHeld(const std::filesystem::path& file) { return Held().count(file) > 0; }

void CorruptSave::Hold(const std::filesystem::path& file, std::string_view reason) {
  Held().insert(file);
  engine::log::Error(kCategory, "'{}' cannot be read ({}); it is left as it is, and this run does not save over it",
                     file.string(), reason);
}

// Asking also records the path: insert reports true only when it was new. Whether the path is held
// is not checked.
bool CorruptSave::FirstRefusal(const std::filesystem::path& file) { return Refused().insert(file).second; }

}  // namespace game
