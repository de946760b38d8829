// The physics world of a Runtime: the colliders and rigid bodies, the layer
// matrix, the trigger contacts and the queries.
//
// Every fixed step, after the components' FixedUpdate, the world moves the
// rigid bodies, then finds which colliders overlap and sends
//   OnTriggerEnter on the first step of an overlap,
//   OnTriggerStay on every later step while it lasts,
//   OnTriggerExit on the first step it is over,
// exits first, then enters, then stays. Each message goes to every active,
// enabled component of both objects, and also to the components of the
// object owning the Rigidbody that a child collider belongs to.
//
// A pair reports when at least one of the two is a trigger and their layers
// meet; neither needs a rigid body. Two colliders of the same Rigidbody, or
// of one object, or of an object and its ancestor (a figure's own sensor and
// its own body), never report each other.
//
// Switching off: a collider that is disabled, or whose object is
// deactivated, ends its overlaps: the other side gets OnTriggerExit at the
// next fixed step, and the switched-off side gets nothing. Switched on again
// inside a volume, it gets a fresh OnTriggerEnter at the next step. A
// collider that is destroyed cannot be handed over a step later, so the other
// side gets its OnTriggerExit while it is being destroyed (at the end of the
// frame for Destroy); destruction outside a frame (tools, the Runtime's own
// teardown) ends its contacts without messages.
//
// The queries see the colliders as they are at the moment of the call.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/broadphase.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/planar.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
  Collider* collider = nullptr;  // valid until the next destruction
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

class PhysicsWorld final : public Service, public System {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  PhysicsWorld();
  ~PhysicsWorld() override;
  static PhysicsWorld& Get() { return Runtime::Current().Get<PhysicsWorld>(); }

  LayerMatrix& Layers() { return layers_; }
  const LayerMatrix& Layers() const { return layers_; }

  // The nearest collider hit by the ray from `origin` along `direction`
  // within maxDistance. Colliders the ray starts inside are not hit.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
               uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  // The colliders that touch the sphere or the box (in no promised order).
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
  std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation = QuatIdentity(),
                                    uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);

  // After the game's own fixed-step systems (navigation moves agents first).
  int Order() const override { return 100; }
  void FixedStep(float dt) override;

  size_t ColliderCount() const { return colliders_.size(); }
  size_t ContactCount() const { return contacts_.size(); }

  // --- used by Collider and Rigidbody ---
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Destroyed(Collider& c);
  void Register(Rigidbody& b);
  void Unregister(Rigidbody& b);
  uint32_t BodyEpoch() const { return bodyEpoch_; }

 private:
  struct Proxy {
    physics::Aabb box;
    const physics::WorldShape* shape;
    Collider* collider;
    Rigidbody* body;
    GameObject* object;
    uint32_t serial;
    uint32_t layerBit;
    uint32_t mask;
    bool trigger;
    bool moved;  // shape or filter changed since the last step
  };
  struct Contact {
    uint64_t key;  // serial of a << 32 | serial of b, a's the lower
    Ref<Collider> a, b;
    Ref<GameObject> bodyA, bodyB;             // a Rigidbody's object that also hears, when not the collider's own
    bool enteredA = false, enteredB = false;  // that side has had its enter message
    bool dead = false;                        // ended by a destruction
  };
  // An overlap found this step.
  struct Found {
    uint64_t key;
    Collider* a;
    Collider* b;
    Rigidbody* bodyA;
    Rigidbody* bodyB;
  };
  enum class Kind { Enter, Stay, Exit };

  void BuildProxies();
  void UpdateProxy(Proxy& p);
  float StepReach(const Rigidbody& body, float dt) const;
  void BuildBodyGrid(bool solidsOnly, float grow);
  void MoveBody(Rigidbody& body, float dt);
  void AddObstacle(const Proxy& solid, const Proxy& other, const physics::RoundedPolygon& bodyFootprint, float yMin,
                   float yMax);
  void FindContacts();
  void TestPair(const Proxy& a, const Proxy& b);
  void SetBodies(Contact& k, const Found& f);
  void Dispatch();
  void SendSide(Kind kind, Contact& c, bool sideA);
  void Deliver(Kind kind, Collider& self, uint32_t selfSerial, Collider& other, const Ref<GameObject>& body);
  static bool PairMeets(const Proxy& a, const Proxy& b) {
    return (a.mask & b.layerBit) != 0 && (b.mask & a.layerBit) != 0;
  }
  static bool Live(const Ref<Collider>& ref, uint32_t serial);
  template <class F>
  void ForEachCandidate(uint32_t layerMask, QueryTriggers triggers, F&& f);
  bool CheckQuery(const char* what, const Vec3& center, const Vec3& size) const;

  LayerMatrix layers_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  uint32_t nextSerial_ = 1;
  uint32_t bodyEpoch_ = 1;
  float cellSize_ = 2.0f;  // grid cell edge, about a station's size
  uint32_t seenMatrixRevision_ = ~0u;

  // Per step.
  std::vector<Proxy> proxies_;
  std::vector<int> bodyProxies_;          // proxies of colliders on rigid bodies
  std::vector<physics::Aabb> gridBoxes_;  // the others, in the grid
  std::vector<int> gridProxies_;          // grid entry → proxy
  physics::UniformGrid grid_;
  std::vector<physics::Aabb> bodyBoxes_;  // the bodies' colliders, in a grid of their own
  std::vector<int> bodyGridProxies_;
  physics::UniformGrid bodyGrid_;
  std::vector<physics::RoundedPolygon> obstacles_;
  std::vector<Found> found_;
  std::vector<Contact> contacts_;  // sorted by key
  std::vector<Contact> previous_;
  std::vector<size_t> exits_, enters_, stays_;  // into previous_, contacts_, contacts_
  bool dispatching_ = false;
  int ending_ = 0;  // nested Destroyed calls
};

}  // namespace engine
