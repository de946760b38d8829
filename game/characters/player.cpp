// The player: its physics step, the stations it walks into, paying into
// signs, skins and the timed boosts.
#include "game/characters/player.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "game/characters/character_skin.h"
#include "game/characters/customer.h"
#include "game/characters/fx.h"
#include "game/characters/moving_character.h"
#include "game/characters/register_characters.h"
#include "game/core/pool_manager.h"
#include "game/core/singletons.h"
#include "game/core/tags.h"
#include "game/core/zr_util.h"
#include "game/data/game_info.h"
#include "game/data/game_property.h"
#include "game/data/sound.h"
#include "game/hub/global_event.h"
#include "game/hub/goods_profile.h"
#include "game/signs/build_sign.h"
#include "game/signs/sign_pay_run.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/counter.h"
#include "game/stations/door.h"
#include "game/stations/drive_thr.h"
#include "game/stations/fitting_room.h"
#include "game/stations/machine.h"
#include "game/stations/my_object.h"
#include "game/stations/pack_table.h"
#include "game/stations/rotation_event.h"
#include "game/stations/stack.h"
#include "game/stations/stack_links.h"
#include "game/stations/stack_money.h"
#include "game/stations/store_directory.h"
#include "game/world/hud.h"
#include "game/world/hud_widgets.h"

