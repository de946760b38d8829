// The step machinery every build script shares.
#include "game/meta/tutorial.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/registry.h"
#include "game/characters/ai_manager.h"
#include "game/characters/follow_camera.h"
#include "game/characters/player.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/data/save_load_data.h"
#include "game/hub/global_event.h"
#include "game/hub/localization.h"
#include "game/meta/register_meta.h"
#include "game/signs/build_sign.h"
#include "game/signs/build_sign_build.h"
#include "game/signs/build_sign_clothes.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/signs/store_events.h"
#include "game/signs/unlock_object.h"
#include "game/stage/stage_manager.h"
#include "game/stage/stage_prefab.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/counter.h"
#include "game/stations/drive_thr.h"
#include "game/stations/fitting_room.h"
#include "game/stations/machine.h"
#include "game/stations/my_object.h"
#include "game/stations/pack_table.h"
#include "game/stations/stack.h"
#include "game/stations/stack_money.h"
#include "game/world/hud.h"

namespace game {

namespace {
// Runs a store's teaching script, a list of numbered rows, one row at a time. SetUnlock saves the
// row's number, makes the row current and lets SetUpRow show its guide, sign and speech. The row
// is then ended by Update, which polls Holds, or by an event or popup callback; both go through
// Complete to Advance, which saves the next number and starts NextIE, and that calls SetUnlock
// again. token_ rises at each set-up and each advance, so step callbacks that carry an older token
// do nothing. Init picks up at the saved number.
constexpr const char* kTutorialLog = "Tutorial";
// The machine clothes steps: the arrow over the clothes sign and the wait
// after the level rose.
const engine::Vec3 kMachineSignArrow(-0.1f, 2.5f, 0);
constexpr float kMachineStepDelay = 5.0f;
constexpr float kSignFocusSeconds = 2.0f;

// Without a running engine the frame stays 0, and an AtOnce step, which needs a later frame than
// its set-up's, does not end.
int64_t FrameNow() { return engine::Runtime::HasCurrent() ? engine::Runtime::Current().GetTime().frameCount : 0; }
}  // namespace

// Returns a pointer into the script itself, which is kept in current_ and compared by address in
// Complete, so the rows must outlive their use and stay where they are. Of two rows with one
// number the first wins; an unknown number gives null.
const ScriptStep* FindStep(std::span<const ScriptStep> script, int number) {
  for (const ScriptStep& s : script)
    if (s.number == number) return &s;
  return nullptr;
}

// The current row, the awaited sign and pile and the event handles are not copied: a copy must not
// cancel the original's subscriptions or end its steps. OnEnable works the machine step numbers
// out again.
Tutorial::Tutorial(const Tutorial& o)
    : ComponentT(o),
      StageTutorial(o),
      myStage(o.myStage),
      arrowTarget(o.arrowTarget),
      lastNumber(o.lastNumber),
      Num_employCounter(o.Num_employCounter),
      Num_employDriveThr(o.Num_employDriveThr),
      Num_rotationEvent(o.Num_rotationEvent),
      Num_adsInter(o.Num_adsInter),
      Num_iconBtnShow(o.Num_iconBtnShow),
      Num_iconMissionBtnShow(o.Num_iconMissionBtnShow),
      isTutorial(o.isTutorial) {}

const TutorialSteps& Tutorial::Steps() const { return TutorialSteps::For(TutorialScript::Base); }

StageManager* Tutorial::Manager() const { return StageManager::Instance(); }
GameInfo* Tutorial::Info() const { return GameInfo::Instance(); }

void Tutorial::SetThresholds() {
  const TutorialSteps& s = Steps();
  lastNumber = s.lastNumber();
  Num_employCounter = s.GetEmployCounterNumber();
  Num_employDriveThr = s.GetEmployDriveThrNumber();
  Num_rotationEvent = s.GetRotationNumber();
  Num_adsInter = s.GetAdsInterNumber();
  Num_iconBtnShow = s.GetIconBtnShowNumber();
  machine1_upgrade1 = s.GetMachineUpgradeStep(ObjectType::Machine1_LvUp1);
  machine2_upgrade1 = s.GetMachineUpgradeStep(ObjectType::Machine2_LvUp1);
  machine1_upgrade2 = s.GetMachineUpgradeStep(ObjectType::Machine1_LvUp2);
  machine2_upgrade2 = s.GetMachineUpgradeStep(ObjectType::Machine2_LvUp2);
}

void Tutorial::OnEnable() {
  SetThresholds();
  // The flag keeps a second OnEnable from subscribing twice, which would leave a subscription
  // whose handle is lost to OnDisable.
  if (!listeningSettings_) {
    engine::Ref<Tutorial> self(this);
    settingsHandle_ = GlobalEvent::I()->eventGlobalSettingUpdated.Subscribe([self](GlobalSetting&) {
      if (Tutorial* t = self.Get()) t->OnSettingsUpdated();
    });
    listeningSettings_ = true;
  }
}

void Tutorial::OnDisable() {
  Release();
  if (listeningSettings_) GlobalEvent::I()->eventGlobalSettingUpdated.Unsubscribe(settingsHandle_);
  listeningSettings_ = false;
}

// The events are reached through the refs, so the refs are reset last. SetUnlock and OnFucExecuted
// call this so that the sign or pile of a step already left cannot end a later one.
void Tutorial::Release() {
  if (BuildSign* s = awaitedSign_.Get()) s->fucExecuted.Unsubscribe(signHandle_);
  if (StackMoney* m = firstMoney_.Get()) m->fucExecuted.Unsubscribe(moneyHandle_);
  awaitedSign_.Reset();
  firstMoney_.Reset();
}

// ------------------------------------------------------------ the machinery

void Tutorial::Init() {
  Release();
  StopAllCoroutines();
  current_ = nullptr;
  GameInfo* gi = Info();
  if (!gi) {
    engine::log::Error(kTutorialLog, "Tutorial : no GameInfo; the store's script does not start");
    return;
  }
  if (!myStage)
    if (StageManager* m = Manager()) myStage = m->myStage;
  if (!AI) AI = AIManager::Instance();
  if (Script().empty()) {
    isTutorial = false;
    return;
  }
  const int saved = gi->GetTutorialNumber();
  // A store built past its script (a developer's fully built store) has
  // nothing left to teach.
  if (saved > lastNumber) {
    isTutorial = false;
    return;
  }
  // A saved 0 starts at step 1; a higher number has its step set up again from the beginning.
  SetUnlock(std::max(saved, 1));
}

void Tutorial::SetUnlock(int num) {
  GameInfo* gi = Info();
  const ScriptStep* row = FindStep(Script(), num);
  if (!gi || !row) {
    engine::log::Error(kTutorialLog, "Tutorial : step {} is not in the store's script", num);
    isChectNext = false;
    return;
  }
  Release();
  ++token_;
  // The tutorial number is the store's build progress: it is written at
  // once, so that a crash cannot lose a step.
  gi->SetTutorialNumber(num);
  SaveLoadData::SaveCurrent();
  // Set before SetUpRow, because a set-up may call CameraMoveSet, whose pause would be undone if
  // this came after it.
  gi->state = GameState::Playing;
  Hud& hud = Port<Hud>::Get();
  hud.OffGuideText();
  guideShown_ = false;
  hud.OffArrowUI(1);
  // Needed before SetUpRow: set-ups such as SetUpgradeMachine read current_, and Complete ignores
  // a row that is not current.
  current_ = row;
  progressSent_ = false;
  setUpFrame_ = FrameNow();
  // Off for rows that an event or a popup ends, so Update passes them by.
  isChectNext = IsPolled(row->done);
  SetUpRow(*row);
}

void Tutorial::SetUpRow(const ScriptStep& row) {
  if (row.setUp) row.setUp(*this);
  // A set-up may have moved the script on (a missing piece).
  if (current_ != &row) return;
  if (row.guide > 0) ShowGuide(row.guide);
  if (row.sign != ObjectType::None) OfferSign(row);
  if (row.speech > 0) SpeechAfter(row.speech, row.speechAfter);
  Hud& hud = Port<Hud>::Get();
  const int token = token_;
  engine::Ref<Tutorial> self(this);
  // The pile or a popup may call this late or more than once; when the step has been left, token_
  // has moved on and the call does nothing.
  auto complete = [self, token] {
    Tutorial* t = self.Get();
    if (t && t->token_ == token && t->current_) t->Complete(*t->current_);
  };
  switch (row.done) {
    case StepDone::FirstMoney:
      if (StackMoney* pile = firstMoney_.Get())
        moneyHandle_ = pile->fucExecuted.Subscribe(complete);
      else
        complete();  // no pile to collect: the store goes on without it
      break;
    case StepDone::FreeJewels:
      hud.OnFreeJewelPopup(complete);
      break;
    case StepDone::FreeReward:
      hud.OnFreeRewardPopup(row.arg, complete);
      break;
    // Ends within its own set-up and without Complete, so no progress event is sent and the row's
    // speechDone is not spoken.
    case StepDone::PassOn:
      current_ = nullptr;
      PlayNext(row.delay);
      break;
    // No further number is saved and no routine is started, so the script stops at this row.
    case StepDone::Last:
      current_ = nullptr;
      isChectNext = false;
      isTutorial = false;
      engine::log::Info(kTutorialLog, "Tutorial : the store's script is through");
      break;
    default:
      break;
  }
}

// Rows that do not end with Built or BuiltThenNotice are only shown their sign here; another
// condition ends them, so a missing sign leaves them waiting for that.
void Tutorial::OfferSign(const ScriptStep& row) {
  StageManager* m = Manager();
  if (!m) return;
  const bool arrow = row.view == SignView::ArrowCamera;
  const bool camera = row.view == SignView::Camera || row.view == SignView::ArrowCamera;
  BuildSign* sign = m->OpenBuildSign(row.sign, arrow, camera);
  if (!sign) {
    // A store without this section cannot build it: the script would wait
    // for ever, so the step counts as done.
    if (row.done == StepDone::Built || row.done == StepDone::BuiltThenNotice) {
      engine::log::Warn(kTutorialLog, "Tutorial : step {} has no sign in this store; passed", row.number);
      Complete(row);
    }
    return;
  }
  if (row.done == StepDone::Built || row.done == StepDone::BuiltThenNotice) AwaitSign(*sign, row);
}

void Tutorial::AwaitSign(BuildSign& sign, const ScriptStep& row) {
  if (BuildSign* s = awaitedSign_.Get()) s->fucExecuted.Unsubscribe(signHandle_);
  awaitedSign_ = &sign;
  const int token = token_;
  const bool notice = row.done == StepDone::BuiltThenNotice;
  engine::Ref<Tutorial> self(this);
  signHandle_ = sign.fucExecuted.Subscribe([self, token, notice] {
    Tutorial* t = self.Get();
    if (!t || t->token_ != token || !t->current_) return;
    // The sign could fire again while the notice is pending, so the subscription goes first.
    if (BuildSign* s = t->awaitedSign_.Get()) s->fucExecuted.Unsubscribe(t->signHandle_);
    t->awaitedSign_.Reset();
    if (!notice) {
      t->Complete(*t->current_);
      return;
    }
    // The VIP room: the progress event now, the notice a moment later; the
    // step completes when the player closes it.
    t->SetAnalyticsLog(t->current_->number);
    // Complete then leaves the progress event out when the notice is closed, so the step reports
    // once.
    t->MarkProgressSent();
    t->StartCoroutine(t->LaterIE(2.0f, [self, token] {
      // The token is checked again in the popup's callback, because the script can be reset during
      // the 2 s or while the popup is open.
      Port<Hud>::Get().OnVipRoomPopup([self, token] {
        Tutorial* tt = self.Get();
        if (tt && tt->token_ == token && tt->current_) tt->Complete(*tt->current_);
      });
    }));
  });
}

void Tutorial::Complete(const ScriptStep& row) {
  // Lets a row end only once: Advance clears current_, so a second call for the same row returns
  // here.
  if (current_ != &row) return;
  const int speechDone = row.speechDone;
  // Machine steps leave by their own way: FucUpgradeMachine clears the hints, sends the progress
  // event and waits kMachineStepDelay in place of the row's delay.
  if (row.done == StepDone::MachineLevel) {
    FucUpgradeMachine(row.number);
    return;
  }
  // A staff post is a section of its own: it stands once its cashier does,
  // as a restart from the saved number shows it.
  if (row.done == StepDone::CounterStaffed) StandPost(ObjectType::Counter_employ);
  if (row.done == StepDone::WindowStaffed) StandPost(ObjectType::DrivingThr_employ);
  if (!progressSent_) SetAnalyticsLog(row.number);
  OnFucExecuted(row.delay, [speechDone] {
    if (speechDone > 0) Port<Hud>::Get().OnSpeech(speechDone, Hud::kDefaultSpeechSpaceY);
  });
}

void Tutorial::OnFucExecuted(float delayTime, std::function<void()> callback) {
  Release();
  Advance(delayTime, std::move(callback));
}

void Tutorial::PlayNext(float delayTime) { Advance(delayTime, {}); }

// The next number is saved before the wait, so a stop during it resumes at the next step: ending
// step 7 writes 8 at once, and NextIE sets 8 up after the delay. Clearing current_ and raising
// token_ shuts out polls and late callbacks of the old step meanwhile.
void Tutorial::Advance(float delayTime, std::function<void()> callback) {
  GameInfo* gi = Info();
  if (!gi) return;
  isChectNext = false;
  current_ = nullptr;
  ++token_;
  const int next = gi->GetTutorialNumber() + 1;
  gi->SetTutorialNumber(next);
  SaveLoadData::SaveCurrent();
  if (callback) callback();
  if (next != lastNumber) StartCoroutine(NextIE(next, delayTime));
}

engine::Routine Tutorial::NextIE(int number, float delay) {
  if (delay > 0) co_await engine::WaitForSeconds(delay);
  GameInfo* gi = Info();
  // A reset or a newer step took over meanwhile.
  if (!gi || gi->GetTutorialNumber() != number || current_) co_return;
  SetUnlock(number);
}

void Tutorial::Update() {
  if (!isChectNext || !current_) return;
  const ScriptStep& row = *current_;
  if (IsPolled(row.done) && Holds(row)) Complete(row);
}

// Answers for the polled kinds and gives false for the rest. A missing manager, player, station or
// pile reads as not yet done, so the step waits rather than ending early. The AIManager is looked
// up again if it was not there at Init.
bool Tutorial::Holds(const ScriptStep& row) {
  StageManager* m = Manager();
  Player* player = Player::Instance();
  AIManager* ai = AI.Get();
  if (!ai) ai = (AI = AIManager::Instance()).Get();
  auto carried = [player]() -> const Stack* { return player ? player->GetStack() : nullptr; };
  switch (row.done) {
    case StepDone::AtOnce:
      // Not in the frame of the set-up itself: a step set up in frame 120 ends in 121 at the
      // earliest.
      return FrameNow() > setUpFrame_;
    case StepDone::CarriesClothes: {
      const Stack* s = carried();
      const MyObject* bottom = s ? s->Bottom() : nullptr;
      // The bottom item decides for the whole pile; what lies on top of it is not checked.
      return bottom && bottom->Type() == StackObjectType::Clothes;
    }
    case StepDone::CarriesNothing: {
      const Stack* s = carried();
      return s && s->IsEmpty();
    }
    case StepDone::StandStocked: {
      const ClothesStand* stand = m ? m->clothesStand.Get() : nullptr;
      const Stack* pile = stand ? stand->myStack.Get() : nullptr;
      return pile && !pile->IsEmpty();
    }
    case StepDone::TriedOn: {
      const FittingRoom* room = m ? m->GetFittingRoom(1) : nullptr;
      const Stack* pile = room ? room->myStack.Get() : nullptr;
      const MyObject* bottom = pile ? pile->Bottom() : nullptr;
      return bottom && bottom->Type() == StackObjectType::Trash;
    }
    case StepDone::RoomCleared: {
      const FittingRoom* room = m ? m->GetFittingRoom(1) : nullptr;
      const Stack* pile = room ? room->myStack.Get() : nullptr;
      // An empty pile is enough, so the step ends at its first poll if the room has been cleared
      // already.
      return pile && pile->IsEmpty();
    }
    case StepDone::CounterStaffed: {
      const Counter* c = m ? m->GetCounter() : nullptr;
      return c && c->HasStationedWorker();
    }
    case StepDone::WindowStaffed: {
      const DrivingThr* d = m ? m->GetDriveThr() : nullptr;
      return d && d->HasStationedWorker();
    }
    case StepDone::CustomerSent:
      return ai && ai->GetSpecialCustomerNumber() == 0;
    case StepDone::StaffHired:
      return ai && !ai->moveEmployeeList.empty();
    case StepDone::BoxPacked: {
      const PackTable* p = m ? m->GetPackTable() : nullptr;
      return p && p->myPack;
    }
    case StepDone::BusSent:
      return ai && !ai->GetBusCome();
    case StepDone::MachineLevel: {
      const GameInfo* gi = Info();
      // Compared with the level SetUpgradeMachine noted, not with a fixed one: noted at 1, the
      // step ends at 2. The row's arg therefore has to name the same machine as its set-up does.
      return gi && gi->GetClothesLv_Machine(row.arg) > machineLevelAtEntry_;
    }
    default:
      return false;
  }
}

// ------------------------------------------------------------ step helpers

std::string Tutorial::GetGuideKey(int idx) { return fmt::format("tuto{:02}", idx); }

// The number is padded to two digits, so guide 7 is looked up as tuto07 and guide 23 as tuto23.
std::string Tutorial::GetGuideString(int idx) {
  return Port<Localization>::Get().Localize("tutorial", GetGuideKey(idx));
}

void Tutorial::ShowGuide(int idx) {
  guidekey = GetGuideKey(idx);
  guideShown_ = true;
  Port<Hud>::Get().OnGuideText(GetGuideString(idx));
}

// guidekey is kept when the guide goes off, so guideShown_ has to decide whether the new text is
// shown or only exchanged. An empty key means that no guide has been shown yet.
void Tutorial::OnSettingsUpdated() {
  if (guidekey.empty()) return;
  const std::string text = Port<Localization>::Get().Localize("tutorial", guidekey);
  if (guideShown_)
    Port<Hud>::Get().OnGuideText(text);
  else
    Port<Hud>::Get().OnlyChangeGuideText(text);
}

void Tutorial::ArrowAt(engine::GameObject* at, engine::Vec3 offset, engine::GameObject* station) {
  Hud& hud = Port<Hud>::Get();
  // Either object may be null; its marker is then left as it was, not switched off.
  if (at) hud.OnArrowUI(&at->transform(), offset, 1);
  if (station) hud.OnArrowDirect(station);
}

void Tutorial::SpeechAfter(int speech, float seconds) { StartCoroutine(SpeechIE(speech, seconds)); }

engine::Routine Tutorial::SpeechIE(int speech, float seconds) {
  // Taken before the wait, to tell afterwards whether the script has moved on.
  const int token = token_;
  if (seconds > 0) co_await engine::WaitForSeconds(seconds);
  // A speech of a step already left would talk about something else.
  if (token != token_ && current_ == nullptr && seconds > 0) co_return;
  Port<Hud>::Get().OnSpeech(speech, Hud::kDefaultSpeechSpaceY);
}

// fn runs whatever step the script is on by then, so a callback that belongs to one step has to
// carry the token, as the one in AwaitSign does. Init stops those still pending.
void Tutorial::Later(float seconds, std::function<void()> fn) { StartCoroutine(LaterIE(seconds, std::move(fn))); }

// fn is taken by value so that it lives in the coroutine's own frame across the wait; a reference
// could dangle by then.
engine::Routine Tutorial::LaterIE(float seconds, std::function<void()> fn) {
  co_await engine::WaitForSeconds(seconds);
  if (fn) fn();
}

// Lays the pile out and notes it in firstMoney_; SetUpRow does the subscribing. Returning with
// firstMoney_ empty makes SetUpRow end a FirstMoney step at once, so a store without a pile is not
// stuck.
void Tutorial::OfferFirstMoney(bool arrow) {
  StagePrefab* stage = myStage.Get();
  engine::GameObject* pileObj = stage ? stage->FirstMoney.Get() : nullptr;
  StackMoney* pile = pileObj ? pileObj->GetComponentInChildren<StackMoney>(true) : nullptr;
  GameInfo* gi = Info();
  if (!pile || !gi) {
    engine::log::Warn(kTutorialLog, "Tutorial : the store has no starting money pile");
    return;
  }
  const int price = gi->GetUnlockPrice(ObjectType::None);
  // The pile is laid out afresh at every set-up of the step, less what a
  // stop in the middle of collecting it left in the purse: in the first
  // store's first step nothing else brings money, so the purse is what was
  // collected of it.
  int left = price;
  // With a price of 100 and 30 in the purse, 70 is left to lay out; a purse of 250 is clamped to
  // 100 and leaves 0. Other stores and later steps lay out the full price.
  if (GameInfo::StageNumber() == 1 && gi->GetTutorialNumber() <= 1)
    left = price - std::clamp(GameInfo::Money(), 0, price);
  if (left <= 0 && pile->myMoney <= 0) {
    engine::log::Info(kTutorialLog, "Tutorial : the starting money was collected before the last stop");
    pileObj->SetActive(false);
    return;  // the step finds no pile and goes on
  }
  pileObj->SetActive(true);
  pile->isFirstMoney = true;
  // A pile that still holds money is not stacked again, or a second set-up in the same run would
  // pay out more than the price. The lower bound of 1 keeps a small rest from giving empty
  // bundles.
  if (pile->myMoney <= 0) pile->StackOnce(std::max(1, left / kFirstMoneyBundles), left, 1);
  firstMoney_ = pile;
  Hud& hud = Port<Hud>::Get();
  hud.OnArrowDirect(pileObj);
  if (arrow) hud.OnArrowUI(&pileObj->transform(), engine::Vec3(-0.2f, 4.0f, 0), 1);
}

void Tutorial::HideFirstMoney() {
  StagePrefab* stage = myStage.Get();
  if (engine::GameObject* pileObj = stage ? stage->FirstMoney.Get() : nullptr) pileObj->SetActive(false);
  Port<Hud>::Get().OffArrowUI(1);
}

// Takes the same steps as OpeningOrder does for a post it steps over: the piece on, its sign off,
// then AfterUnlockObject. A store without this post is left as it is.
void Tutorial::StandPost(ObjectType post) {
  StageManager* m = Manager();
  UnlockObject* section = m ? m->GetUnlockObject(post) : nullptr;
  if (!section) return;
  if (engine::GameObject* piece = section->MyObject.Get()) piece->SetActive(true);
  if (BuildSign_build* sign = section->UnlockSignObject.Get()) sign->gameObject().SetActive(false);
  section->AfterUnlockObject();
}

void Tutorial::ShowStaffSign(ObjectType station) {
  StageManager* m = Manager();
  BuildSign_upgrade* sign = m ? m->GetUpgradeSign(station) : nullptr;
  if (!sign) {
    engine::log::Warn(kTutorialLog, "Tutorial : the store has no staff sign at {}", ToInt(station));
    return;
  }
  sign->gameObject().SetActive(true);
  sign->Init(station);
  // Cleared after Init, so that whatever Init leaves in it does not count.
  sign->isBuild = false;
}

// ------------------------------------------------------------ camera focus

void Tutorial::CameraMoveSet(engine::GameObject& target, float focusTime, float delayTime) {
  if (Plinth::FollowCamera* cam = Plinth::FollowCamera::Instance())
    cam->CameraMoveTarget(&target.transform(), focusTime, delayTime);
  // The game is paused even when there is no camera to move; FocusIE ends the pause, so it is
  // started in either case.
  SetGameStatePause();
  Hud& hud = Port<Hud>::Get();
  hud.OffArrowDirect();
  hud.HideSpeechForFocus(true);
  hud.SetIsCameraZoomOut(false);
  // A focus of 2 s without delay keeps the game still for 2 s plus kFocusTail.
  StartCoroutine(FocusIE(focusTime + delayTime + kFocusTail));
}

engine::Routine Tutorial::FocusIE(float seconds) {
  // A second focus requested meanwhile keeps the game still for its own time.
  const int token = ++focusToken_;
  co_await engine::WaitForSeconds(seconds);
  if (token != focusToken_) co_return;
  SetGameStatePlay();
  // Brings back the indicator that CameraMoveSet turned off. arrowTarget is read only now, after
  // the wait, so a caller may set it after CameraMoveSet, as SetUpgradeMachine does.
  SetArrowDirect();
  Hud& hud = Port<Hud>::Get();
  hud.HideSpeechForFocus(false);
  hud.SetIsCameraZoomOut(true);
}

void Tutorial::SetGameStatePause() {
  if (GameInfo* gi = Info()) gi->state = GameState::Pause;
  if (Player* p = Player::Instance()) p->Move(false);
}

void Tutorial::SetGameStatePlay() {
  if (GameInfo* gi = Info()) gi->state = GameState::Playing;
}

void Tutorial::SetArrowDirect() {
  if (engine::GameObject* target = arrowTarget.Get()) Port<Hud>::Get().OnArrowDirect(target);
}

// ------------------------------------------------------------ machine steps

void Tutorial::SetUpgradeMachine(int machine1_2) {
  StageManager* m = Manager();
  GameInfo* gi = Info();
  Machine* machine = m ? (machine1_2 == 1 ? m->machine1.Get() : m->machine2.Get()) : nullptr;
  BuildSign_clothes* sign = machine ? machine->upgradeClothes.Get() : nullptr;
  if (!sign || !gi) {
    engine::log::Warn(kTutorialLog, "Tutorial : machine {} has no clothes sign; its step is passed", machine1_2);
    // The delay goes by value, as Advance clears current_. SetUpRow then finds that its row is no
    // longer current and shows nothing more of it.
    if (current_) OnFucExecuted(current_->delay);
    return;
  }
  // Noted before the sign is offered, so that the upgrade bought there counts as a rise.
  machineLevelAtEntry_ = gi->GetClothesLv_Machine(machine1_2);
  ShowGuide(23);
  sign->gameObject().SetActive(true);
  sign->Init(machine1_2 == 1 ? ObjectType::Machine1 : ObjectType::Machine2);
  Hud& hud = Port<Hud>::Get();
  hud.SetDestination(&machine->gameObject());
  hud.OnArrowUI(&sign->transform(), kMachineSignArrow, 1);
  CameraMoveSet(sign->gameObject(), kSignFocusSeconds, 0);
  arrowTarget = &sign->gameObject();
}

void Tutorial::FucUpgradeMachine(int checkNum) {
  // Guards against a call for a step the script has already left.
  if (CurrentStep() != checkNum) return;
  progressSent_ = true;
  Hud& hud = Port<Hud>::Get();
  // SetUnlock clears the guide and the arrow too, but only after the 5 s wait; here they go as
  // soon as the level has risen.
  hud.OffGuideText();
  guideShown_ = false;
  hud.OffArrowUI(1);
  hud.SetDestination(nullptr);
  hud.OffArrowDirect();
  SetAnalyticsLog(checkNum);
  OnFucExecuted(kMachineStepDelay);
}

// Step 12 of store 1 is sent as CP, STAGE1 and 12.
void Tutorial::SetAnalyticsLog(int param) {
  const StageManager* m = Manager();
  const int stage = m ? m->StageNumber() : GameInfo::StageNumber();
  if (GlobalEvent* hub = GlobalEvent::I())
    hub->AnalyticsLog("CP", fmt::format("STAGE{}", stage), std::to_string(param));
}

}  // namespace game

// ---- scene file binding

namespace game {

namespace {
// One helper serves the three classes because these fields lie in Tutorial itself.
// Num_iconMissionBtnShow is bound since SetThresholds does not fill it; the other thresholds are
// worked out from Steps() at OnEnable, so a scene value would be overwritten.
template <class C>
void BindTutorialFields(engine::Binder<C> b) {
  b.Field("arrowTarget", &Tutorial::arrowTarget)
      .Field("Num_iconMissionBtnShow", &Tutorial::Num_iconMissionBtnShow)
      .Field("isTutorial", &Tutorial::isTutorial);
}
}  // namespace

void BindTutorials() {
  using engine::Registry;
  BindTutorialFields(Registry::Component<Tutorial>("Tutorial"));
  BindTutorialFields(Registry::Component<Tutorial01>("Tutorial01"));
  BindTutorialFields(Registry::Component<Tutorial02>("Tutorial02").Field("isRestart", &Tutorial02::isRestart));
}

}  // namespace game
