// Stage catalogues of the Plinth library: settings records that list the
// stores in order, with a test mode that always gives one chosen store.
// Stores are separate scenes in this game, so nothing in play asks these;
// tools and test setups do.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/core/settings_asset.h"
#include "game/core/enums.h"

namespace Plinth {

enum class StageListMode : int32_t { RELEASE = 0, TEST = 1 };

// The starting values of one store.
struct StageInfo {
  int StageNumber = 1;
  std::string stageName;  // the store's scene
  int StageLevel = 1;
  int startMoney = 0;
  float playerSpeed = 2.5f;
  int playerMaxStack = 0;
  float employSpeed = 2.2f;
  int employMaxStack = 0;
  int clothesPrice = 0;
  int packPrice = 0;
  std::vector<game::ObjectType> unlockList;  // sections in opening order

  // Takes the fields `data` has. False, naming `where` and the field in the
  // log, for a field of the wrong type or an unknown section.
  bool Read(const nlohmann::json& data, std::string_view where);
};

class StageList : public engine::SettingsAsset {
 public:
  StageListMode mode = StageListMode::RELEASE;
  StageInfo testStage;
  std::vector<StageInfo> stageList;

  // Store n (1-based): the test store in TEST mode, else entry (n − 1) mod
  // size, so that numbers past the end start the list again. Null for an
  // empty list; a number below 1 is logged and read as 1.
  const StageInfo* GetStageInfo(int n) const;

  bool Read(const nlohmann::json& data) override;
};

class StageListWithPrefab : public engine::SettingsAsset {
 public:
  StageListMode mode = StageListMode::RELEASE;
  std::string testStageAsset;
  engine::Ref<engine::GameObject> testStage;
  std::vector<engine::Ref<engine::GameObject>> list;  // the stage objects
  std::vector<std::string> addresses;                 // the stage assets (scene names)

  // −1 for an empty list, n − 1 inside it, else (n − 1) mod size.
  int GetIndex(int n) const;
  // Stage n: entry n − 1; past the end the list wraps into the entries
  // after the first one, so the first store never comes back. The test
  // stage in TEST mode.
  engine::GameObject* GetStageInfo(int n) const;
  // The stage asset for the stored stage number ("StageNumber", default 1):
  // entry number − 1, wrapping past the end; a number below 1 logs
  // "Invalid StageNumber : n" and uses entry 0. The test asset in TEST
  // mode; empty without addresses.
  std::string StageAddress() const;
  // Loads that stage asset on top of the open scenes. Null without one.
  std::shared_ptr<engine::AsyncOperation> LoadStageAsync() const;

  // Reads mode, testStageAsset and addresses; the stage objects are set by
  // whoever builds them.
  bool Read(const nlohmann::json& data) override;
};

}  // namespace Plinth
