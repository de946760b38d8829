// Controllers as files: broken ones are refused with the place of the
// fault, Animators come from scene files (inline or by path), and copies
// animate their own parts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "anim_fixture.h"
#include "engine/anim/anim_components.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/scene/scene_files.h"
#include "support/temp_folder.h"

using namespace engine;
using namespace anim_test;

namespace {

// These tests hold controller JSON to strict parsing, with errors that name the file and entry,
// and check that Animators loaded from scenes move only their own children. The fixture makes a
// temporary folder the resource root; tests write controllers under anim/ and scenes under
// scenes/, then load them by name without the extension. Scene loading takes the engine's own
// path, so the anim components are registered and the scene file loader installed before a test
// body runs. Since that loader is static state, TearDown clears it before the folder goes.
class Files : public AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    RegisterAnimComponents();
    folder_.emplace("anim");
    // A fatal failure here makes gtest skip the test body but still run TearDown, which therefore
    // has to cope with a half-finished SetUp.
    ASSERT_TRUE(*folder_);
    root_ = folder_->path();
    // An ofstream does not create directories, so both must exist before the first Write.
    std::filesystem::create_directories(root_ / "anim");
    std::filesystem::create_directories(root_ / "scenes");
    Resources::SetRoot(root_);
    SceneFiles::Install();
  }
  void TearDown() override {
    AnimTest::TearDown();
    SceneManager::SetFileLoader(nullptr);
    folder_.reset();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next load. Writing a name again replaces the old text, which the case loops rely on.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }
  std::optional<testing_support::TempFolder> folder_;
  std::filesystem::path root_;
};

// The arm turns from 0 to 90 degrees in one second, so time can be read off as an angle: 0.25 s is
// 22.5 degrees. It is a bare JSON object, so it serves both as a file and as an inline value.
constexpr const char* kSwing = R"({
  "clips": {"Swing": {"length": 1, "loop": true, "tracks": [
    {"path": "Arm", "property": "rotation.z", "keys": [[0, 0], [1, 90]]}]}},
  "states": [{"name": "Swing", "clip": "Swing"}]
})";

TEST_F(Files, BrokenControllersNameTheFileAndTheEntry) {
  struct Case {
    const char* what;
    const char* json;
    // Substrings that must all occur in the message, in whatever order: usually the path to the
    // entry and a part of the reason.
    std::vector<const char*> expected;
  };
  // A case should trip only over the fault it is named for. The unknown-state transition, for
  // instance, has an exitTime, or it could be refused for having no condition instead.
  const Case cases[] = {
      {"unknown parameter",
       R"({"states": [{"name": "A"}, {"name": "B"}],
          "transitions": [{"from": "A", "to": "B", "when": ["Rn"]}]})",
       {"transitions[0].when[0]", "unknown parameter 'Rn'"}},
      {"unknown state",
       R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Nowhere", "exitTime": 1}]})",
       {"transitions[0].to", "no state named 'Nowhere'"}},
      {"bool compared",
       R"({"parameters": {"Run": "bool"}, "states": [{"name": "A"}],
          "transitions": [{"from": "any", "to": "A", "when": "Run > 1"}]})",
       {"transitions[0].when", "a bool is tested"}},
      {"negated trigger",
       R"({"parameters": {"Go": "trigger"}, "states": [{"name": "A"}],
          "transitions": [{"from": "any", "to": "A", "when": "!Go"}]})",
       {"a trigger is tested by its name alone"}},
      {"transition that would always fire",
       R"({"states": [{"name": "A"}, {"name": "B"}],
          "transitions": [{"from": "A", "to": "B"}]})",
       {"transitions[0]", "needs \"when\" or \"exitTime\""}},
      {"missing clip", R"({"states": [{"name": "A", "clip": "Nope"}]})", {"states[0].clip", "no clip named 'Nope'"}},
      {"duplicate state", R"({"states": [{"name": "A"}, {"name": "A"}]})", {"states[1]", "two states are named 'A'"}},
      {"event outside the clip",
       R"({"clips": {"C": {"length": 1, "events": [{"time": 1.5, "name": "E"}]}},
          "states": [{"name": "A", "clip": "C"}]})",
       {"clips.C.events[0]", "normalised"}},
      {"bad property",
       R"({"clips": {"C": {"tracks": [{"path": "Arm", "property": "colour", "keys": [[0, 1]]}]}},
          "states": [{"name": "A", "clip": "C"}]})",
       {"clips.C.tracks[0].property", "blend:<shape>"}},
      {"vector key for an axis",
       R"({"clips": {"C": {"tracks": [{"property": "position.x", "keys": [[0, [1, 2, 3]]]}]}},
          "states": [{"name": "A", "clip": "C"}]})",
       {"clips.C.tracks[0].keys[0]", "[seconds, value]"}},
      {"clip without length",
       R"({"clips": {"C": {"events": [{"time": 0, "name": "E"}]}}, "states": [{"name": "A", "clip": "C"}]})",
       {"clips.C", "needs a \"length\""}},
      {"walk without limbs",
       R"({"clips": {"W": {"generate": "walk", "length": 0.5}}, "states": [{"name": "A", "clip": "W"}]})",
       {"clips.W", "needs \"limbs\""}},
      {"misspelt key", R"({"states": [{"name": "A", "sped": 2}]})", {"states[0].sped", "unknown key"}},
  };
  // The cases share one file name, so TryLoad has to read the file afresh after a failure; a
  // remembered error would fail the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("anim/Bad.json", c.json);
    std::string error;
    EXPECT_EQ(AnimatorControllers::TryLoad("anim/Bad", error), nullptr);
    EXPECT_NE(error.find("anim/Bad.json"), std::string::npos) << error;
    for (const char* piece : c.expected) EXPECT_NE(error.find(piece), std::string::npos) << piece << "\nin: " << error;
  }
}

