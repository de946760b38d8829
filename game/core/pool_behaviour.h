// The base of every pooled component: it knows the pool manager that made
// its object, so that the object can send itself back.
//
//   class Customer : public engine::ComponentT<Customer, PoolBehaviour> { ... };
#pragma once

#include "engine/core/component.h"

namespace game {

class PoolManager;

class PoolBehaviour : public engine::Component {
 public:
  // The manager that made this object; empty for an object no pool made.
  engine::Ref<PoolManager> poolmgr;

  // Returns this object to its manager's pool.
  void Despawn();
};

}  // namespace game
