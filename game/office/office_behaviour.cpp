// The office: furnishing its places with points, its daily money piles, and
// the way back to the store.
#include "game/office/office_behaviour.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/summary.h"
#include "engine/scene/registry.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/characters/follow_camera.h"
#include "game/characters/player.h"
#include "game/core/pool_manager.h"
#include "game/data/data_manager.h"
#include "game/data/game_info.h"
#include "game/data/game_property.h"
#include "game/data/global_data.h"
#include "game/data/local_time.h"
#include "game/data/office_clock.h"
#include "game/hub/global_event.h"
#include "game/office/build_sign_point.h"
#include "game/office/popup_choice_office_object.h"
#include "game/office/register_office.h"
#include "game/stage/game_controller.h"
#include "game/stations/stack_links.h"
#include "game/stations/stack_money.h"
#include "game/ui/hud_text.h"
#include "game/ui/speech_ui.h"

namespace game {

namespace {

// Runs the office scene: it restores what was built, budgets the points, furnishes one place after
// another and keeps the money piles. The saved count of built places drives it all, since that
// count is also the index of the next place to build. A paid sign leads to CreateObject, directly
// or through the choice panel; CreateObject saves the result, and PlayBuild then shows it and
// starts the next sign. Start must restore the piles before the daily check, because only empty
// piles are refilled. Leaving clears the payment under way, so the next visit's budget contains
// those points again.
constexpr char kOfficeLog[] = "OfficeBehaviour";
constexpr const char* kWorldMapScene = "1.WorldMap";

// Place 0 has sign type 400 and place 22 has 422; BuildSign_point::SetData undoes this sum to find
// its price.
ObjectType SignTypeOf(int place) { return static_cast<ObjectType>(OfficeBehaviour::kSignTypeBase + place); }

}  // namespace

// ------------------------------------------------------------ a place

void OfficeObject::SetCharObject() {
  if (engine::GameObject* c = charObject.Get()) c->SetActive(true);
}

void OfficeObject::ShowVariant(int n) {
  // Variants count from 1 and entries from 0, so n = 2 shows entry 1. An n beyond the list hides
  // everything, just as 0 does.
  for (size_t i = 0; i < myObject.size(); ++i)
    if (engine::GameObject* v = myObject[i].Get()) v->SetActive(static_cast<int>(i) + 1 == n);
}

int OfficeObject::ShownVariant() const {
  for (size_t i = 0; i < myObject.size(); ++i)
    if (const engine::GameObject* v = myObject[i].Get(); v && v->ActiveSelf()) return static_cast<int>(i) + 1;
  return 0;
}

// ------------------------------------------------------------ start

void OfficeBehaviour::Awake() {
  Register(this);
  // The bills that fly off the piles are the office's own.
  StackLinks::Get().officeMoney = OP_Money;
}

void OfficeBehaviour::OnEnable() {
  // Bindings from an earlier enable are dropped first, so one press does not run the handler
  // twice.
  buttons_.Clear();
  engine::Ref<OfficeBehaviour> self = this;
  buttons_.Bind(backBtn, [self] {
    if (OfficeBehaviour* o = self.Get()) o->OnClose();
  });
}

void OfficeBehaviour::OnDisable() { buttons_.Clear(); }

void OfficeBehaviour::Start() {
  // 1. The office plays at once; the next store start shows no name toast.
  GameInfo* info = GameInfo::Instance();
  if (info) {
    info->state = GameState::Playing;
    // The office has no upgrades of its own: the player walks at base speed.
    info->playerSpeed = info->Property().playerSpeed;
  }
  if (Plinth::FollowCamera* cam = followCamera.Get()) cam->InitCamera();
  eventTime = OfficeClock::RewardSpan();
  // The list is indexed by place: record i prices place i and names the space whose pile it opens.
  officePointDataList.clear();
  for (const auto& [idx, rec] : DataManager::Instance()->officeDataDict()) officePointDataList.push_back(rec);
  if (officePointDataList.size() < objectList.size())
    engine::log::Warn(kOfficeLog, "the point table prices {} of the {} places; the others cost nothing",
                      officePointDataList.size(), objectList.size());
  for (size_t i = 0; i < moneyList.size(); ++i)
    if (StackMoney* pile = moneyList[i].Get()) pile->SetParentType(SignTypeOf(static_cast<int>(i)));
  if (GameController* gc = GameController::Instance()) gc->isToast = false;

  // 2. What is built, and the points left for the rest.
  const int places = static_cast<int>(objectList.size());
  // The saved count is used as an index bound below, so it is brought into range and written back
  // before anything reads it.
  const int built = std::clamp(GameInfo::OfficeSeqNumber(), 0, places);
  if (built != GameInfo::OfficeSeqNumber()) {
    engine::log::Warn(kOfficeLog, "OfficeSeq {} is outside 0 … {}; {} places count as built",
                      GameInfo::OfficeSeqNumber(), places, built);
    GameInfo::SetOfficeSeqNumber(built);
  }
  objectDataArr = GameInfo::LoadArray_OfficeObjectData();
  // Places without a saved entry get 0, which is no valid variant; the loop below turns it into 1
  // for those already built.
  objectDataArr.resize(static_cast<size_t>(places), 0);
  int spent = 0;
  for (int i = 0; i < places; ++i) {
    OfficeObject* place = objectList[static_cast<size_t>(i)].Get();
    if (!place) continue;
    BuildSign_point* sign = place->myBuildSign.Get();
    if (i < built) {
      int& v = objectDataArr[static_cast<size_t>(i)];
      const int variants = std::max(1, static_cast<int>(place->myObject.size()));
      // With two variants, a saved 0 or 3 becomes 1. The repair is made in memory here and reaches
      // the save with the next CreateObject, which writes the entries up to the new place.
      if (v < 1 || v > variants) {
        engine::log::Warn(kOfficeLog, "place {} keeps variant {}, which it has not; it shows variant 1", i, v);
        v = 1;
      }
      place->ShowVariant(v);
      if (sign) {
        // Init also switches the sign on, so hiding it has to come second.
        sign->Init(SignTypeOf(i));
        sign->gameObject().SetActive(false);
      }
      spent += GetObjectPoint(i + 1);
      place->SetCharObject();
    } else {
      place->ShowVariant(0);
      if (engine::GameObject* c = place->charObject.Get()) c->SetActive(false);
      if (sign) sign->gameObject().SetActive(false);
    }
  }
  // This comes after the loop, which has just hidden the sign of this very place.
  if (built < places) InitSign(built);
  // The budget is derived on each visit, not stored: a store total of 120, with 70 built in and 10
  // paid into the open sign, leaves 40. It stops at 0 if the costs exceed the total.
  PointTotal = std::max(0, GameInfo::PointTotal() - spent - GameInfo::OfficePayFor());
  ShowPoints(PointTotal);
  engine::log::Info(kOfficeLog, "the office: {} points to spend (the stores' {} less {} built in), {} of {} built",
                    PointTotal, GameInfo::PointTotal(), spent, built, places);

  // 3. The money the piles held when the player last left.
  OpenPiles();
  GameInfo::SetOfficeMoney(0);
  std::vector<int> saved = GameInfo::LoadArray_OfficeMoney();
  saved.resize(moneyList.size(), 0);
  // At least 1, because amounts are divided by it below.
  const int tipStack = std::max(1, info ? info->Property().tipStack : GameProperty::I()->tipStack);
  int held = 0;
  for (size_t i = 0; i < moneyList.size(); ++i) {
    StackMoney* pile = moneyList[i].Get();
    const int amount = saved[i];
    if (!pile || !PileOpen(i) || amount <= 0) continue;
    // The number of pieces follows from the amount but is never 0: with a tipStack of 100, an
    // amount of 250 gives 2 and 40 gives 1, while the full amount is passed alongside.
    pile->StackOnce(std::max(1, amount / tipStack), amount, 1);
    held += amount;
  }
  GameInfo::SetOfficeMoney(held);
  // These amounts are the baseline from which OnPileCollected works out how much was taken.
  pileBefore_.assign(moneyList.size(), 0);
  for (size_t i = 0; i < moneyList.size(); ++i)
    if (StackMoney* pile = moneyList[i].Get()) pileBefore_[i] = pile->TotalMoney();
  collected_.clear();
  for (size_t i = 0; i < moneyList.size(); ++i)
    if (StackMoney* pile = moneyList[i].Get()) {
      engine::Ref<OfficeBehaviour> self = this;
      // The baseline is read when the event fires, not when subscribing, since SaveMoney replaces
      // it after each change.
      collected_.push_back(pile->fucExecuted.Subscribe([self, i] {
        if (OfficeBehaviour* o = self.Get()) o->OnPileCollected(i, o->pileBefore_[i]);
      }));
    }

  // 4. The day's money.
  CheckDailyReward();

  // 5. The player, and on the very first visit a word about the money.
  if (Player* p = player.Get()) p->OnReady();
  if (GameInfo::OfficeFirst() == 0) {
    // Marked before the speech plays, so leaving during the delay does not bring it back on the
    // next visit.
    GameInfo::SetOfficeFirst(1);
    engine::Ref<SpeechUI> speech = speechUI;
    engine::Sequence s = engine::tween::NewSequence();
    s.AppendInterval(kSpeechDelay);
    s.AppendCallback([speech] {
      if (SpeechUI* ui = speech.Get()) {
        ui->gameObject().SetActive(true);
        if (engine::Text* t = ui->txt.Get()) t->text = hud::Text("ui", "hq-money");
      }
    });
    // The bubble opens 3 seconds after the start and closes at 6; both callbacks look the object
    // up again, as it may be gone by then.
    s.AppendInterval(kSpeechSeconds);
    s.AppendCallback([speech] {
      if (SpeechUI* ui = speech.Get()) ui->gameObject().SetActive(false);
    });
    s.SetLink(gameObject());
    builds_.push_back(s);
  }
}

void OfficeBehaviour::OnDestroy() {
  // The scene ends: a pending choice and the sign under way are handed back,
  // and the piles keep their money.
  if (!ended_) {
    ended_ = true;
    RefundPending();
    // The next visit subtracts OfficePayFor from the budget, so clearing it is what returns a
    // partial payment.
    GameInfo::SetOfficePayFor(0);
    // The piles' amounts are kept at every change; a scene taken down pile
    // first would read as empty piles here, so only whole piles are kept.
    const bool whole = std::all_of(moneyList.begin(), moneyList.end(), [](const auto& p) { return p.Get(); });
    if (whole) SaveMoney();
  }
  for (engine::Sequence& s : builds_) s.Kill();
  builds_.clear();
  // The shared link is cleared only while it still holds this office's template, so one set by
  // someone else survives.
  if (StackLinks::Get().officeMoney == OP_Money) StackLinks::Get().officeMoney.Reset();
  for (size_t i = 0; i < collected_.size() && i < moneyList.size(); ++i)
    if (StackMoney* pile = moneyList[i].Get()) pile->fucExecuted.Unsubscribe(collected_[i]);
  collected_.clear();
}

// ------------------------------------------------------------ points

int OfficeBehaviour::GetObjectPoint(int idx) const {
  // Object 1 reads record 0. An idx of 0 gives record −1, which the range test turns into a price
  // of 0.
  const int record = idx - 1;
  if (record < 0 || static_cast<size_t>(record) >= officePointDataList.size()) {
    engine::log::Warn(kOfficeLog, "the point table has no record {}; object {} costs nothing", record, idx);
    return 0;
  }
  return officePointDataList[static_cast<size_t>(record)].point;
}

// Changes only the text; PointTotal is left to the caller.
void OfficeBehaviour::ShowPoints(int shown) {
  if (engine::Text* t = pointTxt.Get()) t->text = std::to_string(std::max(shown, 0));
}

void OfficeBehaviour::DecreasePoint(int num) {
  PointTotal = std::max(0, PointTotal - num);
  ShowPoints(PointTotal);
}

void OfficeBehaviour::ResetPoint() {
  int spent = 0;
  // Works from the saved count and payment, so it also discards a value set through SetPointTest.
  for (int i = 0; i < BuiltCount(); ++i) spent += GetObjectPoint(i + 1);
  PointTotal = std::max(0, GameInfo::PointTotal() - spent - GameInfo::OfficePayFor());
  ShowPoints(PointTotal);
}

void OfficeBehaviour::SetPointTest(int num) {
  PointTotal = std::max(0, num);
  ShowPoints(PointTotal);
}

int OfficeBehaviour::BuiltCount() const {
  // With 5 built, places 0 to 4 stand and 5 is next. When all are built the result equals the list
  // size, which is no valid index.
  return std::clamp(GameInfo::OfficeSeqNumber(), 0, static_cast<int>(objectList.size()));
}

BuildSign_point* OfficeBehaviour::CurrentSign() const {
  const size_t s = static_cast<size_t>(BuiltCount());
  if (s >= objectList.size()) return nullptr;
  OfficeObject* place = objectList[s].Get();
  return place ? place->myBuildSign.Get() : nullptr;
}

void OfficeBehaviour::InitSign(int place) {
  // An index past the last place is ignored without a log line.
  if (place < 0 || static_cast<size_t>(place) >= objectList.size()) return;
  OfficeObject* o = objectList[static_cast<size_t>(place)].Get();
  BuildSign_point* sign = o ? o->myBuildSign.Get() : nullptr;
  if (!sign) {
    engine::log::Error(kOfficeLog, "place {} has no point sign; nothing more can be built", place);
    return;
  }
  sign->Init(SignTypeOf(place));
}

// ------------------------------------------------------------ building

void OfficeBehaviour::OpenPopupChoice(int prepoint) {
  // The price stays pending from here until CreateObject clears it or RefundPending pays it back.
  preObjectPoint = prepoint;
  if (Popup_ChoiceOfficeObject* popup = popup_choice.Get()) {
    popup->Open(BuiltCount());
  } else {
    engine::log::Warn(kOfficeLog, "the office has no choice panel; place {} gets its first variant", BuiltCount());
    CreateObject(BuiltCount(), 1);
  }
}

void OfficeBehaviour::CreateObject(int idx, int param) {
  // Only the next place in order may be built. This also stops a repeated call: after place 4 is
  // built the count is 5, so a second request for 4 is refused.
  if (idx != BuiltCount() || static_cast<size_t>(idx) >= objectList.size()) {
    engine::log::Warn(kOfficeLog, "CreateObject({}, {}): place {} is the one to build; nothing is built", idx, param,
                      BuiltCount());
    return;
  }
  OfficeObject* place = objectList[static_cast<size_t>(idx)].Get();
  const int variants = place ? std::max(1, static_cast<int>(place->myObject.size())) : 1;
  const int v = std::clamp(param, 1, variants);
  // The price is now spent; left pending, it would be refunded when the scene closes.
  preObjectPoint = 0;
  objectDataArr.resize(objectList.size(), 0);
  objectDataArr[static_cast<size_t>(idx)] = v;
  // Only what is built is kept: one entry per built object.
  GameInfo::SaveArray_OfficeObjectData(std::vector<int>(objectDataArr.begin(), objectDataArr.begin() + idx + 1));
  // The payment turns into a built object, so the budget stays level: from a total of 100, a price
  // of 30 leaves 70 whether it counts as paid in or as built.
  GameInfo::SetOfficeSeqNumber(idx + 1);
  GameInfo::SetOfficePayFor(0);
  engine::log::Info(kOfficeLog, "office object {} built (variant {})", idx, v);
  // Everything is saved before the animation, so a scene ending halfway through still finds the
  // place built next time.
  PlayBuild(idx);
}

void OfficeBehaviour::PlayBuild(int idx) {
  OfficeObject* place = objectList[static_cast<size_t>(idx)].Get();
  if (!place) return;
  place->ShowVariant(objectDataArr[static_cast<size_t>(idx)]);
  engine::GameObject* shown = nullptr;
  if (int v = place->ShownVariant(); v > 0) shown = place->myObject[static_cast<size_t>(v - 1)].Get();
  engine::GameObject* fx = nullptr;
  if (const engine::GameObject* tpl = OP_fx_appear.Get(); tpl && shown) {
    // The effect is spawned ahead of time and kept inactive until kPopAt.
    fx = PoolManager::I()->Spawn(tpl, shown->transform().Position(), engine::QuatIdentity(), nullptr);
    if (fx) fx->SetActive(false);
  }
  // The built count has already gone up, so a pile belonging to this place opens now.
  OpenPiles();
  // The callbacks run later, when any of these objects may have been destroyed, so they hold
  // references and test them.
  engine::Ref<engine::GameObject> object = shown, effect = fx;
  engine::Ref<OfficeObject> where = place;
  engine::Ref<OfficeBehaviour> self = this;
  const int next = idx + 1;
  engine::Sequence s = engine::tween::NewSequence();
  // Hidden by scale until 0.3 s, the object grows to full size by 0.6 s, just as the next sign
  // appears; the effect returns to its pool at 0.9 s.
  if (shown) shown->transform().SetLocalScale(0.0f);
  s.InsertCallback(kPopAt, [object, effect] {
    if (engine::GameObject* e = effect.Get()) e->SetActive(true);
    if (engine::GameObject* o = object.Get())
      engine::tween::Scale(o->transform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack).SetLink(*o);
  });
  s.InsertCallback(kNextAt, [where, self, next] {
    if (OfficeObject* p = where.Get()) p->SetCharObject();
    if (OfficeBehaviour* o = self.Get(); o && next < static_cast<int>(o->objectList.size())) o->InitSign(next);
  });
  s.InsertCallback(kFxEndAt, [effect] {
    if (engine::GameObject* e = effect.Get()) PoolManager::I()->Despawn(e);
  });
  s.SetLink(gameObject());
  // Finished sequences are dropped here, so the list does not grow with every build.
  builds_.erase(std::remove_if(builds_.begin(), builds_.end(), [](const engine::Sequence& q) { return !q.IsActive(); }),
                builds_.end());
  builds_.push_back(s);
}

void OfficeBehaviour::OnChoiceCancelled() {
  // The refund must come first: Rewind reads OfficePayFor, and only after it is cleared does the
  // sign ask for its full price again.
  RefundPending();
  if (BuildSign_point* sign = CurrentSign()) {
    sign->Rewind();
    sign->isBuild = true;
  }
}

void OfficeBehaviour::RefundPending() {
  // Does nothing without a pending choice, so it may be called repeatedly. For a price of 30, the
  // 30 points TakeChunk removed return to the balance.
  if (preObjectPoint > 0) {
    PointTotal += preObjectPoint;
    GameInfo::SetOfficePayFor(0);
    preObjectPoint = 0;
    ShowPoints(PointTotal);
  }
}

// ------------------------------------------------------------ money

bool OfficeBehaviour::PileOpen(size_t pile) const {
  // The first record naming the pile's space decides. With spaces 0, 0, 1, pile 1 belongs to place
  // 2 and opens once three places are built; a pile that no record names stays closed.
  for (size_t i = 0; i < officePointDataList.size() && i < objectList.size(); ++i)
    if (officePointDataList[i].space == static_cast<int>(pile)) return static_cast<int>(i) < BuiltCount();
  return false;
}

void OfficeBehaviour::OpenPiles() {
  for (size_t i = 0; i < moneyList.size(); ++i)
    if (StackMoney* pile = moneyList[i].Get()) pile->gameObject().SetActive(PileOpen(i));
}

void OfficeBehaviour::CheckDailyReward() {
  const LocalTime::TimePoint now = LocalTime::Now();
  // The previous check is read before it is overwritten below, and the new time is recorded even
  // when no reward was due.
  const std::string last = OfficeClock::LastCheck();
  if (OfficeClock::RewardDue(now, last, eventTime)) RewardMoney();
  OfficeClock::SetLastCheck(now);
}

void OfficeBehaviour::RewardMoney() {
  int paid = 0;
  for (size_t i = 0; i < moneyList.size(); ++i) {
    StackMoney* pile = moneyList[i].Get();
    // A pile that still holds money gets nothing, so rewards left uncollected do not add up.
    if (!pile || !PileOpen(i) || pile->TotalMoney() > 0) continue;
    const int amount = GameInfo::GetOfficeReward(static_cast<int>(i));
    if (amount <= 0) continue;
    pile->Stack(amount, 1);
    paid += amount;
  }
  engine::log::Info(kOfficeLog, "the daily money: {} onto the empty piles", paid);
  SaveMoney();
}

void OfficeBehaviour::SaveMoney() {
  std::vector<int> arr(moneyList.size(), 0);
  int sum = 0;
  for (size_t i = 0; i < moneyList.size(); ++i)
    if (const StackMoney* pile = moneyList[i].Get()) {
      arr[i] = pile->TotalMoney();
      sum += arr[i];
    }
  GameInfo::SaveArray_OfficeMoney(arr);
  GameInfo::SetOfficeMoney(sum);
  // Refreshing the baseline along with the save makes the next collection count only what changed
  // since.
  pileBefore_ = arr;
}

void OfficeBehaviour::OnPileCollected(size_t pile, int before) {
  const StackMoney* p = pile < moneyList.size() ? moneyList[pile].Get() : nullptr;
  // A pile going from 250 to 0 counts 250 as taken. The sum relies on the baseline from before the
  // change, so SaveMoney has to follow it.
  const int taken = before - (p ? p->TotalMoney() : 0);
  if (taken > 0) engine::Summary::Add("office_money_collected", taken);
  SaveMoney();
}

// ------------------------------------------------------------ leaving

void OfficeBehaviour::OnClose() {
  // A second press while the scene is loading is ignored.
  if (IsClose) return;
  IsClose = true;
  RefundPending();
  GameInfo::SetOfficePayFor(0);
  SaveMoney();
  if (Player* p = player.Get()) p->Move(false);
  const std::string prev = GlobalData::I()->StagePrev();
  if (prev.empty()) {
    engine::log::Error(kOfficeLog, "OfficeBehaviour ] no store to go back to");
    // No scene change follows, so the button is made usable again.
    IsClose = false;
    return;
  }
  GlobalEvent::I()->LoadSceneStartAndAdd(prev, kWorldMapScene);
}

}  // namespace game

