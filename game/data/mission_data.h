// MissionData: the counters of the missions, kept across stores and runs in
// the data folder's "MissionData" file. Each mission type climbs three
// levels; reaching a level's target lets the player claim its reward, and
// the next level starts with what was counted beyond the target. After the
// third claim the mission is finished. Nothing counts until the mission
// button has been shown once (the second store), and from then on always.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/core/enums.h"
#include "game/data/data_manager.h"
#include "game/data/debounced_save.h"
#include "game/data/serializer.h"

namespace game {

// One mission type's progress.
struct MissionDataWrapper {
  MissionType type = MissionType::None;
  bool isRewadGet = false;  // the current level's reward is claimed
  int currentLevel = 1;
  int progress = 0;
};

// The saved document.
struct MissionDataMainWrapper {
  bool isCheckMission = false;
  std::vector<MissionDataWrapper> missionData;
};

class MissionData : public JsonFields {
 public:
  using TableRow = DataManager::MissionData;
  using Table = std::map<int, TableRow>;

  static constexpr int MISSIONMAXLEVEL = 3;
  static constexpr float kSaveDelay = 0.5f;
  static constexpr const char* kFile = "MissionData";

  static MissionData* I();
  // Drops the instance (tests); the next I() starts empty.
  static void ResetInstance();

  // The mission table: the store's data manager's unless one was given.
  const Table& MissionTable() const;
  void UseTable(Table table) { ownTable_ = std::move(table), hasOwnTable_ = true; }

  const std::vector<MissionDataWrapper>& MissionDatas() const { return missionDataWrappers.missionData; }
  bool IsAbleCheckMission() const { return isAbleCheckMission; }
  void SetIsAbleCheckMission(bool b);

  // The table row of the type's current level; null when the table has none.
  const TableRow* GetCurrentMissionDataByType(MissionType type) const;
  bool TableHasType(MissionType type) const;

  void SetProgress(MissionType type);
  void SetProgress(MissionType type, int progress);
  void ResetProgress(MissionType type);
  void GetMissionReward(MissionType type);
  bool GetMissionRewardAble() const;
  bool GetIsGetMissionReward(MissionType type) const;
  int GetMissionProgress(MissionType type) const;
  int GetCurrentLevel(MissionType type) const;
  bool GetMissionIsClear(MissionType type) const;

  // Moves every claimed record below the last level on to its next level.
  void UpdateMissionData();
  // Fresh records, counting off, the file deleted.
  void Reset();
  // The debounced write; SaveNow writes at once; Flush runs a waiting one.
  void Save();
  void SaveNow();
  void FlushPendingSave();
  bool HasPendingSave() const { return pendingSave_.Pending(); }
  void Load();

  nlohmann::ordered_json ToJson() const override;
  bool FromJson(const nlohmann::json& data, std::string& error) override;

  MissionDataMainWrapper missionDataWrappers;
  bool isAbleCheckMission = false;

 private:
  MissionDataWrapper* Find(MissionType type);
  const MissionDataWrapper* Find(MissionType type) const;
  void FreshRecords();

  DebouncedSave pendingSave_{kSaveDelay};
  Table ownTable_;
  bool hasOwnTable_ = false;
};

}  // namespace game
