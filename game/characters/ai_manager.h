// AIManager: the store's director. This is the part every walking figure
// leans on: who is in the store (customers, cars, staff, in the order they
// came), the shared flags (a phoning customer's angry time, which machine a
// roaming worker goes to next, whether a room was dirty at the last chore
// planning), which fitting room a customer or a cleaner gets, and the
// pooled emoji effects over the figures' heads.
//
// Every physics step while the store is played it also runs the store:
// customers arrive at a steady pace (with extra streams during the flash
// sale and the fan signing), cars come to the drive-through, roaming staff
// get chores from a short to-do list every 2 s, and once the store has grown
// past its first level one visible upgrade sign lights up every minute
// (ai_manager_director.cpp for the arrivals and the upgrade offer,
// ai_manager_work.cpp for staff and chores).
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
#include "game/core/port.h"
#include "game/core/singletons.h"
#include "game/signs/staff_desk.h"

namespace game {

class BuildSign_upgrade;
class Car;
class Customer;
class CustomerSpawner;
class Employee;
class EmployeeSpawner;
class FittingRoom;
class StoreContents;

class AIManager : public engine::ComponentT<AIManager, MonoSingleton<AIManager>>, public StaffDesk {
 public:
  // Effects played with autoRelease go back to their pool this much later.
  static constexpr float kFxReleaseTime = 3.0f;

  // Customer arrival streams.
  enum class CustomerEventType : int32_t { Normal = 0, Special = 1, Sale = 2, Fan = 3 };
  // Stand queue length above which no normal customer comes.
  static constexpr int kMaxQueued = 6;
  // The to-do list refuses a chore once it holds more than this many.
  static constexpr int kToDoMax = 4;
  // Seconds between upgrade-sign offers.
  static constexpr float kUpgradeOfferInterval = 60.0f;

  engine::Ref<CustomerSpawner> customerSpawner;
  engine::Ref<EmployeeSpawner> employeeSpawner;
  std::vector<WorkKind> toDoList;
  bool isUpgradeEventStart = false;
  float timer = 0;
  float intervalWork = 2.0f;
  float timerCar = 0;
  float intervalCar = 5.0f;
  float timerCustomer = 0;
  float timerCustomer_sale = 0;
  float timerCustomer_fan = 0;
  float intervalCustomer = 5.0f;

  engine::Ref<engine::GameObject> OP_fx_emoji_cool;
  engine::Ref<engine::GameObject> OP_fx_emoji_thumbs;
  engine::Ref<engine::GameObject> OP_fx_emoji_kiss;
  engine::Ref<engine::GameObject> OP_fx_sleep;
  engine::Ref<engine::GameObject> OP_fx_angry;
  engine::Ref<engine::GameObject> OP_fx_utuberLike;
  engine::Ref<engine::GameObject> OP_fx_appear;

  // Every employee; the roaming ones are also in moveEmployeeList.
  std::vector<engine::Ref<Employee>> employeeList;
  std::vector<engine::Ref<Employee>> moveEmployeeList;
  std::vector<engine::Ref<Customer>> customerList;
  bool isAngryTime = false;
  std::vector<engine::Ref<Car>> carList;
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
  void AddEmployee(Employee* e, bool isMove);
  void RemoveEmployee(Employee* e);
  void AddCar(Car* car);
  void RemoveCar(Car* car);

  // --- staff (ai_manager_work.cpp) -----------------------------------------
  // An employee at its post, listed (roaming ones also in moveEmployeeList);
  // null when none came.
  Employee* Employ(EmployeeType type, EmployeeSpawn spawnType);
  // A stationed cashier at the counter / the window, unless one works there.
  void EmployCounter();
  void EmployDriveThr();
  // Plans chores for the roaming staff.
  void MakeWork();
  // Hands `e` a chore from the list (NoWork with an empty list).
  void GiveWork(Employee& e);
  // False when the list holds more than kToDoMax chores, or (isCheck) the
  // chore is listed already.
  bool AddWorkToToDoList(WorkKind work, bool isCheck);
  // The chore pass of one physics step.
  void WorkStep(float dt);

  // --- arrivals (ai_manager_director.cpp) ---------------------------------
  void SetBusCome(bool b);
  bool GetBusCome() const;
  void SetSpecialCustomer(int32_t num);
  int32_t GetSpecialCustomerNumber() const;
  void SetFirstCustomer();
  // Customers in the stand queue (neither sale nor fan customers).
  int QueuedAtStand() const;
  // Customers, sale and fan streams and cars of one physics step.
  void ArrivalStep(float dt);
  // The upgrade offer: every minute one active upgrade sign on screen.
  engine::Routine UpgradeEventIE();
  // The store's upgrade signs that are active and on screen now.
  std::vector<BuildSign_upgrade*> UpgradeOfferSigns() const;
  // Picks the sign the offer lights among the active, visible ones (null:
  // none); `pick` draws a uniform index below its argument.
  static BuildSign_upgrade* ChooseUpgradeSign(const std::vector<BuildSign_upgrade*>& signs,
                                              const std::function<int(int)>& pick);

  // Sends every employee, customer and car back to its pool (last first)
  // and forgets the roaming staff: the store's restart.
  void ReleaseAll();

  void RemapRefs(const engine::RefRemap& map) override;

  // Hires the worker stationed at `station` (see EmployStationed in
  // employee_spawner.h).
  void EmployStationed(ObjectType station) override;

 protected:
  // The signs hire stationed staff through the director while it is enabled.
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void HookStore();
  engine::Routine ReleaseFxIE(engine::Ref<engine::GameObject> obj, uint32_t play, float delayTime);

  // How often each effect object was played (by registry slot), so that a
  // late release leaves an effect alone that was played again meanwhile.
  std::unordered_map<uint32_t, uint32_t> fxPlays_;
  Port<StaffDesk>::Registration staffDesk_;
};

}  // namespace game
