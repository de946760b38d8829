// Utuber: the streamer. It walks in like every customer but takes nothing at
// the stand: it goes on to the counter queue, pays nothing, waits for a free
// fitting room and, once inside, orders a batch of clothes against a timer
// that the player brings into its room by hand. Served in time, it tries the
// clothes on and leaves half of them (rounded up) as litter; too late, it
// empties its room and leaves angry. A "live" badge floats over it while it
// is out of its order and not yet dressed.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "game/characters/customer.h"

namespace game {

class Utuber : public engine::ComponentT<Utuber, Customer> {
 public:
  // How high the live badge floats.
  static constexpr float kLiveHeight = 2.6f;
  // The delay between finding a room and walking there.
  static constexpr float kWalkToRoomDelay = 0.5f;

  bool isHideLive = false;
  engine::Ref<engine::GameObject> LivePrefab;
  engine::Ref<engine::GameObject> liveObj;

  // The badge floats over targetTrans (made from LivePrefab on first use).
  void OnLiveUI(engine::Transform* targetTrans);
  void OffLiveUI();
  void SetIsHideLive(bool b) { isHideLive = b; }

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void CustomerStep() override;
  void OnArrive(engine::Transform* reached) override;
  int32_t TrashCount(int32_t tried) const override { return (tried + 1) / 2; }
  FX TryOnFx() const override { return FX::Fx_utuberLike; }
  const engine::GameObject* OutfitTemplate(int32_t kind) const override;
  void OnRoomFound(FittingRoom& room) override;
  void OnRelease() override;
};

}  // namespace game
