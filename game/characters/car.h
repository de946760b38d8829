// Car: a drive-through customer. It comes from the road's start, drives the
// store's route to the order window (stopping behind the car ahead), waits
// until its order of boxes is handed over, pays, dresses its passengers in
// the new clothes and drives off along the road to the end, where it goes
// back to its pool.
//
// The window runs the hand-over (DrivingThr::Order): it shows the boxes
// still wanted, honks, waits for a server and boxes, hands them over one by
// one and, once the pile is full, ends the sale and calls OrderDone. The car
// only starts that at the window and dresses, pays and leaves afterwards.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/core/enums.h"
#include "game/core/pool_behaviour.h"
#include "game/stations/drive_thr.h"

namespace game {

class Car : public engine::ComponentT<Car, DriveThrCar> {
 public:
  // Seconds before a new car drives off (a shown-off bus waits longer), and
  // between a turn and driving on.
  static constexpr float kStartDelay = 0.2f;
  static constexpr float kBusStartDelay = 1.5f;
  static constexpr float kTurnPause = 0.1f;
  // Seconds from a complete order to the passengers' new clothes, and from
  // paying to driving on.
  static constexpr float kPutOnDelay = 1.0f;
  static constexpr float kDriveOnDelay = 0.5f;
  // Within this distance a point counts as reached.
  static constexpr float kArrive = 0.001f;
  static constexpr float kOutfitScale = 1.2f;

  int32_t myIdx = 0;
  CarType myType = CarType::blue;
  engine::Ref<engine::Transform> targetTrans;
  // Boxes received; the capacity is the order.
  engine::Ref<Stack> myStack;
  engine::Ref<engine::GameObject> fxPos;
  int32_t speed = 7;
  // Passenger seats: child 0 the bare passenger, child 1 where the outfit goes.
  std::vector<engine::Ref<engine::GameObject>> maleObjList;
  std::vector<engine::Ref<engine::GameObject>> femaleObjList;
  std::vector<engine::Ref<engine::GameObject>> modelList;
  std::vector<engine::Ref<engine::GameObject>> modelPutOnList;
  std::vector<engine::Ref<engine::Animator>> animators;
  std::vector<engine::Ref<engine::Animator>> animatorNakeds;
  std::vector<engine::Ref<engine::Animator>> animatorPutOns;
  bool isTurn = false;
  bool isPutOn = false;
  bool isMove = false;
  engine::Ref<DrivingThr> myDriveThr;
  bool isOrder = false;
  int32_t moneyTempNumber = 0;
  int32_t clothesKind = 0;
  engine::Ref<PoolBehaviour> myPool;

  // Set-up by the spawner: the row, the order size, the first destination.
  void FirstSet(int32_t index, CarType type, int32_t orderNum);
  // At the window: the window serves the order and calls OrderDone.
  void Order();
  // Back to the pool (a car no pool made is destroyed), off the director's
  // list, the outfits destroyed.
  void Release();
  // Drives on toward targetTrans, unless the car ahead holds it.
  void StartMove();
  void SetFx(bool b);
  void PlayAni(std::string_view name, bool b);
  void PutOnAni(bool b);
  // The boxes go out of sight, the passengers wear the new clothes, the car
  // pays into the window's money pile and drives on.
  void PutOn();

  // The route point targetTrans stands for.
  Trans TargetPoint() const { return target_; }

  // DriveThrCar. The pile is handed out only while the car orders, so that
  // a window still waiting on a car that has gone serves nobody.
  Stack* GetCarStack() override;
  void OrderDone() override;
  void SetMove(bool b) override;

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  // Heads for `point`; false (logged) when the store has no such point.
  bool SetTarget(Trans point);
  void Stop();
  void Arrive();
  // The rest of the route after the window: A0 or the road's end.
  void LeaveWindow();
  // Shows or hides the received boxes.
  void ShowBoxes(bool b);
  engine::Routine StartMoveIE(float delay, bool endTurn);
  engine::Routine PutOnIE();

  Trans target_ = Trans::Car_Start;
  // En route (not waiting at a turn, at the window or for the start)...
  bool driving_ = false;
  // ...and not held by the car ahead: isMove is both together.
  bool blocked_ = false;
};

// The route rule of a store: on reaching `at`, turn to the map heading `angle` (when `turn`)
// and head for `next`. Stores outside 1 … 8 have none beyond P0.
struct CarRouteStep {
  Trans at;
  bool turn;
  float angle;
  Trans next;
};
// The rule for `reached` in store `stage`; false when there is none.
bool CarRoute(int stage, Trans reached, CarRouteStep& out);

}  // namespace game
