// Broken scene and prefab files: each fails with one message naming the
// file, the object path and the field, and leaves nothing of it behind.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/scene_files.h"
#include "scene_fixture.h"

using namespace engine;
using namespace scene_test;

namespace {

// A valid root built before the broken one, so a half-built scene would show.
constexpr const char* kGood =
    R"({"name": "Good", "components": [{"Probe": {"speed": 1}}], "children": [{"name": "Kid"}]})";

// One row of the table: a broken file and what its error message must say.
struct BrokenCase {
  // Also becomes the test's name, so it must stay unique once its spaces and signs are turned into
  // underscores.
  const char* what;
  const char* objects;  // the broken entries after kGood; null: `raw` is the whole file
  // Pieces looked for one by one in the single logged line; their order and the wording between
  // them are not checked.
  std::vector<const char*> expected;
  // Comes last with a null default, so rows that only supply objects can leave it out.
  const char* raw = nullptr;
};

// The file named is the one holding the faulty text, while the object path runs through the whole
// scene. A bad field in prefabs/Broken placed under A is reported against the prefab file but at
// 'A/Inner/Leaf'; a bad override is reported against the scene file, where it is written. List
// positions count from zero, so the "x" in [1, 2, "x"] is list[2].
const BrokenCase kCases[] = {
    {"unknown component",
     R"({"name": "A", "children": [{"name": "B", "components": [{"Nope": {}}]}]})",
     {"scenes/Bad.json", "object 'A/B'", "unknown component 'Nope'"}},
    {"unknown field",
     R"({"name": "A", "components": [{"Probe": {"sped": 1}}]})",
     {"scenes/Bad.json", "object 'A'", "field 'Probe.sped'", "unknown field"}},
    {"text for a number",
     R"({"name": "A", "components": [{"Probe": {"speed": "fast"}}]})",
     {"object 'A'", "field 'Probe.speed'", "expected a number", "\"fast\""}},
    {"fraction for a whole number",
     R"({"name": "A", "components": [{"Probe": {"count": 1.5}}]})",
     {"field 'Probe.count'", "whole number"}},
    {"unknown enumeration name",
     R"({"name": "A", "components": [{"Probe": {"kind": "Shelf"}}]})",
     {"field 'Probe.kind'", "\"Shelf\" is not a Kind", "Counter"}},
    {"malformed colour",
     R"({"name": "A", "components": [{"Probe": {"colour": "#12345"}}]})",
     {"field 'Probe.colour'", "colour"}},
    {"bad list element",
     R"({"name": "A", "components": [{"Probe": {"list": [1, 2, "x"]}}]})",
     {"field 'Probe.list[2]'", "whole number"}},
    {"bad field of a listed struct",
     R"({"name": "A", "components": [{"Probe": {"prices": [{"name": "a", "amount": "x"}]}}]})",
     {"field 'Probe.prices[0].amount'"}},
    {"unknown field of a struct",
     R"({"name": "A", "components": [{"Probe": {"prices": [{"nme": "a"}]}}]})",
     {"field 'Probe.prices[0].nme'", "unknown field of Price"}},
    {"dangling reference",
     R"({"name": "A", "children": [{"name": "B", "components": [{"Probe": {"target": "A/Missing"}}]}]})",
     {"object 'A/B'", "field 'Probe.target'", "no object at 'A/Missing'"}},
    {"reference to a component of another type",
     R"({"name": "A", "components": [{"Probe": {"peer": "A/B:Marker"}}],
         "children": [{"name": "B", "components": [{"Marker": {}}]}]})",
     {"field 'Probe.peer'", "'A/B:Marker'", "is not a Probe"}},
    {"reference to an object without the component",
     R"({"name": "A", "components": [{"Probe": {"peer": "A/B"}}], "children": [{"name": "B"}]})",
     {"field 'Probe.peer'", "has no Probe"}},
    {"object named where a component is expected",
     R"({"name": "A", "components": [{"Probe": {"target": "A:Probe"}}]})",
     {"field 'Probe.target'", "a component is named"}},
    {"bad transform",
     R"({"name": "A", "transform": {"position": [1, 2]}})",
     {"object 'A'", "field 'transform.position'", "expected 3 numbers"}},
    {"misspelt key", R"({"name": "A", "chidren": []})", {"object 'A'", "unknown key 'chidren'"}},
    {"missing prefab",
     R"({"name": "A", "children": [{"prefab": "prefabs/Ghost"}]})",
     {"scenes/Bad.json", "object 'A'", "prefabs/Ghost.json: no such file"}},
    {"broken field inside a prefab",
     R"({"name": "A", "children": [{"prefab": "prefabs/Broken"}]})",
     {"prefabs/Broken.json", "object 'A/Inner/Leaf'", "field 'Probe.speed'"}},
    {"override of a missing object",
     R"({"prefab": "prefabs/Fine", "overrides": [{"path": "Nope", "active": false}]})",
     {"scenes/Bad.json", "object 'Fine'", "no object at 'Nope'"}},
    {"broken override value",
     R"({"prefab": "prefabs/Fine", "overrides": [{"path": "Leaf", "components": [{"Probe": {"flag": 1}}]}]})",
     {"scenes/Bad.json", "object 'Fine/Leaf'", "field 'Probe.flag'", "true or false"}},
    {"prefab that places itself",
     R"({"prefab": "prefabs/Loop"})",
     {"prefabs/Loop.json", "'prefabs/Loop' places itself"}},
    {"not JSON", nullptr, {"scenes/Bad.json", "not valid JSON"}, R"({"objects": [)"},
    {"not a scene", nullptr, {"scenes/Bad.json", "unknown key 'object'"}, R"({"object": []})"},
};

