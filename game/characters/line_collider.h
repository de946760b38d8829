// The queue spacing sensors. A LineCollider is a trigger in front of a
// customer (a child of the customer, switched on while it queues): when it
// touches another queuing customer the customer stops behind it, and walks
// on once that customer has moved away. A CarLineCollider does the same for
// a car behind another car on the drive-through lane. Each sensor reacts
// only to bodies on its own layer (customers, cars).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace game {

class Customer;
class DriveThrCar;

class LineCollider : public engine::ComponentT<LineCollider> {
 public:
  // The customer this sensor belongs to (its parent, found at enable).
  engine::Ref<Customer> myCustomer;
  // The collider of the customer this one stopped behind.
  engine::Ref<engine::Collider> targetCust;

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // A counter customer waiting for one that has paid and left the counter
  // queue walks on, even while that one still stands in front of it.
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

class CarLineCollider : public engine::ComponentT<CarLineCollider> {
 public:
  // The car this sensor belongs to (its parent, found at enable).
  engine::Ref<DriveThrCar> myCar;
  // The collider of the car this one stopped behind.
  engine::Ref<engine::Collider> targetCol;

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  // The car stops for the first car in front and keeps it until that one
  // leaves; a car still in front then holds it in turn.
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override { OnTriggerEnter(other); }
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
