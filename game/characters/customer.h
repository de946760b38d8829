// Customer: the shopper. One component drives every kind of customer through
// the store: in through the door, a place in the clothes-stand queue, the
// clothes it came for, the counter queue and the payment, a free fitting
// room, one try-on (and one tip) per item, litter left behind, and out again
// in the new outfit, back to its pool at the end of the road.
//
// There is no state field: the phase is the destination the customer walks
// to (moveTarget) plus a handful of flags, and the next step is chosen when
// the destination is reached. Phase() names it (CustomerPhase). Outside and in the doorway the customer walks
// straight at a fixed speed (the walkable mesh does not reach there); inside
// it walks with its navigation agent.
//
// Variants branch off the same road: the caller who blocks the stand on the
// phone and makes the queue angry, the dozer who falls asleep in the room
// (both resolved by the player or by their timer), the flash-sale and
// fan-sign customers who shop at an event stand, and the two order customers
// (Utuber, Delivery) whose orders the player fills by hand.
//
// Every delayed action goes into mySeqList and every routine runs under this
// component, so releasing a customer cancels everything it scheduled.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/characters/moving_character.h"
#include "game/characters/player.h"
#include "game/core/enums.h"

namespace engine {
class Collider;
class NavMeshAgent;
}  // namespace engine

namespace game {

class AIManager;
class ClothesStand;
class Counter;
class FittingRoom;
class Stack;
class StackMoney;

// The bubble over a customer at the counter (the HUD's pooled counter order
// bubble implements it): the checkout sign, the no-room sign, the "good" sign.
class OrderBubble : public engine::Component {
 public:
  virtual void ShowNoRoom(bool b) = 0;
  virtual void ShowCheckOut(bool b) = 0;
  virtual void ShowGood(bool b) = 0;
};

// An event stand as its customers see it (the flash sale and the fan-sign
// event implement it when they come). Found on the stage's event object.
class CustomerEventStand : public engine::Component {
 public:
  // Flash sale: the spot of the next sale customer.
  virtual engine::Transform* GetPosTrans() = 0;
  // Fan sign: where its queue starts and where the fan is served.
  virtual engine::Transform* CustomerLinePos() = 0;
  virtual engine::Transform* CustomerPos() = 0;
  // Fan sign: the celebrity signs.
  virtual void SignAnimation() = 0;
  // Hands one item of the event's clothes onto the customer's pile.
  virtual void GiveClothes(Stack& customerStack) = 0;
  // Flash sale: the money burst over the stand.
  virtual void Start_FxMoney() = 0;
  // Flash sale: the gift worn by its customers (null: none).
  virtual const engine::GameObject* GiftPrefab() const = 0;
  // Where the event's takings go.
  virtual StackMoney* MoneyStack() = 0;
  // The pile the player brings clothes to while the event asks for them
  // (null while it does not).
  virtual Stack* CollectingPile() { return nullptr; }
};

// What a customer is doing, in the order of a normal visit, then the
// variants' own phases. Customer::Phase() tells which.
enum class CustomerPhase : int32_t {
  WalkingIn,            // from the street to the stand (an order customer: to its spot)
  QueuingStand,         // held in the stand's queue
  ChoosingStand,        // at the stand, taking the clothes it came for
  WaitingCounterPlace,  // clothes in hand at the stand, the counter queue full
  WalkingToCounter,     // on its way to its place in the counter queue
  QueuingCounter,       // in the counter queue, walking up or held behind
  Paying,               // at the paying spot, waiting to be served
  WaitingRoom,          // at the paying spot (or turned away), no fitting room free
  WalkingToRoom,        // on its way to the room reserved for it
  Fitting,              // in the room, trying on
  Leaving,              // on the way out, to the end of the road
  Phoning,              // the caller, blocking the stand on the phone
  Dozing,               // the dozer, asleep in the room
  SpecialOrder,         // an order customer (Utuber, Delivery) waiting for its order
  AtEvent,              // a flash-sale or fan-sign customer at its event stand
};

// The phase's name as the logs write it ("queuing_counter").
const char* ToString(CustomerPhase phase);

class Customer : public engine::ComponentT<Customer, MovingCharacter>, public EventCustomer {
 public:
  // Shows hair style `hair` (1 … 3, the children "Hair1" … "Hair3" of a body
  // or outfit model, or of a body variant's model) and hides the others.
  static void ShowHair(engine::GameObject* model, int32_t hair);

  enum class OrderUI_Type : int32_t { CheckOut = 0, NoRoom = 1, Good = 2 };

