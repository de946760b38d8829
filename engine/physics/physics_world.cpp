// The fixed step (bodies, broad phase, narrow phase, trigger messages) and
// the queries.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using physics::Aabb;
using physics::RoundedPolygon;
using physics::WorldShape;

namespace {

// Solid colliders must share more height than this with a body to stop it,
// so the floor it stands on does not.
constexpr float kFloorSlop = 0.02f;

// True for the same object or when one lies under the other, in either direction. Two children of
// one parent are not related by this test.
bool Related(const GameObject* a, const GameObject* b) {
  return a == b || a->transform().IsChildOf(b->transform()) || b->transform().IsChildOf(a->transform());
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vec3 MaskAxes(Vec3 v, uint32_t constraints, uint32_t fx, uint32_t fy, uint32_t fz) {
  if (constraints & fx) v.x = 0;
  if (constraints & fy) v.y = 0;
  if (constraints & fz) v.z = 0;
  return v;
}

}  // namespace

PhysicsWorld::PhysicsWorld() { Runtime::Current().AddSystem(this); }

PhysicsWorld::~PhysicsWorld() {
  // The runtime may already be gone when the world is destroyed.
  if (Runtime::HasCurrent()) Runtime::Current().RemoveSystem(this);
  // Colliders and bodies can outlive the world. Clearing their links keeps their own teardown from
  // calling back into it.
  for (Collider* c : colliders_) {
    c->serial_ = 0;
    c->slot_ = -1;
    c->world_ = nullptr;
  }
  for (Rigidbody* b : bodies_) {
    b->slot_ = -1;
    b->world_ = nullptr;
  }
}

// ---------------------------------------------------------------- registry

void PhysicsWorld::Register(Collider& c) {
  if (c.serial_ != 0) return;
  // Serial 0 means unregistered, so the counter skips it when it wraps around.
  if (nextSerial_ == 0) nextSerial_ = 1;
  c.world_ = this;
  // Every registration gets a new serial. Contact keys are built from serials, so a collider
  // switched off and on again does not match its old contacts.
  c.serial_ = nextSerial_++;
  c.slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.serial_ == 0 || c.slot_ < 0) return;
  auto slot = static_cast<size_t>(c.slot_);
  // Fills the gap with the last collider: removing slot 1 of 4 moves slot 3 into it. If c is
  // itself the last, it is written over itself and its slot is reset below.
  colliders_[slot] = colliders_.back();
  colliders_[slot]->slot_ = c.slot_;
  colliders_.pop_back();
  // Contacts are left in place. The next step finds that the serial no longer matches and sends
  // the exit to the other side.
  c.serial_ = 0;
  c.slot_ = -1;
}

void PhysicsWorld::Destroyed(Collider& c) {
  // The other side hears of it now, while `c` can still be handed over.
  const bool inFrame = Runtime::Current().GetTime().inFrame;
  auto end = [&](std::vector<Contact>& list) {
    for (Contact& k : list) {
      if (k.dead) continue;
      bool isA = k.a.Get() == &c, isB = k.b.Get() == &c;
      if (!isA && !isB) continue;
      // Marked before the handler runs, so a nested destruction started by that handler skips this
      // contact.
      k.dead = true;
      // Only the surviving side is told: when c is b, side A gets the message. Outside a frame the
      // contact ends silently.
      if (inFrame) SendSide(Kind::Exit, k, /*sideA=*/isB);
    }
  };
  // A counter and not a flag, because an exit handler can destroy another collider and enter this
  // function again.
  ++ending_;
  end(contacts_);
  // During dispatch, contacts that are about to exit exist only in previous_, so both lists are
  // searched.
  if (dispatching_) end(previous_);
  --ending_;
  // Handlers of those exits may destroy more; the list shrinks only once
  // nobody is walking it.
  if (!dispatching_ && ending_ == 0) std::erase_if(contacts_, [](const Contact& k) { return k.dead; });
}

