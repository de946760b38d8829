// The UiTest screen: everything on it can be drawn with the shipped font
// and atlas in a few draw calls, and it survives a trip through a scene
// file with its layout intact.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/scene/scene_files.h"
#include "engine/scene/scene_writer.h"
#include "engine/scene/tree_loader.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_screen.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class ScreenTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    RegisterUiComponents();
    Screen::Get().SetSize(720, 1280);
  }
  // Canvas rects of every named element, by path.
  static void Collect(Transform& t, const std::string& path, std::map<std::string, UiRect>& out) {
    if (auto* rt = t.gameObject().GetComponent<RectTransform>()) out[path] = rt->CanvasRect();
    int i = 0;
    for (Transform* c : t.Children()) Collect(*c, path + "/" + c->gameObject().Name() + "#" + std::to_string(i++), out);
  }
};

TEST_F(ScreenTest, UiTestDrawsEveryGlyphInAFewBatches) {
  SceneManager::RegisterBuilder("UiTestCopy", [](const std::string&, Scene& s) {
    BuildUiTestScreen(s);
    return true;
  });
  ASSERT_TRUE(rt().Scenes().LoadScene("UiTestCopy"));
  RunFrames(2);
  GameObject* canvas = GameObject::Find("Canvas");
  ASSERT_TRUE(canvas);
  std::vector<Text*> texts;
  canvas->GetComponentsInChildren(texts);
  ASSERT_GT(texts.size(), 20u);
  UiMesh mesh;
  UiWorld::Get().Build(mesh);
  for (Text* t : texts) {
    ASSERT_TRUE(t->font) << "the shipped font loads";
    for (const StyledChar& c : ParseRichText(t->text, 10, t->richText)) {
      EXPECT_TRUE(t->font->Has(c.cp)) << t->text;
    }
  }
  int calls = 0;
  for (const UiBatch& b : mesh.batches) calls += b.indexCount > 0;
  // Sprites and glyphs come from two pictures; graphics that do not overlap
  // what was drawn in between share a batch.
  std::vector<Graphic*> graphics;
  canvas->GetComponentsInChildren(graphics);
  EXPECT_LT(calls, int(graphics.size()) / 6) << calls << " draw calls for " << graphics.size() << " graphics";
}

TEST_F(ScreenTest, ScreenRoundTripsThroughASceneFile) {
  SceneManager::RegisterBuilder("UiTestCode", [](const std::string&, Scene& s) {
    BuildUiTestScreen(s);
    return true;
  });
  Scene* a = rt().Scenes().LoadScene("UiTestCode");
  ASSERT_TRUE(a);
  RunFrames(1);
  std::map<std::string, UiRect> before, after;
  Collect(GameObject::Find("Canvas")->transform(), "Canvas", before);
  std::string error;
  auto doc = SceneWriter::WriteScene(*a, error);
  ASSERT_TRUE(doc) << error;
  std::string text = doc->dump();
  SceneManager::RegisterBuilder("UiTestFile", [text](const std::string&, Scene& s) {
    return SceneFiles::LoadSceneText(text, "ui/UiTest.json", s);
  });
  ASSERT_TRUE(rt().Scenes().LoadScene("UiTestFile"));
  RunFrames(1);
  Collect(GameObject::Find("Canvas")->transform(), "Canvas", after);
  size_t compared = 0;
  for (auto& [path, r] : before) {
    if (path.find("Content") != std::string::npos) continue;  // rows are made by the list
    ASSERT_TRUE(after.count(path)) << path;
    EXPECT_NEAR(after[path].x, r.x, 1e-2f) << path;
    EXPECT_NEAR(after[path].y, r.y, 1e-2f) << path;
    EXPECT_NEAR(after[path].height, r.height, 1e-2f) << path;
    ++compared;
  }
  EXPECT_GT(compared, 60u);
}

}  // namespace
