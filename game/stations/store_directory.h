// The store's directory: its sections by type, the stations in them and its
// waypoints, for the stations and the figures. The stage manager is the
// directory of a loaded store (it finds the stations at Init and a scene
// file may name them ahead); `Current()` finds it the way a singleton is
// found, so nothing below the stage needs to know the stage manager.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/core/enums.h"

namespace game {

class BuildSign_upgrade;
class ClothesStand;
class Counter;
class DrivingThr;
class FittingRoom;
class Machine;
class PackTable;
class StoreContents;
class TrashCan;
class UnlockObject;

class StoreDirectory {
 public:
  // Names of the objects of the video mode.
  static constexpr const char* VIDEO_PLAYER = "Male_Player";
  static constexpr const char* VIDEO_EMPLOYEE = "Employee";
  static constexpr const char* VIDEO_CUSTOMER = "Customer";
  static constexpr const char* VIDEO_CAR_BLUE = "Car_blue";
  static constexpr const char* VIDEO_CAR_YELLOW = "Car_yellow";
  static constexpr const char* VIDEO_CAR_BUS = "Car_bus";
  static constexpr const char* VIDEO_DIRTY = "FX_FittingRoom_Dirty";
  static constexpr const char* VIDEO_CLEAN = "FX_FittingRoom_Clean";
  // How far inside every screen edge an object counts as visible, in pixels.
  static constexpr float kVisibleMargin = 100.0f;

  virtual ~StoreDirectory() = default;

  // The directory of the loaded store; null when no store is loaded.
  static StoreDirectory* Current();

  // The stations, found at Init. Stations without a component of their own
  // yet are known by their section's piece.
  engine::Ref<engine::GameObject> door;
  engine::Ref<ClothesStand> clothesStand;
  engine::Ref<engine::GameObject> counter;
  engine::Ref<Machine> machine1;
  engine::Ref<Machine> machine2;
  engine::Ref<engine::GameObject> packTable;
  engine::Ref<engine::GameObject> driveThr;
  engine::Ref<engine::GameObject> flashSaleEvent;
  engine::Ref<engine::GameObject> fanSignEvent;
  engine::Ref<TrashCan> trashCan;
  engine::Ref<engine::GameObject> HR;
  engine::Ref<engine::GameObject> Upgrade;
  // Rooms 1 … 8, in order (empty where the store has no such room).
  std::vector<engine::Ref<FittingRoom>> FittingRoomList;
  std::vector<engine::Ref<UnlockObject>> unlockObjectList;
  // Upgrade signs of counter, drive-through, packing table, machine 1 and
  // machine 2, in that order (an entry is empty where the station has none).
  std::vector<engine::Ref<BuildSign_upgrade>> upgradeList;

  // The store root: templates, waypoints, open marks; null when the store
  // has none.
  virtual StoreContents* Store() const { return nullptr; }
  // True while the store's build script guides the player.
  virtual bool isTutorial() const { return false; }
  // The store's number: the root's, else the game state's.
  int StageNumber() const;

  // The piece of the last section of `type`; null when the store has none.
  engine::GameObject* GetObject(ObjectType type) const;
  // The first section of `type`; null when the store has none.
  UnlockObject* GetUnlockObject(ObjectType type) const;
  // The staff or level sign of a station (counter, drive-through, packing
  // table, machines); null for anything else.
  BuildSign_upgrade* GetUpgradeSign(ObjectType type) const;
  // Room n (1-based); null outside 1 … 8.
  FittingRoom* GetFittingRoom(int n) const;
  engine::Transform* GetTransform(Trans kind) const;
  // The counter, packing table and drive-through of the store (null when
  // the store has none).
  Counter* GetCounter() const;
  PackTable* GetPackTable() const;
  DrivingThr* GetDriveThr() const;

  // True when `t` shows at least 100 pixels inside every edge of the screen.
  bool IsObjectVisible(const engine::Transform& t) const;
  // Video mode templates; this build ships none, so it logs and gives null.
  engine::GameObject* GetObjectForVideo(const std::string& name) const;
  // Where a video template would load from.
  static std::string VideoObjectPath(const std::string& name, int stageNumber);
};

}  // namespace game
