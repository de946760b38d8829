// Whole-file reads and crash-safe writes for save files, and moving an
// unreadable file out of the way so that a fresh one can take its place
// without the old one being lost.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::platform {

// Denied: the file is there but this process may not read it (nothing says
// it is damaged).
enum class ReadStatus { Ok, Missing, Failed, Denied };

// Reads the whole file into `out`. `error` says why on Failed and Denied.
ReadStatus ReadWholeFile(const std::filesystem::path& path, std::string& out, std::string& error);

// Writes `data` so that after a crash at any point the file holds either its
// old or its new contents: a temporary file beside it, flushed and synced,
// renamed over the target, then the folder synced. False with `error` (the
// target untouched) when any step fails.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view data, std::string& error);

// A path beside `path` that does not exist yet:
// "<name>.unreadable-<yyyyMMdd-HHmmss>" (with "-2", "-3", … when taken).
std::filesystem::path UnusedAsidePath(const std::filesystem::path& path);

// Renames `path` (and the files named `path` + each of `companions`) to
// UnusedAsidePath(path). Returns the new path of the main file, or an empty
// path with `error` when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error,
                                std::initializer_list<std::string_view> companions = {});

}  // namespace engine::platform
