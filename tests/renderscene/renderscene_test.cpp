// The renderer's components in scene files: every field read, written and
// read back the same; bad meshes, colours and materials refused with the
// file, object and field named; the render test scene loading headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/render_scenes.h"
#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/billboard_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"
#include "engine/scene/scene_files.h"
#include "engine/scene/scene_writer.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Json;

// Registers the render scenes on top of the base fixture, so RenderTest can be loaded by name, and
// gives the tests a way to turn a JSON document into a scene and back.
class RenderSceneTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterRenderScenes();
  }
  // Loads a document as if it were a scene file: the text goes through the same text loader under
  // a made-up path, which is the path the error lines are expected to name. Returns null when the
  // loader refuses it. Callers use a new name for each document, as the builder is registered
  // under that name.
  engine::Scene* Load(const Json& doc, const std::string& name) {
    const std::string text = doc.dump();
    // The text and name are captured by value because the registered builder outlives this call.
    engine::SceneManager::RegisterBuilder(name, [text, name](const std::string&, engine::Scene& s) {
      return engine::SceneFiles::LoadSceneText(text, "scenes/" + name + ".json", s);
    });
    return rt().Scenes().LoadScene(name, engine::LoadSceneMode::Additive);
  }
  // On failure this records the writer's error as a test failure and returns a null document, so
  // the caller carries on and its own comparisons fail too.
  Json Write(const engine::Scene& s) {
    std::string error;
    auto j = engine::SceneWriter::WriteScene(s, error);
    EXPECT_TRUE(j) << error;
    return j ? *j : Json();
  }
};

// Every component with its fields off their defaults, in an inactive root
// so that no particle system starts.
const char* kKit = R"({"objects": [{"name": "Kit", "active": false, "children": [
  {"name": "Cam", "tag": "MainCamera", "components": [{"Camera": {"orthographic": false, "orthographicSize": 8,
    "fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 120, "rect": [0, 0.5, 1, 0.5],
    "backgroundColor": "#102030", "clearFlags": "Depth", "depth": 2, "cullingMask": 1023}}]},
  {"name": "Sun", "components": [{"Light": {"color": "#FFEEDD", "intensity": 0.7, "shadows": "Hard",
    "shadowStrength": 0.3, "shadowBias": 0.01}}]},
  {"name": "Glass", "components": [{"MeshRenderer": {
    "mesh": {"primitive": "RoundedBox", "size": [2, 0.5, 1], "radius": 0.1, "segments": 3},
    "materials": [{"name": "Glass", "color": "#E8F7FA59", "mode": "Fade", "unlit": true, "texture": "dot",
      "cutoff": 0.25, "renderQueue": 3100}, "#FF6F91", [0.1, 0.2, 0.3, 0.4]],
    "castShadows": false, "receiveShadows": false}}]},
  {"name": "Pole", "components": [{"MeshRenderer": {"mesh": {"primitive": "Cylinder", "size": [0.2, 3, 0.2]},
    "materials": ["Glass"]}}]},
  {"name": "Tag", "components": [{"BillboardRenderer": {"texture": "emoji_cool", "color": "#FFFFFF80",
    "size": [0.7, 0.5], "pivot": [0.5, 0], "alignment": "Upright", "blend": "Additive"}}]},
  {"name": "Fx", "components": [{"ParticleSystem": {"duration": 2.5, "looping": false, "playOnAwake": false,
    "startDelay": 0.2, "startLifetime": [0.5, 0.9], "startSpeed": 2, "startSize": [0.1, 0.2],
    "startRotation": [0, 90], "angularVelocity": [-45, 45], "startColor": "#FFD54F", "startColor2": "#FF6F91",
    "gravityModifier": 0.5, "drag": 1.5, "simulationSpace": "World", "useUnscaledTime": true, "maxParticles": 50,
    "rateOverTime": 3, "rateOverDistance": 4, "bursts": [{"time": 0.3, "count": 24, "cycles": 2, "interval": 0.5}],
    "shape": "Box", "radius": 0.4, "angle": 10, "boxSize": [1, 0.3, 0.7],
    "sizeOverLifetime": [[0, 0], [0.3, 1], [1, 0]], "colorOverLifetime": [[0, "#FFFFFF"], [1, "#FFFFFF00"]],
    "velocityOverLifetime": [0, 1, 0], "texture": "sparkle", "blend": "Additive", "alignment": "Flat"}}]}
]}]})";

