// Settings assets: records of tuning values authored as JSON files under
// assets/settings/ and loaded by resource path ("GlobalData").
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace engine {

class SettingsAsset : public Object {
 public:
  // Takes the fields that `data` has; fields it lacks keep their values.
  // False (with a log line naming the asset) when a field has a wrong type.
  virtual bool Read(const nlohmann::json& data) = 0;

  // Loads "settings/<path>.json" into `asset`. False with a log line when the
  // file is missing or is not valid JSON.
  static bool LoadInto(SettingsAsset& asset, std::string_view path);
};

}  // namespace engine
