// The computer as a player, for headless runs and demonstrations. A few
// times a second it looks at the store the way a person looks at the screen
// — the sign the compass points at, money lying on piles, clothes on the
// machine, room on the stand — picks the next errand and walks there by
// touching the screen and dragging the floating joystick like a finger (or
// tilting the pad stick when the store has no on-screen joystick). It reads
// the store but never calls into it: everything it does goes through input.
//
// Errands in order of preference: bring carried clothes to the stand (to
// the packing table while a car waits at the window with no box for it) or
// litter to the trash can, pick up money, man the counter while customers
// wait there, calm a phoning or dozing customer, pay into the open sign,
// clean a dirty fitting room, fetch clothes from a machine while the stand
// runs low (first of all while a car waits for boxes the packing table could
// make; clothes a full stand cannot take go to the table, or without one
// into the trash can, so that the hands are free for the litter); now and then,
// while a level is affordable, visit the upgrade or the staff desk. A
// station's hire sign (a cashier, a window worker) is saved for and bought
// first; a station's level sign only with its whole price in hand. On the
// upgrade and staff panels it taps the money button of a level it can pay
// for, then closes the panel (autoplay_panels.cpp); any other panel that
// opens over the store (a notice, a gift) is closed with its close button
// first, as a person would. An errand
// that makes no progress for a while is put aside for a time, so a machine
// that does not give (store 1 before the counter stands) or a sign the money
// does not cover never holds the player.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class Stack;
class WorldMapBehaviour;

// The first active trigger collider on `obj`: where a figure stands to use it.
engine::Collider* TriggerOn(engine::GameObject* obj);

class Autoplay : public engine::ComponentT<Autoplay> {
 public:
  enum class Errand {
    None,
    Stand,
    Trash,
    Money,
    Serve,
    Resolve,
    Sign,
    Clean,
    Machine,
    Upgrade,
    Pack,
    Event,
    Order,
    Rotation
  };

  // How often the errand is chosen again, seconds.
  float thinkInterval = 0.25f;
  // An errand without progress for this long is put aside for setAside s.
  float patience = 6.0f;
  float setAside = 20.0f;
  // Moves on to the next store through the map after a clear (off when the
  // run is given one store to play).
  bool travels = true;
  // Decides as ever but delivers no input: a replay of an autoplay run feeds
  // the recorded input instead, and the muted autoplay still does what is
  // no input (its test ads, brought in when no ads service answers) at the
  // moments it did.
  bool muted = false;

  Errand CurrentErrand() const { return errand_; }
  static const char* ErrandName(Errand e);
  // The money kept for a station's hire sign (a cashier, a window worker)
  // that shows and is not yet affordable: the cheapest one's price, 0 when
  // none waits. Other signs and the desks get only what is above it.
  static int HireReserve();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Target {
    Errand errand = Errand::None;
    engine::Ref<engine::GameObject> object;  // what the errand is about
    engine::Ref<engine::Collider> trigger;   // the volume to stand in
    int progress = 0;                        // a number that changes while the errand goes well
  };
  struct AsideEntry {
    engine::Ref<engine::GameObject> object;
    double until = 0;
  };

  void Think(double now);
  Target Choose(double now);
  bool IsAside(const engine::GameObject* obj, double now) const;
  int ProgressOf(const Target& t) const;
  bool Done(const Target& t) const;

  // Walking: the path to the target's volume, then stand still inside it.
  void Steer(const engine::Vec3& playerPos);
  void PlanPath(const engine::Vec3& from, const engine::Vec3& to);
  // The world direction on the floor as the stick (screen x right, y up).
  void Push(engine::Vec2 worldDir);
  void Release();
  // A point of the lower screen (window pixels) with no UI under it.
  static engine::Vec2 FreeSpot(float w, float h);
  // A panel over the store (a notice, a gift): a person closes it with its
  // close button before walking on. True while a tap on it is under way.
  bool ClosePanel(float w, float h);
  bool tapping_ = false;
  engine::Vec2 tapAt_{0};
  // The upgrade and staff panels (autoplay_panels.cpp): a level it can pay
  // for is tapped, then the panel is closed. True while a tap is under way.
  bool BuyOnPanel(double now);
  // A finger on the button, lifted at the next look.
  void Tap(engine::Button& button);
  // The desk (tagged Upgrade or HR) is worth a visit: not visited lately and
  // a level of it affordable.
  bool UpgradeWanted(const engine::GameObject* desk) const;
  // The levels of the desk's lines, added up (they rise as levels are bought).
  static int LevelsOf(const engine::GameObject* desk);
  double nextUpgradeVisit_ = 0, nextStaffVisit_ = 0;
  double panelSince_ = -1;  // when the open upgrade or staff panel was first seen

