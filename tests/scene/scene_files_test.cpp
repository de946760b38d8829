// Scene and prefab files: objects with every kind of field and references by
// path, prefab instances with overrides, template copies whose references
// point into the copy, and the writer's round trip.
#include "engine/scene/scene_files.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/scene_writer.h"
#include "scene_fixture.h"

using namespace engine;
using namespace scene_test;

namespace {

// Store gives a value for each field the registry binds on Probe. References are paths from the
// scene's root, and they may name objects that come later in the text: Store points at its own
// descendants and at Second. Item[1] counts from zero among siblings of the same name, and only
// that second Item has a Marker, so its id of 2 tells the two apart. The last two entries of group
// refer to nothing but keep their places, so the list still has four elements.
constexpr const char* kShop = R"({"objects": [
  {"name": "Store", "tag": "Stage", "layer": 3,
   "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
   "components": [{"Probe": {
     "speed": 2.5, "count": 7, "flag": true, "label": "hi", "v2": [1, 2], "v3": [1, 2, 3],
     "colour": "#FF800040", "rot": [0, 0, 0.7071068, 0.7071068], "kind": "Stand", "list": [1, 2, 3],
     "points": [[0, 0, 0], [1, 1, 1]], "target": "Store/Body/Head", "anchor": "Store/Body",
     "peer": "Store/Body/Head:Probe", "group": ["Store/Body", "Store/Items/Item[1]", null, ""],
     "curve": {"mode": "step", "keys": [[0, 1], [1, 5]]},
     "prices": [{"name": "shirt", "amount": 5, "where": "Second"}]}}],
   "children": [
     {"name": "Body", "children": [
       {"name": "Head", "active": false,
        "components": [{"Probe": {"speed": 1, "kind": 10}}, {"Marker": {"id": 4}, "enabled": false}]}]},
     {"name": "Items", "children": [{"name": "Item"}, {"name": "Item", "components": [{"Marker": {"id": 2}}]}]}]},
  {"name": "Second", "active": false, "transform": {"rotation": [90, 0, 0]}}
]})";

// Paths here start at the prefab's root, unlike the scene's: Body/Head has no leading Customer,
// and "." is the root itself. That lets each instance bind the same text to its own Head.
constexpr const char* kCustomer = R"({"name": "Customer",
  "components": [{"Probe": {"speed": 1, "target": "Body/Head", "peer": "Body/Head:Probe", "group": [".", "Body"],
                            "anchor": "Body", "prices": [{"name": "tip", "amount": 1, "where": "Body/Head"}]}}],
  "children": [{"name": "Body", "children": [
    {"name": "Head", "components": [{"Probe": {"speed": 1, "label": "head"}}]}]}]})";

// Two instances of one prefab, the first with overrides and the second plain. Override paths use
// the prefab's names, so Body/Head is found even though the same entry renames it to Face. Hat
// belongs to the scene's text, so it uses scene paths with the names left after the overrides:
// Alice/Body/Face.
constexpr const char* kStreet = R"({"objects": [
  {"name": "Door", "components": [{"Marker": {"id": 1}}]},
  {"prefab": "prefabs/Customer", "name": "Alice", "transform": {"position": [5, 0, 0]},
   "components": [{"Probe": {"speed": 3, "label": "alice"}}],
   "overrides": [
     {"path": "Body/Head", "name": "Face", "components": [{"Probe": {"label": "face"}}, {"Marker": {"id": 9}}]},
     {"path": "Body", "active": false, "transform": {"scale": [1, 2, 1]}}],
   "children": [{"name": "Hat", "components": [{"Probe": {"target": "Alice/Body/Face", "anchor": "Door"}}]}]},
  {"prefab": "prefabs/Customer"}
]})";

// Gives null both when the path finds no object and when the object has no Probe, so one assertion
// covers both.
Probe* ProbeAt(Scene& s, std::string_view path) {
  GameObject* g = s.Find(path);
  return g ? g->GetComponent<Probe>() : nullptr;
}

}  // namespace

// The name has to differ from SceneFiles, which the round trip test calls to load text.
class SceneFiles_ : public SceneFileTest {};

