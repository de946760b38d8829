// Puts a pooled employee at its post, and the director's answer to the
// stations that ask for stationed staff.
#include "game/characters/employee_spawner.h"

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "game/characters/ai_manager.h"
#include "game/characters/employee.h"
#include "game/characters/moving_character.h"
#include "game/characters/register_characters.h"
#include "game/core/pool_manager.h"
#include "game/data/game_property.h"
#include "game/stations/counter.h"
#include "game/stations/drive_thr.h"
#include "game/stations/pack_table.h"
#include "game/stations/store_directory.h"
#include "game/world/store_contents.h"

namespace game {

namespace {

// Fills staff posts from a pool. Employ finds the post's transform, spawns a copy of the store's
// template there, records it at its station, and only then sets it up and switches it on. A
// station keeps one stationed worker, so recording a newcomer sends the one before it back to
// carrying. EmployStationed turns a station's request into a hire, either through the director's
// own calls or, for the packing table, by asking for the packer directly.
constexpr const char* kEmployeeSpawnerLog = "EmployeeSpawner";

// Null without a current StoreDirectory or store contents; Employ then skips the pool and reports
// the failure.
const engine::GameObject* Template() {
  StoreDirectory* stage = StoreDirectory::Current();
  if (!stage) return nullptr;
  if (GameProperty::I()->IsVideo) return stage->GetObjectForVideo("Employee");
  const StoreContents* root = stage->Store();
  return root ? root->OP_Employee.Get() : nullptr;
}

// The stationed worker of a station that is not `newcomer`, if it is one of
// the staff still at work.
template <class S>
Employee* Predecessor(const S& station, const Employee* newcomer) {
  Employee* old = station.myWorker.Get();
  // A pooled employee can come back to a station that still records it, so the newcomer is ruled
  // out as its own predecessor. An inactive one is no longer at work and must not be sent
  // carrying.
  return old && old != newcomer && old->gameObject().ActiveInHierarchy() ? old : nullptr;
}

// Stations the newcomer; whoever stood there before goes back to carrying.
template <class S>
void StationAt(S& station, Employee& newcomer) {
  // Read before SetStationedWorker overwrites the record; afterwards the station would name only
  // the newcomer.
  Employee* old = Predecessor(station, &newcomer);
  station.SetStationedWorker(engine::Ref<Employee>(&newcomer));
  if (old) old->MoveEmploy_StopCelling();
}

}  // namespace

engine::Transform* EmployeeSpawner::Post(EmployeeSpawn spawnType) {
  StoreDirectory* stage = StoreDirectory::Current();
  if (!stage) return nullptr;
  switch (spawnType) {
    case EmployeeSpawn::Counter: {
      Counter* c = stage->GetCounter();
      return c ? c->pos_employee.Get() : nullptr;
    }
    case EmployeeSpawn::PackingTable: {
      PackTable* p = stage->GetPackTable();
      return p ? p->employeePos.Get() : nullptr;
    }
    case EmployeeSpawn::DrivingThr: {
      DrivingThr* d = stage->GetDriveThr();
      return d ? d->pos_employee.Get() : nullptr;
    }
    case EmployeeSpawn::HR:
      return stage->GetTransform(Trans::Employ_HR);
  }
  return nullptr;
}

Employee* EmployeeSpawner::Employ(EmployeeType type, EmployeeSpawn spawnType) {
  engine::Transform* post = Post(spawnType);
  if (!post) {
    engine::log::Error(kEmployeeSpawnerLog, "EmployeeSpawner ] post {} ERROR", ToInt(spawnType));
    return nullptr;
  }
  const engine::GameObject* tmpl = Template();
  // Spawned under the post and at its place. A missing template leaves g null, so it ends in the
  // same error branch as an empty pool.
  engine::GameObject* g = tmpl ? PoolManager::I()->Spawn(tmpl, post->Position(), post->Rotation(), post) : nullptr;
  Employee* e = g ? g->GetComponent<Employee>() : nullptr;
  if (!e) {
    // A template without an Employee: what came out goes back.
    if (g) PoolManager::I()->Despawn(g);
    engine::log::Error(kEmployeeSpawnerLog, "직원 오브젝트를 가져오지 못했습니다.");
    return nullptr;
  }

  // Not tested for null again: Post has returned a transform, which it does only with a current
  // StoreDirectory.
  StoreDirectory* stage = StoreDirectory::Current();
  switch (spawnType) {
    case EmployeeSpawn::Counter:
      if (Counter* c = stage->GetCounter()) StationAt(*c, *e);
      break;
    case EmployeeSpawn::PackingTable:
      // A second packer would only stand beside the first: the first goes
      // carrying, as a replaced cashier does.
      if (PackTable* p = stage->GetPackTable()) StationAt(*p, *e);
      break;
    case EmployeeSpawn::DrivingThr:
      if (DrivingThr* d = stage->GetDriveThr()) StationAt(*d, *e);
      break;
    case EmployeeSpawn::HR:
      break;
  }

  e->FirstSet(type);
  e->gameObject().SetActive(true);
  engine::Transform& t = e->transform();
  // With false the local values are kept instead of the world ones, and the lines below reset
  // them. A reused employee thus stands exactly on the post, whatever its last place, turn or
  // scale was.
  t.SetParent(post, false);
  t.SetLocalPosition(engine::Vec3(0));
  t.SetLocalRotation(engine::QuatIdentity());
  t.SetLocalScale(1.0f);
  // Only the model is enlarged, to 1.3; the employee's root keeps scale 1.
  if (MovingCharacter* c = e->GetMyChar())
    if (engine::GameObject* body = c->model.Get()) body->transform().SetLocalScale(kBodyScale);
  return e;
}

void EmployStationed(AIManager& ai, ObjectType station) {
  switch (station) {
    case ObjectType::Counter:
      ai.EmployCounter();
      break;
    case ObjectType::DrivingThr:
      ai.EmployDriveThr();
      break;
    case ObjectType::PackingTable: {
      StoreDirectory* stage = StoreDirectory::Current();
      PackTable* table = stage ? stage->GetPackTable() : nullptr;
      // The vacancy is checked here, because Employ itself would replace a packer already at work.
      if (table && !table->HasStationedWorker()) ai.Employ(EmployeeType::Stop, EmployeeSpawn::PackingTable);
      break;
    }
    default:
      engine::log::Warn(kEmployeeSpawnerLog, "no stationed staff for station {}", ToInt(station));
      break;
  }
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindEmployeeSpawner() {
  using engine::Registry;
  // No fields to bind: Employ looks up the store, template and pool on each call.
  Registry::Component<EmployeeSpawner>("EmployeeSpawner");
}

}  // namespace game