namespace game {

namespace {

constexpr char kPlayerLog[] = "Player";
// The counter's own volume: leaving it ends a give run the cashier post started.
constexpr char kCounterTag[] = "Counter";

// The index fills the upper 32 bits and the generation the lower, so two ids share a key only when
// both parts match. A collider that takes over a freed index under a new generation therefore
// starts its own contact count.
uint64_t Key(engine::ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }

// A station's component for a trigger volume: on the volume or above it, or
// beside it under the volume's parent.
template <class T>
T* StationOf(engine::GameObject& trigger) {
  if (T* t = trigger.GetComponentInParent<T>()) return t;
  if (engine::Transform* parent = trigger.transform().Parent())
    return parent->gameObject().GetComponentInChildren<T>(true);
  return nullptr;
}

bool Is(const std::string& tag, const char* name) { return tag == name; }

}  // namespace

// Only the references and settings listed here are taken over. Routine ids, event subscriptions,
// boost callbacks and the contact counts belong to the running source player, so a copy starts
// without them and gets its own in OnEnable and the trigger calls.
Player::Player(const Player& other)
    : ComponentT(other),
      SteeredFigure(),
      myChar(other.myChar),
      myStack(other.myStack),
      moneyStack(other.moneyStack),
      fx_move(other.fx_move),
      skin(other.skin),
      rotateTrans(other.rotateTrans),
      speed(other.speed),
      maxUI(other.maxUI),
      speechUI(other.speechUI),
      mySkin(other.mySkin),
      SpeedX(other.SpeedX),
      StackX(other.StackX),
      playerStackPos(other.playerStackPos),
      playerStackRotate(other.playerStackRotate) {}

// The cached reference is tried first, then the loaded scenes are searched, and as a last resort a
// bare player object is created. The reference is checked on each call, so once it no longer
// resolves the search runs again.
Player* Player::Instance() {
  static engine::Ref<Player> cached;
  if (Player* p = cached.Get()) return p;
  Player* found = detail::FindFirstInLoadedScenes<Player>();
  if (!found) found = engine::GameObject::Create("Player")->AddComponent<Player>();
  cached = found;
  return found;
}

// ------------------------------------------------------------ lifecycle

void Player::Awake() {
  // The character layer lives on the player's own object.
  if (!myChar) myChar = GetComponent<MovingCharacter>();
  if (!myChar) myChar = gameObject().AddComponent<MovingCharacter>();
  // A tag already set in the scene is kept; only the default one is replaced.
  if (gameObject().CompareTag("Untagged")) gameObject().SetTag("Player");
}

// The pile's local pose is recorded here as its rest pose. SetEquip for the roller and EndCart put
// the pile back to it after the cart has moved it.
void Player::OnEnable() {
  if (MovingCharacter* c = myChar.Get()) c->Init();
  if (Stack* pile = myStack.Get()) {
    playerStackPos = pile->transform().LocalPosition();
    playerStackRotate = pile->transform().LocalRotation();
  }
  GlobalEvent* hub = GlobalEvent::I();
  // Both handlers capture the bare this pointer, so the returned ids are kept and OnDisable must
  // unsubscribe them before the player can go away.
  adsBegin_ = hub->eventAdsBegin.Subscribe([this](AdType t) { OneventAdsBegin(t); });
  adsEnd_ = hub->eventAdsEnd.Subscribe([this](AdType t) { OneventAdsEnd(t); });
  StackLinks::Get().playerMoneyStack = moneyStack;
  paymentPort_ = Port<PlayerPayment>::Register(*this);
}

void Player::OnDisable() {
  GlobalEvent* hub = GlobalEvent::I();
  hub->eventAdsBegin.Unsubscribe(adsBegin_);
  hub->eventAdsEnd.Unsubscribe(adsEnd_);
  StackLinks& stacks = StackLinks::Get();
  // The shared link is cleared only while it still names this player's money stack, so a link set
  // meanwhile by another player survives.
  if (stacks.playerMoneyStack == moneyStack) stacks.playerMoneyStack.Reset();
  paymentPort_.Reset();
  // Routines stop with the player; so does everything they were doing.
  isCoroutineIng = false;
  isMoveMoneyFromPlayer = false;
  payId_ = {};
  flyId_ = {};
  timerCoroutineRoller = {};
  timerCoroutineCart = {};
  // A count left over from before would make the next entry into the same volume look like a
  // repeated contact, and OnTriggerEnter would then ignore it.
  contacts_.clear();
}

void Player::FixedUpdate() { Step(); }

// ------------------------------------------------------------ the step

void Player::Step() {
  // The bubble follows the player even while the game is not playing, which is why it comes before
  // the check below.
  if (engine::Transform* bubble = speechUI.Get()) bubble->SetPosition(transform().Position() + kSpeechOffset);
  GameInfo* info = GameInfo::Instance();
  if (!info || !info->IsPlaying()) return;

  MovingCharacter* c = myChar.Get();
  Stack* pile = myStack.Get();
  // This runs once per physics step during play, so the sway dies down at the pace of the physics
  // clock, not of the frame rate.
  if (c && pile) c->StackGradient(*pile);

  bool full = false;
  // The bottom item stands for the whole pile: no bottom item means an empty pile, and its type is
  // the one reported to GameInfo.
  MyObject* bottom = pile ? pile->Bottom() : nullptr;
  if (!bottom) {
    if (c) c->PickUp(false);
    info->SetPlayerStackInfo(ToInt(StackObjectType::Empty), 0);
  } else {
    if (c) c->PickUp(true);
    info->SetPlayerStackInfo(bottom->myType, pile->Count());
    // A pile that went over its capacity (the cart's extra room gone) is
    // full as well. Trash is taken beyond any capacity, so it never is.
    full = pile->Count() >= pile->stackMax && bottom->Type() != StackObjectType::Trash;
  }
  // With a capacity of 10, a pile of 13 clothes left from the cart counts as full, while 13 pieces
  // of trash do not.
  isFull_ = full;
  ShowMaxBadge(full);

  const bool walking = c && c->IsMove;
  // The speed is worked out again in each walking step, so a boost that starts or ends on the way
  // takes effect without a further call.
  if (walking) SetSpeed();
  if (engine::GameObject* dust = fx_move.Get()) dust->SetActive(walking);
  // Standing still on a rotation item brings up its offer.
  if (RotationItem* item = myRotationItem.Get()) {
    if (!item->gameObject().ActiveInHierarchy())
      myRotationItem.Reset();
    else if (!walking)
      Port<Hud>::Get().OpenPopup_RotationItem(true, item->GetRotationType(), item);
  }
  Port<Hud>::Get().ChangeSpeechPos(kHudSpeechHeight);
}

// The badge is fetched the first time the pile is full and then reused. While the pile stays full,
// Step calls this each time, which keeps the badge above the moving player.
void Player::ShowMaxBadge(bool full) {
  if (full) {
    if (!maxUI) maxUI = Port<HudWidgets>::Get().GetMaxUI();
    if (engine::GameObject* badge = maxUI.Get()) {
      badge->transform().SetPosition(transform().Position() + kMaxBadgeOffset);
      badge->SetActive(true);
    }
  } else if (engine::GameObject* badge = maxUI.Get()) {
    badge->SetActive(false);
  }
}

// The cap applies after the boost: with a base speed of 5, a factor of 1.5 and a maximum of 7, the
// product 7.5 is cut to 7.
void Player::SetSpeed() {
  const GameInfo* info = GameInfo::Instance();
  if (!info) return;
  speed = std::min(info->GetPlayerSpeed() * SpeedX, info->Property().playerSpeedMax);
}

void Player::SetMyMaxStack() {
  Stack* pile = myStack.Get();
  const GameInfo* info = GameInfo::Instance();
  if (!pile || !info) return;
  // 1.1 × 10 is 11, not the 12 a float's last bit would round it up to.
  const double room = static_cast<double>(StackX) * info->GetPlayerStack();
  // The small amount taken off absorbs only rounding noise. A real fraction still rounds up: 1.25
  // × 10 gives 12.5 and so 13 places.
  pile->SetMaxStack(static_cast<int32_t>(std::ceil(room - 1e-4)));
}

// A factor of zero would give the pile no room at all, so it is read as 1. The capacity is
// refreshed before the transfer starts, so that a boost or bonus that has changed since the last
// time counts for this one.
void Player::GetFrom(Stack* targetStack, StackObjectType type, std::function<void()> callback) {
  if (StackX == 0) StackX = 1;
  SetMyMaxStack();
  if (Stack* pile = myStack.Get()) pile->GetObject(targetStack, type, std::move(callback), true);
}

// Stopping switches the dust off here as well, because Step returns early while the game is not
// playing and would leave it on. Switching it on is left to Step.
void Player::Move(bool b) {
  if (MovingCharacter* c = myChar.Get()) c->Move(b);
  if (!b)
    if (engine::GameObject* dust = fx_move.Get()) dust->SetActive(false);
}

// A reference is returned so that the caller can write the sway, not just read it. Without a
// character layer the player's own baseSway_ takes its place.
float& Player::StackGradient() {
  MovingCharacter* c = myChar.Get();
  return c ? c->stackGradient : baseSway_;
}

Stack* Player::GetStack() const { return myStack.Get(); }
MovingCharacter* Player::GetChar() const { return myChar.Get(); }

engine::Animator* Player::GetAnimator() const {
  MovingCharacter* c = myChar.Get();
  return c ? c->animator.Get() : nullptr;
}

// ------------------------------------------------------------ stage reset

void Player::OnReady() {
  // The skin comes first because putting on a body ends with the empty-handed pose. Done later, it
  // would undo the carrying pose set below for a restored pile.
  InitSkin();
  Stack* pile = myStack.Get();
  // The old items go before the stored ones are put back, otherwise both would add up.
  if (pile) pile->DeleteAll();
  isMoveMoneyFromPlayer = false;
  if (Stack* money = moneyStack.Get()) {
    // The children are gathered into a list of their own before the loop, since releasing a piece
    // may take it out from under the parent and change what is being walked through.
    std::vector<engine::Transform*> flying = money->transform().Children();
    for (engine::Transform* t : flying)
      if (MyObject* piece = t->gameObject().GetComponent<MyObject>()) piece->Release();
  }
  GameInfo* info = GameInfo::Instance();
  // Without an active pile the rest is skipped: no goods are restored, and the start position and
  // speed are left alone too.
  if (!pile || !pile->gameObject().ActiveInHierarchy() || !info) return;

  SetMyMaxStack();
  const auto type = static_cast<StackObjectType>(info->GetPlayerStackType());
  const int count = info->GetPlayerStackNumber();
  // The pile is rebuilt item by item from the type and number GameInfo holds. Only clothes, packs
  // and trash can be restored; another type adds nothing.
  if (type != StackObjectType::Empty && count > 0) {
    for (int i = 0; i < count; ++i) {
      switch (type) {
        case StackObjectType::Clothes:
          pile->StackClothes(0);
          break;
        case StackObjectType::Pack:
          pile->StackPacks();
          break;
        case StackObjectType::Trash:
          pile->StackTrash(true, true);
          break;
        default:
          break;
      }
    }
    if (MovingCharacter* c = myChar.Get()) c->PickUp(true);
  }
  // Up to tutorial number 2 the player is put on the stage's start marker. Later, or when the
  // marker is missing, it stays where it is.
  if (info->GetTutorialNumber() <= 2)
    if (StoreDirectory* stage = StoreDirectory::Current())
      if (engine::Transform* start = stage->GetTransform(Trans::Player_Start))
        transform().SetPosition(start->Position());
  SetSpeed();
}

// ------------------------------------------------------------ skins

void Player::InitSkin() {
  // In video mode the stage's own body replaces the model, and the function returns before the
  // worn skin is looked up, so the ability values are not touched. If the body, the skin component
  // or the character layer is missing, the normal skin path below is taken.
  const GameInfo* info = GameInfo::Instance();
  if (info && info->Property().IsVideo) {
    StoreDirectory* stage = StoreDirectory::Current();
    engine::GameObject* video = stage ? stage->GetObjectForVideo(StoreDirectory::VIDEO_PLAYER) : nullptr;
    CharacterSkin* s = skin.Get();
    MovingCharacter* c = myChar.Get();
    if (video && s && c) {
      // The old body is hidden before it is destroyed, so it cannot show beside the new one even
      // if the destruction takes effect later.
      if (engine::GameObject* old = c->model.Get()) {
        old->SetActive(false);
        engine::GameObject::Destroy(old);
      }
      engine::GameObject* body = engine::GameObject::Instantiate(*video, &s->transform(), false);
      body->transform().SetLocalPosition(engine::Vec3(0));
      body->transform().SetLocalScale(CharacterSkin::kBodyScale);
      body->SetActive(true);
      c->model = body;
      // The state machine has to be taken again after the model changes; until then the poses
      // still go to the old body's animator.
      c->TakeAnimator();
      c->PickUp(false);
      return;
    }
  }
  ChangeSkinOnly(CharacterSkin::SkinIdxFromSkinFlag(GameInfo::UseSkin()));
  // The worn skin's bonuses count in every store.
  const int worn = GameInfo::UseSkin();
  std::shared_ptr<ItemProfileSkin> wornProfile;
  // The shared pointer keeps the matching profile alive after the loop. If no profile has the worn
  // id it stays null, and ApplySkinAbility then clears the bonuses.
  for (const auto& p : LoadSkinProfiles())
    if (p->Id() == worn) wornProfile = p;
  ApplySkinAbility(wornProfile.get());
}

// The id is checked before anything is stored, so a profile that names no skin leaves the saved
// choice, the body and the bonuses as they were. After that the order matters: the bonuses must be
// applied before speed and capacity are worked out from GameInfo.
void Player::SetSkin(const ItemProfileSkin& profile) {
  const int id = profile.Id();
  if (CharacterSkin::SkinIdxFromSkinFlag(id) == static_cast<SkinFlags>(0)) {
    engine::log::Warn("Player", "SetSkin: '{}' names no skin; the player keeps skin {}", profile.alias,
                      GameInfo::UseSkin());
    return;
  }
  GameInfo::SetUseSkin(id);
  ChangeSkinOnly(CharacterSkin::SkinIdxFromSkinFlag(id));
  ApplySkinAbility(&profile);
  // The new bonuses count from this step on.
  SetSpeed();
  SetMyMaxStack();
}

void Player::ApplySkinAbility(const ItemProfileSkin* profile) {
  GameInfo* info = GameInfo::Instance();
  if (!info) return;
  // No profile means seven zeros and not an early return, so that the bonuses of a skin worn
  // earlier do not linger.
  if (!profile) {
    info->SetAbility(0, 0, 0, 0, 0, 0, 0);
    return;
  }
  const ItemProfileSkin& p = *profile;
  info->SetAbility(p.AblityType, static_cast<float>(p.StaffSpeed), static_cast<float>(p.Speed),
                   static_cast<float>(p.StaffCapacity), static_cast<float>(p.Capacity),
                   static_cast<float>(p.PriceSingle), static_cast<float>(p.PriceBox));
}

// The body is exchanged without saving the choice or changing the bonuses; SetSkin and InitSkin
// add those.
void Player::ChangeSkinOnly(SkinFlags skinFlag) {
  CharacterSkin* s = skin.Get();
  if (!s) return;
  // The current body has to be read before SetSkin, which makes GetSkinModel return the new one.
  // It is needed below to remove the old body.
  engine::GameObject* before = s->GetSkinModel();
  if (!s->SetSkin(skinFlag)) return;
  MovingCharacter* c = myChar.Get();
  const int flag = ToInt(skinFlag);
  // Roller and cart are kits worn on a body, not bodies themselves. For them the model, its
  // animator and mySkin stay.
  if (flag != kRoller && flag != kCart) {
    engine::GameObject* body = s->GetSkinModel();
    // The body the figure wore, whether the scene or an earlier skin put it on.
    for (engine::GameObject* old : {c ? c->model.Get() : nullptr, before}) {
      // The comparison protects the new body when the figure's model or the earlier skin body is
      // that same object.
      if (old && old != body) {
        old->SetActive(false);
        engine::GameObject::Destroy(old);
      }
    }
    if (c) {
      c->model = body;
      c->TakeAnimator();
    }
    mySkin = flag;
  }
  // A kit worn moves to the new body.
  if (s->equipFlag != 0) s->SetEquip(s->equipFlag);
  // Clearing the pose also resets the mirror. If the player still carries something, the next
  // playing step's PickUp(true) is then a real change and reaches the new animator; with the
  // mirror left true, SetPose would return early and the new body would not take the pose.
  if (c) c->PickUp(false);
}

// ------------------------------------------------------------ boosts

void Player::SetEquip(int skinFlag) {
  // Anything but the two kits is turned away. For a kit, the multiplier is set first, then the
  // pile and the height of the figure are adjusted, and the countdown that will undo it all starts
  // last.
  if (skinFlag != kRoller && skinFlag != kCart) return;
  CharacterSkin* s = skin.Get();
  if (s) s->SetEquip(skinFlag);
  StartCoroutine(AppearFxIE());

  GameInfo* info = GameInfo::Instance();
  Stack* pile = myStack.Get();
  if (skinFlag == kRoller) {
    const float x = info ? info->GetRotationReward_SpeedX() : 0;
    // A reward of zero is read as no boost. Used as a factor it would bring the player to a
    // standstill.
    SpeedX = x == 0 ? 1 : x;
    if (pile) {
      // The cart may have moved the pile to its own slot, so the roller brings it back to the rest
      // pose from OnEnable.
      pile->transform().SetLocalPosition(playerStackPos);
      pile->transform().SetLocalRotation(playerStackRotate);
    }
    engine::tween::LocalMoveY(transform(), kRollerLift, kLiftTime).SetLink(gameObject());
    const float minutes = info ? static_cast<float>(info->GetRotationReward_SpeedMin()) : 0;
    // The reward is given in minutes and the timer counts seconds: 3 minutes become 180.
    StartTimerAndCallback(kRoller, minutes * 60, [this] { EndRoller(); });
  } else {
    const float x = info ? info->GetRotationReward_StackX() : 0;
    StackX = x == 0 ? 1 : x;
    if (pile)
      if (engine::Transform* onCart = s ? s->cartStackTrans.Get() : nullptr) {
        pile->transform().SetLocalPosition(onCart->LocalPosition());
        pile->transform().SetLocalRotation(onCart->LocalRotation());
      }
    // Only the height is reset, which takes back a roller's lift; x and z keep the player in
    // place.
    engine::Vec3 p = transform().LocalPosition();
    transform().SetLocalPosition(engine::Vec3(p.x, 0, p.z));
    const float minutes = info ? static_cast<float>(info->GetRotationReward_StackMin()) : 0;
    StartTimerAndCallback(kCart, minutes * 60, [this] { EndCart(); });
  }
}

engine::Routine Player::AppearFxIE() {
  co_await engine::WaitForSeconds(kAppearFxDelay);
  PlayAppearFx();
}

void Player::PlayAppearFx() { Port<Fx>::Get().PlayFx(FX::Fx_appear, transform(), 1.0f); }

// The speed factor and the lift are undone in any case. The kit itself is taken off only while the
// roller is still the one worn, so a cart put on in the meantime stays.
void Player::EndRoller() {
  engine::tween::LocalMoveY(transform(), 0, kLiftTime).SetLink(gameObject());
  SpeedX = 1;
  CharacterSkin* s = skin.Get();
  if (s && s->equipFlag == kRoller) {
    s->RollerEnd();
    PlayAppearFx();
  }
  // When the countdown itself calls this, it has already emptied the id, so the stop does not hit
  // the routine that is still running this function.
  StopCoroutine(timerCoroutineRoller);
  // The callback must go too: ResumeCountdown takes a callback without a running timer for a
  // paused boost and would start it again after an advertisement.
  myCallback_roller = nullptr;
  HideTimer(kRoller);
}

// The factor drops to 1 here, but the pile's own limit changes only with the next SetMyMaxStack,
// for instance when GetFrom starts a transfer.
void Player::EndCart() {
  StackX = 1;
  if (Stack* pile = myStack.Get()) {
    pile->transform().SetLocalPosition(playerStackPos);
    pile->transform().SetLocalRotation(playerStackRotate);
  }
  CharacterSkin* s = skin.Get();
  if (s && s->equipFlag == kCart) {
    s->CartEnd();
    PlayAppearFx();
  }
  StopCoroutine(timerCoroutineCart);
  myCallback_cart = nullptr;
  HideTimer(kCart);
}

// Taking the same boost again starts it over: the new length replaces the time left and is not
// added to it. Roller and cart have separate fields, so both can run side by side.
void Player::StartTimerAndCallback(int flag, float seconds, std::function<void()> callback) {
  if (flag != kRoller && flag != kCart) return;
  const bool roller = flag == kRoller;
  StopCoroutine(roller ? timerCoroutineRoller : timerCoroutineCart);
  (roller ? delayTime_roller : delayTime_cart) = seconds;
  (roller ? myCallback_roller : myCallback_cart) = std::move(callback);
  (roller ? startTime_roller : startTime_cart) = static_cast<float>(engine::Time::GameTime());
  (roller ? elapsedTimeRoller : elapsedTimeCart) = 0;
  RunCountdown(flag, seconds);
}

// The id is a reference to the member, so the new routine is stored where pausing and ending look
// for it. Seconds are cut to whole ones: 59.7 starts at 59.
void Player::RunCountdown(int flag, float seconds) {
  engine::RoutineId& id = flag == kRoller ? timerCoroutineRoller : timerCoroutineCart;
  StopCoroutine(id);
  id = StartCoroutine(CountdownIE(flag, static_cast<int>(seconds)));
}

engine::Routine Player::CountdownIE(int flag, int t) {
  const bool roller = flag == kRoller;
  // The full length comes from the stored boost, not from t, so a resumed countdown keeps its
  // proportion: a boost of 180 seconds picked up at 120 is shown as 120 of 180.
  const int length = static_cast<int>(roller ? delayTime_roller : delayTime_cart);
  ShowTimer(flag, t, length);
  while (t > 0) {
    co_await engine::WaitForSeconds(1);
    --t;
    // Zero is not shown; the timer goes from 1 to hidden.
    if (t > 0) ShowTimer(flag, t, length);
  }
  // The countdown is over and forgotten before its ending runs, so that an
  // advertisement afterwards has nothing to resume.
  (roller ? timerCoroutineRoller : timerCoroutineCart) = {};
  // The callback is moved into a local before it is called, because EndRoller and EndCart clear
  // the member, which would otherwise destroy the function while it runs.
  std::function<void()> done = std::move(roller ? myCallback_roller : myCallback_cart);
  (roller ? myCallback_roller : myCallback_cart) = nullptr;
  if (done) done();
  HideTimer(flag);
}

void Player::ShowTimer(int flag, int t, int length) {
  Hud& ui = Port<Hud>::Get();
  if (flag == kRoller) {
    rollerShown_ = t;
    ui.OnTimerRoller(static_cast<float>(t), static_cast<float>(length));
  } else {
    cartShown_ = t;
    ui.OnTimerCart(static_cast<float>(t), static_cast<float>(length));
  }
}

void Player::HideTimer(int flag) {
  Hud& ui = Port<Hud>::Get();
  if (flag == kRoller) {
    // Minus one marks a hidden timer, as distinct from a number of seconds on show.
    rollerShown_ = -1;
    ui.OffTimerRoller();
  } else {
    cartShown_ = -1;
    ui.OffTimerCart();
  }
}

// Without a running timer nothing happens, so a second pause in a row keeps the time noted by the
// first. The elapsed field holds a moment on the game clock, not a duration; ResumeCountdown
// subtracts the start time from it.
void Player::PauseCountdown(int flag) {
  const bool roller = flag == kRoller;
  engine::RoutineId& id = roller ? timerCoroutineRoller : timerCoroutineCart;
  if (!id) return;
  StopCoroutine(id);
  (roller ? elapsedTimeRoller : elapsedTimeCart) = static_cast<float>(engine::Time::GameTime());
}

void Player::ResumeCountdown(int flag) {
  const bool roller = flag == kRoller;
  // Paused: a countdown with its ending still to come and no timer running.
  if (roller ? (timerCoroutineRoller || !myCallback_roller) : (timerCoroutineCart || !myCallback_cart)) return;
  // From the boost's start, not from the last resume: at a second pause the
  // time of the first advertisement counts as used.
  const float used = roller ? elapsedTimeRoller - startTime_roller : elapsedTimeCart - startTime_cart;
  const float length = roller ? delayTime_roller : delayTime_cart;
  // A boost of 180 seconds started at clock time 100 and paused at 160 has used 60, so it goes on
  // with 120. If nothing is left, CountdownIE skips its loop and goes straight to the ending.
  RunCountdown(flag, length - used);
}

// The player is halted along with the timers, so that the run pose and the dust do not go on
// during the advertisement.
void Player::OneventAdsBegin(AdType) {
  PauseCountdown(kRoller);
  PauseCountdown(kCart);
  Move(false);
}

void Player::OneventAdsEnd(AdType) {
  ResumeCountdown(kRoller);
  ResumeCountdown(kCart);
}

// ------------------------------------------------------------ customers

void Player::ResolveCustomer() {
  // Only an EventCustomer has an event to resolve. The cast gives null for another kind of
  // customer, and also when the reference is empty, and then nothing is paid.
  auto* customer = dynamic_cast<EventCustomer*>(eventCustomer.Get());
  if (!customer) return;
  if (GameInfo* info = GameInfo::Instance())
    Port<Hud>::Get().PlayTakeMoney(info->GetRewardPrice(customer->GetCustomerType()), false);
  customer->EndEvent(false);
}

// ------------------------------------------------------------ signs

void Player::StartPaying(BuildSign& sign) {
  myBuildSign = &sign;
  sign.OnPlayerEnter();
  // The flag has to be set before the routine starts, since keepPaying reads it and would
  // otherwise end the payment at its first check.
  isCoroutineIng = true;
  StopCoroutine(payId_);
  // The callbacks hold a reference that can be checked, not this, because the sign's routine calls
  // them later. If the player has gone they answer that it is not moving and no longer paying.
  engine::Ref<Player> self(this);
  SignPayer payer;
  payer.isMoving = [self] {
    Player* p = self.Get();
    MovingCharacter* c = p ? p->myChar.Get() : nullptr;
    return c && c->IsMove;
  };
  payer.keepPaying = [self] {
    Player* p = self.Get();
    return p && p->isCoroutineIng;
  };
  payer.startFlyingMoney = [self](engine::Transform* target) {
    if (Player* p = self.Get()) p->StartFlyingMoney(target);
  };
  payId_ = StartCoroutine(PayIntoSignIE(&sign, std::move(payer)));
}

// A new flight replaces a running one. The flag is raised first because the loop in FlyingMoneyIE
// tests it before each banknote.
void Player::StartFlyingMoney(engine::Transform* target) {
  isMoveMoneyFromPlayer = true;
  StopCoroutine(flyId_);
  flyId_ = StartCoroutine(FlyingMoneyIE(target));
}

// The target is held as a reference and looked up again for each banknote, since it may vanish
// during a wait. The run ends after kFlyingMoney pieces, or sooner when the flag drops or either
// end is gone.
engine::Routine Player::FlyingMoneyIE(engine::Ref<engine::Transform> target) {
  const engine::GameObject* money = StackLinks::Get().MoneyTemplate();
  if (!money) co_return;
  for (int i = 0; i < kFlyingMoney && isMoveMoneyFromPlayer; ++i) {
    Stack* from = moneyStack.Get();
    engine::Transform* to = target.Get();
    if (!from || !to) break;
    engine::Transform& anchor = from->transform();
    // The pieces are spawned as children of the money stack, which is how OnReady finds those
    // still flying and releases them.
    engine::GameObject* piece = PoolManager::I()->Spawn(money, anchor.Position(), anchor.Rotation(), &anchor);
    if (MyObject* bill = piece ? piece->GetComponent<MyObject>() : nullptr) {
      piece->transform().SetLocalRotation(engine::QuatIdentity());
      piece->transform().SetLocalScale(1.0f);
      bill->FirstSet();
      bill->ParabolicMoveTrans(to, kFlyingMoneyJump, kFlyingMoneyDuration);
      zrUtil::Vibrate(VibrateLevel::Medium);
    } else if (piece) {
      // A template without a MyObject will not work for the next piece either, so the run ends
      // after one warning and the piece goes back to the pool.
      engine::log::Warn(kPlayerLog, "the banknote template '{0}' is no goods item", money->Name());
      PoolManager::I()->Despawn(piece);
      co_return;
    }
    co_await engine::WaitForSeconds(kFlyingMoneyInterval);
  }
}

// Only the payment routine is stopped directly. A money flight sees its cleared flag before the
// next banknote and ends by itself.
void Player::EndPlayerPayment() {
  isCoroutineIng = false;
  isMoveMoneyFromPlayer = false;
  StopCoroutine(payId_);
}

// ------------------------------------------------------------ stations

void Player::OnTriggerEnter(engine::Collider& other) {
  // Contacts are counted per collider, and only the first one enters the station. After two
  // entries and one exit the count is 1, so the player is still inside; the second exit brings it
  // to 0 and leaves.
  if (++contacts_[Key(other.Id())] > 1) return;
  onColliderObj = &other;
  EnterStation(other);
}

void Player::OnTriggerExit(engine::Collider& other) {
  // An exit without a stored count, as after OnDisable has cleared them, is still passed on, so
  // that the station gets its leaving call.
  if (auto it = contacts_.find(Key(other.Id())); it != contacts_.end()) {
    if (--it->second > 0) return;
    contacts_.erase(it);
  }
  ExitStation(other);
}

bool Player::MachineOpen() const {
  // In the first store the machines give nothing until the counter stands,
  // so that the tutorial's first clothes come from the first money.
  const StoreDirectory* stage = StoreDirectory::Current();
  // Without a loaded stage the number comes from GameInfo. For store 1 the counter then cannot be
  // found either, and the machines stay closed.
  const int number = stage ? stage->StageNumber() : GameInfo::StageNumber();
  if (number != 1) return true;
  const engine::GameObject* counter = stage ? stage->GetObject(ObjectType::Counter) : nullptr;
  return counter && counter->ActiveInHierarchy();
}

// The tag of the volume picks one branch. What a branch sets going, such as a transfer, a payment
// or an open popup, has to be ended in ExitStation, so a new station usually needs a branch in
// both.
void Player::EnterStation(engine::Collider& other) {
  engine::GameObject& trigger = other.gameObject();
  const std::string& tag = trigger.Tag();
  Stack* pile = myStack.Get();

  if (Is(tag, tags::kClothesStand)) {
    ClothesStand* stand = StationOf<ClothesStand>(trigger);
    // A volume without a stand nearby falls back to the one the current stage names.
    if (!stand)
      if (StoreDirectory* stage = StoreDirectory::Current()) stand = stage->clothesStand.Get();
    if (pile && stand && stand->myStack) pile->GiveObject(stand->myStack.Get(), StackObjectType::Clothes);
  } else if (Is(tag, tags::kMachine)) {
    Machine* machine = StationOf<Machine>(trigger);
    // A closed machine ends the whole visit here: no clothes, no sound and no icon.
    if (!machine || !MachineOpen()) return;
    GetFrom(machine->myStack.Get(), StackObjectType::Clothes);
    Port<Sound>::Get().PlaySound("machine");
    Hud& ui = Port<Hud>::Get();
    const bool choosing = ui.IsSelectingClothes();
    // The icon for changing clothes makes sense only with more than one clothes level, and it is
    // left out while a choice is already open.
    if (machine->GetClothesLevel() > 1 && !choosing) machine->OnChangeClothesIcon(true);
  } else if (Is(tag, tags::kBuildSign) || Is(tag, tags::kBuildSign_point)) {
    if (BuildSign* sign = StationOf<BuildSign>(trigger)) StartPaying(*sign);
  } else if (Is(tag, tags::kMoneyBundle)) {
    if (StackMoney* money = StationOf<StackMoney>(trigger)) money->TakeMoney();
  } else if (Is(tag, tags::kTrashCan)) {
    TrashCanLink* can = StackLinks::Get().trashCan.Get();
    if (!can || !pile) return;
    pile->DumpTrash(nullptr);
    if (Stack* canPile = can->gameObject().GetComponentInChildren<Stack>(true))
      pile->GiveObject(canPile, StackObjectType::All);
  } else if (Is(tag, tags::kFittingRoom)) {
    TrashRoom* room = StationOf<TrashRoom>(trigger);
    if (room && pile) {
      // The room is remembered while its trash is being taken. The callback lets go of it at the
      // end and holds a checked reference, as it may run after the player has gone.
      myRoom = room;
      pile->TakeTrashFromRoom(room, [self = engine::Ref<Player>(this)] {
        if (Player* p = self.Get()) p->myRoom.Reset();
      });
    }
    Port<Sound>::Get().EnvironmentSound(1);
  } else if (Is(tag, tags::kUpgrade)) {
    Port<Hud>::Get().OpenPopup_Upgrade(true);
  } else if (Is(tag, tags::kHR)) {
    Port<Hud>::Get().OpenPopup_HR(true);
  } else if (Is(tag, tags::kPackTable)) {
    PackTable* table = StationOf<PackTable>(trigger);
    if (pile && table && table->myStack) pile->GiveObject(table->myStack.Get(), StackObjectType::Clothes);
  } else if (Is(tag, tags::kDrivingThr)) {
    DrivingThr* window = StationOf<DrivingThr>(trigger);
    if (pile && window && window->myStack) pile->GiveObject(window->myStack.Get(), StackObjectType::Pack);
  } else if (Is(tag, tags::kWorkPlace_counter)) {
    // The player mans the counter unless somebody already does.
    Counter* counter = StationOf<Counter>(trigger);
    if (counter && !counter->isWorkerHere) {
      counter->SetWorkPlace(true);
      counter->isCanBuy = true;
    }
  } else if (Is(tag, tags::kWorkPlace)) {
    DrivingThr* window = StationOf<DrivingThr>(trigger);
    // The same rule as at the counter: a window that already has a worker is left to it.
    if (window && !window->isWorkerHere) {
      window->SetWorkPlace(true);
      window->isCanBuy = true;
    }
  } else if (Is(tag, tags::kDoor_in) || Is(tag, tags::kDoor_out)) {
    Door::WalkerEnter(trigger);
  } else if (Is(tag, tags::kCustomer)) {
    EnterCustomer(trigger);
  } else if (Is(tag, tags::kSaleEvent) || Is(tag, tags::kFanSignEvent)) {
    // An event zone takes clothes only while it asks for its batch.
    CustomerEventStand* zone = trigger.GetComponentInParent<CustomerEventStand>();
    if (!zone) zone = trigger.GetComponentInChildren<CustomerEventStand>(true);
    Stack* batch = zone ? zone->CollectingPile() : nullptr;
    if (pile && batch) pile->GiveObject(batch, StackObjectType::Clothes);
  } else if (Is(tag, tags::kRotationEvent)) {
    // The item is only remembered here. Step opens its offer once the player stands still, so
    // walking across does not bring up the popup.
    if (RotationItem* item = trigger.GetComponentInParent<RotationItem>()) myRotationItem = item;
  }
  // The two events, the rotation-event pickups and the office's point signs
  // join this dispatch with their stations.
}

// A customer can pass both checks: one that calls or dozes is kept for ResolveCustomer, and one
// with an order also gets a popup and a give run.
void Player::EnterCustomer(engine::GameObject& trigger) {
  Customer* customer = trigger.GetComponentInParent<Customer>();
  if (!customer) return;
  if (customer->GetIsCalling() || customer->GetIsDozing()) {
    eventCustomer = customer;
    Port<Hud>::Get().OnResolveUI();
  }
  if (Stack* receiving = OrderPile(*customer)) {
    Stack* own = customer->GetStack();
    GameInfo* gi = GameInfo::Instance();
    Port<Hud>::Get().OnOrderPopup(customer, receiving->Count(), own ? own->stackMax : 0,
                                  gi ? gi->GetRewardPrice(customer->type) : 0);
    // The run for an earlier order is stopped first, so that two runs do not draw on the pile at
    // once.
    StopCoroutine(specialGiveId_);
    specialGiveId_ = StartCoroutine(SpecialGiveIE(customer, receiving));
  }
}

Stack* Player::OrderPile(Customer& customer) {
  // The YouTuber films in its fitting room, so the clothes go into the
  // room's pile; the delivery man takes them himself.
  if (!customer.isEvent) return nullptr;
  if (customer.type == CustomerType::Utuber) {
    FittingRoom* room = customer.GetMyFittingRoom();
    return room ? room->myStack.Get() : nullptr;
  }
  if (customer.type == CustomerType::Delivery) return customer.GetStack();
  return nullptr;
}

// One piece is handed over per stackMoveTime. The pile, the receiving pile and the customer are
// looked up again after each wait, as they may be gone by then. The run also ends when the bottom
// item is not clothes.
engine::Routine Player::SpecialGiveIE(engine::Ref<Customer> customer, engine::Ref<Stack> receiving) {
  isSpecialCustomerGiveCoroutine = true;
  int sound = 0;
  const float step = GameProperty::I()->stackMoveTime;
  while (isSpecialCustomerGiveCoroutine) {
    Stack* pile = myStack.Get();
    Stack* target = receiving.Get();
    Customer* c = customer.Get();
    const MyObject* bottom = pile ? pile->Bottom() : nullptr;
    if (!target || !c || !bottom || bottom->Type() != StackObjectType::Clothes) break;
    if (target->Count() < OrderCapacity(*c, *target)) {
      const bool more = pile->GiveObjectTo(target, true);
      // The stacking sound gets the numbers 0 to 10, so at most eleven are played in a run and
      // later pieces go over silently.
      if (more && sound <= 10) pile->PlaySound_Stack(sound++);
      Hud& ui = Port<Hud>::Get();
      {
        ui.UpdateOrderUI_Count(c->type, target->Count());
        ui.UpdateOrderPopup(c->type, target->Count(), static_cast<float>(c->GetRemainTime()));
      }
      // The count is read again after the transfer, so the piece that fills the order brings up
      // the reward button in the same pass, without another wait.
      if (target->Count() >= OrderCapacity(*c, *target)) {
        ui.SetOrderRewardButton(c->type);
        break;
      }
    }
    co_await engine::WaitForSeconds(step);
  }
  // These lines serve a run that ends by itself. A stopped routine does not get here, so
  // ExitCustomer clears the same two members on its own.
  isSpecialCustomerGiveCoroutine = false;
  specialGiveId_ = {};
}

int Player::OrderCapacity(const Customer& customer, const Stack& receiving) {
  // The order's size is the customer's own pile's capacity, whichever pile
  // receives it.
  const Stack* own = customer.GetStack();
  return own ? own->stackMax : receiving.stackMax;
}

// The flag is raised again with each contact report from a calling or dozing customer.
// ExitCustomer relies on this to tell whether another one is still in reach.
void Player::OnTriggerStay(engine::Collider& other) {
  if (!Is(other.gameObject().Tag(), tags::kCustomer)) return;
  if (Customer* customer = other.gameObject().GetComponentInParent<Customer>())
    if (customer->GetIsCalling() || customer->GetIsDozing()) isCustomerStay = true;
}

void Player::ExitCustomer(engine::GameObject& trigger) {
  // Only leaving a customer with an order ends the give run, so brushing past an ordinary one does
  // not interrupt it.
  if (Customer* customer = trigger.GetComponentInParent<Customer>(); customer && OrderPile(*customer)) {
    isSpecialCustomerGiveCoroutine = false;
    StopCoroutine(specialGiveId_);
    specialGiveId_ = {};
    Port<Hud>::Get().OffOrderPopup();
  }
  isCustomerStay = false;
  engine::Ref<Player> self(this);
  // The hiding waits a tenth of a second. When the player leaves one customer while touching
  // another that calls or dozes, OnTriggerStay sets the flag again in that time and the button
  // stays.
  zrUtil::DelayCallback(0.1f, [self] {
    Player* p = self.Get();
    if (!p || p->isCustomerStay) return;
    Port<Hud>::Get().OffResolveUI();
  });
}

// This undoes what EnterStation began, picked by the same kind of tag check. Transfers are stopped
// on the player's pile, so they end even if the station's component cannot be found.
void Player::ExitStation(engine::Collider& other) {
  engine::GameObject& trigger = other.gameObject();
  const std::string& tag = trigger.Tag();
  Stack* pile = myStack.Get();

  if (Is(tag, tags::kClothesStand) || Is(tag, kCounterTag)) {
    if (pile) pile->StopGiveObject();
  } else if (Is(tag, tags::kMachine)) {
    if (pile) pile->StopGetObject();
    if (Machine* machine = StationOf<Machine>(trigger)) machine->OnChangeClothesIcon(false);
    Port<Hud>::Get().CloseSelectClothes();
  } else if (Is(tag, tags::kPackTableMove)) {
    if (pile) pile->StopGetObject();
  } else if (Is(tag, tags::kBuildSign) || Is(tag, tags::kBuildSign_point)) {
    if (BuildSign* sign = StationOf<BuildSign>(trigger)) sign->OnPlayerExit();
    // Clearing the flags is enough: the payment asks keepPaying, and the money flight tests its
    // own flag before the next banknote.
    isMoveMoneyFromPlayer = false;
    isCoroutineIng = false;
  } else if (Is(tag, tags::kMoneyBundle)) {
    if (StackMoney* money = StationOf<StackMoney>(trigger)) money->StopMoney();
  } else if (Is(tag, tags::kFittingRoom)) {
    Port<Sound>::Get().EnvironmentSound(0);
  } else if (Is(tag, tags::kClothesBox)) {
    Port<Hud>::Get().CloseSelectClothes();
  } else if (Is(tag, tags::kUpgrade)) {
    Port<Hud>::Get().OpenPopup_Upgrade(false);
  } else if (Is(tag, tags::kHR)) {
    Port<Hud>::Get().OpenPopup_HR(false);
  } else if (Is(tag, tags::kPackTable) || Is(tag, tags::kDrivingThr)) {
    if (pile) pile->StopGiveObject();
  } else if (Is(tag, tags::kWorkPlace_counter)) {
    // Leaving the post: the counter stops selling unless its cashier is there.
    Counter* counter = StationOf<Counter>(trigger);
    if (!counter)
      if (StoreDirectory* stage = StoreDirectory::Current())
        if (engine::GameObject* piece = stage->GetObject(ObjectType::Counter))
          counter = piece->GetComponentInChildren<Counter>(true);
    if (counter) {
      counter->employDoWork(false);
      if (!counter->HasStationedWorker()) counter->SetWorkPlace(false);
    }
  } else if (Is(tag, tags::kWorkPlace)) {
    DrivingThr* window = StationOf<DrivingThr>(trigger);
    if (window) {
      window->employDoWork(false);
      // As at the counter, the window keeps its work place open while its stationed worker is
      // there.
      if (!window->HasStationedWorker()) window->SetWorkPlace(false);
    }
  } else if (Is(tag, tags::kDoor_close)) {
    // Doors use a separate volume for closing. The in and out volumes only report an entry.
    Door::WalkerExit(trigger, false);
  } else if (Is(tag, tags::kCustomer)) {
    ExitCustomer(trigger);
  } else if (Is(tag, tags::kSaleEvent) || Is(tag, tags::kFanSignEvent)) {
    if (pile) pile->StopGiveObject();
  } else if (Is(tag, tags::kRotationEvent)) {
    RotationItem* item = trigger.GetComponentInParent<RotationItem>();
    // Only the remembered item closes the popup. If the player has already stepped onto another
    // item, leaving the first must not drop the second.
    if (item && item == myRotationItem.Get()) {
      Port<Hud>::Get().OpenPopup_RotationItem(false, item->GetRotationType(), item);
      myRotationItem.Reset();
    }
  }
  // Leaving the events, the rotation-event pickups and the point signs
  // comes with their stations, as their entries do.
}

// The reference is emptied before the release, so whatever the release sets off finds no current
// item. An item that is already inactive is not released again.
void Player::ReleaseMyRotationItem() {
  RotationItem* item = myRotationItem.Get();
  myRotationItem.Reset();
  if (item && item->gameObject().ActiveInHierarchy()) item->Release();
}

// The item is only forgotten, not released.
void Player::ResetRotationItem() { myRotationItem.Reset(); }

RotationItem* Player::MyRotationItem() const { return myRotationItem.Get(); }

// Each listed reference is passed through the map. One that is left out keeps its old target, so a
// new reference member to a scene object needs its own line here.
void Player::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(myChar);
  map.Apply(myStack);
  map.Apply(moneyStack);
  map.Apply(fx_move);
  map.Apply(skin);
  map.Apply(rotateTrans);
  map.Apply(maxUI);
  map.Apply(onColliderObj);
  map.Apply(myRoom);
  map.Apply(eventCustomer);
  map.Apply(myBuildSign);
  map.Apply(myRotationItem);
  map.Apply(speechUI);
}

}  // namespace game

