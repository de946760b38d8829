// The stage catalogues.
#include "game/core/stage_list.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/preferences.h"

namespace Plinth {

namespace {

// Stage settings are read from JSON field by field, and a stage number is then turned into a stage
// record, a stage object or a scene to load. Both catalogues share the helpers here: a missing
// field keeps the value already held and counts as success, while one of the wrong type is logged
// and turns the result false. Lists are read into a temporary and replace the old ones only as a
// whole. Looking up a stage or its address checks TEST mode first, so there the number and the
// lists play no part.
constexpr char kLog[] = "StageList";

// Number 1 and up; anything lower is logged and taken as 1.
int ValidStageNumber(int n) {
  if (n >= 1) return n;
  engine::log::Warn(kLog, "Invalid StageNumber : {0}", n);
  return 1;
}

int PositiveMod(int a, int m) { return ((a % m) + m) % m; }

// The JSON type is checked before get<T>() converts it. An int field takes whole-number values
// only, so 2.0 is refused, while a float field takes 3 as well as 3.5. A refused value leaves
// `out` as it was.
template <class T>
bool Field(const nlohmann::json& data, const char* key, T& out, std::string_view where) {
  auto it = data.find(key);
  if (it == data.end()) return true;
  bool fits;
  if constexpr (std::is_same_v<T, std::string>)
    fits = it->is_string();
  else if constexpr (std::is_integral_v<T>)
    fits = it->is_number_integer();
  else
    fits = it->is_number();
  if (!fits) {
    engine::log::Error(kLog, "{}: field '{}' has the wrong type", where, key);
    return false;
  }
  out = it->get<T>();
  return true;
}

bool ReadMode(const nlohmann::json& data, StageListMode& mode, std::string_view where) {
  auto it = data.find("mode");
  if (it == data.end()) return true;
  // Names and numbers are both brought to text, so "TEST", "1" and 1 select the same mode. Other
  // JSON types end in the error below, with `mode` unchanged.
  std::string text = it->is_string() ? it->get<std::string>() : it->is_number_integer() ? it->dump() : "";
  if (text == "RELEASE" || text == "0") {
    mode = StageListMode::RELEASE;
  } else if (text == "TEST" || text == "1") {
    mode = StageListMode::TEST;
  } else {
    engine::log::Error(kLog, "{}: mode must be RELEASE or TEST", where);
    return false;
  }
  return true;
}

}  // namespace

bool StageInfo::Read(const nlohmann::json& data, std::string_view where) {
  if (!data.is_object()) {
    engine::log::Error(kLog, "{}: a stage must be an object", where);
    return false;
  }
  // &= evaluates its right side even after a failure, so one pass logs every mistyped field, and
  // the good ones are still taken.
  bool ok = true;
  ok &= Field(data, "StageNumber", StageNumber, where);
  ok &= Field(data, "stageName", stageName, where);
  ok &= Field(data, "StageLevel", StageLevel, where);
  ok &= Field(data, "startMoney", startMoney, where);
  ok &= Field(data, "playerSpeed", playerSpeed, where);
  ok &= Field(data, "playerMaxStack", playerMaxStack, where);
  ok &= Field(data, "employSpeed", employSpeed, where);
  ok &= Field(data, "employMaxStack", employMaxStack, where);
  ok &= Field(data, "clothesPrice", clothesPrice, where);
  ok &= Field(data, "packPrice", packPrice, where);
  if (auto it = data.find("unlockList"); it != data.end()) {
    if (!it->is_array()) {
      engine::log::Error(kLog, "{}: field 'unlockList' must be a list", where);
      return false;
    }
    // Filled apart from unlockList and moved in only while `ok` holds. `ok` also carries the
    // fields above, so a mistyped startMoney keeps the old list too.
    std::vector<game::ObjectType> read;
    for (const auto& v : *it) {
      game::ObjectType t{};
      std::string text = v.is_string() ? v.get<std::string>() : v.is_number_integer() ? v.dump() : "";
      if (!game::EnumParse(text, t)) {
        engine::log::Error(kLog, "{}: '{}' in 'unlockList' is no ObjectType", where, v.dump());
        ok = false;
        continue;
      }
      read.push_back(t);
    }
    // A broken entry keeps the list that was there: a half list would open
    // the wrong sections.
    if (ok) unlockList = std::move(read);
  }
  return ok;
}

const StageInfo* StageList::GetStageInfo(int n) const {
  if (mode == StageListMode::TEST) return &testStage;
  if (stageList.empty()) return nullptr;
  n = ValidStageNumber(n);
  // With 3 entries, number 4 gives (4 − 1) % 3 = 0, the first entry again. The pointer leads into
  // stageList, so it dangles once Read replaces that list.
  return &stageList[static_cast<size_t>((n - 1) % static_cast<int>(stageList.size()))];
}

bool StageList::Read(const nlohmann::json& data) {
  bool ok = ReadMode(data, mode, "StageList");
  if (auto it = data.find("testStage"); it != data.end()) ok &= testStage.Read(*it, "StageList.testStage");
  if (auto it = data.find("stageList"); it != data.end()) {
    if (!it->is_array()) {
      engine::log::Error(kLog, "StageList: field 'stageList' must be a list");
      return false;
    }
    // New entries start from the StageInfo defaults, so a field missing here gets its default.
    // testStage is read in place and keeps its earlier value instead.
    std::vector<StageInfo> read(it->size());
    bool listOk = true;
    for (size_t i = 0; i < read.size(); ++i)
      listOk &= read[i].Read((*it)[i], fmt::format("StageList.stageList[{}]", i));
    if (listOk) stageList = std::move(read);
    ok &= listOk;
  }
  return ok;
}

// Past the end this differs from GetStageInfo: with 4 entries, number 5 gives index 0 here but
// entry 1 there.
int StageListWithPrefab::GetIndex(int n) const {
  int size = static_cast<int>(list.size());
  if (size == 0) return -1;
  n = ValidStageNumber(n);
  return n - 1 < size ? n - 1 : (n - 1) % size;
}

engine::GameObject* StageListWithPrefab::GetStageInfo(int n) const {
  if (mode == StageListMode::TEST) return testStage.Get();
  int size = static_cast<int>(list.size());
  if (size == 0) return nullptr;
  n = ValidStageNumber(n);
  if (n - 1 < size) return list[static_cast<size_t>(n - 1)].Get();
  // With one store there is nothing after the first to wrap into.
  if (size == 1) return list[0].Get();
  // With 4 entries, numbers 5, 6 and 7 give entries 1, 2 and 3, and 8 gives 1 again. The one-store
  // case has to return earlier because size − 1 would be a zero divisor.
  return list[static_cast<size_t>((n - 2) % (size - 1) + 1)].Get();
}

std::string StageListWithPrefab::StageAddress() const {
  if (mode == StageListMode::TEST) return testStageAsset;
  if (addresses.empty()) return {};
  int n = engine::platform::Preferences::Get().GetInt("StageNumber", 1);
  int index = n < 1 ? 0 : n - 1;
  if (n < 1) engine::log::Warn(kLog, "Invalid StageNumber : {0}", n);
  // With 3 addresses, the stored number 5 gives index 4 and so entry 1. This wrap includes the
  // first entry, unlike the one in GetStageInfo.
  return addresses[static_cast<size_t>(PositiveMod(index, static_cast<int>(addresses.size())))];
}

std::shared_ptr<engine::AsyncOperation> StageListWithPrefab::LoadStageAsync() const {
  std::string address = StageAddress();
  // Reached with no addresses in RELEASE mode or no testStageAsset in TEST mode; callers have to
  // expect the null.
  if (address.empty()) {
    engine::log::Error(kLog, "StageListWithPrefab: no stage asset to load");
    return nullptr;
  }
  return engine::Runtime::Current().Scenes().LoadSceneAsync(address, engine::LoadSceneMode::Additive);
}

bool StageListWithPrefab::Read(const nlohmann::json& data) {
  bool ok = ReadMode(data, mode, "StageListWithPrefab");
  ok &= Field(data, "testStageAsset", testStageAsset, "StageListWithPrefab");
  if (auto it = data.find("addresses"); it != data.end()) {
    bool listOk = it->is_array();
    std::vector<std::string> read;
    if (listOk) {
      for (const auto& v : *it) {
        if (!v.is_string()) {
          listOk = false;
          break;
        }
        read.push_back(v.get<std::string>());
      }
    }
    // One entry that is not a text keeps all the old addresses, though mode and testStageAsset may
    // already have changed. An empty list is valid and clears them.
    if (listOk) {
      addresses = std::move(read);
    } else {
      engine::log::Error(kLog, "StageListWithPrefab: field 'addresses' must be a list of texts");
      ok = false;
    }
  }
  return ok;
}

}  // namespace Plinth