  // The world map (autoplay_map.cpp): after a clear, the map button; on the
  // map, the earning stores' popups, then the next store's. True while the
  // map is up or a tap on its way there is under way.
  static constexpr int kJewelsToOpen = 3;
  bool MapStep(double now);
  bool TravelWanted(double now) const;
  double nextMapVisit_ = 0;
  double mapSince_ = -1, popupSince_ = -1;
  bool collected_ = false;
  std::vector<std::string> visited_;  // earning stores looked at in this map visit

  // The skin screen (autoplay_skins.cpp): now and then a skin it can pay
  // for with money is bought and worn. True while the screen is up or a
  // tap on its way there is under way.
  bool SkinStep(double now);
  double nextSkinVisit_ = 0, skinSince_ = -1, skinQuestionSince_ = -1;
  int skinTarget_ = 0;
  bool skinLeaving_ = false;
  // The store's events (autoplay_events.cpp): clothes for an event zone
  // that asks for them, a streamer's or delivery man's order, the rotation
  // items lying about; on their panels the offer or the reward is taken, and
  // now and then the mission list is opened and its finished missions
  // claimed. Without an ads service the autoplay sits through its own test
  // ads (AutoplayAds).
  struct Candidate {
    int rank;
    Errand errand;
    engine::GameObject* object;
    engine::Collider* trigger;
  };
  void EventErrands(std::vector<Candidate>& out) const;
  int EventProgress(const Target& t) const;
  bool EventDone(const Target& t) const;
  // Clothes are wanted by an event zone or an order.
  static bool EventsWantClothes();
  bool EventPanelStep(double now);
  double nextMissionVisit_ = 0;
  double eventPanelSince_ = -1;
  engine::Ref<engine::GameObject> offered_;  // the rotation item whose offer was answered
  // The office (autoplay_office.cpp): the map's office button while store
  // points wait to be spent or the office's money is due; in the office the
  // piles, the sign under way and its choice, then the back button. True
  // while in the office (it picks the errands there).
  static constexpr double kOfficeRetry = 120.0;
  engine::Button* OfficeButtonToTap(WorldMapBehaviour& map, double now);
  bool OfficeStep(double now);
  double nextOfficeVisit_ = 0;
  double officeSince_ = -1, choiceSince_ = -1, officeIdleSince_ = -1;
  int officePointsSeen_ = -1;

  bool Random();
  // Inside the volume on the floor, with `margin` world units to spare
  // (negative: that far inside).
  static bool Inside(const engine::Collider& c, const engine::Vec3& p, float margin);
  static engine::Vec3 CenterOf(const engine::Collider& c);

  Target target_;
  Errand errand_ = Errand::None;
  double nextThink_ = 0;
  double lastProgressAt_ = 0;
  int lastProgress_ = 0;
  std::vector<AsideEntry> aside_;
  std::vector<engine::Vec3> path_;
  size_t corner_ = 0;
  double nextPlan_ = 0;
  // Unstuck: where the player was a moment ago, and a sidestep under way.
  engine::Vec3 lastPos_{0};
  double lastMoveCheck_ = 0;
  double sidestepUntil_ = 0;
  engine::Vec2 sidestep_{0};
  // The finger on the screen.
  bool touching_ = false;
  double touchedAt_ = 0;  // when the finger came down (unscaled seconds)
  engine::Vec2 anchor_{0};
  engine::Vec2 finger_{0};
  bool padUsed_ = false;
  uint32_t coin_ = 12345u;
  // What the finger and the pad do, handed to the input at the start of the
  // next frame (the joystick reads the frame's input before this runs).
  struct Queued {
    bool pad;
    engine::PointerPhase phase;
    engine::Vec2 value;
  };
  std::vector<Queued> queued_;
  engine::EventHandle frameStart_;
  void Deliver();
};

}  // namespace game
