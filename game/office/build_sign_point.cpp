// The office's point sign: its price from the office's point table, its
// payment in office points, and its completion.
#include "game/office/build_sign_point.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "game/data/game_info.h"
#include "game/office/office_behaviour.h"
#include "game/office/register_office.h"
#include "game/signs/build_sign_fields.h"

namespace game {

namespace {
// Prices an office sign, takes its payment in points and hands over to OfficeBehaviour once it is
// paid. Init stores the type before SetBuildSign, which passes it to SetData to work out what is
// still owed; TakeChunk then moves points from the office's balance into OfficePayFor, and
// AfterAnimation_Fuc starts the choice or the build.
constexpr char kPointSignLog[] = "BuildSign_point";
}  // namespace

void BuildSign_point::Init(ObjectType objType) {
  myObjectType = objType;
  SetBuildSign();
}

void BuildSign_point::SetBuildSign() {
  gameObject().SetActive(true);
  ShowFirstChild(true);
  SetData(myObjectType);
  transform().SetLocalScale(kRestScale);
}

void BuildSign_point::Rewind() { SetBuildSign(); }

void BuildSign_point::SetData(ObjectType objType) {
  myObjectType = objType;
  point = 0;
  const OfficeBehaviour* office = OfficeBehaviour::Instance();
  if (!office) engine::log::Error(kPointSignLog, "BuildSign_point ] OfficeBehaviour ERROR");
  // Place i is type 400 + i; the table counts objects from 1.
  const int price =
      office ? std::max(office->GetObjectPoint(ToInt(objType) - OfficeBehaviour::kSignTypeBase + 1), 0) : 0;
  priceNumber = price;
  // Only the unpaid part is asked for, while priceNumber keeps the full price for a refund: price
  // 30 with 10 paid leaves 20.
  total = price - GameInfo::OfficePayFor();
  remainPrice = total;
  SetProcces();
}

int BuildSign_point::Balance() const {
  const OfficeBehaviour* office = OfficeBehaviour::Instance();
  return office ? office->PointTotal : 0;
}

bool BuildSign_point::TakeChunk(int chunk) {
  OfficeBehaviour* office = OfficeBehaviour::Instance();
  // A chunk is taken whole or not at all; one equal to the balance still passes.
  if (!office || office->PointTotal < chunk) return false;
  office->DecreasePoint(chunk);
  // Balance and paid amount move by the same chunk, so their sum holds and ResetPoint arrives at
  // the same balance.
  GameInfo::SetOfficePayFor(GameInfo::OfficePayFor() + chunk);
  return true;
}

void BuildSign_point::AfterAnimation_Fuc() {
  OfficeBehaviour* office = OfficeBehaviour::Instance();
  if (!office) {
    engine::log::Error(kPointSignLog, "BuildSign_point ] OfficeBehaviour ERROR");
    return;
  }
  // The choice gets the full price because cancelling gives that much back.
  if (type == SignType::Office_ChoiceBuild)
    office->OpenPopupChoice(priceNumber);
  else
    office->CreateObject(GameInfo::OfficeSeqNumber(), 1);
  Hide();
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindBuildSignPoint() { SignFields<BuildSign_point>("BuildSign_point"); }

}  // namespace game