// One load of kShop is checked in three passes: plain values, then references, then what was awake
// and when.
TEST_F(SceneFiles_, SceneFileBuildsObjectsFieldsAndReferences) {
  WriteAsset("scenes/Shop.json", kShop);
  Scene* s = rt().Scenes().LoadScene("Shop");
  ASSERT_NE(s, nullptr);
  GameObject* store = s->Find("Store");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Tag(), "Stage");
  EXPECT_EQ(store->Layer(), 3);
  EXPECT_TRUE(store->ActiveInHierarchy());
  EXPECT_EQ(store->transform().LocalPosition(), Vec3(1, 2, 3));
  EXPECT_NEAR(store->transform().LocalEulerAngles().y, 90.0f, 1e-3f);
  // A single number for scale fills all three axes.
  EXPECT_EQ(store->transform().LocalScale(), Vec3(2));
  GameObject* second = s->Find("Second");
  ASSERT_NE(second, nullptr);
  // Find reached this object although it is inactive.
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_NEAR(second->transform().LocalEulerAngles().x, 90.0f, 1e-3f);

  Probe* p = store->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->count, 7);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->v2, Vec2(1, 2));
  EXPECT_EQ(p->v3, Vec3(1, 2, 3));
  EXPECT_NEAR(p->colour.x, 1.0f, 1e-6f);
  // The digits are red, green, blue, alpha: 0x80 is 128, so green is 128 / 255, and 0x40 gives
  // alpha 64 / 255.
  EXPECT_NEAR(p->colour.y, 128.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(p->colour.z, 0.0f, 1e-6f);
  EXPECT_NEAR(p->colour.w, 64.0f / 255.0f, 1e-6f);
  // 0.7071068 is both the sine and the cosine of 45 degrees, the half angle, so the turn about z
  // is 90.
  EXPECT_NEAR(QuatToEuler(p->rot).z, 90.0f, 1e-3f) << "[x, y, z, w] is a quaternion";
  EXPECT_EQ(p->kind, Kind::Stand);
  EXPECT_EQ(p->list, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(p->points.size(), 2u);
  EXPECT_EQ(p->points[1], Vec3(1));
  // Linear keys would give 3 here, halfway from 1 to 5.
  EXPECT_FLOAT_EQ(p->curve.Evaluate(0.5f), 1.0f) << "a step curve holds its key";

  // References by path: object, transform, component, lists, structs.
  GameObject* head = s->Find("Store/Body/Head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(p->target.Get(), head);
  // The path names an object; a Transform reference takes that object's transform.
  EXPECT_EQ(p->anchor.Get(), &s->Find("Store/Body")->transform());
  EXPECT_EQ(p->peer.Get(), head->GetComponent<Probe>());
  ASSERT_EQ(p->group.size(), 4u);
  EXPECT_EQ(p->group[0].Get(), s->Find("Store/Body"));
  ASSERT_TRUE(p->group[1]);
  ASSERT_NE(p->group[1]->GetComponent<Marker>(), nullptr) << "Item[1] is the second child named Item";
  EXPECT_EQ(p->group[1]->GetComponent<Marker>()->id, 2);
  EXPECT_FALSE(p->group[2]);
  EXPECT_FALSE(p->group[3]);
  ASSERT_EQ(p->prices.size(), 1u);
  EXPECT_EQ(p->prices[0].name, "shirt");
  EXPECT_EQ(p->prices[0].where.Get(), second);

  // Head is inactive and its Marker disabled; neither woke.
  EXPECT_FALSE(head->ActiveInHierarchy());
  // The file says 10, the value of Machine and not its position in the enumeration.
  EXPECT_EQ(head->GetComponent<Probe>()->kind, Kind::Machine) << "enumerations read by value too";
  EXPECT_FALSE(head->GetComponent<Marker>()->Enabled());
  EXPECT_EQ(head->GetComponent<Probe>()->awakes, 0);
  // Fields and references were in place before Awake.
  EXPECT_EQ(p->awakes, 1);
  // speedAtAwake starts at -1, so 2.5 shows both that Awake ran and that speed was set by then.
  // The peer sits on a grandchild, so the whole tree had to exist before the root woke.
  EXPECT_FLOAT_EQ(p->speedAtAwake, 2.5f);
  EXPECT_TRUE(p->peerAtAwake);
}

// Alice is checked first, then the plain instance for leaks from her overrides, and last a copy of
// Alice made while she is live in the scene.
TEST_F(SceneFiles_, PrefabInstancesTakeOverridesAndKeepTheirReferences) {
  WriteAsset("prefabs/Customer.json", kCustomer);
  WriteAsset("scenes/Street.json", kStreet);
  Scene* s = rt().Scenes().LoadScene("Street");
  ASSERT_NE(s, nullptr);

  GameObject* alice = s->Find("Alice");
  ASSERT_NE(alice, nullptr);
  EXPECT_EQ(alice->transform().LocalPosition(), Vec3(5, 0, 0));
  Probe* root = alice->GetComponent<Probe>();
  EXPECT_FLOAT_EQ(root->speed, 3.0f) << "instance field override";
  EXPECT_EQ(root->label, "alice");
  EXPECT_EQ(s->Find("Alice/Body/Head"), nullptr) << "renamed by the override";
  GameObject* face = s->Find("Alice/Body/Face");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->GetComponent<Probe>()->label, "face");
  EXPECT_FLOAT_EQ(face->GetComponent<Probe>()->speed, 1.0f) << "fields not overridden keep the prefab's value";
  ASSERT_NE(face->GetComponent<Marker>(), nullptr) << "an override adds a component the prefab lacks";
  EXPECT_EQ(face->GetComponent<Marker>()->id, 9);
  GameObject* body = s->Find("Alice/Body");
  EXPECT_FALSE(body->ActiveSelf());
  EXPECT_EQ(body->transform().LocalScale(), Vec3(1, 2, 1));
  // The prefab's own paths still reach the renamed object.
  EXPECT_EQ(root->target.Get(), face);
  // No object is called Body/Head under Alice any more, so looking the prefab's path up among the
  // final names would find nothing.
  EXPECT_EQ(root->peer.Get(), face->GetComponent<Probe>());
  ASSERT_EQ(root->group.size(), 2u);
  EXPECT_EQ(root->group[0].Get(), alice) << "\".\" is the prefab's root";
  // An added child, written in the scene, resolves scene paths.
  GameObject* hat = s->Find("Alice/Hat");
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->GetComponent<Probe>()->target.Get(), face);
  EXPECT_EQ(hat->GetComponent<Probe>()->anchor.Get(), &s->Find("Door")->transform());

  // The plain instance is untouched by Alice's overrides.
  GameObject* plain = s->Find("Customer");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(s->Find("Customer/Body/Head"), nullptr);
  EXPECT_EQ(plain->GetComponent<Probe>()->target.Get(), s->Find("Customer/Body/Head"));
  // The Marker was added to Alice's Head only; finding one here would mean that overrides had
  // changed the shared template.
  EXPECT_EQ(s->Find("Customer/Body/Head")->GetComponent<Marker>(), nullptr);

  // A copy of Alice points into the copy, except where it points outside.
  GameObject* copy = GameObject::Instantiate(*alice);
  Probe* cp = copy->GetComponent<Probe>();
  // Lookups start at the copy's own transform, so they cannot land on the original's Face.
  Transform* copyFace = copy->transform().Find("Body/Face");
  ASSERT_NE(copyFace, nullptr);
  EXPECT_EQ(cp->target.Get(), &copyFace->gameObject());
  EXPECT_EQ(cp->peer.Get(), copyFace->gameObject().GetComponent<Probe>());
  EXPECT_EQ(cp->group[0].Get(), copy);
  EXPECT_EQ(cp->anchor.Get(), copy->transform().Find("Body"));
  EXPECT_EQ(cp->prices[0].where.Get(), &copyFace->gameObject()) << "references inside listed structs too";
  Probe* copyHat = copy->transform().Find("Hat")->gameObject().GetComponent<Probe>();
  EXPECT_EQ(copyHat->anchor.Get(), &s->Find("Door")->transform()) << "outside the copy: unchanged";
}