  // Straight walking is done within this distance of the target.
  static constexpr float kArriveNoAgent = 0.001f;
  // How high the bubbles sit over the customer.
  static constexpr float kOrderUIHeight = 3.2f;
  static constexpr float kOrderUIFollowHeight = 2.7f;
  // Waits of the road, seconds.
  static constexpr float kCounterLineRecheck = 0.1f;
  static constexpr float kWalkToCounterDelay = 1.0f;
  static constexpr float kGoodBubbleTime = 2.0f;
  static constexpr float kCoolFxDelay = 2.0f;
  static constexpr float kFxReleaseTime = 3.0f;
  static constexpr float kFaceRoomTime = 0.1f;
  static constexpr float kOrderLeaveDelay = 2.0f;
  static constexpr float kSaleAgentSpeed = 5.5f;
  static constexpr float kSaleStandSpeed = 2.0f;
  // Size the outfit and phoning models are made at.
  static constexpr float kModelScale = 1.3f;

  CustomerType type = CustomerType::Normal;
  engine::Ref<engine::NavMeshAgent> nav;
  // The clothes carried; its capacity is the order size.
  engine::Ref<Stack> myStack;
  // Body variants: 0 male, 1 female (order customers use 0).
  std::vector<engine::Ref<engine::GameObject>> customerObjList;
  // Where the outfit model and the phoning model are made.
  engine::Ref<engine::GameObject> putOnTrans;
  // Where the flash-sale gift sits.
  engine::Ref<engine::Transform> eventHatTrans;
  std::vector<engine::Ref<engine::Transform>> eventHatTransList;
  // The queue sensor in front of the customer.
  engine::Ref<engine::Collider> lineCollider;
  // Where emoji effects appear.
  engine::Ref<engine::GameObject> fxPos;
  std::vector<engine::Ref<engine::GameObject>> vipBags;
  int32_t idx = 0;  // the table row's idx (0: the first customer of an event)
  int32_t myGender = 0;
  int32_t myHair = 1;
  engine::Ref<engine::Animator> defaultAnimator;
  engine::Ref<engine::GameObject> modelPutOn;
  engine::Ref<engine::Animator> myAnimatorPutOn;
  engine::Ref<engine::GameObject> modelEvent;
  engine::Ref<MovingCharacter> myChar;
  bool isLine = false;
  bool isCounterLine = false;
  float arrivalDistance = 0.3f;
  bool navIsMoving = false;
  engine::Ref<engine::Transform> moveTarget;
  engine::Ref<engine::Transform> nextTrans;
  engine::Ref<engine::Transform> counterLineTrans;
  bool isMoveNoAgent = true;
  float speedNoAgent = 3.5f;
  bool isMoveFittingRoom = false;
  bool isFirst = false;
  engine::Ref<Counter> myCounter;
  bool isOrder = false;
  engine::Ref<OrderBubble> orderUI;
  engine::Ref<ClothesStand> myStand;
  bool isStandOrder = false;
  engine::Ref<FittingRoom> targetRoom;
  bool isFitting = false;
  int32_t clothesKind = 0;
  bool isEvent = false;
  float myTimer = 0;
  int32_t remainTime = -1;
  bool isOut = false;
  bool isSaleCustomer = false;
  bool isFanCustomer = false;
  // Every delayed action scheduled; all are killed on release.
  std::vector<engine::Sequence> mySeqList;
  engine::Ref<AIManager> AI;
  engine::Ref<engine::Transform> saleEventTrans;
  bool isCheerIng = false;
  float saleDelayTime = 5.0f;

  // --- set-up by the spawner ------------------------------------------------
  // The stage's very first customer starts inside, on the agent.
  void SetFirst(bool b);
  void FirstSet(int32_t index, CustomerType myType, int32_t orderNum, int32_t genderNum, int32_t hair);
  // Clears the per-visit flags.
  void InitInfo();

  // --- events ---------------------------------------------------------------
  // remainTime = the type's reward time in minutes, as seconds.
  void StartTimer();
  // Ends a phoning or dozing event (resolved by the player or timed out).
  void EndEvent(bool succesB) override;
  CustomerType GetCustomerType() const override { return type; }
  // The player has filled a Utuber's or a Delivery's order.
  void SpecialOrderDone(CustomerType custType);

  // --- queue sensor ---------------------------------------------------------
  // Stops in the stand (or event) queue.
  void LineUp();
  void LineUpCounter();
  // Stops or resumes walking.
  void MoveAni(bool b);

  // --- shared steps (also used by Utuber and Delivery) ---------------------
  // Walks with the agent to goTrans; nothing for a null target.
  void Move(engine::Transform* goTrans, bool isFast);
  void StopMove(bool isFastMove);
  // One straight-walking step toward moveTarget.
  void MoveNoAgent();
  // The stand's get run has filled the customer's pile.
  void End_GetClothesFromStand();
  // Looks for a free room every frame until one is reserved.
  void FindEmptyFittingRoom();
  // Starts trying on what lies in the room's pile.
  void Fitting();

  // Returns the customer to its pool: cancels every pending action, drops the
  // per-visit models and leaves the director's list.
  void ReleaseMe();

