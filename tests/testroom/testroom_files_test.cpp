// The test room as a file: broken copies fail with the file, object and field
// named and leave nothing behind; what loads writes back the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/summary.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/navmesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_files.h"
#include "engine/scene/scene_writer.h"
#include "support/temp_folder.h"
#include "testroom_fixture.h"

using namespace engine;
using testroom_test::SameValue;
using testroom_test::TestRoomTest;

namespace {

namespace fs = std::filesystem;

// Every object of a file's tree by its path, for comparing two files.
void CollectObjects(const Json& objects, const std::string& prefix, std::map<std::string, const Json*>& out) {
  // Counts names among the siblings of this one list; each recursive call starts its own count.
  std::map<std::string, int> seen;
  for (const Json& o : objects) {
    const std::string name = o.value("name", "GameObject");
    int k = seen[name]++;
    // The first of several equal names keeps the plain path and later ones get an index: two
    // siblings called Box become "Box" and "Box[1]". Without it the second would overwrite the
    // first in the map.
    std::string path = prefix + name + (k ? "[" + std::to_string(k) + "]" : "");
    // Points into the caller's document, which has to outlive the map and stay unchanged while the
    // map is used.
    out[path] = &o;
    if (o.contains("children")) CollectObjects(o["children"], path + "/", out);
  }
}

// Every field the original file sets comes back from the writer with the
// same value, on the same object and the same component.
void ExpectFieldsKept(const Json& original, const Json& written) {
  // The comparison goes one way: whatever the original has must be in the written document, but
  // extra objects, components or fields there are not reported. This lets a file leave out fields
  // that the writer spells out.
  std::map<std::string, const Json*> before, after;
  CollectObjects(original["objects"], "", before);
  CollectObjects(written["objects"], "", after);
  for (auto& [path, obj] : before) {
    ASSERT_TRUE(after.count(path)) << "object '" << path << "' is missing after writing";
    // A named empty array, because theirs is a reference and match later points into it; both need
    // something that lives through the whole loop body.
    const Json none = Json::array();
    const Json& theirs = after[path]->contains("components") ? (*after[path])["components"] : none;
    std::map<std::string, int> nth;
    for (const Json& comp : obj->value("components", Json::array())) {
      // A component entry is an object whose key is the component type, so the first key tells the
      // type.
      const std::string type = comp.begin().key();
      const int k = nth[type]++;
      const Json* match = nullptr;
      int seen = 0;
      // Finds the k-th component of the same type. The count goes up only on entries of that type:
      // for the second BoxCollider k is 1, the first one found moves seen from 0 to 1, and the
      // next one matches. Other types in between do not matter.
      for (const Json& c : theirs)
        if (c.contains(type) && seen++ == k) match = &c;
      ASSERT_NE(match, nullptr) << path << ": no " << type << " after writing";
      // A field missing from the written component is read as null and goes to SameValue like any
      // other value.
      for (auto& [field, value] : comp[type].items())
        EXPECT_TRUE(SameValue(value, (*match)[type].value(field, Json())))
            << path << ": " << type << "." << field << " wrote " << (*match)[type].dump();
    }
  }
}

// Loads a written document back as a scene of its own and writes it again.
Json Rewrite(const Json& doc, const std::string& name) {
  const std::string text = doc.dump();
  // The builder captures text and name by value, because it is kept by the scene manager and may
  // be run after this function's locals are gone. The scene path is passed along with the text; no
  // file is written for it here.
  SceneManager::RegisterBuilder(name, [text, name](const std::string&, Scene& s) {
    return SceneFiles::LoadSceneText(text, "scenes/" + name + ".json", s);
  });
  Scene* copy = Runtime::Current().Scenes().LoadScene(name, LoadSceneMode::Additive);
  EXPECT_NE(copy, nullptr);
  // EXPECT does not stop the function, and the fatal ASSERT form cannot be used where a value is
  // returned. The null document returned instead differs from any written scene, so the caller's
  // comparison fails as well.
  if (!copy) return Json();
  std::string error;
  auto again = SceneWriter::WriteScene(*copy, error);
  EXPECT_TRUE(again) << error;
  return again ? *again : Json();
}

}  // namespace

