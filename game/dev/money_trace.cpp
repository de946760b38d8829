// The money trace of the crash tests.
#include "game/dev/money_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <map>

#include "game/data/data_manager.h"
#include "game/data/global_data.h"
#include "game/data/player_prefs_ext.h"
#include "game/data/save_batch.h"
#include "game/data/save_load_data.h"
#include "game/data/serializer.h"

namespace game::MoneyTrace {

namespace {
struct Trace {
  int fd = -1;
  // The last money of each store's record, for saves made while no store
  // runs (the loading scene, the map).
  std::map<int, int> recordMoney;
};
Trace& State() {
  static Trace trace;
  return trace;
}

void CloseTrace() {
  SaveBatch::SetCommitObserver({});
  if (State().fd >= 0) ::close(State().fd);
  State().fd = -1;
}

void OnSave() {
  Trace& t = State();
  if (t.fd < 0) return;
  const GlobalData* data = GlobalData::I();
  const SaveLoadData::CurrentStore cur = SaveLoadData::Current();
  const int stage = cur.record ? cur.stageNumber : DataManager::StageNumber();
  if (cur.record) t.recordMoney[stage] = cur.record->MoneyHeld();
  long long money = (data ? data->money : 0) + static_cast<long long>(t.recordMoney[stage]);
  // One write of a whole line: a stop leaves whole lines or none.
  const std::string line = "save " + std::to_string(stage) + " " + std::to_string(money) + "\n";
  [[maybe_unused]] ssize_t n = ::write(t.fd, line.data(), line.size());
}
}  // namespace

bool Open(const std::string& file, std::string& error) {
  CloseTrace();
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  Trace& t = State();
  t.fd = fd;
  t.recordMoney.clear();
  // What the run starts from: the purse of the file (the run has not read
  // it yet) and the current store's record.
  const int stage = DataManager::StageNumber();
  long long money = 0;
  nlohmann::json doc;
  if (Serializer::LoadJson("GlobalData", doc) && doc.is_object() && doc.value("money", nlohmann::json()).is_number())
    money = doc["money"].get<long long>();
  if (auto record = SaveLoadData::Load(stage)) t.recordMoney[stage] = record->MoneyHeld();
  money += t.recordMoney[stage];
  const std::string line = "start " + std::to_string(stage) + " " + std::to_string(money) + "\n";
  [[maybe_unused]] ssize_t n = ::write(t.fd, line.data(), line.size());
  SaveBatch::SetCommitObserver(OnSave);
  return true;
}

std::optional<int> Saved() {
  const GlobalData* data = GlobalData::I();
  const int stage = DataManager::StageNumber();
  int held = 0;
  if (PlayerPrefsExt::HasKey(SaveLoadData::RecordKey(stage), true)) {
    std::optional<UserData> record = SaveLoadData::Load(stage);
    if (!record) return std::nullopt;
    held = record->MoneyHeld();
  }
  return (data ? data->money : 0) + held;
}

}  // namespace game::MoneyTrace
