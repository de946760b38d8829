// One store's world-map record: authored in a settings asset (name, key,
// icon, earnings curves) and, for its progress, kept as the JSON file named
// after the store's scene ("Stage2.Cat.json").
#pragma once

#include <string>

#include "engine/core/settings_asset.h"
#include "game/core/enums.h"
#include "game/data/curve.h"
#include "game/data/serializer.h"

namespace game {

class GlobalData;

class StageProfile : public engine::SettingsAsset, public JsonFields {
 public:
  static constexpr int kLevelMax = 50;

  // The global data that lists this store (null for a profile on its own).
  // A store's file is never written while the global data's is not on
  // disk: a restart that finds store files without it starts every store
  // again (keeping the files aside), so then both are saved together.
  GlobalData* owner = nullptr;

  // Authored.
  std::string stageicon;  // the icon's texture name
  std::string stageName;  // the store's scene name and file name
  std::string stageKey;   // analytics key ("ST1")
  Curve curveRewards;     // earnings level → money earned per minute
  Curve curveStacks;      // earnings level → most money that can pile up

  // Persisted.
  StageState isState = StageState::None;
  bool isOpened = false;
  int equipmentsPoint = 0;
  int equipmentsMaxPoint = 0;
  int employees = 0;
  int levelcurrent = 1;
  std::string timeLastChecked;  // "yyyy-MM-dd HH:mm:ss", local time
  int lastEarning = 0;

  // Reads the file; false (after Reset) when it is missing or unreadable.
  bool Load();
  // Writes the file, then tells the hub the record changed.
  void Save();
  // Defaults, its file deleted; nothing is written.
  void Reset();
  // timeLastChecked = now, then Save.
  void TimeSetNow();
  // Minutes since timeLastChecked; 0 when that is no time.
  double TimeGetDifference() const;

  // Every setter but SetLastEarning saves at once.
  StageState IsState() const { return isState; }
  void SetIsState(StageState v);
  bool IsOpened() const { return isOpened; }
  void SetIsOpened(bool v);
  int EquipmentsPoint() const { return equipmentsPoint; }
  void SetEquipmentsPoint(int v);
  int EquipmentsMaxPoint() const { return equipmentsMaxPoint; }
  void SetEquipmentsMaxPoint(int v);
  int Employees() const { return employees; }
  void SetEmployees(int v);
  int LevelCurrent() const { return levelcurrent; }
  // Above 50 stores 50, below 2 stores 1.
  void SetLevelCurrent(int v);
  int LastEarning() const { return lastEarning; }
  void SetLastEarning(int v) { lastEarning = v; }

  // The authored asset (and, when present, initial persisted values).
  bool Read(const nlohmann::json& data) override;
  nlohmann::ordered_json ToJson() const override;
  bool FromJson(const nlohmann::json& data, std::string& error) override;
};

}  // namespace game
