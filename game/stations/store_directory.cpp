// The store's directory: lookups of sections, stations and waypoints.
#include "game/stations/store_directory.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/core/singletons.h"
#include "game/data/game_info.h"
#include "game/signs/build_sign_clothes.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/signs/unlock_object.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/counter.h"
#include "game/stations/drive_thr.h"
#include "game/stations/fitting_room.h"
#include "game/stations/machine.h"
#include "game/stations/pack_table.h"
#include "game/stations/trash_can.h"
#include "game/world/stage_transforms.h"
#include "game/world/store_contents.h"

namespace game {

namespace {
// Every lookup works from references the directory holds and gives null, rather than failing, when
// a link in the chain is absent. The counter, packing table and drive-through are held as plain
// objects, so their component is searched for beneath them on each call, and the sign and waypoint
// lookups go through those same getters. Waypoints that belong to no station come from the store
// root's StageTransforms. Callers reach all this through Current(), which shares one cached
// reference.
constexpr const char* kStoreDirectoryLog = "StageManager";

// The component that is the directory, found once and kept while it lives.
engine::Ref<engine::Component>& Cached() {
  static engine::Ref<engine::Component> ref;
  return ref;
}
}  // namespace

// StoreDirectory is not itself a Component, so the dynamic_casts cross between two bases of the
// same object. A failed search stores null, which leaves the cache empty, and the next call
// searches again.
StoreDirectory* StoreDirectory::Current() {
  if (engine::Component* c = Cached().Get()) return dynamic_cast<StoreDirectory*>(c);
  StoreDirectory* found = detail::FindFirstInLoadedScenes<StoreDirectory>();
  Cached() = dynamic_cast<engine::Component*>(found);
  return found;
}

int StoreDirectory::StageNumber() const {
  if (const StoreContents* s = Store()) return s->StageNumber;
  return GameInfo::StageNumber();
}

Counter* StoreDirectory::GetCounter() const {
  return counter ? counter->GetComponentInChildren<Counter>(true) : nullptr;
}

PackTable* StoreDirectory::GetPackTable() const {
  return packTable ? packTable->GetComponentInChildren<PackTable>(true) : nullptr;
}

DrivingThr* StoreDirectory::GetDriveThr() const {
  return driveThr ? driveThr->GetComponentInChildren<DrivingThr>(true) : nullptr;
}

// Walks the list backwards so the last section of the type wins, while GetUnlockObject walks
// forwards and gives the first. With two sections of one type the two can therefore answer for
// different sections. The first match ends the search even when its MyObject is empty.
engine::GameObject* StoreDirectory::GetObject(ObjectType type) const {
  for (auto it = unlockObjectList.rbegin(); it != unlockObjectList.rend(); ++it)
    if (const UnlockObject* u = it->Get(); u && u->Type == type) return u->MyObject.Get();
  return nullptr;
}

UnlockObject* StoreDirectory::GetUnlockObject(ObjectType type) const {
  for (const auto& r : unlockObjectList)
    if (UnlockObject* u = r.Get(); u && u->Type == type) return u;
  return nullptr;
}

BuildSign_upgrade* StoreDirectory::GetUpgradeSign(ObjectType type) const {
  switch (type) {
    case ObjectType::Machine1:
      return machine1 ? machine1->upgrade.Get() : nullptr;
    case ObjectType::Machine2:
      return machine2 ? machine2->upgrade.Get() : nullptr;
    case ObjectType::Counter: {
      const Counter* c = GetCounter();
      return c ? c->GetMyUpgradeSign() : nullptr;
    }
    case ObjectType::DrivingThr: {
      const DrivingThr* d = GetDriveThr();
      return d ? d->GetMyUpgradeSign() : nullptr;
    }
    case ObjectType::PackingTable: {
      const PackTable* p = GetPackTable();
      return p ? p->myBuildSign.Get() : nullptr;
    }
    default:
      return nullptr;
  }
}

FittingRoom* StoreDirectory::GetFittingRoom(int n) const {
  // Room 1 sits at index 0. The range test runs before the indexing, so 0 and size + 1 give null;
  // a room inside the range can still be null when its entry is empty.
  return n >= 1 && n <= static_cast<int>(FittingRoomList.size()) ? FittingRoomList[n - 1].Get() : nullptr;
}

// Kinds owned by a station return from inside the switch, even with null, so a missing station
// never falls back to the store's waypoints. Only the kinds left to the default case reach
// StageTransforms.
engine::Transform* StoreDirectory::GetTransform(Trans kind) const {
  switch (kind) {
    case Trans::Employ_GoClothesStand:
      return clothesStand ? clothesStand->employ_goPos.Get() : nullptr;
    case Trans::Customer_ClothesLine:
      return clothesStand ? clothesStand->Pos_customerLine.Get() : nullptr;
    case Trans::Employ_GoTrashCan:
      return trashCan ? trashCan->employ_goPos.Get() : nullptr;
    case Trans::Employ_GoPackTable: {
      const PackTable* p = GetPackTable();
      return p ? p->employ_goPosStack.Get() : nullptr;
    }
    case Trans::Customer_NewCounterLine: {
      // Hands the point out: the asker holds it until it gives it back.
      Counter* c = GetCounter();
      return c ? c->GetCounterLinePos() : nullptr;
    }
    // Unlike the case above, this only reads the counter's fixed point, so there is nothing to
    // give back.
    case Trans::Customer_NewCounter: {
      const Counter* c = GetCounter();
      return c ? c->Pos_customerLine.Get() : nullptr;
    }
    default:
      break;
  }
  const StoreContents* store = Store();
  const StageTransforms* points = store ? store->StageTrans.Get() : nullptr;
  return points ? points->Find(kind) : nullptr;
}

bool StoreDirectory::IsObjectVisible(const engine::Transform& t) const {
  const engine::Camera* cam = engine::Camera::Main();
  if (!cam) return false;
  const engine::Vec3 p = cam->WorldToScreenPoint(t.Position());
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  // The z test rejects points behind the camera, whose x and y could still land inside the screen.
  // On a screen 1080 pixels wide, x must lie from 100 to 980. Only the transform's position is
  // tested, not the object's size.
  return p.z > 0 && p.x >= kVisibleMargin && p.x <= w - kVisibleMargin && p.y >= kVisibleMargin &&
         p.y <= h - kVisibleMargin;
}

std::string StoreDirectory::VideoObjectPath(const std::string& name, int stageNumber) {
  if (name == VIDEO_DIRTY || name == VIDEO_CLEAN) return "Prefabs/Ads/" + name;
  // Only stages 1 and 3 have a folder of their own. Customer gives Prefabs/Ads/Stage3/Customer in
  // stage 3, but Prefabs/Ads/Stage1/Customer in stage 2.
  const std::string folder = stageNumber == 1 || stageNumber == 3 ? "Stage" + std::to_string(stageNumber) : "Stage1";
  return "Prefabs/Ads/" + folder + "/" + name;
}

engine::GameObject* StoreDirectory::GetObjectForVideo(const std::string& name) const {
  engine::log::Warn(kStoreDirectoryLog, "video mode: this build has no {}", VideoObjectPath(name, StageNumber()));
  return nullptr;
}

}  // namespace game