  // --- accessors ------------------------------------------------------------
  // What the customer is doing now, read off the flags and the destination;
  // the first of these that holds wins:
  //   Leaving       next or target is a way-out point (inside exit, door, end)
  //   Dozing        IsDozing
  //   Phoning       IsCalling
  //   SpecialOrder  isEvent
  //   WalkingIn     isMoveNoAgent (walking straight outside)
  //   AtEvent       isSaleCustomer or isFanCustomer
  //   Fitting       isFitting
  //   WalkingToRoom a room reserved, still reserved, and IsMove or isMoveFittingRoom
  //   Fitting       a room (in use, or stood still in)
  //   Paying        isOrder
  //   QueuingCounter / WaitingRoom
  //                 isCounterLine, with / without a destination
  //   ChoosingStand isStandOrder
  //   WaitingCounterPlace / QueuingStand
  //                 isLine, carrying clothes / empty-handed
  //   WalkingToCounter / WaitingRoom
  //                 a counter queue place, next is it / is past it
  //   WalkingIn     otherwise (inside, on the agent, to the stand)
  CustomerPhase Phase() const;
  void SetRemainTime(int32_t t) { remainTime = t; }
  int32_t GetRemainTime() const { return remainTime; }
  Stack* GetStack() const;
  MovingCharacter* GetMyChar() const;
  bool GetIsCalling() const;
  bool GetIsDozing() const;
  bool GetIsPutOn() const;
  int32_t GetIdx() const { return idx; }
  FittingRoom* GetMyFittingRoom() const;
  void SetMoveNoAgent(bool b);
  void SetVipBag(bool b);
  void StopCheer();
  // The bubble currently taken from the HUD (null: none).
  OrderBubble* GetOrderUI() const { return orderUI.Get(); }

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The step of the normal road; the order customers replace it.
  virtual void CustomerStep();
  // Counts the running event's seconds down; true once they have run out.
  bool CountDown();
  // Notices the agent's arrival at its destination (once per walk).
  void AgentArrivalStep();
  // Within arrivalDistance of moveTarget, on the floor.
  bool AtMoveTarget() const;
  bool arrivalDue_ = false;  // a Move has not arrived yet
  // The agent walk to `reached` has arrived.
  virtual void OnArrive(engine::Transform* reached);
  // Straight walking reached `reached`.
  virtual void OnArriveNoAgent(engine::Transform* reached);

  // Schedules `callback` after `delay` game seconds, cancelled on release.
  void Delay(float delay, std::function<void()> callback);
  // Turns to (0, yDegrees, 0) over `duration` (0: at once).
  void TurnTo(float yDegrees, float duration);
  // The body shown now (the variant's), null when none.
  engine::GameObject* Body() const;
  // Drives `model`'s state machine (after a body swap).
  void DriveModel(engine::GameObject* body);
  // An outfit or phoning model made under putOnTrans (with the hair).
  engine::GameObject* MakeModel(const engine::GameObject* prefab);
  void TakeHair();
  // Where emoji effects go: fxPos, else the customer itself.
  engine::Transform* FxTrans();

  // A room was reserved for the paid customer (the Utuber walks there its
  // own way).
  virtual void OnRoomFound(FittingRoom& room);
  void LeaveCounterLine();
  Counter* TheCounter();
  // What a subclass drops on release.
  virtual void OnRelease() {}

  void OnOrderUI(OrderUI_Type orderType);
  void OffOrderUI(OrderUI_Type orderType);
  void ReleaseOrderUI();

  void Event_Play();
  void EndCall();
  void Angry();
  void Cheer();
  void PutOn();
  void Order();
  void OrderDone();
  // Tip and litter bookkeeping of the try-on loop (Utuber overrides the
  // litter count and the emoji).
  virtual int32_t TrashCount(int32_t tried) const { return tried; }
  virtual FX TryOnFx() const;
  // The outfit template of `kind` for this customer (null when missing).
  virtual const engine::GameObject* OutfitTemplate(int32_t kind) const;

  engine::Routine StandOrderIE();
  engine::Routine FindCounterLineIE();
  engine::Routine OrderIE();
  engine::Routine FindRoomIE();
  engine::Routine FittingIE();
  engine::Routine AngryIE();
  engine::Routine CheerIE();
  engine::Routine SaleOrderIE(ObjectType objType);
  void SaleOrderDone(ObjectType objType);
  void TakeSaleGift();
  CustomerEventStand* EventStand(ObjectType objType) const;

  engine::RoutineId findRoomId_;
  engine::RoutineId angryId_;
  engine::RoutineId cheerId_;
  engine::Ref<engine::GameObject> sleepFx_;
  engine::Ref<engine::GameObject> gift_;
  // The bubble's object (its OrderBubble may be missing).
  engine::Ref<engine::GameObject> orderUIObj_;
};

}  // namespace game
