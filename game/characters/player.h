// Player: the figure the user steers. It carries a pile of goods, pays into
// floor signs from its money anchor, wears a skin and the two timed boosts
// (roller skates: faster; cart: carries more), and reacts to the stations it
// walks into: every exchange starts when its trigger volume enters a
// station's volume and stops when it leaves. It never presses a button to
// trade. The joystick itself (InputController) moves it with Speed().
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/characters/input_controller.h"
#include "game/core/enums.h"
#include "game/core/pool_behaviour.h"
#include "game/core/port.h"
#include "game/signs/player_payment.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

class BuildSign;
class CharacterSkin;
class ItemProfileSkin;
class MovingCharacter;
class Customer;
class Stack;
class RotationItem;
class TrashRoom;

// A customer whose event the player can resolve (a caller or a dozer); the
// customer class implements it.
class EventCustomer {
 public:
  virtual ~EventCustomer() = default;
  virtual CustomerType GetCustomerType() const = 0;
  // Ends the customer's event; false: not resolved by a reward popup.
  virtual void EndEvent(bool b) = 0;
};

class Player : public engine::ComponentT<Player, PoolBehaviour>, public SteeredFigure, public PlayerPayment {
 public:
  static constexpr int kRoller = ToInt(SkinFlags::rollerskates);
  static constexpr int kCart = ToInt(SkinFlags::cart);
  // Banknotes that fly off per payment start, and their pace and arc.
  static constexpr int kFlyingMoney = 8;
  static constexpr float kFlyingMoneyInterval = 0.1f;
  static constexpr float kFlyingMoneyJump = 2.0f;
  static constexpr float kFlyingMoneyDuration = 0.2f;
  // Where the floating MAX badge and the speech bubble sit over the player.
  static inline const engine::Vec3 kMaxBadgeOffset{0, 3.5f, -1};
  static inline const engine::Vec3 kSpeechOffset{0, 0.55f, 0};
  static constexpr float kHudSpeechHeight = 2.5f;
  // Skates lift the player a little; the lift takes this long.
  static constexpr float kRollerLift = 0.1f;
  static constexpr float kLiftTime = 0.1f;
  // The kit's puff comes a moment after it goes on.
  static constexpr float kAppearFxDelay = 0.2f;

  engine::Ref<MovingCharacter> myChar;
  engine::Ref<Stack> myStack;
  // Where paid banknotes fly off from.
  engine::Ref<Stack> moneyStack;
  engine::Ref<engine::GameObject> fx_move;
  engine::Ref<CharacterSkin> skin;
  engine::Ref<engine::Transform> rotateTrans;
  float speed = 0;
  engine::Ref<engine::GameObject> maxUI;
  engine::Ref<engine::Collider> onColliderObj;
  engine::Ref<TrashRoom> myRoom;
  // The calling or dozing customer the player stands at (an EventCustomer).
  engine::Ref<engine::Component> eventCustomer;
  engine::Ref<BuildSign> myBuildSign;
  // The rotation item the player stands on.
  engine::Ref<RotationItem> myRotationItem;
  // A speech bubble that follows the player, when one is registered.
  engine::Ref<engine::Transform> speechUI;
  bool isMoveMoneyFromPlayer = false;
  bool isCoroutineIng = false;
  int mySkin = 0;  // a SkinFlags value
  float SpeedX = 1;
  float StackX = 1;
  engine::Vec3 playerStackPos{0};
  engine::Quat playerStackRotate = engine::QuatIdentity();
  bool isCustomerStay = false;
  bool isSpecialCustomerGiveCoroutine = false;
  engine::RoutineId timerCoroutineRoller;
  engine::RoutineId timerCoroutineCart;
  std::function<void()> myCallback_roller;
  std::function<void()> myCallback_cart;
  float startTime_roller = 0;
  float startTime_cart = 0;
  float delayTime_roller = 0;
  float delayTime_cart = 0;
  float elapsedTimeRoller = 0;
  float elapsedTimeCart = 0;

  Player() = default;
  // A copy starts with no runs, countdowns or subscriptions.
  Player(const Player& other);

  // The scene's player; an object "Player" with one is made when none exists.
  static Player* Instance();

