// make_ui_screens: writes the UI screens built in code as screen files
// under assets/ui/ (today "UiTest"), so they can be read and edited as data.
//   make_ui_screens <assets folder>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_writer.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/ui_test_screen.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_ui_screens <assets folder>\n");
    return 2;
  }
  std::filesystem::path root = argv[1];
  engine::Resources::SetRoot(root);
  engine::RegisterUiComponents();
  engine::Runtime rt;
  engine::Screen::Get().SetSize(720, 1280);
  engine::Scene& scene = rt.Scenes().CreateScene("UiTest");
  engine::BuildUiTestScreen(scene);
  std::string error;
  auto doc = engine::SceneWriter::WriteScene(scene, error);
  if (!doc || !engine::SceneWriter::Save(*doc, root / "ui/UiTest.json", error)) {
    std::fprintf(stderr, "make_ui_screens: %s\n", error.c_str());
    return 1;
  }
  std::printf("make_ui_screens: wrote %s\n", (root / "ui/UiTest.json").string().c_str());
  return 0;
}
