// The autoplay in the office: on the world map, with store points it has
// not spent yet or the office's red dot lit, it taps the office button; in
// the office it collects the money lying on the piles, pays its points into
// the sign under way (picking one of the two variants when the choice
// opens), and once there is nothing left to do taps the back button. Every
// step is a walk through the joystick or a tap on a button, as a person
// makes it.
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "game/data/game_info.h"
#include "game/dev/autoplay.h"
#include "game/map/world_map_behaviour.h"
#include "game/office/build_sign_point.h"
#include "game/office/office_behaviour.h"
#include "game/office/popup_choice_office_object.h"
#include "game/stations/stack_money.h"

namespace game {

namespace {
constexpr const char* kOfficeAutoLog = "Autoplay";
// A person looks around the office (and at the choice) before acting.
constexpr double kOfficeSettle = 1.5;
constexpr double kChoiceSettle = 0.8;
// Nothing to do for this long: the visit is over.
constexpr double kOfficeIdle = 2.0;

bool UsableButton(const engine::Button* b) { return b && b->interactable && b->gameObject().ActiveInHierarchy(); }

OfficeBehaviour* TheOffice() {
  // Looked for only while its scene is there: a search of every loaded
  // object each frame of a store is most of the autoplay's own cost.
  if (!engine::Runtime::Current().Scenes().GetSceneByName(OfficeBehaviour::kSceneName)) return nullptr;
  OfficeBehaviour* o = OfficeBehaviour::Instance();
  return o && o->gameObject().ActiveInHierarchy() ? o : nullptr;
}
}  // namespace

engine::Button* Autoplay::OfficeButtonToTap(WorldMapBehaviour& map, double now) {
  engine::GameObject* btn = map.officeBtn.Get();
  engine::Button* button = btn ? btn->GetComponent<engine::Button>() : nullptr;
  if (!UsableButton(button) || now < nextOfficeVisit_ || map.IsClick) return nullptr;
  const engine::GameObject* dot = map.officeBtnReddot.Get();
  const bool moneyWaits = dot && dot->ActiveInHierarchy();
  // Points earned since the office last had nothing left to build with.
  const bool newPoints = GameInfo::PointTotal() > officePointsSeen_;
  if (!moneyWaits && !newPoints) return nullptr;
  engine::log::Info(kOfficeAutoLog, "going to the office ({})", moneyWaits ? "its money waits" : "points to spend");
  nextOfficeVisit_ = now + kOfficeRetry;
  return button;
}

bool Autoplay::OfficeStep(double now) {
  OfficeBehaviour* office = TheOffice();
  if (!office) {
    officeSince_ = -1;
    return false;
  }
  if (officeSince_ < 0) {
    officeSince_ = now;
    officeIdleSince_ = -1;
  }
  if (now - officeSince_ < kOfficeSettle || office->IsClose) {
    target_ = {};
    return true;
  }
  // The choice of two: either variant, as a person would take what they like.
  if (Popup_ChoiceOfficeObject* choice = office->popup_choice.Get(); choice && choice->IsOpen()) {
    if (choiceSince_ < 0) choiceSince_ = now;
    target_ = {};
    if (now - choiceSince_ < kChoiceSettle) return true;
    choiceSince_ = -1;
    const size_t pick = Random() ? 1 : 0;
    officeIdleSince_ = -1;
    if (pick < choice->boxButtons.size() && UsableButton(choice->boxButtons[pick].Get())) {
      engine::log::Info(kOfficeAutoLog, "choosing variant {} of office place {}", pick + 1, choice->Place());
      Tap(*choice->boxButtons[pick].Get());
    }
    return true;
  }
  choiceSince_ = -1;

  auto walkTo = [this](Errand errand, engine::GameObject& obj) {
    engine::Collider* trigger = obj.GetComponent<engine::Collider>();
    if (!trigger) return false;
    if (target_.object.Get() != &obj) {
      target_ = {};
      target_.errand = errand;
      target_.object = &obj;
      target_.trigger = trigger;
      path_.clear();
      nextPlan_ = 0;
      engine::log::Debug(kOfficeAutoLog, "office errand {} at '{}'", ErrandName(errand), obj.Name());
    }
    errand_ = errand;
    return true;
  };
  // The money first: it is the day's reward.
  for (const auto& ref : office->moneyList)
    if (StackMoney* pile = ref.Get(); pile && pile->gameObject().ActiveInHierarchy() && pile->TotalMoney() > 0)
      if (walkTo(Errand::Money, pile->gameObject())) {
        officeIdleSince_ = -1;
        return true;
      }
  // Then the sign under way, while there are points to pay into it.
  if (BuildSign_point* sign = office->CurrentSign();
      sign && sign->gameObject().ActiveInHierarchy() && office->PointTotal > 0 && !sign->isAfterAniFuc)
    if (walkTo(Errand::Sign, sign->gameObject())) {
      officeIdleSince_ = -1;
      return true;
    }
  // Nothing left for a moment (a sign completes and the next one appears a
  // little later): back to the store.
  target_ = {};
  errand_ = Errand::None;
  if (officeIdleSince_ < 0) officeIdleSince_ = now;
  if (now - officeIdleSince_ < kOfficeIdle) return true;
  officePointsSeen_ = GameInfo::PointTotal();
  if (engine::Button* back = office->backBtn.Get(); UsableButton(back)) {
    engine::log::Info(kOfficeAutoLog, "nothing more to do in the office ({} objects): back to the store",
                      office->BuiltCount());
    Tap(*back);
  }
  return true;
}

}  // namespace game
