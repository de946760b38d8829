// The unlock group's sign: price from the unlock table, completion builds.
#include "game/signs/build_sign_build.h"

#include "engine/scene/registry.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/signs/build_sign_fields.h"
#include "game/signs/register_signs.h"
#include "game/signs/sign_host.h"
#include "game/signs/unlock_object.h"

namespace game {

void BuildSign_build::Init(ObjectType objType) {
  type = SignType::Build;
  BuildSign::Init(objType);
}

void BuildSign_build::SetBuildSign() { SetData(myObjectType); }

void BuildSign_build::AfterAnimation_Fuc() {
  // The group the sign stands in decides what is built.
  ObjectType build = myObjectType;
  if (const UnlockObject* group = gameObject().GetComponentInParent<UnlockObject>()) build = group->Type;
  Port<SignHost>::Get().CreateBuild(build);
  if (GameInfo* gi = Info()) gi->IncreasePoint(point);
  Hide();
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindBuildSignBuild() { SignFields<BuildSign_build>("BuildSign_build"); }

}  // namespace game
