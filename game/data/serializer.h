// The JSON files of the data folder: "GlobalData", "GlobalSetting",
// "MissionData" and one per store, each "<data folder>/<name>.json",
// pretty-printed, fields in the record's own order, written atomically.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// A record kept as one JSON file.
class JsonFields {
 public:
  virtual ~JsonFields() = default;
  // The persisted fields in file order.
  virtual nlohmann::ordered_json ToJson() const = 0;
  // Takes the fields `data` has; absent ones keep their values. False with
  // `error`, changing nothing, when a field has the wrong type.
  virtual bool FromJson(const nlohmann::json& data, std::string& error) = 0;
};

class Serializer {
 public:
  // Data folder + "/" + name.
  static std::filesystem::path Fullpath(const std::string& name);
  // Fullpath(name) + ".json".
  static std::filesystem::path JsonPath(const std::string& name);

  // Writes `doc` pretty-printed; false (with the "Serializer Save FAILED"
  // warning) when it cannot, the old file then left as it was.
  static bool SaveJson(const std::string& name, const nlohmann::ordered_json& doc);
  static bool SaveJson(const std::string& name, const JsonFields& record) { return SaveJson(name, record.ToJson()); }

  // Writes `text` to `path` atomically (remembered, so that writing the same
  // text again is skipped); false with the "Serializer Save FAILED" warning.
  static bool WriteText(const std::filesystem::path& path, std::string text);
  // Forgets what was last written to `path`: its next save writes again.
  static void ForgetWritten(const std::filesystem::path& path);

  // The parsed document. False with nothing when the file does not exist;
  // false with "Load failed" when it cannot be read or parsed, the
  // unreadable file then kept aside.
  static bool LoadJson(const std::string& name, nlohmann::json& out);
  // Overwrites the record's fields from the file. False when it does not
  // exist; false with "Serializer Load FAILED" when it cannot be read, is no
  // JSON or holds a field of the wrong type, the file then kept aside.
  static bool LoadJson(const std::string& name, JsonFields& record);

  // True when the file existed and is gone; false when there was none or it
  // could not be deleted ("Serializer Delete FAILED").
  static bool DeleteFile(const std::string& name);
  static bool Exists(const std::string& name);

 private:
  enum class Parse { Ok, Missing, Failed, Denied };
  static Parse ReadDocument(const std::string& name, nlohmann::json& out, std::string& error);
};

}  // namespace game