class BrokenFiles : public SceneFileTest, public ::testing::WithParamInterface<BrokenCase> {
 protected:
  // The base SetUp must run first, as it creates the folder that WriteAsset writes into.
  void SetUp() override {
    SceneFileTest::SetUp();
    // The fault is a list where speed needs a number, and it sits on a child so that the message
    // has to give a nested path.
    WriteAsset("prefabs/Broken.json",
               R"({"name": "Inner", "children": [{"name": "Leaf", "components": [{"Probe": {"speed": []}}]}]})");
    // Valid by itself, so in the override cases the fault can only come from the scene's own text.
    WriteAsset("prefabs/Fine.json",
               R"({"name": "Fine", "children": [{"name": "Leaf", "components": [{"Probe": {}}]}]})");
    // Names itself as its own child, so expanding it without a check would never end.
    WriteAsset("prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "prefabs/Loop"}]})");
  }
};

TEST_P(BrokenFiles, FailWithOneClearLineAndLeaveNothing) {
  const BrokenCase& c = GetParam();
  // Unless the row gives the whole file, its entries follow kGood in the objects list. For the row
  // "misspelt key" the list holds the object Good and then A.
  WriteAsset("scenes/Bad.json", c.raw ? c.raw : std::string(R"({"objects": [)") + kGood + ", " + c.objects + "]}");
  size_t before = rt().ObjectCount();
  log::Capture capture;
  EXPECT_EQ(rt().Scenes().LoadScene("Bad", LoadSceneMode::Additive), nullptr);
  // Exactly one line: a fault that set off further messages would fail here. It is an assertion
  // because the line is read next.
  ASSERT_EQ(capture.Lines().size(), 1u);
  const std::string& line = capture.Lines()[0].message;
  EXPECT_EQ(capture.Lines()[0].level, log::Level::Error);
  for (const char* piece : c.expected)
    EXPECT_NE(line.find(piece), std::string::npos) << "missing: " << piece << "\nin: " << line;
  // kGood alone makes two objects, Good and Kid, so a scene left half built would raise the count.
  EXPECT_EQ(rt().ObjectCount(), before) << "no half-loaded objects";
  EXPECT_EQ(rt().Scenes().GetSceneByName("Bad"), nullptr);
  EXPECT_EQ(GameObject::Find("Good"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenFiles, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "text for a number" becomes text_for_a_number.
                           std::string n = info.param.what;
                           // isalnum is undefined for negative values, which a plain char may
                           // hold, hence the cast.
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

class SceneFileFailures : public SceneFileTest {};

// Sends the same broken prefab through three other routes: an asynchronous scene load, a template
// load and a load of text into an existing scene.
TEST_F(SceneFileFailures, BrokenFilesLoadedOtherwiseLeaveNothingEither) {
  WriteAsset("prefabs/Broken.json",
             R"({"name": "Inner", "children": [{"name": "Leaf", "components": [{"Probe": {"speed": []}}]}]})");
  WriteAsset("scenes/Bad.json", std::string(R"({"objects": [)") + kGood + R"(, {"prefab": "prefabs/Broken"}]})");
  size_t before = rt().ObjectCount();
  log::Capture capture;

  // Asynchronously: the operation fails and the scene never appears.
  auto op = rt().Scenes().LoadSceneAsync("Bad");
  RunFrames(2);
  // A failed operation also counts as done, so code waiting on IsDone does not wait for ever and
  // must ask Failed as well.
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Failed());
  // As a template: nothing is left in the Templates scene.
  size_t templates = rt().Scenes().Templates().RootObjects().size();
  EXPECT_EQ(Prefabs::Load("prefabs/Broken"), nullptr);
  EXPECT_EQ(rt().Scenes().Templates().RootObjects().size(), templates);
  // Into a live scene that already holds objects: only the file's go.
  Scene& live = rt().Scenes().CreateScene("Live");
  // Created after the count was taken, which is why the total expected below is before + 1.
  GameObject::Create("Resident", live);
  std::string error;
  // The text comes from memory, so "live.json" is only the name passed along for it; no such file
  // is written here.
  EXPECT_FALSE(SceneFiles::LoadSceneText(
      std::string(R"({"objects": [)") + kGood + R"(, {"prefab": "prefabs/Broken"}]})", "live.json", live, &error));
  // Good stood ahead of the broken prefab in the text, so it must be gone again while Resident
  // stays.
  ASSERT_EQ(live.RootObjects().size(), 1u);
  EXPECT_EQ(live.RootObjects()[0]->Name(), "Resident");
  EXPECT_EQ(rt().ObjectCount(), before + 1);
  // One mention for each of the three failed loads above.
  EXPECT_EQ(capture.Count("prefabs/Broken.json"), 3);
  // A scene that does not exist says which file it looked for.
  EXPECT_EQ(rt().Scenes().LoadScene("Missing"), nullptr);
  EXPECT_TRUE(capture.Contains("scenes/Missing.json: no such file"));
}

}  // namespace
