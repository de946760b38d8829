// The description of a recorded run, the save it carries and the end
// state's hash.
#include "game/dev/run_record.h"

#include <fmt/format.h>
#include <link.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/summary.h"
#include "engine/platform/crypto.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "engine/platform/preferences.h"
#include "game/characters/moving_character.h"
#include "game/characters/player.h"
#include "game/data/global_setting.h"
#include "game/data/local_time.h"

namespace game {

namespace {

// Captures what a recorded run depends on as key and value lines, compares or restores it before a
// replay, and condenses the end of a run into one hash. Describe writes the lines; Differences,
// PrepareSave and RecordedClock each read back the keys they need and pass over the rest. The
// save's hash ties the two sides together: it is written last into the description and computed
// again once the save is restored. The line formats are shared by writer and readers, so a change
// to one must be made in both.
constexpr const char* kRunRecordLog = "Replay";

// FNV-1a, 64 bits: the same bytes give the same hash on every machine.
struct RunHasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Xor comes before the multiplication, which wraps at 64 bits; swapping the two would give
    // other hashes than the recordings already hold.
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  // With its length first, so that "ab"+"c" and "a"+"bc" differ.
  void Text(std::string_view s) {
    const uint64_t n = s.size();
    Bytes(&n, sizeof n);
    Bytes(s.data(), s.size());
  }
  std::string Hex() const { return fmt::format("{:016x}", h); }
};

std::string RunHashOf(std::string_view s) {
  RunHasher h;
  h.Bytes(s.data(), s.size());
  return h.Hex();
}

bool ReadWholeFile(const std::filesystem::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return static_cast<bool>(in) || in.eof();
}

// The save's files: the JSON files at the top of the data folder, by name.
std::vector<std::filesystem::path> SaveFiles() {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(engine::platform::DataFolder::Get(), ec))
    if (e.is_regular_file(ec) && e.path().extension() == ".json") files.push_back(e.path());
  // A directory is listed in no particular order, so without sorting the same save could hash
  // differently from one machine to the next.
  std::sort(files.begin(), files.end());
  return files;
}

void HashSave(RunHasher& h) {
  for (const auto& [key, typed] : engine::platform::Preferences::Get().Entries()) {
    h.Text(key);
    h.Text(typed);
  }
  for (const auto& p : SaveFiles()) {
    std::string text;
    if (!ReadWholeFile(p, text)) text = "(unreadable)";
    h.Text(p.filename().string());
    h.Text(text);
  }
}

// The linker's build id of this program: two builds of other code differ.
int FindBuildId(struct dl_phdr_info* info, size_t, void* out) {
  if (info->dlpi_name && info->dlpi_name[0]) return 0;  // the program is the unnamed first object
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    // The header's address is relative to where the program was loaded, so the load address is
    // added to reach the note in memory.
    const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
    const unsigned char* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, p, sizeof note);
      const unsigned char* name = p + sizeof note;
      // Name and description are each padded to a multiple of 4 bytes: a size of 5 takes (5 + 3) &
      // ~3 = 8. The same rounding finds the next note below.
      const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        std::string& id = *static_cast<std::string*>(out);
        for (unsigned k = 0; k < note.n_descsz; ++k) id += fmt::format("{:02x}", desc[k]);
        // A value other than 0 ends dl_iterate_phdr's walk; returning 0 would go on to the next
        // loaded object.
        return 1;
      }
      p = desc + ((note.n_descsz + 3) & ~3u);
    }
  }
  return 0;
}

std::string BuildId() {
  std::string id;
  dl_iterate_phdr(FindBuildId, &id);
  return id.empty() ? "unknown" : id;
}

std::string GameLine() {
  const GlobalSetting* s = GlobalSetting::I();
  // The "-" holds the place of a missing version, so the build id is still the second word when
  // Differences takes the line apart.
  return fmt::format("{} {}", s && !s->BuildVersion().empty() ? s->BuildVersion() : "-", BuildId());
}

