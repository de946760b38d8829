// An unlock group: one section of the store (the door, a station, a fitting
// room, the HR or upgrade desk, an event) with its floor sign. The piece is
// hidden until the group is built; once built, the piece's box collider is
// switched on, which is what staff and work assignment take as "this station
// can be used", and the station's own signs are set up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"
#include "game/core/enums.h"

namespace game {

class BuildSign_build;

class UnlockObject : public engine::ComponentT<UnlockObject> {
 public:
  // How long after the build the group's sign takes payment again.
  static constexpr float kSignUnlockDelay = 1.0f;

  ObjectType Type = ObjectType::None;
  engine::Ref<BuildSign_build> UnlockSignObject;
  engine::Ref<engine::GameObject> MyObject;
  // Raised at the end of the door's opening scene.
  engine::Event<> fucExecuted;

  engine::BoxCollider* checkCollider() const { return checkCollider_.Get(); }

  // After the group is built, and again at every store start for each group
  // already built.
  void AfterUnlockObject();
  // After the door group is built: its opening scene, then fucExecuted.
  void AfterCreateDoor();

 protected:
  void OnEnable() override;

 private:
  // Shows a station's staff or level sign and lets it take payment.
  static void OfferUpgradeSign(ObjectType station);
  engine::Routine UnlockSignIE();

  engine::Ref<engine::BoxCollider> checkCollider_;
};

}  // namespace game