// Gives the tests a temporary resource root with its own scenes folder, so that broken rooms are
// written there and never over the shipped one. Write puts a document in place and switches the
// root to it; TearDown switches back.
class BrokenRoomTest : public TestRoomTest {
 protected:
  void SetUp() override {
    TestRoomTest::SetUp();
    realRoot_ = Resources::Root();
    folder_.emplace("testroom");
    ASSERT_TRUE(*folder_);
    dir_ = folder_->path();
    fs::create_directories(dir_ / "scenes");
    // The room refers to its animation files relative to the root, so they have to be found under
    // the temporary one too. The target is made absolute because a relative link would be resolved
    // from the folder that holds the link.
    fs::create_directory_symlink(fs::absolute(realRoot_ / "anim"), dir_ / "anim");
  }
  // The order matters: the base class cleans up while the temporary files still exist, then the
  // root goes back, and only then is the folder released, so the root never names a deleted
  // folder.
  void TearDown() override {
    TestRoomTest::TearDown();
    Resources::SetRoot(realRoot_);
    folder_.reset();
  }
  void Write(const Json& doc) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anyone loads it.
    std::ofstream(dir_ / "scenes" / "TestRoomBroken.json") << doc.dump(1);
    Resources::SetRoot(dir_);
  }
  // Optional so that the folder is made in SetUp and released at a chosen point in TearDown, not
  // when the fixture is destroyed.
  std::optional<testing_support::TempFolder> folder_;
  fs::path realRoot_, dir_;
};

