// The machine's clothes-level sign.
#include "game/signs/build_sign_clothes.h"

#include "engine/scene/registry.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/signs/build_sign_fields.h"
#include "game/signs/player_payment.h"
#include "game/signs/register_signs.h"
#include "game/signs/sign_host.h"

namespace game {

void BuildSign_clothes::Init(ObjectType objType) {
  type = SignType::UpgradeClothes;
  BuildSign::Init(objType);
}

void BuildSign_clothes::SetBuildSign() {
  gameObject().SetActive(true);
  SetData(myObjectType);
  transform().SetLocalScale(kRestScale);
}

void BuildSign_clothes::AfterAnimation_Fuc() {
  if (GameInfo* gi = Info()) gi->IncreasePoint(point);
  Port<PlayerPayment>::Get().EndPlayerPayment();
  Port<SignHost>::Get().MachineClothesLevelUp(myObjectType == ObjectType::Machine1 ? 1 : 2);
  // Set up again for the next level's price, then hidden until the machine
  // offers it.
  Reset();
  ShowFirstChild(true);
  Hide();
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindBuildSignClothes() { SignFields<BuildSign_clothes>("BuildSign_clothes"); }

}  // namespace game
