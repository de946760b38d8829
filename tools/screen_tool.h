// What the screen tools (make_hud, make_global_ui, make_world_map,
// make_launch_scenes) do around their drawing: take the assets folder from
// the command line with the engine and the game's components registered,
// and write what they built.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/scene/scene_writer.h"
#include "game/boot/register_game.h"

namespace screen_tool {

// The assets folder given as the first argument, made the assets root, with
// every component registered; nothing (after the usage line) without one.
inline std::optional<std::filesystem::path> Start(int argc, char** argv, const char* tool) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <assets folder>\n", tool);
    return std::nullopt;
  }
  std::filesystem::path root = argv[1];
  engine::Resources::SetRoot(root);
  engine::Bootstrap();
  game::RegisterGameComponents();
  return root;
}

// Writes `scene` (its root objects) as the scene file `file`, saying so, or
// what went wrong, under the tool's name. False on failure.
inline bool WriteSceneFile(const engine::Scene& scene, const std::filesystem::path& file, const char* tool) {
  std::string error;
  auto doc = engine::SceneWriter::WriteScene(scene, error);
  std::filesystem::create_directories(file.parent_path());
  if (!doc || !engine::SceneWriter::Save(*doc, file, error)) {
    std::fprintf(stderr, "%s: %s: %s\n", tool, file.string().c_str(), error.c_str());
    return false;
  }
  std::printf("%s: wrote %s\n", tool, file.string().c_str());
  return true;
}

}  // namespace screen_tool