// Each case changes one value in a copy of the room and loads it in a fresh runtime. The load has
// to fail as a whole, leave no objects, colliders, navmesh or scene behind, and log one error that
// names the place.
TEST_F(BrokenRoomTest, ABadFieldFailsTheLoadNamingFileObjectAndField) {
  struct Case {
    const char* where;  // JSON pointer into the room file; empty: the file as it is
    Json value;
    // Texts that must all occur in the same error line. An empty list marks the case that has to
    // load.
    std::vector<std::string> said;
  };
  // The pointers go by position, so /objects/1 must remain AgentA in the room file. Reordering its
  // objects or components means updating these paths and the names expected beside them.
  const std::vector<Case> cases = {
      {"", nullptr, {}},
      {"/objects/1/components/0/NavMeshAgent/speed",
       "fast",
       {"scenes/TestRoomBroken.json", "object 'AgentA'", "field 'NavMeshAgent.speed'", "expected a number"}},
      {"/objects/0/children/0/children/0/components/1/NavObstacle/shape",
       "Cone",
       {"scenes/TestRoomBroken.json", "object 'Room/Walls/North'", "field 'NavObstacle.shape'", "Cone"}},
      {"/objects/0/components/0/NavSurface/boxes/1/size",
       {4, 0},
       {"object 'Room'", "field 'NavSurface.boxes[1].size'"}},
      {"/objects/2/components/1/CapsuleCollider/direction",
       1.5,
       {"object 'AgentB'", "field 'CapsuleCollider.direction'", "whole number"}},
      {"/objects/0/children/1/children/0/components/0/BoxCollider/isTrigger",
       "yes",
       {"object 'Room/Door/Trigger'", "field 'BoxCollider.isTrigger'", "true or false"}},
      {"/objects/0/children/1/children/0/components/1/TriggerCounter/countLayers",
       -1,
       {"object 'Room/Door/Trigger'", "field 'TriggerCounter.countLayers'"}},
      {"/objects/4/components/0/TestRoomRunner/targets/1",
       "Room/Targets/TargetC",
       {"object 'Runner'", "field 'TestRoomRunner.targets[1]'", "no object at 'Room/Targets/TargetC'"}},
      {"/objects/3/components/0/Animator/controller",
       "anim/NoSuchController",
       {"object 'Character'", "field 'Animator.controller'", "anim/NoSuchController"}},
  };
  // Read before the first Write moves the resource root. Each case edits its own copy, so the
  // broken values do not add up.
  const Json room = RoomFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("at ") + c.where);
    // The old runtime is destroyed before the new one is built; assigning directly would have both
    // alive for a moment.
    rt_.reset();
    rt_ = std::make_unique<Runtime>();
    // Cleared for every case, since the check for "agents_arrived" below must not see a value left
    // by an earlier one.
    Summary::Clear();
    Json doc = room;
    if (*c.where) {
      Json::json_pointer at(c.where);
      // Only the parent has to exist, because assigning through a JSON pointer creates a missing
      // last key. A field that the room leaves to its default can therefore still be given a bad
      // value.
      ASSERT_TRUE(doc.contains(at.parent_pointer())) << "the room file changed shape";
      doc[at] = c.value;
    }
    Write(doc);
    // Taken after the runtime is new and before the load, so objects left over from a half-built
    // scene show up as a higher count.
    const size_t objects = rt().ObjectCount();
    log::Capture capture;
    Scene* s = rt().Scenes().LoadScene("TestRoomBroken");
    // One frame passes before the checks, so they also cover what an update does after the load.
    RunFrames(1);
    if (c.said.empty()) {
      // The copy as it stands loads: the harness itself is sound.
      EXPECT_NE(s, nullptr);
      EXPECT_TRUE(NavMesh::Get().IsBuilt());
      continue;
    }
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(rt().Scenes().GetSceneByName("TestRoomBroken"), nullptr);
    EXPECT_EQ(rt().ObjectCount(), objects);
    EXPECT_TRUE(PhysicsWorld::Get().ColliderCount() == 0);
    // Either no navmesh exists or the one that exists is not built; the pointer is tested before
    // it is used.
    EXPECT_FALSE(NavMesh::Find() && NavMesh::Find()->IsBuilt());
    EXPECT_FALSE(Summary::Has("agents_arrived"));
    int matching = 0, errors = 0;
    for (const log::Line& line : capture.Lines()) {
      if (line.level < log::Level::Error) continue;
      ++errors;
      // Stays true only while each part is found, and then adds 1 to matching. A line with the
      // object but not the field adds 0.
      bool all = true;
      for (const std::string& part : c.said) all = all && line.message.find(part) != std::string::npos;
      matching += all;
    }
    // Further errors may be logged, but exactly one must hold all parts: 0 means the message is
    // incomplete or split over lines, 2 that it is reported twice.
    EXPECT_EQ(matching, 1) << "no single error line holds every part";
    EXPECT_GE(errors, 1);
  }
}

// Two checks with different reach: first every field of the file must survive writing, then the
// written document, loaded and written again, must come out identical as a whole.
TEST_F(TestRoomTest, TheLoadedRoomWritesBackTheSame) {
  const Json file = RoomFile();
  Scene* room = rt().Scenes().LoadScene("TestRoom");
  ASSERT_NE(room, nullptr);
  std::string error;
  auto written = SceneWriter::WriteScene(*room, error);
  ASSERT_TRUE(written) << error;
  ExpectFieldsKept(file, *written);
  EXPECT_EQ(Rewrite(*written, "TestRoomCopy"), *written);
}

