// The trash can: its lid around a dump, and its place among the piles' links.
#include "game/stations/trash_can.h"

#include "engine/scene/registry.h"
#include "game/stations/register_stations.h"
#include "game/stations/stack.h"

namespace game {

// Plays the lid clips on all the can's animators, with isOpen recording which clip came last, and
// offers the can to the piles through the shared StackLinks while it is enabled.
void TrashCan::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(myStack);
  map.Apply(dumpTrans);
  map.Apply(employ_goPos);
  map.Apply(col);
  for (auto& a : aniList) map.Apply(a);
}

void TrashCan::OnEnable() {
  isOpen = false;
  StackLinks& links = StackLinks::Get();
  // The first can to be enabled keeps the link; a later one does not displace it.
  if (!links.trashCan) links.trashCan = this;
}

void TrashCan::OnDisable() {
  StackLinks& links = StackLinks::Get();
  // Only the can that holds the link clears it, so disabling another can leaves the link intact.
  if (links.trashCan.Get() == this) links.trashCan.Reset();
}

void TrashCan::Ani_Open() {
  PlayLid(kOpenClip);
  isOpen = true;
}

void TrashCan::Ani_Close() {
  if (!isOpen) return;
  PlayLid(kCloseClip);
  isOpen = false;
}

void TrashCan::PlayLid(const char* state) {
  for (const auto& r : aniList)
    if (engine::Animator* a = r.Get()) a->Play(state);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindTrashCan() {
  using engine::Registry;
  Registry::Component<TrashCan>("TrashCan")
      .Field("myStack", &TrashCan::myStack)
      .Field("dumpTrans", &TrashCan::dumpTrans)
      .Field("employ_goPos", &TrashCan::employ_goPos)
      .Field("col", &TrashCan::col)
      .Field("aniList", &TrashCan::aniList)
      .Field("isOpen", &TrashCan::isOpen);
}

}  // namespace game
