// The station's staff and level sign.
#include "game/stage/build_sign_upgrade.h"

#include "game/data/game_info.h"
#include "game/meta/tutorial_steps.h"
#include "game/stage/sign_links.h"

namespace game {

namespace {
// The highest level at which a station still offers a level sign.
constexpr int kLastOfferedLevel = 3;
}  // namespace

void BuildSign_upgrade::OnEnable() {
  BuildSign::OnEnable();
  if (type == SignType::Employ || type == SignType::Upgrade) isBuild = true;
}

void BuildSign_upgrade::Init(ObjectType objType) {
  myObjectType = objType;
  SetBuildSign();
  if (auto* fx = fx_upgrade.Get()) fx->SetActive(false);
}

// Picks hire or level offer, then hides the sign again where the stage, the tutorial or the
// station's cap rules it out. A level 0 counter with nobody stationed gets Employ; the same
// counter with a worker, or at level 1, gets Upgrade.
void BuildSign_upgrade::SetBuildSign() {
  GameInfo* gi = Info();
  if (!gi) return;
  const int level = gi->GetGimmickLevel(myObjectType);
  if (level > kLastOfferedLevel) {
    Hide();
    return;
  }
  gameObject().SetActive(true);
  const bool stage1 = GameInfo::StageNumber() == 1;
  const int tutorial = gi->GetTutorialNumber();
  type = SignType::Upgrade;
  if (myObjectType == ObjectType::Counter || myObjectType == ObjectType::DrivingThr) {
    SignLinks& links = SignLinks::Get();
    // The hook may be unset; the station then counts as having no worker.
    const bool stationed = links.isWorkerStationed && links.isWorkerStationed(myObjectType);
    type = !stationed && level == 0 ? SignType::Employ : SignType::Upgrade;
    SetTypeImg(type);
    // The counter's sign stays hidden up to and including kStage1CounterSignAfter, except at
    // kStage1CounterSignStep.
    if (stage1 && myObjectType == ObjectType::Counter && tutorial != TutorialSteps::kStage1CounterSignStep &&
        tutorial <= TutorialSteps::kStage1CounterSignAfter) {
      Hide();
      return;
    }
  }
  if (myObjectType == ObjectType::PackingTable && level >= GameInfo::GimmickLevelCap(ObjectType::PackingTable)) {
    Hide();
    return;
  }
  if (stage1 && (myObjectType == ObjectType::PackingTable || myObjectType == ObjectType::Machine1) &&
      tutorial <= TutorialSteps::kStage1CounterSignAfter) {
    Hide();
    return;
  }
  // Reached once the hide checks have passed, so a sign hidden by them is not added.
  gi->AddUpgradeSign(myObjectType);
  ShowFirstChild(true);
  SetData(myObjectType);
  transform().SetLocalScale(kRestScale);
}

// Hiring also runs Upgrade, so taking on a worker at level 0 moves the station on from that level.
void BuildSign_upgrade::AfterAnimation_Fuc() {
  SignLinks& links = SignLinks::Get();
  if (type == SignType::Upgrade) {
    Reset();
    if (links.endPlayerPayment) links.endPlayerPayment();
  } else if (type == SignType::Employ) {
    Reset();
    if (links.employStationed) links.employStationed(myObjectType);
  } else {
    return;
  }
  Upgrade();
}

void BuildSign_upgrade::Upgrade() {
  if (auto* fx = fx_upgrade.Get()) fx->SetActive(true);
  GameInfo* gi = Info();
  if (!gi) return;
  // Level 3 still passes and is raised; once the level is 4, SetBuildSign hides the sign.
  if (gi->GetGimmickLevel(myObjectType) > kLastOfferedLevel) {
    Hide();
    return;
  }
  gi->SetGimmickLevelUp(myObjectType);
  // A zero cost above level 0 means there is no next price to offer, so no return is scheduled.
  if (gi->GetGimmickLevel(myObjectType) > 0 && gi->GetUpgradeCost(myObjectType) == 0) {
    Hide();
    return;
  }
  StartCoroutine(NextLevelIE());
}

engine::Routine BuildSign_upgrade::NextLevelIE() {
  co_await engine::WaitForSeconds(kNextLevelDelay);
  CreateBuildSign();
}

}  // namespace game