// ---- scene file binding

namespace game {

// The quoted names are the keys under which scene data is bound to the members, so renaming one
// means changing the scene data as well.
void BindOfficeBehaviour() {
  using engine::Registry;
  Registry::Component<OfficeObject>("OfficeObject")
      .Field("myBuildSign", &OfficeObject::myBuildSign)
      .Field("myObject", &OfficeObject::myObject)
      .Field("charObject", &OfficeObject::charObject);
  Registry::Component<OfficeObjectPool>("OfficeObjectPool")
      .Field("OP_point", &OfficeObjectPool::OP_point)
      .Field("OP_fx_appear", &OfficeObjectPool::OP_fx_appear);
  Registry::Component<OfficeBehaviour>("OfficeBehaviour")
      .Field("pointTxt", &OfficeBehaviour::pointTxt)
      .Field("popup_choice", &OfficeBehaviour::popup_choice)
      .Field("speechUI", &OfficeBehaviour::speechUI)
      .Field("OP_point", &OfficeBehaviour::OP_point)
      .Field("OP_fx_appear", &OfficeBehaviour::OP_fx_appear)
      .Field("OP_Money", &OfficeBehaviour::OP_Money)
      .Field("moneyList", &OfficeBehaviour::moneyList)
      .Field("objectList", &OfficeBehaviour::objectList)
      .Field("backBtn", &OfficeBehaviour::backBtn)
      .Field("player", &OfficeBehaviour::player)
      .Field("followCamera", &OfficeBehaviour::followCamera)
      .Field("IsClose", &OfficeBehaviour::IsClose);
}

}  // namespace game
