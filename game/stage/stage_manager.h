// The stage manager: one per store scene. It knows the store's sections by
// type, finds the stations in them, resolves waypoints, starts the store in
// a fixed order, offers sections for sale (their floor signs), plays the
// build when one is paid, and stops game time while an advertisement plays.
//
// While enabled it is the store the signs (SignHost), the stations
// (StationHost) and the store's game state (Waypoints) reach, and it hands
// the goods piles their templates; from its store's start it answers the
// HUD's idle zoom (ZoomRequest).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/core/enums.h"
#include "game/core/port.h"
#include "game/core/singletons.h"
#include "game/data/waypoints.h"
#include "game/signs/sign_host.h"
#include "game/stage/zoom_request.h"
#include "game/stations/station_host.h"
#include "game/stations/store_directory.h"

namespace game {

class BuildSign;
class BuildSign_upgrade;
class ClothesStand;
class Counter;
class DrivingThr;
class FittingRoom;
class Machine;
class PackTable;
class StagePrefab;
class StageTutorial;
class TrashCan;
class UnlockObject;

class StageManager : public engine::ComponentT<StageManager, MonoSingleton<StageManager>>,
                     public StoreDirectory,
                     public SignHost,
                     public StationHost,
                     public Waypoints,
                     public ZoomRequest {
 public:
  // Analytics event names.
  static constexpr const char* AL_ROTATION_EVENT = "ROTATIONEVENT";
  static constexpr const char* AL_EMPLOYEE_SPEED_UP = "OFFICE_MOVESPEED";
  static constexpr const char* AL_EMPLOYEE_CAPACITY_UP = "OFFICE_CAPACITY";
  static constexpr const char* AL_EMPLOYEE_HIRE = "OFFICE_HIRE";
  static constexpr const char* AL_PLAYER_SPEED_UP = "BREAKROOM_MOVESPEED";
  static constexpr const char* AL_PLAYER_CAPACITY_UP = "BREAKROOM_CAPACITY";
  static constexpr const char* AL_PLAYER_PROFIT_UP = "BREAKROOM_PROFITUP";
  static constexpr const char* AL_YOUTUBER_REWARAD = "YOUTUBER";
  static constexpr const char* AL_DELIVERY_REWARAD = "DELIVERY";
  static constexpr const char* AL_SKIN_GET = "SKINGET";
  // The build: the piece grows from kBuildGrowStart to kBuildGrowEnd, the
  // station starts at kBuildGrowEnd, the burst goes at kBuildFxEnd.
  static constexpr float kBuildGrowStart = 0.3f;
  static constexpr float kBuildGrowEnd = 0.6f;
  static constexpr float kBuildFxEnd = 0.9f;
  // How long after the store's Init the tutorial starts.
  static constexpr float kTutorialDelay = 0.5f;
  // The component on this object that implements StageTutorial (found at
  // Awake); empty when the store has no tutorial.
  engine::Ref<engine::Component> tutorial;
  engine::Ref<StagePrefab> myStage;

  bool IsCameraZoomOut = true;

  StageTutorial* Tutorial() const;

  // Store number and data tables for this store, then the root shows, then
  // `callback`.
  void InitStage(std::function<void()> callback);
  // Init of the store and, 0.5 s later, of the tutorial.
  void OnGameStart();
  // The store's initialisation; once per store start.
  void Init();
  // Init of the stations that stand.
  void GimmickInit();

  // Offers a section for sale and returns its sign (null when the store has
  // no such section).
  BuildSign* OpenBuildSign(ObjectType type, bool isArrow, bool isCamera);
  // A section's sign was paid in full: build it.
  void CreateBuild(ObjectType type) override;
  // The build of `obj`: it grows in, the stations start, then `callback`
  // (empty: the section's own after-unlock step).
  void Build(engine::GameObject* obj, std::function<void()> callback);
  void MachineClothesLevelUp(int machine) override;

  // The rest of the store as the signs, stations and game state see it.
  void InitStation(ObjectType station) override;
  bool IsWorkerStationed(ObjectType station) const override;
  BuildSign_upgrade* UpgradeSign(ObjectType station) const override;
  bool IsEventFirst(ObjectType event) const override;
  void OpenCounter() override;
  std::optional<engine::Vec3> Waypoint(Trans kind) const override;
  // The idle zoom-out waits on IsCameraZoomOut.
  bool IsZoomPending() const override { return IsCameraZoomOut; }
  void ClearZoomPending() override { SetCameraZoomOut(false); }

  bool isTutorial() const override;
  StoreContents* Store() const override;
  void SetCameraZoomOut(bool b);
  // Sends `eventName` with "STAGE" + the store number as the parameter and
  // `paramValue` as its value; `log` also writes a developer line.
  void SetAnalyticsLog(const std::string& eventName, const std::string& paramValue, bool log = false);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine OnGameStartIE();
  engine::Routine BuildIE(engine::Ref<engine::GameObject> obj, engine::Ref<engine::GameObject> fx,
                          std::function<void()> callback);
  void FillLinks();
  void ClearLinks();
  void OnAdsBegin(AdType type);
  void OnAdsEnd(AdType type);

  engine::EventHandle adsBegin_;
  engine::EventHandle adsEnd_;
  Port<SignHost>::Registration signHost_;
  Port<StationHost>::Registration stationHost_;
  Port<Waypoints>::Registration waypoints_;
  // From the store's start to this component's end.
  Port<ZoomRequest>::Registration zoomRequest_;
};

}  // namespace game
