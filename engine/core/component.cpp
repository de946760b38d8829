// Component state changes and routine ownership.
#include "engine/core/component.h"

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {
// Handles the parts of a component's life that need the Runtime: switching it on or off, and
// starting and stopping routines filed under the component's Id. Reference remapping goes through
// one hook shared by all components, and does nothing until SetRefRemapHook has installed one.
Component::RefRemapHook g_refRemapHook = nullptr;
}

Component::~Component() = default;

void Component::RemapRefs(const RefRemap& map) {
  if (g_refRemapHook) g_refRemapHook(*this, map);
}
void Component::SetRefRemapHook(RefRemapHook hook) { g_refRemapHook = hook; }

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::Name() const { return gameObject_->Name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before attachment there is no owner, so only the flag changes.
  if (gameObject_) Runtime::Current().RefreshComponent(*this);
}

RoutineId Component::StartCoroutine(Routine&& routine) {
  if (!enabledCalled_ || destroyed_) {
    if (!routine.Done())
      log::Warn("Routine", "a routine of '{}' was not started: the component is not active",
                gameObject_ ? gameObject_->Name() : std::string("?"));
    // Taking the routine over destroys it on return, instead of leaving it with the caller.
    Routine dropped = std::move(routine);
    return {};
  }
  return Runtime::Current().Routines().Start(std::move(routine), Id());
}

void Component::StopCoroutine(RoutineId& id) {
  if (id) Runtime::Current().Routines().Stop(id);
  id = {};
}

void Component::StopAllCoroutines() { Runtime::Current().Routines().StopAll(Id()); }

}  // namespace engine
