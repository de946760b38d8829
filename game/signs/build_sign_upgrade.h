// A station's staff and level sign (counter, drive-through, packing table,
// machines). With nobody stationed at a level-0 counter or drive-through it
// hires the stationed worker; otherwise it raises the station's level, and
// after each level it comes back 0.5 s later with the next level's price
// until the station tops out or the table has no further price.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/signs/build_sign.h"

namespace game {

class BuildSign_upgrade : public engine::ComponentT<BuildSign_upgrade, BuildSign> {
 public:
  // How long the sign stays away after a level before it offers the next.
  static constexpr float kNextLevelDelay = 0.5f;

  // How long a free-upgrade offer stays on, and the gauge's fill before the
  // advertisement or the jewels are asked for.
  static constexpr float kOfferSeconds = 30.0f;
  static constexpr float kOfferFill = 1.0f;
  static constexpr float kOfferAsk = 0.1f;

  engine::Ref<engine::GameObject> moneyObj;  // the price display
  // The offer's badges: watch an advertisement, or pay jewels (its text
  // child shows how many), and the sign's two backgrounds.
  engine::Ref<engine::GameObject> adsObj;
  engine::Ref<engine::GameObject> jewelObj;
  engine::Ref<engine::GameObject> backImg;
  engine::Ref<engine::GameObject> backImg_jewel;
  engine::Ref<engine::GameObject> fx_upgrade;
  // A free-upgrade offer is on.
  bool isEvent = false;
  // The offer's timer.
  engine::Sequence mySequence;

  void Init(ObjectType objType) override;
  void AfterAnimation_Fuc() override;
  void SetBuildSign() override;
  // While an offer is on the sign takes no money: it asks for an
  // advertisement (too few jewels) or the jewels instead.
  void FillBuildSign() override;

  // A free upgrade for the next half minute: an advertisement with fewer
  // jewels than the offer's price, otherwise the jewels.
  void SetUpgradeEvent();
  void OffUpgradeEvent();
  // The offer asks for an advertisement (true) or jewels.
  bool OfferWantsAd() const;

 protected:
  // A staff or level sign that shows again under the player is not paid
  // until the player steps off and on again.
  void OnEnable() override;

 private:
  // Raises the station's level and offers the next one.
  void Upgrade();
  engine::Routine NextLevelIE();
  engine::Routine OfferIE();
  // The offer was paid (by an advertisement or jewels): the level comes at once.
  void OfferPaid();
};

}  // namespace game