// Every field the document gives comes back from the writer as given.
void ExpectFieldsKept(const Json& given, const Json& written) {
  // The children are paired by index, so the writer has to keep their order. The check runs one
  // way only: fields that appear just in the written document are not looked at.
  const Json& a = given["objects"][0]["children"];
  const Json& b = written["objects"][0]["children"];
  // A failed assertion here leaves only this helper; the calling test goes on.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    const Json& ca = a[i]["components"][0];
    const Json& cb = b[i]["components"][0];
    // A component entry is an object with a single key, the type name, which holds its fields.
    const std::string type = ca.begin().key();
    ASSERT_TRUE(cb.contains(type)) << a[i]["name"];
    for (auto& [field, value] : ca[type].items()) {
      // A field the writer left out comes back as null and so fails the comparison below.
      Json back = cb[type].value(field, Json());
      // Pole's list starts with the bare name Glass, so only the name of the full material written
      // there is compared. The list on the Glass object starts with an object and is compared
      // whole. The four-number branch allows for float rounding, and also takes the camera's rect.
      if (field == "materials" && value[0].is_string() && value[0].get<std::string>()[0] != '#')
        // A material named again is written out in full, under its name.
        EXPECT_EQ(back[0].value("name", ""), value[0]);
      else if (value.is_array() && value.size() == 4 && value[0].is_number())  // a colour array stays an array
        for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(value[k].get<double>(), back[k].get<double>(), 1e-6);
      else
        EXPECT_EQ(value, back) << type << "." << field;
    }
  }
}

// The components are checked directly first, because a round trip alone would miss a value that is
// read wrongly and written back wrongly in the same way. Then the document is written, loaded and
// written again.
TEST_F(RenderSceneTest, EveryRenderComponentReadsWritesAndReadsBackTheSame) {
  const Json doc = Json::parse(kKit);
  engine::Scene* kit = Load(doc, "RenderKit");
  ASSERT_NE(kit, nullptr);

  // What the components hold, past the writer.
  auto* glass = kit->Find("Kit/Glass")->GetComponent<engine::MeshRenderer>();
  auto* pole = kit->Find("Kit/Pole")->GetComponent<engine::MeshRenderer>();
  ASSERT_EQ(glass->MaterialCount(), 3);
  // This is the first of Glass's three materials, the Fade one with its own render queue.
  const engine::Material& m = *glass->SharedMaterial();
  EXPECT_TRUE(m.Blends());
  EXPECT_FALSE(m.ZWrite());
  EXPECT_TRUE(m.Unlit());
  EXPECT_EQ(m.RenderQueue(), 3100);
  // The last two digits of #E8F7FA59 are the alpha: 0x59 is 89, and 89 / 255 is about 0.349.
  EXPECT_NEAR(m.Alpha(), 0x59 / 255.0, 1e-6);
  EXPECT_EQ(pole->SharedMaterial(), glass->SharedMaterial()) << "a material named again is shared";
  // Extents are half sizes, so they are doubled to compare with the document: 1 x 0.25 x 0.5
  // becomes 2 x 0.5 x 1.
  engine::Vec3 size = glass->GetMesh()->GetBounds().extents * 2.0f;
  EXPECT_NEAR(size.x, 2, 1e-4);
  EXPECT_NEAR(size.y, 0.5, 1e-4);
  EXPECT_NEAR(pole->GetMesh()->GetBounds().extents.y * 2, 3, 1e-4);
  auto* cam = kit->Find("Kit/Cam")->GetComponent<engine::Camera>();
  EXPECT_FALSE(cam->Orthographic());
  EXPECT_FLOAT_EQ(cam->Rect().y, 0.5f);
  auto* fx = kit->Find("Kit/Fx")->GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(fx->bursts.at(0).cycles, 2);
  EXPECT_FLOAT_EQ(fx->startLifetime.max, 0.9f);
  // The gradient's last key is #FFFFFF00, so the alpha at the end of a life is zero.
  EXPECT_FLOAT_EQ(fx->colorOverLifetime.Evaluate(1).w, 0.0f);

  const Json written = Write(*kit);
  ExpectFieldsKept(doc, written);
  engine::Scene* again = Load(written, "RenderKitCopy");
  ASSERT_NE(again, nullptr);
  // Unlike the field check above, this compares two written documents whole, so it also covers
  // fields that the first document does not mention.
  EXPECT_EQ(Write(*again), written);
}