  // Reset for a stage: the saved skin, the saved carried pile rebuilt, and
  // on a fresh store the player at its start point.
  void OnReady();
  void InitSkin();
  // Wears a skin: the choice is saved as the preference "Skin", the body
  // changes and the skin's bonuses replace those of the skin worn before.
  void SetSkin(const ItemProfileSkin& profile);
  // The bonuses of `profile` on the store's numbers; none for null.
  static void ApplySkinAbility(const ItemProfileSkin* profile);
  // Swaps the body model without saving the choice.
  void ChangeSkinOnly(SkinFlags skinFlag);
  // Starts a roller-skate (512) or cart (1024) boost; other flags are ignored.
  void SetEquip(int skinFlag);
  // The rotation item's offer: taken (the item goes) or turned down (the
  // player forgets it until it steps on it again).
  void ReleaseMyRotationItem();
  void ResetRotationItem();
  RotationItem* MyRotationItem() const;
  // Pays the resolved customer's reward and ends its event.
  void ResolveCustomer();
  void Move(bool b) override;
  // Starts taking `type` from `targetStack`, waiting for more while the
  // player stays.
  void GetFrom(Stack* targetStack, StackObjectType type, std::function<void()> callback = nullptr);
  void SetMyMaxStack();
  void SetSpeed();
  void SetSpeedXUP(float x) { SpeedX = x == 0 ? 1 : x; }
  void SetStackXUP(float x) { StackX = x == 0 ? 1 : x; }

  // A boost countdown of `flag`'s kind: `seconds` whole seconds on the HUD,
  // then `callback`. A running countdown of the same kind is replaced.
  void StartTimerAndCallback(int flag, float seconds, std::function<void()> callback);
  void EndRoller();
  void EndCart();
  // An advertisement pauses the countdowns and stops the player; its end
  // resumes them from the boost's start.
  void OneventAdsBegin(AdType type);
  void OneventAdsEnd(AdType type);

  // The player step of one physics step (FixedUpdate runs it).
  void Step();

  float GetSpeed() const { return speed; }
  int GetMySkinFlag() const { return mySkin; }
  Stack* GetStack() const;
  MovingCharacter* GetChar() const;
  engine::Animator* GetAnimator() const;
  // The carried pile is at its capacity with goods (trash is never "full").
  bool IsStackFull() const { return isFull_; }
  // The whole seconds the HUD shows for a boost kind; -1 while it shows none.
  int TimerShown(int flag) const { return flag == kRoller ? rollerShown_ : flag == kCart ? cartShown_ : -1; }

  // SteeredFigure.
  float Speed() const override { return speed; }
  float& StackGradient() override;

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  bool MachineOpen() const;
  void EnterStation(engine::Collider& other);
  void ExitStation(engine::Collider& other);
  // A calling or dozing customer starts the HUD's resolve countdown; leaving
  // it hides the countdown 0.1 s later unless the player is back.
  void EnterCustomer(engine::GameObject& trigger);
  void ExitCustomer(engine::GameObject& trigger);
  // Hands clothes one at a time into an order customer's receiving pile.
  engine::Routine SpecialGiveIE(engine::Ref<Customer> customer, engine::Ref<Stack> receiving);
  // The pile an order customer receives into while its order runs (null
  // for every other customer), and the order's size.
  static Stack* OrderPile(Customer& customer);
  static int OrderCapacity(const Customer& customer, const Stack& receiving);
  void StartPaying(BuildSign& sign);
  void StartFlyingMoney(engine::Transform* target);
  void EndPlayerPayment() override;
  void PlayAppearFx();
  void ShowMaxBadge(bool full);
  void ShowTimer(int flag, int t, int length);
  void HideTimer(int flag);
  // Runs a countdown of `seconds` left; the boost's start and length stay.
  void RunCountdown(int flag, float seconds);
  void PauseCountdown(int flag);
  void ResumeCountdown(int flag);

  engine::Routine AppearFxIE();
  engine::Routine FlyingMoneyIE(engine::Ref<engine::Transform> target);
  engine::Routine CountdownIE(int flag, int seconds);

  bool isFull_ = false;
  int rollerShown_ = -1;
  int cartShown_ = -1;
  float baseSway_ = 0;
  engine::RoutineId payId_;
  engine::RoutineId specialGiveId_;
  engine::RoutineId flyId_;
  engine::EventHandle adsBegin_;
  engine::EventHandle adsEnd_;
  // The signs end the payment routine through this while the player is
  // enabled.
  Port<PlayerPayment>::Registration paymentPort_;
  // The player's body and sensor both meet a station's volume: one station
  // visit is the span while either does.
  std::unordered_map<uint64_t, int> contacts_;
};

}  // namespace game
