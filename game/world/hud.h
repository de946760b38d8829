// The HUD as the store's figures and stations see it: arrows and guidance,
// speech bubbles, the order panels, timers, the panels the zones open. The
// HUD (game/ui) implements it and registers itself while it lives; without a
// HUD (headless tools, tests of one station) every call does nothing and the
// questions answer "nothing there".
//
//   Port<Hud>::Get().OffArrowUI(1);
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "game/core/enums.h"
#include "game/core/port.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Customer;
class RotationItem;

class Hud {
 public:
  static constexpr const char* kPortName = "hud";
  // Height of a speech bubble above the player when nothing else is asked.
  static constexpr float kDefaultSpeechSpaceY = 2.5f;

  virtual ~Hud() = default;

  // Builds the HUD for the store that starts.
  virtual void Init() {}

  // Guidance: the bouncing arrows (kind 1 over a sign, 2 over a customer),
  // the direction indicator, the guide text, the sign the compass points at.
  virtual void OnArrowUI(engine::Transform* /*target*/, engine::Vec3 /*offset*/, int /*arrowType*/) {}
  virtual void OffArrowUI(int /*arrowType*/) {}
  virtual void OnArrowDirect(engine::GameObject* /*target*/) {}
  virtual void OffArrowDirect() {}
  virtual void OffGuideText() {}
  virtual void SetDestination(engine::GameObject* /*sign*/) {}
  virtual engine::GameObject* GetDestination() const { return nullptr; }
  // The tutorial's guide line: shown with a text, or only its text changed.
  virtual void OnGuideText(const std::string& /*text*/) {}
  virtual void OnlyChangeGuideText(const std::string& /*text*/) {}
  // The direction indicator's colour: 0 normal, 1 red.
  virtual void SetArrowDirect(int /*p0r1*/) {}
  // The idle zoom-out runs (true) or is held off.
  virtual void SetIsCameraZoomOut(bool /*on*/) {}
  // A camera focus hides an active speech bubble (true) and brings it back.
  virtual void HideSpeechForFocus(bool /*hidden*/) {}

  // The tutorial's popups. `done` runs once the player has closed or taken
  // it; without a HUD nothing can show, so it runs at once.
  virtual void OnClearGemPopup_1() {}
  virtual void OnFreeJewelPopup(std::function<void()> done) {
    if (done) done();
  }
  virtual void OnVipRoomPopup(std::function<void()> done) {
    if (done) done();
  }
  // A gift (1 roller skates, 2 money bag, 3 cart, 4 three jewels).
  virtual void OnFreeRewardPopup(int /*type*/, std::function<void()> done) {
    if (done) done();
  }

  // The player's speech bubble.
  virtual void OnSpeech(int /*voiceNum*/, float /*spaceY*/) {}
  virtual void ChangeSpeechPos(float /*spaceY*/) {}

  // The timers of the roller and the cart boosts.
  virtual void OnTimerRoller(float /*time*/, float /*goal*/) {}
  virtual void OffTimerRoller() {}
  virtual void OnTimerCart(float /*time*/, float /*goal*/) {}
  virtual void OffTimerCart() {}

  // Money flying to the counter of the HUD.
  virtual void PlayTakeMoney(int /*amount*/, bool /*isText*/) {}

  // The panels the zones open, and the in-game buttons.
  virtual void OpenPopup_Upgrade(bool /*open*/) {}
  virtual void OpenPopup_HR(bool /*open*/) {}
  virtual void OpenSelectClothes(int /*machine1_2*/) {}
  virtual void CloseSelectClothes() {}
  virtual bool IsSelectingClothes() const { return false; }
  virtual void HideIngameButtons() {}
  // The map, skin and shop buttons pop in after `delay` seconds.
  virtual void ShowIngameButtons(float /*delay*/) {}
  virtual void OnOff_Compass(bool /*on*/, bool /*tutorial*/) {}
  virtual void OnOffMissionButton(bool /*on*/) {}
  virtual void SetZoomOutTimer_Init() {}

  // The special orders: the panel at the counter, the bubble over the
  // customer who ordered, the resolve button.
  virtual void OnOrderPopup(Customer* /*customer*/, int /*brought*/, int /*ordered*/, int /*reward*/) {}
  virtual void UpdateOrderPopup(CustomerType /*type*/, int /*brought*/, float /*remainTime*/) {}
  virtual void OffOrderPopup() {}
  virtual void SetOrderRewardButton(CustomerType /*type*/) {}
  virtual void OnOrderUI_Delivery(Customer* /*customer*/, engine::Transform* /*spot*/, int /*brought*/,
                                  int /*ordered*/) {}
  virtual void OnOrderUI_Utuber(Customer* /*customer*/, engine::Transform* /*spot*/, int /*brought*/, int /*ordered*/) {
  }
  virtual void OffOrderUI(CustomerType /*type*/) {}
  virtual void UpdateOrderUI_Count(CustomerType /*type*/, int /*brought*/) {}
  virtual void OnResolveUI() {}
  virtual void OffResolveUI() {}

  // The offer of the rotation item the player stands on: opened unless it
  // shows; closed only when it was opened for `target`.
  virtual void OpenPopup_RotationItem(bool /*open*/, RotationEventType /*type*/, RotationItem* /*target*/) {}

  // Templates the HUD holds for the figures: the bubble over a customer at
  // the counter, the streamer's live sign. Null without a HUD.
  virtual const engine::GameObject* CounterOrderTemplate() const { return nullptr; }
  virtual const engine::GameObject* LiveTemplate() const { return nullptr; }
};

}  // namespace game
