// MissionData: the mission counters and their file.
#include "game/data/mission_data.h"

#include <memory>

#include "engine/core/log.h"
#include "game/data/json_fields.h"

namespace game {

namespace {

constexpr const char* kMissionLog = "MissionData";

std::unique_ptr<MissionData>& MissionSlot() {
  static std::unique_ptr<MissionData> slot;
  return slot;
}

constexpr MissionType kMissionTypes[] = {
    MissionType::CustomerSleeping,  MissionType::CustomerAngry,  MissionType::CustomerYoutube,
    MissionType::CustomerDelievery, MissionType::EventPromotion, MissionType::EventStarSession,
    MissionType::RewardRoller,      MissionType::RewardMoneyBag, MissionType::RewardCart,
};

}  // namespace

MissionData* MissionData::I() {
  auto& slot = MissionSlot();
  if (!slot) {
    slot = std::make_unique<MissionData>();
    slot->FreshRecords();
  }
  return slot.get();
}

void MissionData::ResetInstance() { MissionSlot().reset(); }

const MissionData::Table& MissionData::MissionTable() const {
  if (hasOwnTable_) return ownTable_;
  static const Table kNone;
  DataManager* data = DataManager::Instance();
  return data ? data->MissionDataDict() : kNone;
}

void MissionData::SetIsAbleCheckMission(bool b) {
  isAbleCheckMission = b;
  missionDataWrappers.isCheckMission = b;
  Save();
}

MissionDataWrapper* MissionData::Find(MissionType type) {
  for (MissionDataWrapper& w : missionDataWrappers.missionData)
    if (w.type == type) return &w;
  return nullptr;
}

const MissionDataWrapper* MissionData::Find(MissionType type) const {
  for (const MissionDataWrapper& w : missionDataWrappers.missionData)
    if (w.type == type) return &w;
  return nullptr;
}

const MissionData::TableRow* MissionData::GetCurrentMissionDataByType(MissionType type) const {
  const MissionDataWrapper* w = Find(type);
  if (!w) return nullptr;
  for (const auto& [key, row] : MissionTable())
    if (row.type == type && row.lv == w->currentLevel) return &row;
  return nullptr;
}

bool MissionData::TableHasType(MissionType type) const {
  for (const auto& [key, row] : MissionTable())
    if (row.type == type) return true;
  return false;
}

void MissionData::SetProgress(MissionType type) {
  if (!isAbleCheckMission) return;
  if (MissionDataWrapper* w = Find(type)) {
    ++w->progress;
    Save();
  }
}

void MissionData::SetProgress(MissionType type, int progress) {
  if (!isAbleCheckMission) return;
  if (MissionDataWrapper* w = Find(type)) {
    w->progress = progress;
    Save();
  }
}

void MissionData::ResetProgress(MissionType type) {
  if (MissionDataWrapper* w = Find(type)) {
    w->progress = 0;
    Save();
  }
}

void MissionData::GetMissionReward(MissionType type) {
  if (!isAbleCheckMission) return;
  MissionDataWrapper* w = Find(type);
  if (!w) return;
  w->isRewadGet = true;
  UpdateMissionData();
  Save();
}

bool MissionData::GetMissionRewardAble() const {
  for (const MissionDataWrapper& w : missionDataWrappers.missionData) {
    if (w.isRewadGet) continue;
    const TableRow* row = GetCurrentMissionDataByType(w.type);
    if (row && w.progress >= row->num) return true;
  }
  return false;
}

bool MissionData::GetIsGetMissionReward(MissionType type) const {
  const MissionDataWrapper* w = Find(type);
  return w && w->isRewadGet;
}

int MissionData::GetMissionProgress(MissionType type) const {
  const MissionDataWrapper* w = Find(type);
  return w ? w->progress : 0;
}

int MissionData::GetCurrentLevel(MissionType type) const {
  const MissionDataWrapper* w = Find(type);
  return w ? w->currentLevel : 0;
}

bool MissionData::GetMissionIsClear(MissionType type) const {
  const MissionDataWrapper* w = Find(type);
  return w && w->currentLevel >= MISSIONMAXLEVEL && w->isRewadGet;
}

void MissionData::UpdateMissionData() {
  for (MissionDataWrapper& w : missionDataWrappers.missionData) {
    if (w.currentLevel >= MISSIONMAXLEVEL || !w.isRewadGet) continue;
    const TableRow* row = GetCurrentMissionDataByType(w.type);
    if (!row) {
      engine::log::Warn(kMissionLog, "the mission table has no level {} of mission {}; it stays claimed",
                        w.currentLevel, ToInt(w.type));
      continue;
    }
    w.isRewadGet = false;
    ++w.currentLevel;
    w.progress -= row->num;
  }
  Save();
}

void MissionData::FreshRecords() {
  missionDataWrappers.isCheckMission = false;
  isAbleCheckMission = false;
  missionDataWrappers.missionData.clear();
  for (MissionType t : kMissionTypes) missionDataWrappers.missionData.push_back({t, false, 1, 0});
}

void MissionData::Reset() {
  pendingSave_.Cancel();
  Serializer::DeleteFile(kFile);
  FreshRecords();
}

void MissionData::Save() {
  pendingSave_.Request([this] { SaveNow(); });
}

void MissionData::SaveNow() {
  pendingSave_.Done();
  Serializer::SaveJson(kFile, *this);
}

void MissionData::FlushPendingSave() {
  if (pendingSave_.Cancel()) SaveNow();
}

void MissionData::Load() {
  pendingSave_.Cancel();
  // A damaged file is kept aside by the serializer; the counters then start
  // afresh rather than half read.
  if (!Serializer::LoadJson(kFile, *this)) FreshRecords();
}

nlohmann::ordered_json MissionData::ToJson() const {
  nlohmann::ordered_json j;
  j["isCheckMission"] = missionDataWrappers.isCheckMission;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const MissionDataWrapper& w : missionDataWrappers.missionData) {
    nlohmann::ordered_json e;
    e["type"] = ToInt(w.type);
    e["isRewadGet"] = w.isRewadGet;
    e["currentLevel"] = w.currentLevel;
    e["progress"] = w.progress;
    list.push_back(std::move(e));
  }
  j["missionData"] = std::move(list);
  return j;
}

