// AIManager: the store's director. This is the part every walking figure
// leans on: who is in the store (customers, cars, staff, in the order they
// came), the shared flags (a phoning customer's angry time, which machine a
// roaming worker goes to next, whether a room was dirty at the last chore
// planning), which fitting room a customer or a cleaner gets, and the
// pooled emoji effects over the figures' heads.
//
// Staff and cars are listed as plain component references: the registry
// only keeps them in order and sends them back to their pools through the
// release slots their classes fill.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/core/enums.h"
#include "game/core/singletons.h"

namespace game {

class Customer;
class FittingRoom;
class StagePrefab;

class AIManager : public engine::ComponentT<AIManager, MonoSingleton<AIManager>> {
 public:
  // Effects played with autoRelease go back to their pool this much later.
  static constexpr float kFxReleaseTime = 3.0f;

  // What the director reaches in figures that come with their own classes.
  // Each owner fills its slot when it starts; an empty slot is skipped.
  struct Links {
    // Sends an employee or a car back to its pool (ReleaseMe / Release);
    // they take themselves off their lists.
    std::function<void(engine::Component&)> releaseEmployee;
    std::function<void(engine::Component&)> releaseCar;
    // The customer arrivals' Init, run at the end of Init.
    std::function<void()> initSpawner;
  };
  Links links;

  engine::Ref<engine::GameObject> OP_fx_emoji_cool;
  engine::Ref<engine::GameObject> OP_fx_emoji_thumbs;
  engine::Ref<engine::GameObject> OP_fx_emoji_kiss;
  engine::Ref<engine::GameObject> OP_fx_sleep;
  engine::Ref<engine::GameObject> OP_fx_angry;
  engine::Ref<engine::GameObject> OP_fx_utuberLike;
  engine::Ref<engine::GameObject> OP_fx_appear;

  // Every employee; the roaming ones are also in moveEmployeeList.
  std::vector<engine::Ref<engine::Component>> employeeList;
  std::vector<engine::Ref<engine::Component>> moveEmployeeList;
  std::vector<engine::Ref<Customer>> customerList;
  bool isAngryTime = false;
  std::vector<engine::Ref<engine::Component>> carList;
  bool isFirstMachineGo = true;
  bool isFittingRoomDirty = false;

  // Stage start and reset, after everyone was sent home.
  void Init();

  // The first built room that is Empty, now reserved; null when every room
  // is taken.
  FittingRoom* GetFittingRoomEmpty();
  // The first built room that is Dirty, now being cleaned; null when none.
  FittingRoom* GetFittingRoomTarget();

  // Plays the effect of `fxType` at `parentTrans` (at its origin, world
  // scale 1) and returns it; null for an effect without a template. With
  // autoRelease it goes back to its pool 3 s later.
  engine::GameObject* Play_Fx(FX fxType, engine::Transform* parentTrans, bool autoRelease);
  // Returns `obj` to its pool `delayTime` seconds of game time from now,
  // unless it is gone or already back by then.
  void ReleaseFX(engine::GameObject* obj, float delayTime);
  // The effect template of `fxType`; null for any other value.
  engine::GameObject* FxTemplate(FX fxType) const;

  // The registry's bookkeeping: figures join when they are made and leave
  // when they go back to their pool. Adding twice keeps one entry.
  void AddCustomer(Customer* c);
  void RemoveCustomer(Customer* c);
  void AddEmployee(engine::Component* e, bool isMove);
  void RemoveEmployee(engine::Component* e);
  void AddCar(engine::Component* car);
  void RemoveCar(engine::Component* car);

  // Sends every employee, customer and car back to its pool (last first)
  // and forgets the roaming staff: the store's restart.
  void ReleaseAll();

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  // The store root's restart reaches the registry through its hooks; the
  // root may wake after the director, so Start tries again.
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void HookStore();
  engine::Routine ReleaseFxIE(engine::Ref<engine::GameObject> obj, uint32_t play, float delayTime);

  // How often each effect object was played (by registry slot), so that a
  // late release leaves an effect alone that was played again meanwhile.
  std::unordered_map<uint32_t, uint32_t> fxPlays_;
  engine::Ref<StagePrefab> hookedStore_;
};

}  // namespace game