void PhysicsWorld::Register(Rigidbody& b) {
  if (b.slot_ >= 0) return;
  b.world_ = this;
  b.slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&b);
  // A new epoch makes each registered collider look for its body again at its next Refresh.
  ++bodyEpoch_;
}

void PhysicsWorld::Unregister(Rigidbody& b) {
  if (b.slot_ < 0) return;
  // Erasing in place keeps the others in registration order, which is the order FixedStep moves
  // them in. Every slot is then renumbered to match.
  bodies_.erase(bodies_.begin() + b.slot_);
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot_ = static_cast<int>(i);
  b.slot_ = -1;
  b.solids_.clear();
  b.all_.clear();
  ++bodyEpoch_;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::FixedStep(float dt) {
  // Comes first because the grids and the bodies' lists hold indices into the proxies made here.
  BuildProxies();
  grid_.Build(gridBoxes_, cellSize_);
  if (!bodies_.empty()) {
    // The bodies' solids in a grid of their own, each grown by the furthest
    // any body goes this step, so it holds them wherever they are moved to.
    float reach = 0;
    for (Rigidbody* b : bodies_) reach = std::max(reach, StepReach(*b, dt));
    BuildBodyGrid(/*solidsOnly=*/true, reach);
    for (Rigidbody* b : bodies_) MoveBody(*b, dt);
    // Built again from the final boxes, now with triggers and without the extra growth, for the
    // contact search.
    BuildBodyGrid(/*solidsOnly=*/false, 0);
  }
  // All contacts are settled before the first handler runs, so what a handler moves does not alter
  // this step's list.
  FindContacts();
  Dispatch();
}

// Adds up the travel from velocity and a requested position, the furthest push out of an obstacle,
// and the contact slop. At velocity 3 and a step of 0.02 the first part is 0.06.
float PhysicsWorld::StepReach(const Rigidbody& b, float dt) const {
  Vec3 move = b.velocity_ * dt;
  if (b.hasMovePosition_) move += b.movePosition_ - b.transform().Position();
  float r = glm::length(move) + std::max(0.0f, b.maxDepenetrationVelocity) * dt + physics::kContactSlop;
  // A reach that is not finite counts as 0, so one bad velocity does not inflate every box in the
  // grid.
  return std::isfinite(r) ? r : 0.0f;
}

void PhysicsWorld::BuildBodyGrid(bool solidsOnly, float grow) {
  bodyBoxes_.clear();
  bodyGridProxies_.clear();
  for (int i : bodyProxies_) {
    const Proxy& p = proxies_[static_cast<size_t>(i)];
    if (solidsOnly && p.trigger) continue;
    // The two lists grow together: the grid reports a position in bodyBoxes_, and bodyGridProxies_
    // turns it into a proxy index.
    bodyBoxes_.push_back(p.box.Expanded(grow));
    bodyGridProxies_.push_back(i);
  }
  bodyGrid_.Build(bodyBoxes_, cellSize_);
}

void PhysicsWorld::BuildProxies() {
  proxies_.clear();
  gridBoxes_.clear();
  gridProxies_.clear();
  bodyProxies_.clear();
  for (Rigidbody* b : bodies_) {
    b->solids_.clear();
    b->all_.clear();
  }
  // Any edit of the layer matrix can change any pair, so it marks every proxy as moved for this
  // step.
  const bool matrixChanged = layers_.Revision() != seenMatrixRevision_;
  seenMatrixRevision_ = layers_.Revision();
  for (Collider* c : colliders_) {
    // Must run before shape_ and body_ are read directly below, since only Refresh brings them up
    // to date.
    c->Refresh();
    // Stays -1 when the collider is left out of this step, and FindContacts then drops its old
    // contacts.
    c->proxy_ = -1;
    if (!c->shapeValid_) {
      c->stepSerial_ = 0;  // counts as new when it is valid again
      continue;
    }
    GameObject& go = c->gameObject();
    int layer = go.Layer();
    uint32_t bit = LayerBit(layer);
    if (!bit && !c->warnedLayer_) {
      c->warnedLayer_ = true;
      log::Warn("Physics", "{} on '{}' is on layer {}, outside 0 … 31: it meets nothing", c->TypeName(), go.Name(),
                layer);
    }
    Proxy p;
    p.box = c->shape_.bounds;
    // Points at the collider's own cached shape, so a later Refresh during MoveBody shows through
    // without copying the shape again.
    p.shape = &c->shape_;
    p.collider = c;
    p.body = c->body_;
    p.object = &go;
    p.serial = c->serial_;
    p.layerBit = bit;
    // includeLayers takes the place of the matrix row when it is not 0. On layer 3, a value of 0
    // uses row 3, while 1 << 5 asks for layer 5 alone.
    p.mask = bit ? (c->includeLayers ? c->includeLayers : layers_.Row(layer)) : 0u;
    p.trigger = c->isTrigger;
    Collider::Filter filter{c->isTrigger, layer, c->includeLayers, c->body_};
    // A body's colliders look again every step, whether it moved or not.
    p.moved = p.body || matrixChanged || c->shapeRevision_ != c->stepRevision_ || c->serial_ != c->stepSerial_ ||
              !(filter == c->stepFilter_);
    // Remembered only after the comparison above; storing it earlier would hide every change.
    c->stepRevision_ = c->shapeRevision_;
    c->stepSerial_ = c->serial_;
    c->stepFilter_ = filter;
    int index = static_cast<int>(proxies_.size());
    c->proxy_ = index;
    proxies_.push_back(p);
    // Bodies move after grid_ has been built, so their colliders are kept out of it and go into
    // the separate body grid.
    if (p.body) {
      bodyProxies_.push_back(index);
      p.body->all_.push_back(index);
      if (!p.trigger) p.body->solids_.push_back(index);
    } else {
      gridBoxes_.push_back(p.box);
      gridProxies_.push_back(index);
    }
  }
}

// Turns the body first, then sweeps its solids across the floor plane from start to target,
// sliding along what blocks them. Height is never blocked: y goes straight to the target.
void PhysicsWorld::MoveBody(Rigidbody& body, float dt) {
  namespace RC = RigidbodyConstraints;
  Transform& t = body.transform();
  const Vec3 start = t.Position();

  Quat rot = t.Rotation();
  bool turned = false;
  if (body.hasMoveRotation_) {
    rot = body.moveRotation_;
    turned = true;
  }
  Vec3 w =
      MaskAxes(body.angularVelocity_, body.constraints, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ);
  float wl = glm::length(w);
  if (wl > 0 && std::isfinite(wl)) {
    // The length of w is the angle per second in radians and its direction is the axis. A y rate
    // of pi over a step of 0.02 turns the body 3.6 degrees. Multiplying on the left turns it about
    // the world axes.
    rot = glm::normalize(glm::angleAxis(wl * dt, w / wl) * rot);
    turned = true;
  }
  if (turned) t.SetRotation(rot);

  Vec3 target = body.hasMovePosition_ ? body.movePosition_ : start;
  // Velocity adds to a requested position and does not replace it. Frozen axes drop only the
  // velocity part.
  target +=
      MaskAxes(body.velocity_, body.constraints, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ) * dt;
  // A request lasts for one step and is used up even when the target is refused below.
  body.hasMovePosition_ = body.hasMoveRotation_ = false;
  if (!Finite(target)) {
    log::Warn("Physics", "the body '{}' was asked to move to a position that is not a number; it stays",
              body.gameObject().Name());
    target = start;
  }

  // The boxes and footprints read below must show the new rotation.
  if (turned)
    for (int i : body.all_) UpdateProxy(proxies_[static_cast<size_t>(i)]);

  const Vec3 delta = target - start;
  const float maxPush = std::max(0.0f, body.maxDepenetrationVelocity) * dt;
  obstacles_.clear();
  for (int si : body.solids_) {
    const Proxy& solid = proxies_[static_cast<size_t>(si)];
    RoundedPolygon foot;
    physics::Footprint(*solid.shape, foot);
    // Measured from the body's position, so the body can be treated as a single point and each
    // obstacle grown by this footprint.
    for (int k = 0; k < foot.count; ++k) foot.v[static_cast<size_t>(k)] -= Vec2(start.x, start.z);
    // Heights are compared where the body will end up, since its vertical move is taken in full.
    float yMin = solid.box.min.y + delta.y, yMax = solid.box.max.y + delta.y;
    // Covers the start, the end and the path between: a box from 0 to 1 moving by 3 spans 0 to 4
    // before the margin for pushes is added.
    Aabb swept = solid.box.Union(solid.box.Moved(delta)).Expanded(maxPush + physics::kContactSlop);
    grid_.Query(swept, [&](int g) {
      AddObstacle(solid, proxies_[static_cast<size_t>(gridProxies_[static_cast<size_t>(g)])], foot, yMin, yMax);
    });
    // Other bodies' proxies follow them as they move.
    bodyGrid_.Query(swept, [&](int g) {
      const Proxy& o = proxies_[static_cast<size_t>(bodyGridProxies_[static_cast<size_t>(g)])];
      // The body grid was built from boxes grown before anyone moved, so its answers are only
      // candidates. The current box of the other body decides.
      if (o.body != &body && o.box.Overlaps(swept)) AddObstacle(solid, o, foot, yMin, yMax);
    });
  }

  Vec3 end = target;
  if (!obstacles_.empty()) {
    Vec2 p = physics::SlideMove(obstacles_.data(), static_cast<int>(obstacles_.size()), Vec2(start.x, start.z),
                                Vec2(delta.x, delta.z), maxPush);
    end = Vec3(p.x, target.y, p.y);
  }
  if (end != start) t.SetPosition(end);
  // Bodies later in the list must see this one where it now stands, and the second body grid is
  // built from these boxes.
  for (int i : body.all_) UpdateProxy(proxies_[static_cast<size_t>(i)]);
}

void PhysicsWorld::UpdateProxy(Proxy& p) { p.box = p.collider->Shape().bounds; }

void PhysicsWorld::AddObstacle(const Proxy& solid, const Proxy& other, const RoundedPolygon& bodyFootprint, float yMin,
                               float yMax) {
  if (other.trigger || !PairMeets(solid, other) || Related(solid.object, other.object)) return;
  // A body spanning 0 to 1.8 in height shares nothing with a floor whose top is at 0 and passes
  // over it. A block 0.3 high shares 0.3 and stops it.
  if (std::min(yMax, other.box.max.y) - std::max(yMin, other.box.min.y) <= kFloorSlop) return;
  RoundedPolygon foot, config;
  physics::Footprint(*other.shape, foot);
  // Combines both footprints into one obstacle for the body's reference point, which is what
  // SlideMove works with.
  physics::ConfigurationObstacle(foot, bodyFootprint, config);
  obstacles_.push_back(config);
}

void PhysicsWorld::FindContacts() {
  found_.clear();
  // Pairs of which neither side changed keep their last answer; they come
  // out in key order, as the contacts are kept.
  for (const Contact& k : contacts_) {
    if (k.dead) continue;
    Collider* a = k.a.Get();
    Collider* b = k.b.Get();
    // The key holds a's serial in its high half and b's in its low half. A mismatch means that one
    // side has left or registered anew since.
    if (!a || !b || a->serial_ != uint32_t(k.key >> 32) || b->serial_ != uint32_t(k.key)) continue;
    if (a->proxy_ < 0 || b->proxy_ < 0) continue;
    const Proxy& pa = proxies_[static_cast<size_t>(a->proxy_)];
    const Proxy& pb = proxies_[static_cast<size_t>(b->proxy_)];
    if (pa.moved || pb.moved) continue;
    // The bodies come from this step's proxies, so the stored contact gets current ones.
    found_.push_back({k.key, a, b, pa.body, pb.body});
  }
  const size_t kept = found_.size();

  // What changed looks again: in the grid, what is not a body's...
  for (size_t g = 0; g < gridProxies_.size(); ++g) {
    const int i = gridProxies_[g];
    const Proxy& p = proxies_[static_cast<size_t>(i)];
    if (!p.moved) continue;
    grid_.Query(p.box, [&](int h) {
      const int j = gridProxies_[static_cast<size_t>(h)];
      const Proxy& q = proxies_[static_cast<size_t>(j)];
      // With proxies 2 and 5 both moved, the pair is tested from 2 and skipped from 5. If only one
      // moved, only that one searches.
      if (j == i || (q.moved && j < i)) return;  // a pair that both changed is tried once
      TestPair(p, q);
    });
  }
  // ...and the bodies' colliders against the grid and each other.
  for (size_t bi = 0; bi < bodyGridProxies_.size(); ++bi) {
    const Proxy& p = proxies_[static_cast<size_t>(bodyGridProxies_[bi])];
    grid_.Query(p.box,
                [&](int h) { TestPair(p, proxies_[static_cast<size_t>(gridProxies_[static_cast<size_t>(h)])]); });
    bodyGrid_.Query(p.box, [&](int h) {
      // Looking only at later entries tries each pair of body colliders once and never a collider
      // against itself.
      if (static_cast<size_t>(h) > bi)
        TestPair(p, proxies_[static_cast<size_t>(bodyGridProxies_[static_cast<size_t>(h)])]);
    });
  }
  auto byKey = [](const Found& x, const Found& y) { return x.key < y.key; };
  // The kept part is already in key order, so only the new finds are sorted and the two runs are
  // then merged. Dispatch relies on that order.
  std::sort(found_.begin() + static_cast<long>(kept), found_.end(), byKey);
  std::inplace_merge(found_.begin(), found_.begin() + static_cast<long>(kept), found_.end(), byKey);
}

void PhysicsWorld::TestPair(const Proxy& pa, const Proxy& pb) {
  const Proxy* a = &pa;
  const Proxy* b = &pb;
  // Contacts exist only where at least one side is a trigger; two solids concern MoveBody alone.
  // The cheap filters run before the exact shape test.
  if (!a->trigger && !b->trigger) return;
  if (!PairMeets(*a, *b)) return;
  if (a->body && a->body == b->body) return;
  if (Related(a->object, b->object)) return;
  if (!physics::ShapesOverlap(*a->shape, *b->shape)) return;
  // The lower serial goes first, so a pair has one key whichever side found it. Serials 7 and 3
  // give 3 in the high half and 7 in the low half.
  if (a->serial > b->serial) std::swap(a, b);
  found_.push_back({(uint64_t(a->serial) << 32) | b->serial, a->collider, b->collider, a->body, b->body});
}

void PhysicsWorld::SetBodies(Contact& k, const Found& f) {
  auto other = [](Rigidbody* body, Collider* c) {
    // Left empty when the body sits on the collider's own object, because Deliver already visits
    // that object and would send the message twice.
    return body && &body->gameObject() != &c->gameObject() ? Ref<GameObject>(body->gameObject()) : Ref<GameObject>();
  };
  k.bodyA = other(f.bodyA, f.a);
  k.bodyB = other(f.bodyB, f.b);
}

// The serial must match as well, so a collider that was disabled, or disabled and enabled again,
// no longer counts as the one in the contact.
bool PhysicsWorld::Live(const Ref<Collider>& ref, uint32_t serial) {
  Collider* c = ref.Get();
  return c && c->serial_ == serial;
}

// Walks the old contacts and the new finds side by side in key order. Keys only in the old list
// exit, only in the new enter, in both stay: old 3, 5, 8 against new 5, 8, 9 gives exit 3, stay 5
// and 8, enter 9.
void PhysicsWorld::Dispatch() {
  previous_.swap(contacts_);
  contacts_.clear();
  exits_.clear();
  enters_.clear();
  stays_.clear();
  size_t i = 0, j = 0;
  while (i < previous_.size() || j < found_.size()) {
    if (i < previous_.size() && previous_[i].dead) {
      ++i;
      continue;
    }
    if (j >= found_.size() || (i < previous_.size() && previous_[i].key < found_[j].key)) {
      exits_.push_back(i++);
    } else if (i >= previous_.size() || found_[j].key < previous_[i].key) {
      Contact k;
      k.key = found_[j].key;
      k.a = Ref<Collider>(found_[j].a);
      k.b = Ref<Collider>(found_[j].b);
      SetBodies(k, found_[j]);
      // Positions are stored instead of pointers because contacts_ may still grow and move.
      enters_.push_back(contacts_.size());
      contacts_.push_back(k);
      ++j;
    } else {
      stays_.push_back(contacts_.size());
      // Copying the old contact keeps its record of which sides were told of the enter.
      contacts_.push_back(previous_[i]);
      SetBodies(contacts_.back(), found_[j]);
      ++i;
      ++j;
    }
  }

  // While this is set, Destroyed only marks contacts dead. Removing them would shift the positions
  // the three loops below use.
  dispatching_ = true;
  for (size_t e : exits_) {
    SendSide(Kind::Exit, previous_[e], true);
    SendSide(Kind::Exit, previous_[e], false);
  }
  for (size_t e : enters_) {
    SendSide(Kind::Enter, contacts_[e], true);
    SendSide(Kind::Enter, contacts_[e], false);
  }
  for (size_t s : stays_) {
    SendSide(Kind::Stay, contacts_[s], true);
    SendSide(Kind::Stay, contacts_[s], false);
  }
  dispatching_ = false;
  previous_.clear();
  // Handlers have finished, so contacts that died during dispatch can now be removed.
  std::erase_if(contacts_, [](const Contact& k) { return k.dead; });
}

void PhysicsWorld::SendSide(Kind kind, Contact& c, bool sideA) {
  // An exit passes even on a dead contact, because Destroyed marks it dead before sending.
  if (c.dead && kind != Kind::Exit) return;
  const uint32_t serialA = uint32_t(c.key >> 32), serialB = uint32_t(c.key);
  Ref<Collider>& selfRef = sideA ? c.a : c.b;
  Ref<Collider>& otherRef = sideA ? c.b : c.a;
  uint32_t selfSerial = sideA ? serialA : serialB;
  uint32_t otherSerial = sideA ? serialB : serialA;
  // Tracked for each side, so a side hears of stays and the exit only if its own enter was
  // delivered.
  bool& entered = sideA ? c.enteredA : c.enteredB;
  if (!Live(selfRef, selfSerial) || !otherRef) return;
  switch (kind) {
    case Kind::Enter:
      // Enter and Stay need both sides registered. Exit asks only that the other object still
      // exists, since being switched off is a usual reason for leaving.
      if (!Live(otherRef, otherSerial)) return;
      entered = true;
      break;
    case Kind::Stay:
      if (!entered || !Live(otherRef, otherSerial)) return;
      break;
    case Kind::Exit:
      if (!entered) return;
      // Cleared before delivery, so a handler that destroys the other collider cannot cause a
      // second exit for this side.
      entered = false;
      break;
  }
  Deliver(kind, *selfRef.Get(), selfSerial, *otherRef.Get(), sideA ? c.bodyA : c.bodyB);
}

void PhysicsWorld::Deliver(Kind kind, Collider& self, uint32_t selfSerial, Collider& other,
                           const Ref<GameObject>& body) {
  Ref<Collider> selfRef(self), otherRef(other);
  // While `self` is live its own object is too; the body's object is looked
  // up again after every handler.
  for (int r = 0; r < 2; ++r) {
    // The first pass reaches the components of the collider's own object, the second those of its
    // body's object if that is a different one.
    GameObject* g = r == 0 ? &self.gameObject() : body.Get();
    // The count is read anew each time round, as a handler may add or remove components.
    for (size_t i = 0; g && i < g->Components().size(); ++i) {
      Component* comp = g->Components()[i].get();
      if (!comp->IsActiveAndEnabled()) continue;
      Collider& o = *otherRef.Get();
      switch (kind) {
        case Kind::Enter:
          comp->OnTriggerEnter(o);
          break;
        case Kind::Stay:
          comp->OnTriggerStay(o);
          break;
        case Kind::Exit:
          comp->OnTriggerExit(o);
          break;
      }
      // The handler may have switched this side off or destroyed the other.
      if (!Live(selfRef, selfSerial) || !otherRef) return;
      // The handler may have destroyed the body's object; a null here ends the loop.
      if (r == 1) g = body.Get();
    }
  }
}

// ---------------------------------------------------------------- queries

template <class F>
void PhysicsWorld::ForEachCandidate(uint32_t layerMask, QueryTriggers triggers, F&& f) {
  // Queries go through all registered colliders and not the grids, which date from the last step.
  // HasValidShape refreshes each candidate, so a query sees current transforms.
  for (Collider* c : colliders_) {
    if (triggers == QueryTriggers::Ignore && c->isTrigger) continue;
    // A layer outside the valid range has no bit and is left out whatever the mask.
    if (!(LayerBit(c->gameObject().Layer()) & layerMask)) continue;
    if (!c->HasValidShape()) continue;
    f(*c);
  }
}

// Zero sizes pass, so a query can be a single point.
bool PhysicsWorld::CheckQuery(const char* what, const Vec3& center, const Vec3& size) const {
  if (Finite(center) && Finite(size) && size.x >= 0 && size.y >= 0 && size.z >= 0) return true;
  log::Warn("Physics", "{} at ({}, {}, {}) with size ({}, {}, {}) is not a valid shape; it finds nothing", what,
            center.x, center.y, center.z, size.x, size.y, size.z);
  return false;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers) {
  float len = glm::length(direction);
  // Written as a negation so that a length that is not a number fails too. An infinite maxDistance
  // is accepted.
  if (!Finite(origin) || !(len > 1e-12f) || !std::isfinite(len) || std::isnan(maxDistance)) {
    log::Warn("Physics", "Raycast from ({}, {}, {}) along ({}, {}, {}) is not a valid ray; it hits nothing", origin.x,
              origin.y, origin.z, direction.x, direction.y, direction.z);
    return false;
  }
  if (maxDistance < 0) return false;
  // Scaled to unit length, so hit.distance is in world units however long the given direction was.
  Vec3 dir = direction / len;
  bool any = false;
  ForEachCandidate(layerMask, triggers, [&](Collider& c) {
    const WorldShape& s = c.Shape();
    float t;
    Vec3 n;
    // Each hit shortens the ray for the remaining colliders. On equal distances the first one
    // found stays, and without any hit the caller's hit is left untouched.
    if (physics::RaycastShape(s, origin, dir, any ? hit.distance : maxDistance, t, n) && (!any || t < hit.distance)) {
      any = true;
      hit.collider = &c;
      hit.distance = t;
      hit.point = origin + dir * t;
      hit.normal = n;
    }
  });
  return any;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> out;
  if (!CheckQuery("OverlapSphere", center, Vec3(radius))) return out;
  WorldShape q = WorldShape::Sphere(center, radius);
  ForEachCandidate(layerMask, triggers, [&](Collider& c) {
    const WorldShape& s = c.Shape();
    // The bounds test is cheap and spares most distant colliders the exact one.
    if (s.bounds.Overlaps(q.bounds) && physics::ShapesOverlap(s, q)) out.push_back(&c);
  });
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                                uint32_t layerMask, QueryTriggers triggers) {
  std::vector<Collider*> out;
  if (!CheckQuery("OverlapBox", center, halfExtents)) return out;
  // Normalised because the box tests need unit axes; a quaternion of another length would give
  // stretched ones.
  WorldShape q = WorldShape::Box(center, glm::mat3_cast(glm::normalize(rotation)), halfExtents);
  ForEachCandidate(layerMask, triggers, [&](Collider& c) {
    const WorldShape& s = c.Shape();
    if (s.bounds.Overlaps(q.bounds) && physics::ShapesOverlap(s, q)) out.push_back(&c);
  });
  return out;
}

}  // namespace engine