// A template is an ordinary object tree kept in the Templates scene. It is not active there, so
// its components do not wake; only the copies do.
TEST_F(SceneFiles_, PrefabTemplatesAreCachedNeverLiveAndCopiedWithTheirReferences) {
  WriteAsset("prefabs/Customer.json", kCustomer);
  GameObject* tpl = Prefabs::Load("prefabs/Customer");
  ASSERT_NE(tpl, nullptr);
  // The path with and without .json must reach the same cache entry, or two templates would exist
  // for one file.
  EXPECT_EQ(Prefabs::Load("prefabs/Customer.json"), tpl) << "one template per path";
  EXPECT_EQ(tpl->GetScene(), &rt().Scenes().Templates());
  EXPECT_FALSE(tpl->ActiveInHierarchy());
  EXPECT_EQ(tpl->GetComponent<Probe>()->awakes, 0);

  GameObject* a = GameObject::Instantiate(*tpl);
  GameObject* b = GameObject::Instantiate(*tpl);
  Probe* pa = a->GetComponent<Probe>();
  // The copy woke once, and its peer was already set, so references are moved into the copy before
  // Awake runs.
  EXPECT_EQ(pa->awakes, 1);
  EXPECT_TRUE(pa->peerAtAwake);
  EXPECT_EQ(pa->target.Get(), &a->transform().Find("Body/Head")->gameObject());
  // Two copies of one template must not share a target: each has its own Head.
  EXPECT_EQ(b->GetComponent<Probe>()->target.Get(), &b->transform().Find("Body/Head")->gameObject());
  EXPECT_EQ(tpl->GetComponent<Probe>()->target.Get(), &tpl->transform().Find("Body/Head")->gameObject())
      << "the template keeps its own references";

  // The cache must not hand out the destroyed object. The file is still on disk, so loading again
  // can succeed. tpl must not be used after this line.
  GameObject::DestroyImmediate(tpl);
  EXPECT_NE(Prefabs::Load("prefabs/Customer"), nullptr) << "a destroyed template is read again";
}

