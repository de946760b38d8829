// Store 1's script: a 45-step introduction that builds the store sign by
// sign and, between the signs, teaches carrying, selling, cleaning, hiring
// and the machines' clothes.
#include "engine/core/log.h"
#include "game/characters/ai_manager.h"
#include "game/characters/character_skin.h"
#include "game/characters/player.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/hub/global_event.h"
#include "game/meta/script_helpers.h"
#include "game/meta/tutorial.h"
#include "game/signs/build_sign.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/stage/stage_manager.h"
#include "game/stage/stage_prefab.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/counter.h"
#include "game/stations/drive_thr.h"
#include "game/stations/fitting_room.h"
#include "game/stations/machine.h"
#include "game/stations/pack_table.h"
#include "game/stations/stack.h"
#include "game/stations/trash_can.h"
#include "game/world/hud.h"

namespace game {

namespace {

using T = ObjectType;
using D = StepDone;
using V = SignView;
using namespace script_helpers;

// Where the normal arrow hangs over a pile or a spot the step points at.
const engine::Vec3 kOverPile(-0.2f, 3.0f, 0);
// The offset is added to the position of the object pointed at, so a spot at (5, 0, 2) gets its
// arrow at (4.9, 3, 2).
const engine::Vec3 kOverSpot(-0.1f, 3.0f, 0);

// The cast is unchecked. It holds because kFirstSteps is private to this source file and is handed
// out only by Tutorial01::Script(), so the set-ups that call this run on a Tutorial01. Sharing
// such a set-up with another script's table would make the cast undefined behaviour.
Tutorial01& First(Tutorial& t) { return static_cast<Tutorial01&>(t); }

// Runs each time step 1 is set up, so a store loaded while its number is still 1 is reset again.
// Without a stage the reset and the skin are skipped, but the start is still laid out. The reset
// comes first so that the skin and the layout are applied to the cleared stage.
void StartFirstStore(Tutorial& t) {
  StagePrefab* stage = t.myStage.Get();
  if (stage) stage->StageReset();
  // The store's second skin is the one its player starts in.
  if (stage && stage->myPlayerSkins.size() > 1)
    GameInfo::SetUseSkin(CharacterSkin::SkinFlagFromIdx(stage->myPlayerSkins[1]));
  LayOutStart(t, true);
}

// The timer belongs to the component and not to the step: if the door is built within the three
// seconds, the popup call still comes. The lambda captures nothing, so it holds no reference to
// the step or the stage.
void FirstDoorStep(Tutorial& t) {
  t.HideFirstMoney();
  t.Later(3.0f, [] { Port<Hud>::Get().OnClearGemPopup_1(); });
}

// Makes Tutorial01::Holds() take its pick-up branch until the clothes are carried. The mark must
// be set from a step's set-up, because Tutorial01::SetUnlock() clears it just before the set-up
// runs.
void PickUpCheck(Tutorial& t) { First(t).isTakeClothesNumber = true; }

// Shared by the two steps that send the player to the first machine for clothes, 7 and 23. If the
// manager or the machine is missing, only the arrow is lost: the step stays set up and its
// condition is still tested.
void ArrowAtMachine1Pile(Tutorial& t) {
  StageManager* m = t.Manager();
  Machine* machine = m ? m->machine1.Get() : nullptr;
  if (!machine) return;
  // Two pointers are set at once: the normal arrow hangs over the pile itself, while the direction
  // indicator aims at the machine as a whole. The other ArrowAt calls in the table follow the same
  // pattern.
  t.ArrowAt(PileObject(machine->myStack), kOverPile, &machine->gameObject());
}

// One row per step, in number order. A row's delay is the wait after its condition holds and
// before the next row is set up: when the door of step 2 is built, 3 is saved at once, but step 3
// is set up ten seconds later. Because the numbers are saved and double as build progress,
// inserting or reordering rows changes what existing saves mean. Designated initializers must
// follow the field order of ScriptStep, and a field left out keeps its default.
constexpr ScriptStep kFirstSteps[] = {
    {.number = 1,
     .guide = 1,
     .sign = T::Door,
     .view = V::Plain,
     .done = D::FirstMoney,
     .delay = 0.5f,
     .speech = 1,
     .speechAfter = 1.0f,
     .setUp = StartFirstStore},
    {.number = 2,
     .guide = 2,
     .sign = T::Door,
     .view = V::ArrowCamera,
     .done = D::Built,
     .delay = 10,
     .setUp = FirstDoorStep},
    {.number = 3,
     .guide = 22,
     .sign = T::ClothesStand,
     .view = V::ArrowCamera,
     .done = D::Built,
     .delay = 1,
     .setUp = FirstCustomer},
    {.number = 4, .guide = 3, .sign = T::FittingRoom1, .view = V::ArrowCamera, .done = D::Built, .delay = 1},
    {.number = 5,
     .guide = 4,
     .sign = T::Machine1,
     .view = V::ArrowCamera,
     .done = D::Built,
     .delay = 1,
     .setUp =
         [](Tutorial& t) {
           GimmickInit(T::Machine1);
           // The machine is built here, but its staff sign stays hidden until step 26 shows it.
           HideStaffSign(t, T::Machine1);
         }},
    {.number = 6,
     .guide = 5,
     .sign = T::Counter,
     .view = V::ArrowCamera,
     .done = D::Built,
     .delay = 1,
     .setUp =
         [](Tutorial& t) {
           GimmickInit(T::Counter);
           // The cashier's post is not offered while the player learns to sell; step 12 brings it
           // up and waits for it to be staffed.
           HideStaffSign(t, T::Counter);
         }},
    {.number = 7,
     .guide = 6,
     .done = D::CarriesClothes,
     .delay = 0.5f,
     .setUp =
         [](Tutorial& t) {
           PickUpCheck(t);
           if (BuildSign_upgrade* s = t.Manager() ? t.Manager()->GetUpgradeSign(T::Machine1) : nullptr)
             s->isBuild = false;
           ArrowAtMachine1Pile(t);
         }},
    {.number = 8,
     .guide = 7,
     .done = D::StandStocked,
     .delay = 0.5f,
     .setUp =
         [](Tutorial& t) {
           StageManager* m = t.Manager();
           ClothesStand* stand = m ? m->clothesStand.Get() : nullptr;
           if (stand) t.ArrowAt(PileObject(stand->myStack), kOverPile, &stand->gameObject());
         }},
    {.number = 9,
     .guide = 8,
     .done = D::TriedOn,
     .delay = 0.5f,
     .setUp =
         [](Tutorial& t) {
           First(t).isCheck = false;
           StageManager* m = t.Manager();
           Counter* c = m ? m->GetCounter() : nullptr;
           if (!c) return;
           // The arrow marks the place where the cashier stands, since the player has to man the
           // counter in this step. A counter without such a place gets the arrow over itself; the
           // indicator aims at the counter in both cases.
           engine::GameObject* spot = c->pos_employee ? &c->pos_employee->gameObject() : &c->gameObject();
           t.ArrowAt(spot, kOverSpot, &c->gameObject());
         }},
    {.number = 10,
     .guide = 9,
     .done = D::RoomCleared,
     .delay = 0.5f,
     .speech = 4,
     .speechAfter = 2.5f,
     .setUp =
         [](Tutorial& t) {
           StageManager* m = t.Manager();
           FittingRoom* room = m ? m->GetFittingRoom(1) : nullptr;
           if (room) t.ArrowAt(&room->gameObject(), kOverSpot, &room->gameObject());
         }},
    {.number = 11,
     .guide = 10,
     .done = D::CarriesNothing,
     .delay = 0.5f,
     .setUp =
         [](Tutorial& t) {
           StageManager* m = t.Manager();
           TrashCan* can = m ? m->trashCan.Get() : nullptr;
           if (can) t.ArrowAt(PileObject(can->myStack), kOverSpot, &can->gameObject());
         }},
    {.number = 12,
     .guide = 11,
     .done = D::CounterStaffed,
     .delay = 0.5f,
     .speech = 6,
     .setUp = [](Tutorial& t) { StaffSignStep(t, T::Counter, true); }},
    {.number = 13, .guide = 12, .sign = T::FittingRoom2, .view = V::ArrowCamera, .done = D::Built, .delay = 1},
    {.number = 14, .done = D::PassOn, .delay = 0, .setUp = [](Tutorial&) { GlobalEvent::I()->ShowStoreReview(); }},
    {.number = 15, .done = D::CustomerSent, .delay = 5, .arg = 1, .setUp = TutorialCustomer},
    {.number = 16,
     .guide = 13,
     .sign = T::HR,
     .view = V::ArrowCamera,
     .done = D::Built,
     .delay = 1,
     .speech = 7,
     .speechAfter = 2.5f},
    {.number = 17, .guide = 13, .done = D::StaffHired, .delay = 10, .speechDone = 8},
    {.number = 18,
     .guide = 14,
     .sign = T::Upgrade,
     .view = V::ArrowCamera,
     .done = D::Built,
     .delay = 10,
     .speechDone = 9},
    {.number = 19,
     .guide = 15,
     .sign = T::DrivingThr,
     .view = V::ArrowCamera,
     .done = D::Built,
     .delay = 1,
     .setUp = [](Tutorial&) { GimmickInit(T::DrivingThr); }},
    {.number = 20, .done = D::FreeJewels, .delay = 5, .setUp = ClearArrowTarget},
    {.number = 21,
     .done = D::AtOnce,
     .delay = 1,
     .setUp = [](Tutorial&) { GlobalEvent::I()->ShowAdsInterstitialLoop(); }},
    {.number = 22,
     .guide = 16,
     .sign = T::PackingTable,
     .view = V::ArrowCamera,
     .done = D::Built,
     .delay = 1,
     .setUp =
         [](Tutorial&) {
           GimmickInit(T::PackingTable);
           Port<Hud>::Get().ShowIngameButtons(3.0f);
         }},
    {.number = 23,
     .guide = 17,
     .done = D::CarriesClothes,
     .delay = 0.5f,
     .setUp =
         [](Tutorial& t) {
           // Step 7 used up the mark when it completed, so this second pick-up step has to set it
           // again.
           PickUpCheck(t);
           ArrowAtMachine1Pile(t);
         }},
    {.number = 24,
     .guide = 18,
     .done = D::BoxPacked,
     .delay = 0.5f,
     .setUp =
         [](Tutorial& t) {
           StageManager* m = t.Manager();
           PackTable* p = m ? m->GetPackTable() : nullptr;
           if (p) t.ArrowAt(PileObject(p->myStack), kOverPile, &p->gameObject());
         }},
    {.number = 25,
     .guide = 11,
     .done = D::WindowStaffed,
     .delay = 0.5f,
     .setUp = [](Tutorial& t) { StaffSignStep(t, T::DrivingThr, false); }},
    {.number = 26,
     .done = D::BusSent,
     .delay = 10,
     .setUp =
         [](Tutorial& t) {
           // The staff signs held back since steps 5 and 6 appear here, together with the packing
           // table's.
           for (T station : {T::Counter, T::Machine1, T::PackingTable}) t.ShowStaffSign(station);
           ClearArrowTarget(t);
           // The step waits for the bus to be sent, so the bus is allowed only now.
           if (AIManager* ai = AIManager::Instance()) ai->SetBusCome(true);
         }},
    {.number = 27, .done = D::FreeReward, .delay = 5, .arg = kSpeedGift, .setUp = ClearArrowTarget},
    {.number = 28, .done = D::AtOnce, .delay = 5, .setUp = StartRotation},
    {.number = 29, .sign = T::FittingRoom3, .view = V::ArrowCamera, .done = D::Built, .delay = 1, .speechDone = 10},
    {.number = 30, .sign = T::FittingRoom4, .view = V::ArrowCamera, .done = D::BuiltThenNotice, .delay = 5},
    {.number = 31,
     .guide = 24,
     .sign = T::SaleEvent,
     .view = V::ArrowCamera,
     .done = D::Built,
     .delay = 25,
     .speech = 11,
     .speechAfter = 2.5f,
     .setUp = SaleEventFirst},
    {.number = 32, .done = D::CustomerSent, .delay = 5, .arg = 2, .setUp = IndicatorOffAndTutorialCustomer},
    {.number = 33, .done = D::MachineLevel, .delay = 5, .arg = 1, .setUp = MachineStep<1, 1>},
    {.number = 34,
     .guide = 26,
     .sign = T::Machine2,
     .view = V::ArrowCamera,
     .done = D::Built,
     .delay = 1,
     .setUp = [](Tutorial&) { GimmickInit(T::Machine2); }},
    {.number = 35,
     .guide = 25,
     .sign = T::FanSignEvent,
     .view = V::ArrowCamera,
     .done = D::Built,
     .delay = 20,
     .speechDone = 12,
     .setUp = FanSignEventFirst},
    {.number = 36, .sign = T::FittingRoom5, .view = V::Camera, .done = D::Built, .delay = 5, .setUp = ClearArrowTarget},
    {.number = 37, .done = D::MachineLevel, .delay = 5, .arg = 2, .setUp = MachineStep<2, 1>},
    {.number = 38,
     .done = D::CustomerSent,
     .delay = 5,
     .arg = 4,
     .setUp =
         [](Tutorial& t) {
           // This indicator setting lasts beyond the step; the set-up of step 39 puts it back to
           // 0.
           Port<Hud>::Get().SetArrowDirect(1);
           IndicatorOffAndTutorialCustomer(t);
         }},
    {.number = 39,
     .done = D::MachineLevel,
     .delay = 5,
     .arg = 1,
     .setUp =
         [](Tutorial& t) {
           Port<Hud>::Get().SetArrowDirect(0);
           // The first template argument is the machine and has to agree with the row's arg, which
           // is 1 here and in step 33, and 2 in steps 37 and 42. If they differed, the step would
           // offer one machine's sign and wait for the other's level.
           MachineStep<1, 2>(t);
           Port<Hud>::Get().OnOff_Compass(true, true);
         }},
    {.number = 40,
     .done = D::CustomerSent,
     .delay = 5,
     .arg = 3,
     .setUp =
         [](Tutorial& t) {
           // Dropped so that a later camera move does not turn the indicator back to the previous
           // step's goal.
           t.arrowTarget.Reset();
           TutorialCustomer(t);
         }},
    {.number = 41, .sign = T::FittingRoom6, .view = V::Camera, .done = D::Built, .delay = 1},
    {.number = 42, .done = D::MachineLevel, .delay = 5, .arg = 2, .setUp = MachineStep<2, 2>},
    {.number = 43,
     .sign = T::FittingRoom7,
     .view = V::Camera,
     .done = D::Built,
     .delay = 1,
     .setUp = [](Tutorial& t) { t.arrowTarget.Reset(); }},
    {.number = 44, .sign = T::FittingRoom8, .view = V::Camera, .done = D::Built, .delay = 1},
    {.number = 45, .done = D::Last},
};

}  // namespace

// The table has static storage, so the span and the row pointer the base keeps as its current step
// stay valid for the whole run.
std::span<const ScriptStep> Tutorial01::Script() const { return kFirstSteps; }

// Other parts read their step numbers from here and not from kFirstSteps, so the two have to
// agree: the sign of Machine2, for example, is offered at step 34.
const TutorialSteps& Tutorial01::Steps() const { return TutorialSteps::For(TutorialScript::Tutorial01); }

// Both marks are cleared before the base call because that call runs the new step's set-up, which
// may set isTakeClothesNumber. Clearing afterwards would wipe the mark that steps 7 and 23 have
// just set.
void Tutorial01::SetUnlock(int num) {
  // The one-shot marks belong to the steps that set them.
  isTakeClothesNumber = false;
  isCheck = false;
  Tutorial::SetUnlock(num);
}

// Tested every frame while a step is waiting; returning true completes the step. Pick-up steps and
// the trying-on step are handled here, and the rest goes straight to the base test.
bool Tutorial01::Holds(const ScriptStep& step) {
  // The pick-up steps test nothing but the player's bottom item.
  if (isTakeClothesNumber) {
    // The temporary row carries only the condition, so nothing else in the current row affects the
    // answer. The mark is cleared on success alone, which keeps a failed test on this branch in
    // the next frame.
    if (!Tutorial::Holds(ScriptStep{.done = StepDone::CarriesClothes})) return false;
    isTakeClothesNumber = false;
    return true;
  }
  if (step.done == StepDone::TriedOn) {
    const StageManager* m = Manager();
    const Counter* counter = m ? m->GetCounter() : nullptr;
    const AIManager* ai = AI.Get();
    // The player mans the counter while a customer is in: the guide has done
    // its work; the speech says so, once per visit of the step.
    if (ai && !ai->customerList.empty() && counter && counter->GetCanBuy()) {
      // These two calls sit outside the once-only block, so the guide and the arrow are switched
      // off again in each frame in which the player serves and a customer is in.
      Hud& hud = Port<Hud>::Get();
      hud.OffGuideText();
      hud.OffArrowUI(1);
      if (!isCheck) {
        // Set before the speech is queued, so the following frames do not queue it again or send a
        // second event.
        isCheck = true;
        SpeechAfter(5, 2.0f);
        SetAnalyticsLog(step.number);
        // The progress event for step 9 has just gone out with the speech, ahead of completion;
        // the mark tells the base so, and the event is not sent twice.
        MarkProgressSent();
      }
    }
    // The speech does not finish the step. The base test for trying on still decides, and the step
    // can complete without the speech ever having been triggered.
    if (!Tutorial::Holds(step)) return false;
    isCheck = false;
    return true;
  }
  return Tutorial::Holds(step);
}

}  // namespace game
