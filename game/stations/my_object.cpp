// Goods items: flights, landing and the way back to the pool.
#include "game/stations/my_object.h"

#include "engine/core/gameobject.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "game/core/pool_manager.h"
#include "game/core/transform_extensions.h"
#include "game/data/game_property.h"
#include "game/stations/enum_field.h"
#include "game/stations/register_stations.h"
#include "game/stations/stack.h"

namespace game {

// Carries goods items between piles and fixed points with a jump tween and settles, at the
// landing, whether an item stays or goes back to its pool. Both Parabolic calls record the
// destination and the arc, StartFlight hands them to the tween, and its completion runs Land and
// then SetMoveDone. The slot height, ySpace_ times listNum, is used for the world end point and
// again for the local landing offset, so neither field may change during a flight.
void MyObject::FirstSet() {
  isMovedone = true;
  isTrash = false;
  meshRenderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
}

void MyObject::ParabolicMove(Stack* goStack, float power, float speed) {
  if (!goStack) return;
  goTargetStack = goStack;
  goTrans.Reset();
  isMovedone = false;
  // Takes the count before the item joins the pile, so the caller must append it to stackList
  // after this call. With 3 items there and a spacing of 0.5, listNum is 3 and the slot lies 1.5
  // above the anchor in local units.
  listNum = goStack->Count();
  jumpPower = power;
  ParabolicDuration = speed;
  SetRendererVisible(true);
  engine::Transform& anchor = goStack->Anchor();
  // The slot's point under the anchor, so that the landing does not jump.
  myEndPos = anchor.TransformPoint(engine::Vec3(0, ySpace_ * static_cast<float>(listNum), 0));
  StartFlight(anchor);
}

void MyObject::ParabolicMoveTrans(engine::Transform* goToTrans, float power, float speed) {
  if (!goToTrans) return;
  isMovedone = false;
  goTargetStack.Reset();
  goTrans = goToTrans;
  listNum = 0;
  // This wipes the kind's spacing, so a later flight onto a pile needs SetYSpace first.
  ySpace_ = 0;
  jumpPower = power;
  ParabolicDuration = speed;
  myEndPos = goToTrans->Position();
  StartFlight(*goToTrans);
}

void MyObject::StartFlight(engine::Transform& anchor) {
  landingAnchor_ = &anchor;
  // A slide or flight still running would write the same position as the new jump.
  engine::tween::Kill(transform());
  engine::tween::Jump(transform(), myEndPos, jumpPower, 1, ParabolicDuration)
      .SetEase(engine::Ease::InQuart)
      .OnComplete([this] { Land(); });
}

void MyObject::Land() {
  engine::Transform* anchor = landingAnchor_.Get();
  landingAnchor_.Reset();
  // SetMoveDone releases these kinds itself; the flag keeps Release from running twice for them.
  if (!anchor) {
    // Its destination went away while it flew: nothing holds it any more.
    bool returnsItself = Type() == StackObjectType::Money || Type() == StackObjectType::Point || isTrash;
    SetMoveDone();
    if (!returnsItself) Release();
    return;
  }
  engine::Transform& t = transform();
  t.SetParent(anchor, false);
  t.SetLocalPosition(engine::Vec3(0, ySpace_ * static_cast<float>(listNum), 0));
  if (Type() != StackObjectType::Money) t.SetLocalRotation(engine::QuatIdentity());
  Plinth::Scale(t, 1);
  SetMoveDone();
}

void MyObject::SetMoveDone() {
  goTargetStack.Reset();
  goTrans.Reset();
  isMovedone = true;
  StackObjectType type = Type();
  if (type == StackObjectType::Money || type == StackObjectType::Point || isTrash) {
    transform().SetParent(nullptr, true);
    // The tween must end before the pool can hand the item out again.
    engine::tween::Kill(transform());
    Release();
  }
}

void MyObject::SetActive(bool b) { gameObject().SetActive(b); }

void MyObject::SetRendererVisible(bool b) {
  if (engine::MeshRenderer* r = meshRenderer.Get()) r->SetEnabled(b);
}

void MyObject::Release() {
  // Read before Despawn, so that the test below sees the item's state from before the call.
  bool pooled = static_cast<bool>(poolmgr);
  Despawn();
  // Not from a pool (Despawn logs it): at least take it out of play.
  if (!pooled) gameObject().SetActive(false);
}

void MyObject::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(goTargetStack);
  map.Apply(meshRenderer);
  map.Apply(goTrans);
}

// Ends a flight in progress, so that Land does not act on a disabled item. isMovedone keeps its
// value until FirstSet or a later landing sets it.
void MyObject::OnDisable() {
  engine::tween::Kill(transform());
  landingAnchor_.Reset();
}

// Enabling restores the spacing that ParabolicMoveTrans may have zeroed in an earlier use.
void Clothes::OnEnable() {
  SetObjectType(StackObjectType::Clothes);
  SetYSpace(GameProperty::I()->heightOnTypeClothes);
}

void Pack::OnEnable() {
  SetObjectType(StackObjectType::Pack);
  SetYSpace(GameProperty::I()->heightOnTypePack);
}

void Trash::OnEnable() {
  SetObjectType(StackObjectType::Trash);
  SetYSpace(GameProperty::I()->heightTypeTrash);
}

// No spacing is set here; while ySpace_ stays 0, a banknote lands on the anchor's origin whatever
// listNum is.
void Money::OnEnable() { SetObjectType(StackObjectType::Money); }

}  // namespace game

// ---- scene file binding

namespace game {

namespace {

using engine::Binder;
using engine::Registry;

// Every goods item has the MyObject fields first; the kinds add theirs.
template <class C>
Binder<C> ItemFields(const char* name) {
  auto [typeGet, typeSet] = AsEnum<StackObjectType>(&MyObject::myType);
  Binder<C> b = Registry::Component<C>(name);
  b.template Property<StackObjectType>("myType", typeGet, typeSet)
      .Field("isTrash", &MyObject::isTrash)
      .Field("goTargetStack", &MyObject::goTargetStack)
      .Field("meshRenderer", &MyObject::meshRenderer)
      .Field("myEndPos", &MyObject::myEndPos)
      .Field("jumpPower", &MyObject::jumpPower)
      .Field("ParabolicDuration", &MyObject::ParabolicDuration)
      .Field("isMovedone", &MyObject::isMovedone)
      .Field("listNum", &MyObject::listNum)
      .template Property<float>("ySpace", &MyObject::ySpace, &MyObject::SetYSpace)
      .Field("goTrans", &MyObject::goTrans);
  return b;
}

}  // namespace

void BindMyObject() { ItemFields<MyObject>("MyObject"); }

void BindClothes() { ItemFields<Clothes>("Clothes").Field("clothesKind", &Clothes::clothesKind); }

void BindPack() { ItemFields<Pack>("Pack").Field("clothesKind", &Pack::clothesKind); }

void BindTrash() { ItemFields<Trash>("Trash"); }

void BindMoney() { ItemFields<Money>("Money"); }

}  // namespace game