// One of every engine component with every field off its default, in an
// inactive root so that nothing wakes (the audio source would play).
TEST_F(TestRoomTest, EveryEngineComponentReadsAndWritesEveryField) {
  // A new component or field belongs in this document, or the round trip below does not cover it.
  // AudioListener has no fields here, so only its presence is tested.
  const Json doc = Json::parse(R"({"objects": [{"name": "Kit", "active": false, "children": [
    {"name": "Box", "layer": 3, "components": [{"BoxCollider": {"isTrigger": true, "center": [1, 2, 3],
      "includeLayers": 1024, "size": [2, 3, 4]}}]},
    {"name": "Ball", "components": [{"SphereCollider": {"isTrigger": true, "center": [0, 1, 0], "includeLayers": 8,
      "radius": 0.75}}]},
    {"name": "Pill", "components": [{"CapsuleCollider": {"isTrigger": false, "center": [0, 0.5, 0],
      "includeLayers": 2, "radius": 0.3, "height": 1.7, "direction": 2}}]},
    {"name": "Body", "components": [{"Rigidbody": {"constraints": 112, "maxDepenetrationVelocity": 4.5}}]},
    {"name": "Floor", "components": [{"NavSurface": {"boxes": [{"center": [1, 0, 1], "size": [3, 0, 5]},
      {"center": [-2, 0.5, 0], "size": [1, 1, 1]}]}}]},
    {"name": "Post", "components": [{"NavObstacle": {"shape": "Cylinder", "center": [0, 1, 0], "size": [2, 2, 2],
      "radius": 0.6, "height": 1.5, "moveThreshold": 0.25}}]},
    {"name": "Walker", "components": [{"NavMeshAgent": {"speed": 2.5, "acceleration": 6, "angularSpeed": 200,
      "stoppingDistance": 0.3, "autoBraking": false, "radius": 0.45, "height": 1.6, "avoidance": "Low",
      "updatePosition": false, "updateRotation": false, "isStopped": true}}]},
    {"name": "Speaker", "components": [{"AudioSource": {"clipName": "sfx/Coin", "volume": 0.5, "pitch": 1.25,
      "loop": true, "mute": true, "playOnAwake": true, "spatialBlend": 1, "minDistance": 2, "maxDistance": 12}}]},
    {"name": "Ears", "components": [{"AudioListener": {}}]},
    {"name": "Face", "components": [{"BlendShapes": {"names": ["Smile", "Blink"], "weights": [40, 0]}}]},
    {"name": "Counter", "components": [{"TriggerCounter": {"countLayers": 1536}}]}
  ]}]})");
  const std::string text = doc.dump();
  SceneManager::RegisterBuilder("TestRoomKit", [text](const std::string&, Scene& s) {
    return SceneFiles::LoadSceneText(text, "scenes/TestRoomKit.json", s);
  });
  Scene* kit = rt().Scenes().LoadScene("TestRoomKit");
  ASSERT_NE(kit, nullptr);

  // A few fields read straight from the components, past the writer.
  struct Check {
    const char* path;
    // Gets the object found at path and may use its components directly.
    std::function<bool(GameObject&)> holds;
  };
  const Check checks[] = {
      {"Kit/Ball", [](GameObject& g) { return g.GetComponent<SphereCollider>()->radius == 0.75f; }},
      {"Kit/Pill", [](GameObject& g) { return g.GetComponent<CapsuleCollider>()->direction == 2; }},
      {"Kit/Body",
       [](GameObject& g) { return g.GetComponent<Rigidbody>()->constraints == RigidbodyConstraints::FreezeRotation; }},
      {"Kit/Post", [](GameObject& g) { return g.GetComponent<NavObstacle>()->shape == NavObstacleShape::Cylinder; }},
      {"Kit/Walker",
       [](GameObject& g) {
         auto* a = g.GetComponent<NavMeshAgent>();
         return a->IsStopped() && a->avoidance == NavAvoidance::Low && !a->autoBraking;
       }},
      {"Kit/Speaker", [](GameObject& g) { return g.GetComponent<AudioSource>()->clipName == "sfx/Coin"; }},
      {"Kit/Ears", [](GameObject& g) { return g.GetComponent<AudioListener>() != nullptr; }},
  };
  for (const Check& c : checks) {
    GameObject* g = kit->Find(c.path);
    // Fatal, because the next line dereferences g.
    ASSERT_NE(g, nullptr) << c.path;
    EXPECT_TRUE(c.holds(*g)) << c.path;
  }

  std::string error;
  auto written = SceneWriter::WriteScene(*kit, error);
  ASSERT_TRUE(written) << error;
  // Compares with the hand-written document, so a field that the reader skips is noticed: it would
  // be written with its default instead of the value given above.
  ExpectFieldsKept(doc, *written);
  // Compares the writer's output with its own second pass. A field lost both times would pass
  // here, which is why the check before it is needed too.
  EXPECT_EQ(Rewrite(*written, "TestRoomKitCopy"), *written);
}
