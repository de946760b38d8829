// Reading settings assets from the assets folder.
#include "engine/core/settings_asset.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

// Turns a JSON file under settings/ into field values: the text is loaded and parsed, and the
// object goes to the asset's own Read, whose result is returned.
bool SettingsAsset::LoadInto(SettingsAsset& asset, std::string_view path) {
  std::string name = "settings/" + std::string(path);
  auto text = Resources::LoadText(name);
  if (!text) {
    log::Error("Resources", "settings asset '{}' not found in {}", path, Resources::Root().string());
    return false;
  }
  // With exceptions off, malformed text comes back as a discarded value, so the next test catches
  // it together with valid JSON of another type, such as [1, 2].
  nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
  if (data.is_discarded() || !data.is_object()) {
    log::Error("Resources", "settings asset '{}' is not a JSON object", path);
    return false;
  }
  return asset.Read(data);
}

}  // namespace engine