// Every file of the assets folder with the hash of its contents, by path.
std::map<std::string, std::string> AssetHashes(const std::filesystem::path& root) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string text;
    const std::string rel = std::filesystem::relative(it->path(), root, ec).generic_string();
    // Keys are relative to the assets folder and use forward slashes, so the folder may lie
    // elsewhere on the replaying machine. A file that cannot be read keeps its entry and is still
    // counted.
    out[rel] = ReadWholeFile(it->path(), text) ? RunHashOf(text) : "unreadable";
  }
  return out;
}

std::string AssetsLine(const std::map<std::string, std::string>& files) {
  // Paths are hashed as well as contents, so a renamed file changes the line too. The map hands
  // them over sorted by path, which makes the result independent of the order in which the folder
  // was listed.
  RunHasher h;
  for (const auto& [path, hash] : files) {
    h.Text(path);
    h.Text(hash);
  }
  return fmt::format("{} {}", h.Hex(), files.size());
}

// Base64 text contains no space, so two encoded fields can be joined by one space and split again
// at the first, whatever the key or the file holds.
std::string EncodeField(std::string_view s) { return engine::platform::crypto::Base64Encode(s); }

bool DecodeField(std::string_view s, std::string& out) {
  std::string error;
  return engine::platform::crypto::Base64Decode(s, out, error);
}

std::string Word(const std::string& text, size_t n) {
  std::istringstream in(text);
  std::string w;
  // Words count from 0: for "1.2 ab12", n = 1 gives "ab12" and n = 2 gives an empty string.
  for (size_t i = 0; i <= n; ++i)
    if (!(in >> w)) return {};
  return w;
}

bool FolderIsEmpty(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    // The preference store is opened (and created) with the folder; a log
    // the run writes there is no save either.
    if (name.rfind("prefs.sqlite", 0) == 0 || e.path().extension() == ".log") continue;
    return false;
  }
  // A folder that cannot be listed, such as one that does not exist, also ends up here and counts
  // as empty.
  return true;
}

}  // namespace

RunHeaders RunRecord::Describe(const std::filesystem::path& assets) {
  RunHeaders out;
  out.emplace_back("game", GameLine());
  const auto files = AssetHashes(assets);
  out.emplace_back("assets", AssetsLine(files));
  // The hash stands first because a path may contain spaces: the reader splits at the first space
  // and takes all the rest as the path.
  for (const auto& [path, hash] : files) out.emplace_back("asset", hash + " " + path);
  const auto now = std::chrono::duration_cast<std::chrono::microseconds>(LocalTime::Clock::now().time_since_epoch());
  out.emplace_back("clock", std::to_string(now.count()));
  // Key and value are encoded separately, so PrepareSave can hand both back to the preferences
  // unchanged.
  for (const auto& [key, typed] : engine::platform::Preferences::Get().Entries())
    out.emplace_back("pref", EncodeField(key) + " " + EncodeField(typed));
  for (const auto& p : SaveFiles()) {
    std::string text;
    if (!ReadWholeFile(p, text)) {
      engine::log::Warn(kRunRecordLog, "the save file '{}' cannot be read; the recording goes without it", p.string());
      continue;
    }
    out.emplace_back("file", EncodeField(p.filename().string()) + " " + EncodeField(text));
  }
  out.emplace_back("save", SaveHash());
  return out;
}