// ---- scene file binding

namespace game {

// The strings are the names under which scene data reaches the members, so renaming one cuts it
// off from scenes already saved. Timers, contact counts and routine ids are not bound and exist
// only at run time.
void BindPlayer() {
  using engine::Registry;
  Registry::Component<Player>("Player")
      .Field("myChar", &Player::myChar)
      .Field("myStack", &Player::myStack)
      .Field("moneyStack", &Player::moneyStack)
      .Field("fx_move", &Player::fx_move)
      .Field("skin", &Player::skin)
      .Field("rotateTrans", &Player::rotateTrans)
      .Field("speed", &Player::speed)
      .Field("maxUI", &Player::maxUI)
      .Field("speechUI", &Player::speechUI)
      .Field("isMoveMoneyFromPlayer", &Player::isMoveMoneyFromPlayer)
      .Field("isCoroutineIng", &Player::isCoroutineIng)
      .Field("mySkin", &Player::mySkin)
      .Field("SpeedX", &Player::SpeedX)
      .Field("StackX", &Player::StackX)
      .Field("playerStackPos", &Player::playerStackPos)
      .Field("playerStackRotate", &Player::playerStackRotate)
      .Field("isCustomerStay", &Player::isCustomerStay)
      .Field("isSpecialCustomerGiveCoroutine", &Player::isSpecialCustomerGiveCoroutine);
}

}  // namespace game