// Each scene is written, read into an empty scene and written again, and the two texts must match.
// A value lost in the first writing would be missing from both, which is why direct checks on the
// loaded objects follow the loop.
TEST_F(SceneFiles_, WrittenFilesReadBackTheSame) {
  WriteAsset("prefabs/Customer.json", kCustomer);
  WriteAsset("scenes/Shop.json", kShop);
  WriteAsset("scenes/Street.json", kStreet);
  // Street has to stay last: the checks after the loop look for Alice in the active scene.
  for (const char* name : {"Shop", "Street"}) {
    SCOPED_TRACE(name);
    Scene* s = rt().Scenes().LoadScene(name);
    ASSERT_NE(s, nullptr);
    std::string error;
    std::optional<Json> first = SceneWriter::WriteScene(*s, error);
    ASSERT_TRUE(first) << error;
    Scene& copy = rt().Scenes().CreateScene("Copy");
    // The scene is read from the string; copy.json is only a name passed along, and no such file
    // is written.
    ASSERT_TRUE(SceneFiles::LoadSceneText(first->dump(), "copy.json", copy, &error)) << error;
    std::optional<Json> second = SceneWriter::WriteScene(copy, error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(first->dump(2), second->dump(2));
    // Removes the copy before the next pass creates another scene under the same name.
    rt().Scenes().UnloadScene(copy);
  }
  // Spot checks that the text carries the values, not only itself.
  Scene* street = rt().Scenes().ActiveScene();
  Probe* root = ProbeAt(*street, "Alice");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->target.Get(), street->Find("Alice/Body/Face"));

  // A prefab written from a template reads back as the same template.
  GameObject* tpl = Prefabs::Load("prefabs/Customer");
  // Saving under a new path matters: loading prefabs/Customer again would return the cached
  // template and never read the written text.
  ASSERT_TRUE(Prefabs::Save(*tpl, root_ / "prefabs/Saved.json"));
  GameObject* saved = Prefabs::Load("prefabs/Saved");
  ASSERT_NE(saved, nullptr);
  std::string error;
  EXPECT_EQ(SceneWriter::WritePrefab(*tpl, error)->dump(), SceneWriter::WritePrefab(*saved, error)->dump());
  EXPECT_EQ(saved->GetComponent<Probe>()->peer.Get(),
            saved->transform().Find("Body/Head")->gameObject().GetComponent<Probe>());
}

// Each case builds a tree that could not be read back as it was, and the writer must return
// nothing and explain why instead of leaving the part out.
TEST_F(SceneFiles_, WriterRefusesWhatItCannotWriteBack) {
  struct Case {
    const char* what;
    std::function<GameObject*()> make;
    // A fragment looked for inside the error, not the whole text.
    const char* message;
  };
  std::vector<Case> cases = {
      {"unregistered component",
       [] {
         GameObject* g = GameObject::Create("Root");
         // The component sits on a child, so the writer has to check the whole tree and not just
         // the root.
         GameObject::Create("Child", &g->transform())->AddComponent<Unregistered>();
         return g;
       },
       "is not registered"},
      {"reference out of the tree",
       [] {
         GameObject* g = GameObject::Create("Root");
         // Elsewhere is created without a parent, so no path from Root can reach it.
         g->AddComponent<Probe>()->target = GameObject::Create("Elsewhere");
         return g;
       },
       "field 'Probe.target': refers to an object outside"},
      {"path-breaking name",
       [] {
         GameObject* g = GameObject::Create("Root");
         // The slash separates path steps, so a/b would read as a child b under an object a.
         g->AddComponent<Probe>()->target = GameObject::Create("a/b", &g->transform());
         return g;
       },
       "cannot stand in a path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* root = c.make();
    std::string error;
    EXPECT_FALSE(SceneWriter::WritePrefab(*root, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // The closing quote is left out so that both 'Root' and a longer path beginning with Root
    // match.
    EXPECT_NE(error.find("object 'Root"), std::string::npos) << error;
  }
}