std::vector<std::string> RunRecord::Differences(const RunHeaders& recorded, const std::filesystem::path& assets) {
  std::vector<std::string> out;
  std::string game, assetsLine;
  std::map<std::string, std::string> then;
  for (const auto& [k, v] : recorded) {
    if (k == "game") game = v;
    if (k == "assets") assetsLine = v;
    if (k == "asset") {
      const size_t space = v.find(' ');
      // Turned round into path and hash, the same shape AssetHashes returns, so the two maps can
      // be compared directly.
      if (space != std::string::npos) then[v.substr(space + 1)] = v.substr(0, space);
    }
  }
  if (game.empty() && assetsLine.empty()) {
    out.push_back("the recording does not say which game and assets made it: the replay may not follow it");
    return out;
  }
  const std::string gameNow = GameLine();
  // The build is compared only when the versions agree, so at most one line speaks of the program.
  if (Word(game, 0) != Word(gameNow, 0))
    out.push_back(fmt::format("the recording was made by version {} of the game, this is version {}", Word(game, 0),
                              Word(gameNow, 0)));
  else if (Word(game, 1) != Word(gameNow, 1))
    out.push_back(fmt::format("the recording was made by another build of the game (build {}, this is {})",
                              Word(game, 1), Word(gameNow, 1)));
  const auto now = AssetHashes(assets);
  // One comparison of the combined hash and file count settles the usual case; the file by file
  // search below only names what differs.
  if (AssetsLine(now) == assetsLine) return out;
  std::vector<std::string> changed, added, gone;
  for (const auto& [path, hash] : now) {
    auto it = then.find(path);
    if (it == then.end())
      added.push_back(path);
    else if (it->second != hash)
      changed.push_back(path);
  }
  for (const auto& [path, hash] : then)
    if (!now.count(path)) gone.push_back(path);
  auto list = [](const std::vector<std::string>& v) {
    std::string s;
    // With 8 files, the first five are named and "and 3 more" follows.
    for (size_t i = 0; i < v.size() && i < 5; ++i) s += (i ? ", " : "") + v[i];
    if (v.size() > 5) s += fmt::format(" and {} more", v.size() - 5);
    return s;
  };
  if (!changed.empty()) out.push_back("assets changed since the recording: " + list(changed));
  if (!added.empty()) out.push_back("assets added since the recording: " + list(added));
  if (!gone.empty()) out.push_back("assets gone since the recording: " + list(gone));
  // Reached when the single files agree but the combined line does not, for example when the
  // recording has "asset" lines but no "assets" line.
  if (changed.empty() && added.empty() && gone.empty()) out.push_back("the assets differ from the recording's");
  return out;
}

bool RunRecord::PrepareSave(const RunHeaders& recorded, std::string& error) {
  std::string savedHash;
  // Everything is decoded into these lists before the folder is touched, so a damaged line is
  // refused with nothing written.
  std::vector<std::pair<std::string, std::string>> prefs, files;
  for (const auto& [k, v] : recorded) {
    if (k != "pref" && k != "file" && k != "save") continue;
    if (k == "save") {
      savedHash = v;
      continue;
    }
    const size_t space = v.find(' ');
    std::string a, b;
    if (space == std::string::npos || !DecodeField(v.substr(0, space), a) || !DecodeField(v.substr(space + 1), b)) {
      error = "the recording's starting save is damaged (a '" + k + "' line cannot be read)";
      return false;
    }
    (k == "pref" ? prefs : files).emplace_back(std::move(a), std::move(b));
  }
  if (savedHash.empty()) return true;  // a recording of format 1 brings no save
  const std::filesystem::path dir = engine::platform::DataFolder::Get();
  // Both checks are needed: FolderIsEmpty passes over the preference database, so entries in it
  // show up only through Entries.
  if (!FolderIsEmpty(dir) || !engine::platform::Preferences::Get().Entries().empty()) {
    const std::string here = SaveHash();
    if (here == savedHash) return true;
    error = fmt::format(
        "the data folder '{}' holds another save than the one the recording started from (save {}, the recording's "
        "{}); give an empty folder with --data-dir and the replay brings its own",
        dir.string(), here, savedHash);
    return false;
  }
  // All names are checked before the first entry is set. Only a bare file name is accepted, since
  // it is joined to the data folder below.
  for (const auto& [name, text] : files) {
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
      error = "the recording's starting save names a file outside the data folder ('" + name + "')";
      return false;
    }
  }
  engine::platform::Preferences& prefStore = engine::platform::Preferences::Get();
  for (const auto& [key, typed] : prefs) {
    if (!prefStore.SetEntry(key, typed)) {
      error = "the recording's starting save has an entry '" + key + "' of an unknown form";
      // The preferences were empty when this began, so clearing them removes nothing but the
      // entries just restored.
      prefStore.DeleteAll();
      return false;
    }
  }
  for (const auto& [name, text] : files) {
    std::string why;
    if (!engine::platform::WriteFileAtomically(dir / name, text, why)) {
      error = "the recording's starting save could not be written to '" + (dir / name).string() + "': " + why;
      return false;
    }
  }
  prefStore.Save();
  // Hashes what the folder and the preferences now hold, not the decoded lines, so an entry that
  // comes back in another form is noticed here.
  if (SaveHash() != savedHash) {
    error = "the recording's starting save does not match its own hash " + savedHash + " once restored";
    return false;
  }
  engine::log::Info(kRunRecordLog, "the recording's starting save ({} entries, {} files) is in '{}'", prefs.size(),
                    files.size(), dir.string());
  return true;
}

