// ClothesStand: capacity, mannequins, the empty sign, the order bubble and
// the MAX marker.
#include "game/stations/clothes_stand.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/registry.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/data/game_property.h"
#include "game/stations/max_marker.h"
#include "game/stations/register_stations.h"
#include "game/stations/station_host.h"

namespace game {

namespace {
constexpr char kClothesStandLog[] = "ClothesStand";
}  // namespace

// Each Ref field must be passed to the map here; one left out keeps its old target. The mannequin
// rows are remapped entry by entry.
void ClothesStand::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(myStack);
  map.Apply(Pos_customerLine);
  map.Apply(employ_goPos);
  map.Apply(signObj);
  map.Apply(orderObj);
  map.Apply(orderTxt);
  for (auto& r : mannequinObjList1) map.Apply(r);
  for (auto& r : mannequinObjList2) map.Apply(r);
  map.Apply(maxUI);
}

// Reads the shared table limit on each call; GameProperty must exist before a stand is enabled.
int32_t ClothesStand::Capacity() const { return GameProperty::I()->tableMaxStack; }

void ClothesStand::OnEnable() {
  if (Stack* s = myStack.Get()) s->SetMaxStack(Capacity());
  if (engine::GameObject* o = orderObj.Get()) o->SetActive(false);
  Port<StationHost>::Get().OpenCounter();
}

// If the stand is disabled during the wait, a flag left true would keep FixedUpdate from starting
// the sign again.
void ClothesStand::OnDisable() { signPending_ = false; }

void ClothesStand::Init() {
  if (!gameObject().ActiveInHierarchy()) return;
  GameInfo* info = GameInfo::Instance();
  if (!info) {
    engine::log::Error(kClothesStandLog, "Init: no GameInfo; the mannequins keep their outfits");
    return;
  }
  // Machines are numbered 1 and 2. The saved kind counts from 1 while the outfit lists count from
  // 0, so kind 3 becomes index 2.
  int machine = engine::Random::Game().Range(1, 3);
  ChangeClothes(info->GetClothesKind_Machine(machine) - 1);
}

void ClothesStand::ChangeClothes(int32_t clothesKind) {
  if (clothesKind < 0 || clothesKind > 2) {
    engine::log::Warn(kClothesStandLog, "ChangeClothes({}): kinds are 0 … 2; the outfits are kept", clothesKind);
    return;
  }
  // In each row the outfit at the index is shown and the others are hidden, so kind 1 gives off,
  // on, off.
  for (auto* list : {&mannequinObjList1, &mannequinObjList2})
    for (size_t i = 0; i < list->size(); ++i)
      if (engine::GameObject* m = (*list)[i].Get()) m->SetActive(static_cast<int32_t>(i) == clothesKind);
}

void ClothesStand::SetOrderUI(int32_t orderNum) {
  engine::GameObject* bubble = orderObj.Get();
  if (orderNum <= 0) {
    if (bubble) bubble->SetActive(false);
    return;
  }
  if (bubble) bubble->SetActive(true);
  if (engine::Text* t = orderTxt.Get()) t->SetText(std::to_string(orderNum));
}

void ClothesStand::FixedUpdate() {
  Stack* pile = myStack.Get();
  if (!pile) return;
  // Read again on each step, so a raised limit reaches the pile without a call to the stand.
  pile->stackMax = Capacity();
  SetMaxUI(maxUI, transform(), *pile, pile->Count() == pile->stackMax);
  if (pile->IsEmpty()) {
    // A wait starts only if the sign is hidden and no wait is running; otherwise each physics step
    // would start another.
    if (signObj && !signObj->ActiveSelf() && !signPending_) signId_ = StartCoroutine(SignIE());
  } else {
    // Goods arriving during the wait cancel it: a pile refilled after 0.1 s of the 0.2 s does not
    // show the sign.
    if (signPending_) StopCoroutine(signId_);
    signPending_ = false;
    if (engine::GameObject* s = signObj.Get()) s->SetActive(false);
  }
}

engine::Routine ClothesStand::SignIE() {
  signPending_ = true;
  co_await engine::WaitForSeconds(kSignDelay);
  // Cleared as the sign shows; from then on the sign's own active state keeps FixedUpdate from
  // starting a new wait.
  signPending_ = false;
  Sign();
}

void ClothesStand::Sign() {
  if (engine::GameObject* s = signObj.Get()) s->SetActive(true);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindClothesStand() {
  using engine::Registry;
  Registry::Component<ClothesStand>("ClothesStand")
      .Field("myStack", &ClothesStand::myStack)
      .Field("Pos_customerLine", &ClothesStand::Pos_customerLine)
      .Field("employ_goPos", &ClothesStand::employ_goPos)
      .Field("signObj", &ClothesStand::signObj)
      .Field("orderObj", &ClothesStand::orderObj)
      .Field("orderTxt", &ClothesStand::orderTxt)
      .Field("mannequinObjList1", &ClothesStand::mannequinObjList1)
      .Field("mannequinObjList2", &ClothesStand::mannequinObjList2)
      .Field("maxUI", &ClothesStand::maxUI);
}

}  // namespace game
