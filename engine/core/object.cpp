// The registry of live objects.
#include "engine/core/object.h"

namespace engine {

// Gives each new object a registry slot, reusing the most recently freed one first, and raises the
// slot's generation on destruction so that ids handed out earlier stop matching.
Object::Object() { Register(); }
Object::Object(const Object&) { Register(); }

void Object::Register() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index].object = this;
  id_ = {index, slots[index].generation};
}

Object::~Object() {
  auto& slots = Slots();
  Slot& s = slots[id_.index];
  s.object = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  FreeSlots().push_back(id_.index);
}

// Slot 0 stands for "no object": 5 slots with 1 free make 3 live objects.
size_t Object::LiveCount() { return Slots().size() - 1 - FreeSlots().size(); }

}  // namespace engine
