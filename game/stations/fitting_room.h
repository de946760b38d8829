// FittingRoom: a booth where a customer who has paid tries the clothes on.
// A room is Empty until the director reserves it for a customer, Using while
// the customer is inside behind the closed curtain, and Dirty once the
// customer has gone: it then holds one piece of litter per item tried on and
// shows its cleaning sign, and nobody can use it until the player or a
// cleaner has carried the litter off (Cleaning while a cleaner is on the
// way). Every item tried on pays a tip onto the room's money pile — twice
// the tip in a VIP room. Tips and litter are saved per room and come back at
// the next store start.
#pragma once

#include <cstdint>

#include "engine/anim/blend_shapes.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/core/enums.h"
#include "game/stations/stack_links.h"

namespace game {

class Stack;
class StackMoney;

class FittingRoom : public engine::ComponentT<FittingRoom, TrashRoom> {
 public:
  // An event that a copied room starts without handlers.
  struct LeaveEvent : engine::Event<> {
    LeaveEvent() = default;
    LeaveEvent(const LeaveEvent&) : engine::Event<>() {}
    LeaveEvent& operator=(const LeaveEvent&) { return *this; }
  };

  // A room holds at most this many items (clothes, then litter).
  static constexpr int kCapacity = 50;
  // Curtain blend shape 0: 100 is open, 0 closed. It closes in steps of 5
  // and opens in steps of 20, one step every 0.01 s.
  static constexpr float kCurtainOpen = 100;
  static constexpr float kCurtainCloseStep = 5;
  static constexpr float kCurtainOpenStep = 20;
  static constexpr float kCurtainStepTime = 0.01f;
  // The video mode's dirty and clean effects float this high over the spot.
  static constexpr float kFxHeight = 1.5f;
  static constexpr float kCleanFxTime = 1.5f;

  int32_t index = 0;
  engine::Ref<engine::GameObject> cleaningSign;
  engine::Ref<engine::GameObject> trashObj;
  // The customer's clothes while it tries them on, then the litter.
  engine::Ref<Stack> myStack;
  engine::Ref<StackMoney> myMoneyStack;
  // Where a cleaner stands, and the customer's spot inside the room.
  engine::Ref<engine::Transform> goPos;
  engine::Ref<engine::Transform> roomGoPos;
  // The curtain (or door) mesh; shape 0 at 100 = open.
  engine::Ref<engine::BlendShapes> skinnedRenderer;
  FittingRoomState state = FittingRoomState::Empty;
  // Waits for a cleaning job.
  bool isToDo = false;
  // FittingRoom1 … FittingRoom12, taken from the room's section at enable.
  ObjectType myType = ObjectType::FittingRoom1;
  // Raised once when the customer comes out; its handlers are then dropped.
  LeaveEvent fucExecuted;
  bool isVIP = false;
  // Shown while a doubled tip lies on the pile.
  engine::Ref<engine::GameObject> vip_ui;
  // The video mode's dirty effect while the room is dirty.
  engine::Ref<engine::GameObject> fxObj;

  // Stage start (a built room only): brings back the saved litter and tips.
  void Init();
  // Lays `trashNum` pieces of litter on the room's pile, hidden and
  // unstacked; the count is not saved here (LeaveLitter does both).
  void SetTrash(int32_t trashNum);
  // The customer's litter: laid on the pile and saved for the room.
  void LeaveLitter(int32_t trashNum);
  // Clears the room for the next customer; isFirstInit leaves the saved
  // litter count alone (nothing was taken).
  void SetEmpty(bool isFirstInit) override;
  // The customer has reached its spot with the clothes.
  void Using();
  // Closes the curtain behind the customer.
  void CustomerIn();
  // The customer comes out: the signs and litter show, fucExecuted fires
  // once, and the curtain opens.
  void LeaveRoom();
  void SetDirty();
  // A cleaner is on its way.
  void Cleaning();
  void Show_VIP(bool b);
  // Saves and pays one item's tip onto the room's pile: the tip, or twice
  // the tip with the 2X mark in a VIP room. Returns what was paid.
  int32_t PayTip(int32_t tip);

  ObjectType GetObjectType() const { return myType; }
  float CurtainWeight() const;

  // What the player's trash pickup reads.
  FittingRoomState GetRoomState() const override { return state; }
  Stack* GetRoomStack() override;

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetCurtain(float weight);
  void ShowDirtySigns(bool b);
  engine::Routine CurtainIE(float from, float to, float step);
  engine::Routine ReleaseFxIE(engine::Ref<engine::GameObject> fx, float delay);
  // The video mode's effect of that name under the customer's spot; null
  // outside the video mode or without the effect.
  engine::GameObject* SpawnVideoFx(const char* name);

  engine::EventHandle collected_;
  engine::Ref<StackMoney> subscribedPile_;
  engine::RoutineId curtain_{};
};

}  // namespace game