bool MissionData::FromJson(const nlohmann::json& data, std::string& error) {
  FieldReader r(data);
  bool check = missionDataWrappers.isCheckMission;
  r.Bool("isCheckMission", check);
  std::vector<MissionDataWrapper> loaded;
  if (const nlohmann::json* list = r.Find("missionData")) {
    if (!list->is_array()) r.Fail("missionData is not a list");
    for (size_t i = 0; r.Ok() && list->is_array() && i < list->size(); ++i) {
      FieldReader e((*list)[i]);
      MissionDataWrapper w;
      e.Enum("type", w.type);
      e.Bool("isRewadGet", w.isRewadGet);
      e.Int("currentLevel", w.currentLevel);
      e.Int("progress", w.progress);
      if (!e.Ok()) r.Fail("missionData[" + std::to_string(i) + "]: " + e.Error());
      loaded.push_back(w);
    }
  }
  if (!r.Ok()) {
    error = r.Error();
    return false;
  }
  missionDataWrappers.isCheckMission = check;
  isAbleCheckMission = check;
  // Records already held are overwritten in place; a type the file lacks
  // keeps its fresh record.
  auto& held = missionDataWrappers.missionData;
  if (held.empty()) {
    held = std::move(loaded);
  } else {
    for (size_t i = 0; i < loaded.size(); ++i) {
      if (i < held.size())
        held[i] = loaded[i];
      else
        held.push_back(loaded[i]);
    }
  }
  return true;
}

}  // namespace game
