// The clothes-choice panel of a machine.
#include "game/ui/popup_change_clothes.h"

#include <glm/geometric.hpp>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/characters/player.h"
#include "game/data/game_info.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/machine.h"
#include "game/stations/store_directory.h"
#include "game/ui/register_hud.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

// The player walked this far from where the panel opened: it closes.
constexpr float kClothesWalkOff = 0.3f;

// Looks the player up afresh on each call, so no reference is held between openings; null when
// there is no player.
engine::GameObject* ClothesChoicePlayer() {
  Player* p = detail::FindFirstInLoadedScenes<Player>();
  return p ? &p->gameObject() : nullptr;
}

}  // namespace

// buttons_, openedAt_ and tracking_ are left out, so a copy starts unbound and does not watch the
// player until its own OnOpen. A new scene field must be added to this list to be copied.
Popup_ChangeClothes::Popup_ChangeClothes(const Popup_ChangeClothes& other)
    : ComponentT(other),
      boxObjList(other.boxObjList),
      selectObjList(other.selectObjList),
      dimmedObjList(other.dimmedObjList),
      kindButtons(other.kindButtons),
      kindImages(other.kindImages),
      machineNumber(other.machineNumber),
      clothesKind(other.clothesKind) {}

void Popup_ChangeClothes::OnEnable() {
  // A width of exactly 1080 still counts as narrow. The scale is set on every enable, so a wider
  // screen puts the boxes back to 1.
  const float scale = engine::Screen::Width() <= kNarrowWidth ? kNarrowScale : 1.0f;
  for (const auto& b : boxObjList)
    if (engine::GameObject* box = b.Get()) box->transform().SetLocalScale(scale);
  buttons_.Clear();
  engine::Ref<Popup_ChangeClothes> self = this;
  for (size_t i = 0; i < kindButtons.size(); ++i)
    buttons_.Bind(kindButtons[i], [self, i] {
      // Buttons count from 0 and kinds from 1, so the first button confirms kind 1.
      if (Popup_ChangeClothes* p = self.Get()) p->OnConfirm(static_cast<int>(i) + 1);
    });
}

void Popup_ChangeClothes::OnDisable() {
  buttons_.Clear();
  // Ends the walk-off watch however the panel was switched off; OnOpen starts it again.
  tracking_ = false;
}

int Popup_ChangeClothes::ReachedKinds() const {
  const GameInfo* info = GameInfo::Instance();
  // Level 0 and a missing GameInfo both count as 1, so the first kind can still be chosen. The
  // level is not capped at kKinds here; OnConfirm tests that range itself.
  return info ? std::max(1, info->GetClothesLv_Machine(machineNumber)) : 1;
}

void Popup_ChangeClothes::Mark() {
  for (size_t i = 0; i < selectObjList.size(); ++i)
    if (engine::GameObject* s = selectObjList[i].Get()) s->SetActive(static_cast<int>(i) + 1 == clothesKind);
  // With 2 kinds reached, indices 0 and 1 are uncovered and can be tapped, while index 2 is
  // covered and locked. Both loops use the same count, so cover and button agree.
  const int reached = ReachedKinds();
  for (size_t i = 0; i < dimmedObjList.size(); ++i)
    if (engine::GameObject* d = dimmedObjList[i].Get()) d->SetActive(static_cast<int>(i) >= reached);
  for (size_t i = 0; i < kindButtons.size(); ++i)
    if (engine::Button* b = kindButtons[i].Get()) b->interactable = static_cast<int>(i) < reached;
}

void Popup_ChangeClothes::OnOpen(int machineNum1_2) {
  gameObject().SetActive(true);
  // Any number but 2 becomes machine 1, so what follows deals with only two cases.
  machineNumber = machineNum1_2 == 2 ? 2 : 1;
  const GameInfo* info = GameInfo::Instance();
  clothesKind = info ? info->GetClothesKind_Machine(machineNumber) : 1;
  Mark();
  // Update measures from this position. If no player is found, a newly opened panel is not closed
  // by distance.
  if (engine::GameObject* p = ClothesChoicePlayer()) {
    openedAt_ = p->transform().Position();
    tracking_ = true;
  }
}

void Popup_ChangeClothes::OnClose() { gameObject().SetActive(false); }

void Popup_ChangeClothes::OnConfirm(int selectNum) {
  if (selectNum < 1 || selectNum > kKinds) return;
  // Mark has already locked these buttons; the test here also covers a direct call with a kind not
  // yet reached.
  if (selectNum > ReachedKinds()) {
    engine::log::Info("Popup_ChangeClothes", "kind {} is not reached at machine {}; the kind is kept", selectNum,
                      machineNumber);
    return;
  }
  StoreDirectory* store = StoreDirectory::Current();
  Machine* machine = store ? (machineNumber == 2 ? store->machine2.Get() : store->machine1.Get()) : nullptr;
  // The machine makes the change itself when the store has one; otherwise the choice is written
  // straight into GameInfo so that it is not lost.
  if (machine)
    machine->ChangeClothes(selectNum);
  else if (GameInfo* info = GameInfo::Instance())
    info->SetClothesKind_Machine(machineNumber, selectNum);
  clothesKind = selectNum;
  Mark();
  // The stand counts kinds from 0, so kind 3 is passed as 2. It follows the latest choice,
  // whichever machine that was made for.
  if (ClothesStand* stand = store ? store->clothesStand.Get() : nullptr) stand->ChangeClothes(selectNum - 1);
}

void Popup_ChangeClothes::Update() {
  if (!tracking_) return;
  engine::GameObject* p = ClothesChoicePlayer();
  // This is the straight distance from the opening point, not the path walked: pacing about within
  // 0.3 keeps the panel open.
  if (!p || glm::length(p->transform().Position() - openedAt_) <= kClothesWalkOff) return;
  // Cleared before closing, so the close is requested once even if the object stays active for a
  // while.
  tracking_ = false;
  if (UIManager* ui = UIManager::Instance())
    ui->CloseSelectClothes();
  else
    OnClose();
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindPopupChangeClothes() {
  engine::Registry::Component<Popup_ChangeClothes>("Popup_ChangeClothes")
      .Field("boxObjList", &Popup_ChangeClothes::boxObjList)
      .Field("selectObjList", &Popup_ChangeClothes::selectObjList)
      .Field("dimmedObjList", &Popup_ChangeClothes::dimmedObjList)
      .Field("kindButtons", &Popup_ChangeClothes::kindButtons)
      .Field("kindImages", &Popup_ChangeClothes::kindImages)
      .Field("machineNumber", &Popup_ChangeClothes::machineNumber)
      .Field("clothesKind", &Popup_ChangeClothes::clothesKind);
}

}  // namespace game
