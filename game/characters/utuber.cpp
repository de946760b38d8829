// The streamer's own road: no clothes at the stand, no payment at the
// counter, an order against the clock in its fitting room.
#include "game/characters/utuber.h"

#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "game/characters/ai_manager.h"
#include "game/characters/customer_fields.h"
#include "game/characters/customer_internal.h"
#include "game/characters/follow_camera.h"
#include "game/characters/register_characters.h"
#include "game/stations/fitting_room.h"
#include "game/stations/my_object.h"
#include "game/stations/stack.h"
#include "game/stations/store_directory.h"
#include "game/world/hud.h"
#include "game/world/store_contents.h"

namespace game {

using customer_detail::Point;

void Utuber::CustomerStep() {
  FittingRoom* room = targetRoom.Get();
  if (isEvent) {
    const bool timeUp = CountDown();
    {
      Hud& ui = Port<Hud>::Get();
      int brought = room && room->myStack ? room->myStack->Count() : 0;
      ui.UpdateOrderPopup(type, brought, static_cast<float>(remainTime));
    }
    if (timeUp) {
      // Too late: the room is cleared of what the player brought and the
      // streamer leaves angry, leaving no litter.
      {
        Hud& ui = Port<Hud>::Get();
        ui.OffOrderPopup();
        ui.OffOrderUI(type);
      }
      if (room) {
        room->SetEmpty(false);
        if (Stack* pile = room->myStack.Get()) pile->DeleteAll();
      }
      targetRoom.Reset();
      if (AIManager* ai = AI.Get()) ai->Play_Fx(FX::Fx_angry, FxTrans(), true);
      nextTrans = Point(Trans::Customer_InsideOut);
      engine::Ref<Customer> self(this);
      Delay(1, [self] {
        if (Customer* c = self.Get()) c->Move(c->nextTrans.Get(), false);
      });
      isOut = true;
      remainTime = -1;
      isEvent = false;
    }
  }

  Stack* stack = myStack.Get();
  PickUp(stack && stack->Count() > 0);

  // The live badge while the streamer is between orders and still in its
  // own clothes.
  if (!isEvent && !IsPutOn && !isHideLive)
    OnLiveUI(&transform());
  else
    OffLiveUI();

  if (isMoveNoAgent) {
    MoveNoAgent();
    return;
  }
  if (isFitting) Fitting();
  AgentArrivalStep();
}

void Utuber::OnArrive(engine::Transform* reached) {
  if (!reached) return;
  FittingRoom* room = targetRoom.Get();
  if (reached == Point(Trans::Customer_ClothesLine)) {
    // It takes nothing here and goes straight on to the counter queue.
    StopMove(false);
    End_GetClothesFromStand();
  } else if (reached == Point(Trans::Customer_NewCounter)) {
    StopMove(false);
    SetIsHideLive(true);
    FindEmptyFittingRoom();
  } else if (room && reached == room->roomGoPos.Get() && !isFitting && !isEvent) {
    StopMove(false);
    isMoveFittingRoom = false;
    Stack* pile = room->myStack.Get();
    Stack* own = myStack.Get();
    int capacity = own ? own->stackMax : 0;
    if (pile) pile->SetMaxStack(capacity);
    TurnTo(180, kFaceRoomTime);
    Port<Hud>::Get().OnOrderUI_Utuber(this, &transform(), pile ? pile->Count() : 0, capacity);
    // The order bubble's opening starts the clock.
    StartTimer();
    isEvent = true;
    StoreDirectory* stage = StoreDirectory::Current();
    if (stage && stage->isTutorial())
      if (Plinth::FollowCamera* cam = Plinth::FollowCamera::Instance()) cam->CameraMoveTarget(&transform(), 1, 0);
    navIsMoving = false;
  } else {
    Customer::OnArrive(reached);
  }
}

void Utuber::OnRoomFound(FittingRoom& room) {
  // The counter point is given back once, here.
  ReleaseOrderUI();
  LeaveCounterLine();
  isMoveFittingRoom = true;
  targetRoom = &room;
  nextTrans = room.roomGoPos;
  SetIsHideLive(false);
  engine::Ref<Customer> self(this);
  Delay(kWalkToRoomDelay, [self] {
    if (Customer* c = self.Get()) c->Move(c->nextTrans.Get(), false);
  });
}

const engine::GameObject* Utuber::OutfitTemplate(int32_t /*kind*/) const {
  // The outfit follows what the player brought: the top item in the room.
  FittingRoom* room = targetRoom.Get();
  Stack* pile = room ? room->myStack.Get() : nullptr;
  auto* top = pile ? dynamic_cast<Clothes*>(pile->Top()) : nullptr;
  StoreDirectory* stage = StoreDirectory::Current();
  StoreContents* prefab = stage ? stage->Store() : nullptr;
  if (!top || !prefab) return nullptr;
  int kind = top->GetKind();
  if (kind < 0 || kind >= static_cast<int>(prefab->Prefab_Utuber.size())) return nullptr;
  return prefab->Prefab_Utuber[kind].Get();
}

void Utuber::OnLiveUI(engine::Transform* targetTrans) {
  if (!targetTrans) return;
  if (!liveObj) {
    const engine::GameObject* prefab = LivePrefab.Get();
    if (!prefab) prefab = Port<Hud>::Get().LiveTemplate();
    if (!prefab) return;
    liveObj = engine::GameObject::Instantiate(*prefab, &transform());
  }
  engine::GameObject* live = liveObj.Get();
  live->SetActive(true);
  live->transform().SetPosition(targetTrans->Position() + engine::Vec3(0, kLiveHeight, 0));
}

void Utuber::OffLiveUI() {
  if (engine::GameObject* live = liveObj.Get()) live->SetActive(false);
}

void Utuber::OnRelease() { OffLiveUI(); }

void Utuber::RemapRefs(const engine::RefRemap& map) {
  Customer::RemapRefs(map);
  map.Apply(liveObj);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindUtuber() {
  using engine::Registry;
  auto utuber = Registry::Component<Utuber>("Utuber");
  CustomerFields(utuber);
  utuber.Field("isHideLive", &Utuber::isHideLive)
      .Field("LivePrefab", &Utuber::LivePrefab)
      .Field("liveObj", &Utuber::liveObj);
}

}  // namespace game