void RunRecord::StartClock(int64_t startMicros) {
  const LocalTime::TimePoint start{
      std::chrono::duration_cast<LocalTime::Clock::duration>(std::chrono::microseconds(startMicros))};
  // The start is captured by value, since the function outlives this call. Time follows the
  // simulated seconds, not the machine's clock: at t = 1.5 the game reads start + 1,500,000
  // microseconds. With no Runtime it stands still at the start.
  LocalTime::SetClock([start] {
    const double t = engine::Runtime::HasCurrent() ? engine::Runtime::Current().GetTime().unscaledTime : 0.0;
    return start + std::chrono::duration_cast<LocalTime::Clock::duration>(
                       std::chrono::microseconds(static_cast<int64_t>(t * 1e6)));
  });
}

void RunRecord::StopClock() { LocalTime::SetClock({}); }

bool RunRecord::RecordedClock(const RunHeaders& recorded, int64_t& startMicros) {
  for (const auto& [k, v] : recorded) {
    if (k != "clock") continue;
    char* end = nullptr;
    const long long n = std::strtoll(v.c_str(), &end, 10);
    // The whole value must be a number: "12x" leaves `end` at the x and is refused. The empty
    // value needs its own test, because there `end` already points at the terminator.
    if (v.empty() || *end != '\0') return false;
    // Written only on success, so the caller's value is unchanged when this returns false.
    startMicros = n;
    return true;
  }
  return false;
}

std::string RunRecord::SaveHash() {
  RunHasher h;
  HashSave(h);
  return h.Hex();
}

std::string RunRecord::StateHash() {
  RunHasher h;
  HashSave(h);
  // Without a Runtime there are no positions to add, so the result equals SaveHash.
  if (!engine::Runtime::HasCurrent()) return h.Hex();
  auto position = [&h](const engine::GameObject& o) {
    h.Text(o.Name());
    const engine::Vec3 p = o.transform().Position();
    const float xyz[3] = {p.x, p.y, p.z};
    for (float f : xyz) {
      // The exact bits are hashed, without rounding, so even the smallest drift in a position
      // gives another hash.
      const uint32_t bits = std::bit_cast<uint32_t>(f == 0.0f ? 0.0f : f);  // -0 and 0 are one place
      h.Bytes(&bits, sizeof bits);
    }
  };
  for (engine::Scene* s : engine::Runtime::Current().Scenes().LoadedScenes()) {
    for (engine::GameObject* r : s->RootObjects()) {
      std::vector<Player*> players;
      std::vector<MovingCharacter*> figures;
      r->GetComponentsInChildren(players);
      r->GetComponentsInChildren(figures);
      // Nothing is sorted here: the order of scenes, root objects and components goes into the
      // hash, so a replay has to create its figures in the same order to match.
      for (const Player* p : players) position(p->gameObject());
      for (const MovingCharacter* f : figures) position(f->gameObject());
    }
  }
  return h.Hex();
}

}  // namespace game

namespace game {

void RunRecord::WriteSummary() {
  // Set before the Runtime is checked, so the summary has a hash even when there is no scene to
  // search for a player.
  engine::Summary::Set("state_hash", StateHash());
  if (!engine::Runtime::HasCurrent()) return;
  for (engine::Scene* s : engine::Runtime::Current().Scenes().LoadedScenes()) {
    for (engine::GameObject* r : s->RootObjects()) {
      if (const Player* p = r->GetComponentInChildren<Player>()) {
        const engine::Vec3 at = p->transform().Position();
        engine::Summary::Set("player_x", static_cast<double>(at.x));
        engine::Summary::Set("player_z", static_cast<double>(at.z));
        // The first player found settles both figures, and the remaining scenes are not searched.
        return;
      }
    }
  }
}

}  // namespace game
