// JSON files in the data folder, written with the crash-safe file writer.
#include "game/data/serializer.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "game/data/corrupt_save.h"
#include "game/data/save_batch.h"

namespace game {

namespace {
// Keeps JSON documents as files in the data folder and spares the disk a write when a file already
// holds the same text. A save refuses a held file, dumps the document, compares it with what this
// run last wrote there, then hands it to the open batch or writes it at once. Both loaders share
// one reader, which prefers text still waiting to be written over the file on disk. A document
// that cannot be parsed or taken is reported and passed to CorruptSave, while a missing or denied
// one just yields false.
constexpr const char* kSerializerCategory = "Serializer";

// What was last written to each file. A global save rewrites every store
// record, most of them unchanged; skipping those spares a file sync each. The
// file's time and size tell whether anything else has touched it since.
struct Written {
  std::string text;
  std::filesystem::file_time_type time;
  uintmax_t size = 0;
};
std::unordered_map<std::string, Written>& LastWritten() {
  // One map for the whole process, built on first use. Nothing locks it, so calls must not overlap
  // between threads.
  static std::unordered_map<std::string, Written> files;
  return files;
}
bool Unchanged(const std::filesystem::path& path, const std::string& text) {
  auto& last = LastWritten();
  auto it = last.find(path.string());
  // Comparing the text first avoids asking the file system about changed saves. Loading does not
  // fill the map, so the first save of a file in a run is written even if it equals what is on
  // disk.
  if (it == last.end() || it->second.text != text) return false;
  std::error_code ec1, ec2;
  auto time = std::filesystem::last_write_time(path, ec1);
  auto size = std::filesystem::file_size(path, ec2);
  // A failed query, for example because the file was deleted, counts as changed and leads to a
  // write. If 120 bytes were remembered and something else left 125, the sizes differ and the file
  // is written again.
  return !ec1 && !ec2 && time == it->second.time && size == it->second.size;
}
void Remember(const std::filesystem::path& path, std::string text) {
  std::error_code ec1, ec2;
  // Taken from the file after it is written, so this must run only once the new text is in place;
  // earlier it would record the old file's time and size.
  auto time = std::filesystem::last_write_time(path, ec1);
  auto size = std::filesystem::file_size(path, ec2);
  if (ec1 || ec2) return;
  LastWritten()[path.string()] = {std::move(text), time, size};
}
void Forget(const std::filesystem::path& path) { LastWritten().erase(path.string()); }
}  // namespace

std::filesystem::path Serializer::Fullpath(const std::string& name) {
  return engine::platform::DataFolder::Get() / name;
}

std::filesystem::path Serializer::JsonPath(const std::string& name) {
  std::filesystem::path p = Fullpath(name);
  // Appends rather than replacing an extension, because store names contain a dot: "Stage2.Cat"
  // becomes "Stage2.Cat.json", where replace_extension would give "Stage2.json".
  p += ".json";
  return p;
}

bool Serializer::SaveJson(const std::string& name, const nlohmann::ordered_json& doc) {
  std::filesystem::path path = JsonPath(name);
  if (CorruptSave::IsHeld(path)) {
    // Said once a run: the record is played on, unsaved.
    if (CorruptSave::FirstRefusal(path))
      engine::log::Warn(kSerializerCategory, "Serializer Save FAILED ] {0} \n {1}",
                        "a file this run could not read is kept as it is, and not saved over", path.string());
    return false;
  }
  // Indents by two spaces. With the replace handler, invalid UTF-8 in a string becomes the
  // replacement character; the default handler would throw out of the save.
  std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  if (Unchanged(path, text)) return true;
  if (SaveBatch::IsOpen()) {
    // Not remembered yet, since nothing has reached the disk. True here means collected, not
    // written.
    SaveBatch::TakeFile(path, std::move(text));
    return true;
  }
  return WriteText(path, std::move(text));
}

bool Serializer::WriteText(const std::filesystem::path& path, std::string text) {
  std::string error;
  if (engine::platform::WriteFileAtomically(path, text, error)) {
    Remember(path, std::move(text));
    return true;
  }
  // After a failed write the remembered text no longer vouches for the file, so the next save must
  // not be skipped as unchanged.
  Forget(path);
  engine::log::Warn(kSerializerCategory, "Serializer Save FAILED ] {0} \n {1}", error, path.string());
  return false;
}

void Serializer::ForgetWritten(const std::filesystem::path& path) { Forget(path); }

Serializer::Parse Serializer::ReadDocument(const std::string& name, nlohmann::json& out, std::string& error) {
  std::filesystem::path path = JsonPath(name);
  std::string text;
  if (const std::string* unsaved = SaveBatch::UnsavedText(path)) {
    // A save of it is waiting for room on the disk: that is its state.
    try {
      out = nlohmann::json::parse(*unsaved);
      return Parse::Ok;
    } catch (const nlohmann::json::exception& e) {
      error = e.what();
      return Parse::Failed;
    }
  }
  switch (engine::platform::ReadWholeFile(path, text, error)) {
    case engine::platform::ReadStatus::Missing:
      return Parse::Missing;
    case engine::platform::ReadStatus::Failed:
      return Parse::Failed;
    case engine::platform::ReadStatus::Denied:
      // Nothing says the file is damaged: it stays where it is, and this run
      // does not write over it.
      CorruptSave::Hold(path, error);
      return Parse::Denied;
    case engine::platform::ReadStatus::Ok:
      break;
  }
  try {
    out = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return Parse::Failed;
  }
  return Parse::Ok;
}

bool Serializer::LoadJson(const std::string& name, nlohmann::json& out) {
  std::string error;
  nlohmann::json doc;
  switch (ReadDocument(name, doc, error)) {
    case Parse::Missing:
    case Parse::Denied:
      return false;
    case Parse::Failed:
      engine::log::Warn(kSerializerCategory, "Load failed: {0} \n {1}", error, JsonPath(name).string());
      // The file is about to be set aside, so a later save of the same text has to write it anew.
      Forget(JsonPath(name));
      CorruptSave::KeepFile(JsonPath(name), error);
      return false;
    case Parse::Ok:
      break;
  }
  // Parsing went into a local document, so the caller's value is untouched on every false return.
  out = std::move(doc);
  return true;
}

bool Serializer::LoadJson(const std::string& name, JsonFields& record) {
  std::string error;
  nlohmann::json doc;
  Parse p = ReadDocument(name, doc, error);
  if (p == Parse::Missing || p == Parse::Denied) return false;
  // FromJson runs only on a parsed document and fills the error when it refuses one, so the
  // warning below serves both unparsable text and wrong fields.
  if (p == Parse::Ok && record.FromJson(doc, error)) return true;
  engine::log::Warn(kSerializerCategory, "Serializer Load FAILED ] {0} \n {1}", error, JsonPath(name).string());
  Forget(JsonPath(name));
  CorruptSave::KeepFile(JsonPath(name), error);
  return false;
}

bool Serializer::DeleteFile(const std::string& name) {
  std::filesystem::path path = JsonPath(name);
  Forget(path);
  // Without this, closing an open batch would write the deleted file back.
  SaveBatch::DropFile(path);
  std::error_code ec;
  if (CorruptSave::IsHeld(path)) {
    engine::log::Warn(kSerializerCategory, "Serializer Delete FAILED ] {0} \n {1}",
                      "an unreadable copy that could not be moved aside is kept", path.string());
    return false;
  }
  if (!std::filesystem::exists(path, ec)) return false;
  if (!std::filesystem::remove(path, ec) || ec) {
    engine::log::Warn(kSerializerCategory, "Serializer Delete FAILED ] {0} \n {1}", ec ? ec.message() : "not removed",
                      path.string());
    return false;
  }
  return true;
}

bool Serializer::Exists(const std::string& name) {
  std::error_code ec;
  // Looks only at the disk: a file merely collected in an open batch does not count. An error
  // while asking also gives false.
  return std::filesystem::exists(JsonPath(name), ec);
}

}  // namespace game
