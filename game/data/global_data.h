// The data shared by every store: money, jewels, owned skins, the cleared
// stores, the store played last, and the list of all store records in
// world-map order. A settings asset ("GlobalData") for the store list; the
// rest is kept in "GlobalData.json".
//
// Every change is saved through a half-second debounce on unscaled time:
// many changes in a burst write the file once. A save also rewrites every
// store record and then raises the hub's global-data update, which the
// currency counters follow.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "game/core/enums.h"
#include "game/core/singletons.h"
#include "game/data/debounced_save.h"
#include "game/data/serializer.h"
#include "game/data/stage_profile.h"

namespace game {

class GlobalData : public ScriptableSingleton<GlobalData>, public JsonFields {
 public:
  static constexpr AssetPath kAssetPath{"GlobalData"};
  static constexpr float kSaveDelay = 0.5f;
  static constexpr const char* kFileName = "GlobalData";

  ~GlobalData() override;

  // Authored: every store in world-map order (an entry whose asset is
  // missing stays empty so that the order holds).
  std::vector<std::unique_ptr<StageProfile>> stageProfiles;
  int idxopenstage = -1;  // highest index GetStageNext has seen

  // Persisted.
  std::vector<std::string> stageProfilesCleared;
  // Whether store `stageName` stands in the cleared list.
  bool IsCleared(const std::string& stageName) const {
    return std::find(stageProfilesCleared.begin(), stageProfilesCleared.end(), stageName) != stageProfilesCleared.end();
  }
  std::string stagePrev;
  int money = 0;
  int jewel = 0;
  SkinFlags skinflags = static_cast<SkinFlags>(0);
  bool worldmapSequence = true;

  // Reads the file and every store record; without a readable file, Reset.
  void Load();
  // Schedules the debounced save (at once when no game world runs).
  void Save();
  // Runs a scheduled save now, if there is one (for quitting).
  void FlushPendingSave();
  bool HasPendingSave() const;
  // Saves at once, dropping a scheduled save (the store's record saves the
  // purse with it).
  void SaveNowWithoutWaiting();
  // Defaults, the file and every store file deleted; nothing is written
  // until the next save.
  void Reset();

  bool TryGetStage(const std::string& name, StageProfile*& profile) const;
  // The record of the stored stagePrev (not the name StagePrev reports).
  bool TryGetStageCurrent(StageProfile*& profile) const;
  // The store after the furthest one played so far; null at the end.
  StageProfile* GetStageNext();

  // "Stage4.Jaba", an old name of the fourth store, reads as "Stage4.Zaba".
  std::string StagePrev() const;
  // Also marks that store opened.
  void SetStagePrev(const std::string& name);
  int Money() const { return money; }
  void SetMoney(int v);
  int Jewel() const { return jewel; }
  void SetJewel(int v);
  SkinFlags Skins() const { return skinflags; }
  // Adds the given skins to the owned ones.
  void SetSkins(SkinFlags flags);
  bool WorldmapSequence() const { return worldmapSequence; }
  void SetWorldmapSequence(bool v);

  bool Read(const nlohmann::json& data) override;
  nlohmann::ordered_json ToJson() const override;
  bool FromJson(const nlohmann::json& data, std::string& error) override;

 private:
  void SaveNow();

  DebouncedSave pendingSave_{kSaveDelay};
};

}  // namespace game
