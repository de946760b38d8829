// Placeholder: the SQLite preference store is being written.
#include "engine/platform/preferences.h"

namespace engine::platform {
std::unique_ptr<Preferences> Preferences::OpenSqlite(const std::string&) { return nullptr; }
}  // namespace engine::platform
