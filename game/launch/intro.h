// The splash: the first scene of the game. Its video surface is hidden
// until the clip is ready; then the clip plays, and `waitseconds` later the
// loading scene `sceneName` replaces the splash. A clip that cannot be
// played does not hold the game up: the wait starts at once.
//
// Launch::Begin loads it (with the loading screen's pictures), and a
// headless run goes through it as a windowed one does.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class RectTransform;
class VideoPlayer;
}  // namespace engine

namespace game {

class intro : public engine::ComponentT<intro> {
 public:
  static constexpr const char* kClip = "video/intro.webm";

  engine::Ref<engine::VideoPlayer> video;
  float waitseconds = 2.0f;
  std::string sceneName = "0.Loading";
  engine::Ref<engine::GameObject> videoimage;  // the surface showing the clip

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine PlayIE();
};

// For the scene tool: the video player on the splash and its surface.
void BuildIntroVideo(intro& splash, engine::RectTransform& surface);

struct Launch {
  static constexpr const char* kFirstScene = "Intro";
  // Loads the pictures of the loading screen and the splash scene; false
  // (with a log line) when the splash cannot be loaded.
  static bool Begin();
};

// The loading screen's picture atlas ("textures/loading"), loaded before a
// scene that shows its pictures is read.
void LoadLaunchPictures();

}  // namespace game
