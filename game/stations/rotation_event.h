// The rotation event: every so often a bonus item drops at a random spot of
// the store that is on screen (a spot already holding one is skipped). The
// rotation table gives, drop after drop, the kind (roller skates for speed,
// a money bag, a cart for capacity, jewels), how long the item stays (0:
// until taken) and the wait to the next drop. The player stands on an item
// to be offered its bonus; the offer panel takes it for an ad or jewels.
//
// A bonus item's clock stops while an ad plays, so an item never goes while
// the player is watching for it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/core/enums.h"
#include "game/data/data_records.h"

namespace game {

class RotationItem : public engine::ComponentT<RotationItem> {
 public:
  // One model per kind, index = kind − 1.
  std::vector<engine::Ref<engine::GameObject>> itemArr;
  // The money reward's words over a money bag (a WorldLabel on it).
  engine::Ref<engine::GameObject> moneyTxt;
  RotationEventType myType = RotationEventType::Speed;
  int32_t mySeq = 0;
  float myTimer = 0;
  float releaseTime = 0;
  bool isAds = false;

  void Init(RotationEventType type, float time);
  // The player forgets it, its offer closes, it goes back to its pool.
  void Release();
  RotationEventType GetRotationType() const { return myType; }

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::EventHandle adsBegin_, adsEnd_;
};

class RotationEvent : public engine::ComponentT<RotationEvent> {
 public:
  engine::Ref<engine::GameObject> eventPrefab;
  int32_t orderIdx = 0;
  float firstDelayTime = 20;
  float intervalTime = 0;
  std::vector<RotationData> rotationDataList;
  std::vector<engine::Ref<engine::Transform>> transList;
  std::vector<engine::Ref<engine::Transform>> visibleTransList;
  std::vector<engine::Ref<RotationItem>> activeRotationItemList;
  bool isEventOn = false;
  engine::Ref<engine::Transform> itemCreatePos;
  float myTimer = 0;
  bool isCoroutine = false;

  // The store's rotation event; null when it has none.
  static RotationEvent* Current();

  // Stage start: on once the store's script is past its rotation step.
  void Init();
  void StartEvent() { isEventOn = true; }
  // The items lying in the store now.
  int ActiveItems() const;

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // One try at a free visible spot; true when one was found and used.
  bool TryPlace();
  void PlayEvent();
  float retryTimer_ = 0;
};

}  // namespace game