TEST_F(Files, AnimatorsFromSceneFilesAndTheirCopiesAnimateTheirOwnParts) {
  Write("anim/Swing.json", kSwing);
  // The scene text is joined around kSwing, so "Inline" holds the same controller as the file and
  // must reach the same angle as "ByPath".
  Write("scenes/Yard.json", std::string(R"({"objects": [
    {"name": "ByPath", "components": [{"Animator": {"controller": "anim/Swing"}}], "children": [{"name": "Arm"}]},
    {"name": "AlsoByPath", "components": [{"Animator": {"controller": "anim/Swing", "speed": 2}}],
     "children": [{"name": "Arm"}]},
    {"name": "Inline", "components": [{"Animator": {"controller": )") +
                                kSwing + R"(}}], "children": [{"name": "Arm"}]},
    {"name": "Curtain", "components": [{"BlendShapes": {"names": ["Open"], "weights": [100]}}]}]})");
  Scene* s = rt().Scenes().LoadScene("Yard");
  ASSERT_NE(s, nullptr);
  Animator* a = s->Find("ByPath")->GetComponent<Animator>();
  Animator* b = s->Find("AlsoByPath")->GetComponent<Animator>();
  Animator* inl = s->Find("Inline")->GetComponent<Animator>();
  EXPECT_EQ(a->controller, b->controller) << "one controller asset, read once";
  EXPECT_FLOAT_EQ(b->speed, 2.0f);
  EXPECT_EQ(s->Find("Curtain")->GetComponent<BlendShapes>()->GetBlendShapeWeight("Open"), 100.0f);

  RunFor(0.25);
  // The figures' children are all called "Arm", so the path with the parent's name is what tells
  // them apart.
  auto armZ = [&](const char* path) { return s->Find(path)->transform().LocalEulerAngles().z; };
  EXPECT_NEAR(armZ("ByPath/Arm"), 22.5f, 1.0f);
  // Speed 2 covers half the clip in 0.25 s, hence 45 degrees. The tolerance doubles too, because
  // the same timing error spans twice the angle.
  EXPECT_NEAR(armZ("AlsoByPath/Arm"), 45.0f, 2.0f);
  EXPECT_NEAR(armZ("Inline/Arm"), 22.5f, 1.0f);
  ASSERT_TRUE(inl->controller);

  // A copy drives its own arm, and the original's stays where its own
  // Animator puts it.
  GameObject* copy = GameObject::Instantiate(*s->Find("ByPath"));
  // With both speeds at 0 the next frame adds no clip time, so the copy's pose can come only from
  // the Play call below.
  copy->GetComponent<Animator>()->speed = 0;
  a->speed = 0;
  Transform* copyArm = copy->transform().Find("Arm");
  // Zeroing the copied arm first means that 45 degrees can appear only if the copy's Animator
  // writes to it.
  copyArm->SetLocalEulerAngles(Vec3(0));
  copy->GetComponent<Animator>()->Play("Swing", 0.5f);
  RunFrames(1);
  EXPECT_NEAR(copyArm->LocalEulerAngles().z, 45.0f, 1e-2f);
  // Had the copy kept a reference to the original's arm, that arm would now stand at 45 instead of
  // 22.5.
  EXPECT_NEAR(armZ("ByPath/Arm"), 22.5f, 1.0f);
}

TEST_F(Files, SceneWithABrokenControllerFailsLikeAnyBrokenField) {
  Write("anim/Bad.json", R"({"states": []})");
  struct Case {
    // Raw JSON spliced in as the field's value, so a path carries its own quotes and an inline
    // controller is an object.
    const char* controller;
    std::vector<const char*> expected;
  };
  // Three sources of failure: a file that is absent, a file that exists but has no states, and an
  // inline object. The inline one has no controller file to name, so its error path continues from
  // the scene field to ".default".
  const Case cases[] = {
      {R"("anim/Nope")",
       {"scenes/Yard.json", "object 'Figure'", "Animator.controller", "anim/Nope.json: no such file"}},
      {R"("anim/Bad")", {"scenes/Yard.json", "Animator.controller", "anim/Bad.json", "states"}},
      {R"({"states": [{"name": "A"}], "default": "B"})",
       {"object 'Figure'", "Animator.controller.default", "no state"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    Write("scenes/Yard.json",
          std::string(R"({"objects": [{"name": "Figure", "components": [{"Animator": {"controller": )") + c.controller +
              "}}]}]}");
    // Created anew for each case, so the count below covers just that case's load.
    log::Capture capture;
    EXPECT_EQ(rt().Scenes().LoadScene("Yard"), nullptr);
    // The failure must be reported once, not by each layer it passes through. The assert also
    // guards the Lines()[0] reads below.
    ASSERT_EQ(capture.Lines().size(), 1u);
    for (const char* piece : c.expected)
      EXPECT_NE(capture.Lines()[0].message.find(piece), std::string::npos)
          << piece << "\nin: " << capture.Lines()[0].message;
  }
}

}  // namespace
