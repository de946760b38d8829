// EmployeeSpawner: puts a pooled employee at its post: the counter's or the
// drive-through window's cashier spot, the packing table's packer spot, or
// the staff desk's hiring point for roaming staff.
#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "game/core/enums.h"

namespace game {

class AIManager;
class Employee;

class EmployeeSpawner : public engine::ComponentT<EmployeeSpawner> {
 public:
  // Staff bodies are made a little bigger than their models.
  static constexpr float kBodyScale = 1.3f;

  // Null (logged) when the store has no template, the pool gave none or the
  // store lacks the post. A station that already has a stationed worker
  // sends it back to carrying before the new one takes its place.
  Employee* Employ(EmployeeType type, EmployeeSpawn spawnType);

  // Where an employee of `spawnType` stands when it is made; null when the
  // store has no such post.
  static engine::Transform* Post(EmployeeSpawn spawnType);
};

// What a station's start-up, its staff sign or the packing table's unlock
// ask the director for: a cashier at the counter or the window, a packer at
// the packing table (each only while nobody is stationed there).
void EmployStationed(AIManager& ai, ObjectType station);

}  // namespace game
