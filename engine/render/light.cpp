// Directional light.
#include "engine/render/light.h"

#include "engine/core/gameobject.h"

namespace engine {

// Enabled lights enter the world's registry and leave it when disabled; the sun is the first one
// listed, or null without a runtime, a render world or lights.
Vec3 Light::Direction() const { return transform().Forward(); }

Light* Light::Sun() {
  if (!Runtime::HasCurrent()) return nullptr;
  RenderWorld* world = Runtime::Current().Find<RenderWorld>();
  if (!world || world->lights.Items().empty()) return nullptr;
  return world->lights.Items().front();
}

void Light::OnEnable() { RenderWorld::Get().lights.Add(this, registrySlot); }
void Light::OnDisable() {
  RenderWorld::Get().lights.Remove(registrySlot, [](Light* l) -> RegistrySlot& { return l->registrySlot; });
}

}  // namespace engine
