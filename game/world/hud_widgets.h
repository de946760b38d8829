// The HUD's widgets as the signs, piles, machines and the player work with
// them: the money counter, the no-money bubble, the compass target, price
// texts, the MAX and multiplier markers, the change-clothes icon. The HUD
// (game/ui) registers it while it is enabled (the Hud port stands from its
// wake to its end). Without it nothing shows; where a caller has a fallback
// (lowering the balance itself) it asks `Port<HudWidgets>::Find()`.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "game/core/port.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class HudWidgets {
 public:
  static constexpr const char* kPortName = "hud widgets";
  virtual ~HudWidgets() = default;

  // Lowers the balance (only when it covers the amount) and animates the
  // counter; false when it did not.
  virtual bool DecreaseMoney(int /*amount*/) { return false; }
  // The speech bubble over the player: bubble number, seconds shown.
  virtual void OnSpeechFor(int /*voiceNum*/, float /*seconds*/) {}
  // The object the compass points at, and clearing it (a sign that
  // completes clears itself).
  virtual engine::GameObject* CompassTarget() const { return nullptr; }
  virtual void ClearCompassTarget() {}
  // The short price text ("1.50K"); without a HUD the plain number.
  virtual std::string FormatPrice(int amount) const { return std::to_string(amount); }

  // Markers a station takes and keeps: a MAX marker over a full pile, a 2X
  // (multiple 2) or 3X (any other multiple) marker over a money pile.
  virtual engine::GameObject* GetMaxUI() { return nullptr; }
  virtual engine::GameObject* TakeMultiplierMarker(int /*multiple*/) { return nullptr; }
  // The change-clothes icon over machine 1 or 2 at a world position (called
  // every physics step while it follows that machine), and its idle loop
  // once its start animation is over.
  virtual void OnChagneClothesIcon(int /*machine1_2*/, engine::Vec3 /*pos*/) {}
  virtual void OffChangeClothesIcon() {}
  virtual void OnIconAnimationEnd() {}
};

}  // namespace game
