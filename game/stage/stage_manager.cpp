// The stage manager: sections by type, waypoints, the store's start, the
// offer and the build of a section, and game time held still during ads.
#include "game/stage/stage_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "game/characters/follow_camera.h"
#include "game/characters/player.h"
#include "game/core/pool_manager.h"
#include "game/data/data_manager.h"
#include "game/data/game_info.h"
#include "game/data/sound.h"
#include "game/hub/global_event.h"
#include "game/hub/missions.h"
#include "game/signs/build_sign.h"
#include "game/signs/build_sign_build.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/signs/store_events.h"
#include "game/signs/unlock_object.h"
#include "game/stage/register_stage.h"
#include "game/stage/stage_prefab.h"
#include "game/stage/stage_tutorial.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/counter.h"
#include "game/stations/drive_thr.h"
#include "game/stations/fitting_room.h"
#include "game/stations/machine.h"
#include "game/stations/pack_table.h"
#include "game/stations/stack_links.h"
#include "game/stations/trash_can.h"
#include "game/world/hud.h"
#include "game/world/stage_transforms.h"
#include "game/world/tutorial_steps.h"

namespace game {

namespace {
constexpr const char* kLog = "StageManager";
// How long after a clothes level rises the clothes choice opens.
constexpr float kClothesChoiceDelay = 0.5f;
// Stage 1 keeps the compass hidden below this tutorial number.
constexpr int kCompassFrom = TutorialSteps::kStage1CompassFrom;

// The index counts from 0, so 2 is the third child. A null section or too few children gives null,
// which callers must check.
engine::GameObject* SectionChild(const UnlockObject* section, int index) {
  if (!section) return nullptr;
  const auto& children = section->transform().Children();
  return index < static_cast<int>(children.size()) ? &children[index]->gameObject() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- lifecycle

void StageManager::Awake() {
  // The field holds a plain Component, so the tutorial is cast across to it here and cast back in
  // Tutorial().
  if (StageTutorial* t = gameObject().GetComponent<StageTutorial>()) tutorial = dynamic_cast<engine::Component*>(t);
  if (!myStage) myStage = detail::FindFirstInLoadedScenes<StagePrefab>();
  engine::Ref<StageManager> self(this);
  GlobalEvent* hub = GlobalEvent::I();
  // Without the hub there are no ad events to follow; the rest of the manager works without them.
  if (!hub) return;
  adsBegin_ = hub->eventAdsBegin.Subscribe([self](AdType t) {
    if (StageManager* m = self.Get()) m->OnAdsBegin(t);
  });
  adsEnd_ = hub->eventAdsEnd.Subscribe([self](AdType t) {
    if (StageManager* m = self.Get()) m->OnAdsEnd(t);
  });
}

void StageManager::OnDestroy() {
  // The hub is looked up again because it may have gone before this object.
  if (GlobalEvent* hub = GlobalEvent::I()) {
    hub->eventAdsBegin.Unsubscribe(adsBegin_);
    hub->eventAdsEnd.Unsubscribe(adsEnd_);
  }
}

void StageManager::OnEnable() {
  // The store's ambient loop plays on the voice track, which stays muted
  // until the player steps into a fitting room.
  Port<Sound>::Get().PlaySound("environment");
  Port<Sound>::Get().EnvironmentSound(0);
  FillLinks();
}

void StageManager::OnDisable() {
  Port<Sound>::Get().StopSound("environment");
  ClearLinks();
}

void StageManager::OnAdsBegin(AdType type) {
  // Other ad types leave the game running. While the scale is 0, waits and tweens that follow game
  // time stand still.
  if (type == AdType::INTERSTITIAL || type == AdType::REWARDED) engine::Time::SetTimeScale(0);
}

void StageManager::OnAdsEnd(AdType type) {
  // The scale goes back to 1, not to whatever it was before the ad.
  if (type == AdType::INTERSTITIAL || type == AdType::REWARDED) engine::Time::SetTimeScale(1);
}

StageTutorial* StageManager::Tutorial() const {
  if (auto* t = dynamic_cast<StageTutorial*>(tutorial.Get())) return t;
  // A tutorial added after this component woke.
  return gameObject().GetComponent<StageTutorial>();
}

// ------------------------------------------------- ports, pile templates

void StageManager::FillLinks() {
  if (!signHost_.Active()) signHost_ = Port<SignHost>::Register(*this);
  if (!stationHost_.Active()) stationHost_ = Port<StationHost>::Register(*this);
  if (!waypoints_.Active()) waypoints_ = Port<Waypoints>::Register(*this);

  if (StagePrefab* s = myStage.Get()) {
    StackLinks& stacks = StackLinks::Get();
    stacks.OP_Clothes = s->OP_Clothes;
    stacks.OP_Clothes_1 = s->OP_Clothes_1;
    stacks.OP_Clothes_2 = s->OP_Clothes_2;
    stacks.OP_Pack = s->OP_Pack;
    stacks.OP_Trash = s->OP_Trash;
    stacks.OP_Money = s->OP_Money;
    // The can is found in Init, so the earlier calls may have none and then leave the link as it
    // stands.
    if (TrashCanLink* can = trashCan.Get()) stacks.trashCan = can;
  }
}

void StageManager::ClearLinks() {
  signHost_.Reset();
  stationHost_.Reset();
  waypoints_.Reset();
  StackLinks& stacks = StackLinks::Get();
  stacks.OP_Clothes.Reset();
  stacks.OP_Clothes_1.Reset();
  stacks.OP_Clothes_2.Reset();
  stacks.OP_Pack.Reset();
  stacks.OP_Trash.Reset();
  stacks.OP_Money.Reset();
  // The link is dropped only if it still points at this manager's can; one set by another manager
  // stays.
  if (stacks.trashCan && stacks.trashCan.Get() == trashCan.Get()) stacks.trashCan.Reset();
}

// Initialises one station, where GimmickInit does the whole set. A station the store lacks, or a
// type not listed, is passed over silently.
void StageManager::InitStation(ObjectType station) {
  switch (station) {
    case ObjectType::ClothesStand:
      if (ClothesStand* c = clothesStand.Get()) c->Init();
      break;
    case ObjectType::Machine1:
      if (Machine* mc = machine1.Get()) mc->Init();
      break;
    case ObjectType::Machine2:
      if (Machine* mc = machine2.Get()) mc->Init();
      break;
    case ObjectType::Counter:
      if (Counter* c = GetCounter()) c->Init();
      break;
    case ObjectType::DrivingThr:
      if (DrivingThr* d = GetDriveThr()) d->Init();
      break;
    case ObjectType::PackingTable:
      if (PackTable* p = GetPackTable()) p->Init();
      break;
    default:
      break;
  }
}

// Of the station types, the counter and the drive-through are the ones asked for a stationed
// worker; the rest answer false.
bool StageManager::IsWorkerStationed(ObjectType station) const {
  if (station == ObjectType::Counter) {
    const Counter* c = GetCounter();
    return c && c->HasStationedWorker();
  }
  if (station == ObjectType::DrivingThr) {
    const DrivingThr* d = GetDriveThr();
    return d && d->HasStationedWorker();
  }
  return false;
}

BuildSign_upgrade* StageManager::UpgradeSign(ObjectType station) const { return GetUpgradeSign(station); }

bool StageManager::IsEventFirst(ObjectType event) const {
  const StagePrefab* s = myStage.Get();
  if (!s) return false;
  if (event == ObjectType::SaleEvent) return s->IsSaleEventFirst();
  if (event == ObjectType::FanSignEvent) return s->IsFanSignEventFirst();
  return false;
}

void StageManager::OpenCounter() {
  if (StagePrefab* s = myStage.Get()) s->OpenCounter();
}

// An empty result means the store has no such waypoint, which keeps it apart from a real position
// at the origin.
std::optional<engine::Vec3> StageManager::Waypoint(Trans kind) const {
  engine::Transform* t = GetTransform(kind);
  if (!t) return std::nullopt;
  return t->Position();
}

// ------------------------------------------------------------ store start

void StageManager::InitStage(std::function<void()> callback) {
  if (!myStage) myStage = detail::FindFirstInLoadedScenes<StagePrefab>();
  StagePrefab* stage = myStage.Get();
  if (!stage) {
    engine::log::Error(kLog, "StageManager : no StagePrefab in the scene; the store cannot start");
    return;
  }
  // Set before the data and the callback, because what follows depends on the store's number, such
  // as the stage 1 rules of the signs.
  GameInfo::SetStageNumber(stage->StageNumber);
  if (DataManager* data = DataManager::Instance()) data->Init();
  stage->gameObject().SetActive(true);
  // The store's GameInfo may have woken after this component.
  FillLinks();
  if (callback) callback();
}

// Second half of the start, called by GameController once the state is Playing. The tutorial is
// switched on first; whether it is still active is asked after Init, and the delayed start depends
// on that answer.
void StageManager::OnGameStart() {
  if (StageTutorial* t = Tutorial()) t->SetActive(true);
  Init();
  if (isTutorial()) StartCoroutine(OnGameStartIE());
}

engine::Routine StageManager::OnGameStartIE() {
  co_await engine::WaitForSeconds(kTutorialDelay);
  // Checked again after the wait, as the tutorial may have ended or gone in the meantime.
  if (StageTutorial* t = Tutorial(); t && t->IsActive()) t->Init();
}

// Collects the store's pieces, publishes the links, then initialises the store, its fitting rooms
// and its events in that order. The ads loop and the HUD come last because they depend on the
// tutorial number.
void StageManager::Init() {
  engine::log::Info(kLog, " StageManager : Init() ");
  StagePrefab* stage = myStage.Get();
  if (!stage) stage = (myStage = detail::FindFirstInLoadedScenes<StagePrefab>()).Get();
  if (!stage) {
    engine::log::Error(kLog, "StageManager : no StagePrefab to initialise");
    return;
  }
  for (UnlockObject* u : stage->Sections()) unlockObjectList.emplace_back(u);

  door = GetObject(ObjectType::Door);
  // Finds a station inside its section's piece. The true argument includes inactive objects, which
  // is needed because a piece stays hidden until its group is built. A missing piece clears the
  // field.
  auto stationIn = [this]<class T>(ObjectType type, engine::Ref<T>& out) {
    engine::GameObject* piece = GetObject(type);
    out = piece ? piece->GetComponentInChildren<T>(true) : nullptr;
  };
  stationIn(ObjectType::ClothesStand, clothesStand);
  stationIn(ObjectType::Machine1, machine1);
  stationIn(ObjectType::Machine2, machine2);
  counter = GetObject(ObjectType::Counter);
  packTable = GetObject(ObjectType::PackingTable);
  driveThr = GetObject(ObjectType::DrivingThr);
  HR = GetObject(ObjectType::HR);
  Upgrade = GetObject(ObjectType::Upgrade);
  if (engine::GameObject* can = stage->TrashCan.Get()) trashCan = can->GetComponentInChildren<TrashCan>(true);

  FittingRoomList.clear();
  for (int i = 0; i < kFittingRoomCount; ++i) {
    const ObjectType room = FittingRoomType(i);
    // Stops after FittingRoom8, so that a larger kFittingRoomCount cannot run on into other object
    // types.
    if (ToInt(room) > ToInt(ObjectType::FittingRoom8)) break;
    engine::GameObject* piece = GetObject(room);
    // A room the store lacks still takes a null entry, so entry i stays the room of
    // FittingRoomType(i). Users of the list must expect nulls.
    FittingRoomList.emplace_back(piece ? piece->GetComponentInChildren<FittingRoom>(true) : nullptr);
  }

  upgradeList.clear();
  // Entries keep this order, and a station without a sign may leave a null in its place.
  for (ObjectType t : {ObjectType::Counter, ObjectType::DrivingThr, ObjectType::PackingTable, ObjectType::Machine1,
                       ObjectType::Machine2})
    upgradeList.emplace_back(GetUpgradeSign(t));

  // Repeated here because the trash can has only now been found, and it should be linked before
  // the store initialises.
  FillLinks();
  stage->Init();

  for (const auto& r : FittingRoomList)
    if (FittingRoom* room = r.Get()) room->Init();
  flashSaleEvent = GetObject(ObjectType::SaleEvent);
  fanSignEvent = GetObject(ObjectType::FanSignEvent);
  // Comes after both event pieces have been looked up, so the fields are filled when the events
  // start.
  Port<StoreEvents>::Get().InitEvents();

  if (Plinth::FollowCamera* cam = Plinth::FollowCamera::Instance()) cam->InitCamera();

  const GameInfo* gi = GameInfo::Instance();
  // Without GameInfo the store is treated as standing at tutorial 0, so stage 1 keeps its early
  // restrictions.
  const int tutorialNumber = gi ? gi->GetTutorialNumber() : 0;
  const int stageNumber = StageNumber();
  const TutorialSteps& steps = Tutorial() ? Tutorial()->Steps() : TutorialSteps::ForStage(stageNumber);
  // From stage 2 on the loop starts at once. In stage 1 the number must be passed, not just
  // reached: with a threshold of 5, tutorial 5 shows no ads and tutorial 6 does.
  if (stageNumber > 1 || tutorialNumber > steps.GetAdsInterNumber()) {
    if (GlobalEvent* hub = GlobalEvent::I()) hub->ShowAdsInterstitialLoop();
  }
  {
    Hud& ui = Port<Hud>::Get();
    // The latest store start answers the idle zoom.
    zoomRequest_.Reset();
    zoomRequest_ = Port<ZoomRequest>::Register(*this);
    // Both stage 1 limits are strict, so the buttons and the compass are no longer held back at
    // the very number named.
    if (stageNumber == 1 && tutorialNumber < steps.GetIconBtnShowNumber()) ui.HideIngameButtons();
    if (!(stageNumber == 1 && tutorialNumber < kCompassFrom)) ui.OnOff_Compass(true, false);
    if (Port<Missions>::Get().CanCheck()) ui.OnOffMissionButton(true);
  }
}

// Runs after each build and covers stations that were already standing, so a station's Init must
// bear being called again. Stations not found are skipped.
void StageManager::GimmickInit() {
  if (Counter* c = GetCounter()) c->Init();
  if (ClothesStand* c = clothesStand.Get()) c->Init();
  if (DrivingThr* d = GetDriveThr()) d->Init();
  if (PackTable* p = GetPackTable()) p->Init();
  if (Machine* m = machine1.Get()) m->Init();
  if (Machine* m = machine2.Get()) m->Init();
}

// ------------------------------------------------------------ offer, build

BuildSign* StageManager::OpenBuildSign(ObjectType type, bool isArrow, bool isCamera) {
  UnlockObject* section = GetUnlockObject(type);
  BuildSign_build* sign = section ? section->UnlockSignObject.Get() : nullptr;
  if (!sign) {
    engine::log::Error(kLog, "OpenBuildSign: the store has no sign for {}", ToInt(type));
    return nullptr;
  }
  sign->gameObject().SetActive(true);
  sign->Init(type);
  sign->transform().SetLocalScale(BuildSign::kRestScale);

  Hud& ui = Port<Hud>::Get();
  ui.SetDestination(&sign->gameObject());
  StageTutorial* t = Tutorial();
  // The arrow is limited to stage 1 even when the caller asks for it; it sits 3 units above the
  // sign. The camera request below works in other stages too, provided there is a tutorial
  // component.
  if (StageNumber() == 1 && isArrow) {
    ui.OnArrowUI(&sign->transform(), engine::Vec3(0, 3, 0), 1);
    if (t) {
      t->CameraMoveSet(sign->gameObject(), 2, 0);
      t->SetArrowTarget(&sign->gameObject());
    }
  }
  if (isCamera && t) t->CameraMoveSet(sign->gameObject(), 2, 0);
  if (type == ObjectType::HR || type == ObjectType::Upgrade) {
    // The third child of these two sections gives way to the sign; a section with fewer children
    // is left as it is.
    if (engine::GameObject* marker = SectionChild(section, 2)) marker->SetActive(false);
  }
  // Recorded last, so a sign that could not be opened is not listed as open.
  if (GameInfo* gi = GameInfo::Instance()) gi->AddOpenBuildSign(type);
  return sign;
}

// Clears the guidance that led to the sign, stops the player and starts the build. What follows
// the build is passed along as a callback, because the piece takes time to grow.
void StageManager::CreateBuild(ObjectType type) {
  {
    Hud& ui = Port<Hud>::Get();
    ui.OffGuideText();
    ui.OffArrowUI(1);
    ui.OffArrowDirect();
  }
  if (Player* p = detail::FindFirstInLoadedScenes<Player>()) p->Move(false);

  UnlockObject* section = GetUnlockObject(type);
  if (!section) {
    engine::log::Error(kLog, "CreateBuild: the store has no section {}", ToInt(type));
    return;
  }
  // The callback runs after the growth, by which time the section may have been destroyed; the Ref
  // then reads null and nothing happens.
  engine::Ref<UnlockObject> ref(section);
  std::function<void()> done = [ref, type] {
    UnlockObject* u = ref.Get();
    if (!u) return;
    if (type == ObjectType::Door)
      u->AfterCreateDoor();
    else
      u->AfterUnlockObject();
  };
  switch (type) {
    case ObjectType::Counter:
    case ObjectType::DrivingThr:
    case ObjectType::PackingTable:
    case ObjectType::Machine1:
    case ObjectType::Machine2:
      // Done before the build starts, so the station's record is in place when BuildIE calls
      // GimmickInit.
      if (GameInfo* gi = GameInfo::Instance()) gi->SetGimmickInit(type);
      break;
    default:
      break;
  }
  Build(GetObject(type), std::move(done));
}

// Checks the piece, prepares the effect and leaves the timing to BuildIE. A null piece is logged
// and the callback is not run.
void StageManager::Build(engine::GameObject* obj, std::function<void()> callback) {
  Port<Hud>::Get().OffGuideText();
  if (!obj) {
    engine::log::Error(kLog, "Build: nothing to build");
    return;
  }
  // Without a callback the piece's direct parent is expected to carry the UnlockObject. If it does
  // not, the piece still grows but no follow-up runs.
  if (!callback) {
    engine::Transform* parent = obj->transform().Parent();
    engine::Ref<UnlockObject> section(parent ? parent->gameObject().GetComponent<UnlockObject>() : nullptr);
    callback = [section] {
      if (UnlockObject* u = section.Get()) u->AfterUnlockObject();
    };
  }
  engine::GameObject* fx = nullptr;
  if (const StagePrefab* stage = myStage.Get(); stage && stage->OP_fx_appear) {
    // Taken from the pool now but kept off until the piece starts to grow. A store without this
    // effect builds the same way with fx left null.
    fx = PoolManager::I()->Spawn(stage->OP_fx_appear.Get(), obj->transform().Position(), engine::Quat(1, 0, 0, 0));
    if (fx) fx->SetActive(false);
  }
  StartCoroutine(BuildIE(obj, fx, std::move(callback)));
}

// The objects come in as Refs and are looked up again after each wait, since either may be
// destroyed while the coroutine sleeps. The first lookup is unchecked because Build has just
// tested the piece.
engine::Routine StageManager::BuildIE(engine::Ref<engine::GameObject> obj, engine::Ref<engine::GameObject> fx,
                                      std::function<void()> callback) {
  engine::GameObject* piece = obj.Get();
  // Grows back to the size the scene gave it.
  const engine::Vec3 size = piece->transform().LocalScale();
  piece->SetActive(true);
  piece->transform().SetLocalScale(0.0f);
  co_await engine::WaitForSeconds(kBuildGrowStart);
  if (engine::GameObject* p = obj.Get())
    engine::tween::Scale(p->transform(), size, kBuildGrowEnd - kBuildGrowStart).SetEase(engine::Ease::OutBack);
  if (engine::GameObject* f = fx.Get()) f->SetActive(true);
  // The kBuild values are moments counted from the start, so each wait is a difference. Marks at
  // 0.5, 1 and 2 s, for example, would give waits of 0.5, 0.5 and 1 s.
  co_await engine::WaitForSeconds(kBuildGrowEnd - kBuildGrowStart);
  // Sets the exact size, in case the tween has not quite finished on this frame.
  if (engine::GameObject* p = obj.Get()) p->transform().SetLocalScale(size);
  // Stations are initialised before the callback, so AfterUnlockObject finds them ready. Both
  // steps run even if the piece has gone.
  GimmickInit();
  if (callback) callback();
  co_await engine::WaitForSeconds(kBuildFxEnd - kBuildGrowEnd);
  // The effect outlasts the growth and goes back to the pool instead of being destroyed.
  if (engine::GameObject* f = fx.Get()) PoolManager::I()->Despawn(f);
}

void StageManager::MachineClothesLevelUp(int machine) {
  // 1 selects the first machine; other numbers select the second.
  Machine* m = machine == 1 ? machine1.Get() : machine2.Get();
  GameInfo* gi = GameInfo::Instance();
  if (!m || !gi) {
    engine::log::Error(kLog, "MachineClothesLevelUp: no machine {} or GameInfo", machine);
    return;
  }
  const int level = gi->GetClothesLv_Machine(machine);
  // Level 3 is the top: level 2 changes the machine to 3 and opens the choice, while at 3 neither
  // happens.
  if (level >= 3) return;
  m->ChangeMachine(level + 1, false);
  // The machine number is a parameter, not a capture. The lambda object is gone once this
  // statement ends, and a capture read after the wait would go with it; parameters are copied into
  // the coroutine's own frame.
  StartCoroutine([](int mc) -> engine::Routine {
    co_await engine::WaitForSeconds(kClothesChoiceDelay);
    Port<Hud>::Get().OpenSelectClothes(mc);
  }(machine));
}

// ------------------------------------------------------------------- misc

StoreContents* StageManager::Store() const { return myStage.Get(); }

bool StageManager::isTutorial() const {
  // A tutorial that exists but has been switched off counts as no tutorial.
  const StageTutorial* t = Tutorial();
  return t && t->IsActive();
}

void StageManager::SetCameraZoomOut(bool b) {
  IsCameraZoomOut = b;
  // Only leaving the zoomed-out view touches the timer; entering it just sets the flag.
  if (!b) {
    Port<Hud>::Get().SetZoomOutTimer_Init();
  }
}

void StageManager::SetAnalyticsLog(const std::string& eventName, const std::string& paramValue, bool log) {
  // Without the hub the event is dropped silently.
  if (GlobalEvent* hub = GlobalEvent::I()) hub->StageAnalyticsLog(StageNumber(), eventName, paramValue, log);
}

}  // namespace game

// ---- scene file binding

namespace game {

// A myStage named in the file spares the search in Awake. Stations named there hold only until
// Init, which overwrites them with what it finds, null included.
void BindStageManager() {
  using engine::Registry;
  // The stations are found at Init; a file may name them ahead.
  Registry::Component<StageManager>("StageManager")
      .Field("myStage", &StageManager::myStage)
      .Field("door", &StageManager::door)
      .Field("clothesStand", &StageManager::clothesStand)
      .Field("counter", &StageManager::counter)
      .Field("machine1", &StageManager::machine1)
      .Field("machine2", &StageManager::machine2)
      .Field("packTable", &StageManager::packTable)
      .Field("driveThr", &StageManager::driveThr)
      .Field("flashSaleEvent", &StageManager::flashSaleEvent)
      .Field("fanSignEvent", &StageManager::fanSignEvent)
      .Field("HR", &StageManager::HR)
      .Field("Upgrade", &StageManager::Upgrade)
      .Field("FittingRoomList", &StageManager::FittingRoomList)
      .Field("unlockObjectList", &StageManager::unlockObjectList)
      .Field("upgradeList", &StageManager::upgradeList)
      .Field("IsCameraZoomOut", &StageManager::IsCameraZoomOut);
}

}  // namespace game