// Each row is a single MeshRenderer with one fault in it. The first string in its list is the path
// of the field as the error must spell it, down to the index in the materials list, and the second
// is a word from the reason. Both are read by index, so a new row needs both.
TEST_F(RenderSceneTest, ABadMeshColourOrMaterialFailsNamingFileObjectAndField) {
  struct Case {
    Json renderer;
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {{{"mesh", "Cube"}}, {"field 'MeshRenderer.mesh'", "unknown mesh 'Cube'"}},
      {{{"mesh", {{"primitive", "Sphere"}, {"radius", 2}}}}, {"field 'MeshRenderer.mesh.radius'", "RoundedBox"}},
      {{{"mesh", "Box"}, {"materials", {"#GG0000"}}}, {"field 'MeshRenderer.materials[0]'", "colour"}},
      {{{"mesh", "Box"}, {"materials", {"Chalk"}}}, {"field 'MeshRenderer.materials[0]'", "no material named 'Chalk'"}},
      {{{"mesh", "Box"}, {"materials", {{{"color", "#FFFFFF"}, {"mode", "Glassy"}}}}},
       {"field 'MeshRenderer.materials[0].mode'", "Glassy"}},
      {{{"mesh", "Box"}, {"materials", {{{"colour", "#FFFFFF"}}}}},
       {"field 'MeshRenderer.materials[0].colour'", "unknown key"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.renderer.dump());
    // The renderer sits on Shelf under Shop, so the error must give the object's path and not just
    // its name.
    Json doc = {
        {"objects",
         {{{"name", "Shop"}, {"children", {{{"name", "Shelf"}, {"components", {{{"MeshRenderer", c.renderer}}}}}}}}}}};
    // Counted before the load, because the loader may have created Shop and Shelf by the time it
    // meets the fault.
    const size_t objects = rt().ObjectCount();
    engine::log::Capture capture;
    // The counter gives BadRender0, BadRender1 and so on, so each row registers its own builder
    // and its path tells its error apart.
    const std::string name = "BadRender" + std::to_string(n++);
    EXPECT_EQ(Load(doc, name), nullptr);
    EXPECT_EQ(rt().ObjectCount(), objects) << "nothing of the failed file stays";
    int matching = 0;
    for (const engine::log::Line& line : capture.Lines()) {
      // A line counts only if it is an error or worse and holds all four parts: path, object,
      // field and reason. Parts spread over several lines do not add up to a match.
      bool all = line.level >= engine::log::Level::Error;
      for (const std::string& part :
           std::vector<std::string>{"scenes/" + name + ".json", "object 'Shop/Shelf'", c.said[0], c.said[1]})
        all = all && line.message.find(part) != std::string::npos;
      matching += all;
    }
    // Exactly one match is wanted: zero means the message lacks something, and two mean the same
    // fault was reported twice.
    EXPECT_EQ(matching, 1) << "no single error line names the file, the object, the field and the fault";
  }
}

// Loads the registered scene and checks what the renderer would find in it, without drawing
// anything. The lower bounds leave room for the scene to grow.
TEST_F(RenderSceneTest, TheRenderTestFileLoadsHeadlessWithCameraSunAndRenderers) {
  engine::Scene* s = rt().Scenes().LoadScene("RenderTest");
  ASSERT_NE(s, nullptr);
  RunFrames(3);
  engine::Camera* cam = engine::Camera::Main();
  ASSERT_NE(cam, nullptr);
  EXPECT_TRUE(cam->Orthographic());
  ASSERT_NE(engine::Light::Sun(), nullptr);
  EXPECT_NE(engine::Light::Sun()->shadows, engine::LightShadows::None);
  engine::RenderWorld& world = engine::RenderWorld::Get();
  EXPECT_GT(world.meshRenderers.Items().size(), 100u);
  EXPECT_GE(world.particleSystems.Items().size(), 4u);
  EXPECT_GE(world.billboards.Items().size(), 1u);
  // See-through objects, and the figure's shadow.
  int sorted = 0;
  // Counts material slots, not objects, so one renderer with two sorted materials is enough. Empty
  // slots are skipped.
  for (engine::MeshRenderer* r : world.meshRenderers.Items())
    for (auto& m : r->SharedMaterials()) sorted += m && m->IsSorted();
  EXPECT_GE(sorted, 2);
  engine::GameObject* marker = s->Find("Store/Marker");
  ASSERT_NE(marker, nullptr);
  // The marker's place is known both to the scene file and to the code the screenshot test asks.
  // Moving it in one place only fails here, with a clearer message than a missing pink spot.
  engine::Vec3 at = marker->transform().Position() - app::RenderTestMarkerPosition();
  EXPECT_LT(glm::length(at), 1e-4f) << "the screenshot test looks for the marker there";
  // The player walks: it has left where it stood after a second.
  engine::GameObject* player = s->Find("Store/Player");
  ASSERT_NE(player, nullptr);
  // A copy of the position, so it stays put while the player moves during the next second.
  engine::Vec3 before = player->transform().Position();
  RunFor(1.0);
  EXPECT_GT(glm::length(player->transform().Position() - before), 0.5f);
  EXPECT_TRUE(player->GetComponentInChildren<engine::MeshRenderer>()->castShadows);
}

}  // namespace
