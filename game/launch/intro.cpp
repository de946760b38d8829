// The splash and the start of the run.
#include "game/launch/intro.h"

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/scene/registry.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_sprite.h"
#include "engine/video/video_player.h"
#include "game/audio/sound_manager.h"
#include "game/launch/register_launch.h"
#include "game/online/online_services.h"
#include "game/ui/global_ui.h"

namespace game {

namespace {
// Brings up the objects the scenes share, loads the splash scene and plays its clip before the
// next scene takes over. Launch::Begin runs first and spawns the shared objects ahead of the scene
// load; the splash then hides its surface in Awake and runs a single routine from Start that
// prepares, shows and plays the clip, waits and loads the next scene.
constexpr const char* kIntroLog = "intro";
}  // namespace

void intro::Awake() {
  if (engine::GameObject* surface = videoimage.Get()) surface->SetActive(false);
}

void intro::Start() { StartCoroutine(PlayIE()); }

engine::Routine intro::PlayIE() {
  if (engine::VideoPlayer* player = video.Get()) {
    player->Prepare();
    engine::Ref<engine::VideoPlayer> ref(player);
    // The player can be destroyed while the routine is suspended, so the wait holds a Ref and ends
    // when it is empty; the raw pointer must not be used after this.
    co_await engine::WaitUntil([ref] { return !ref.Get() || ref.Get()->IsPrepared(); });
    if (engine::VideoPlayer* p = ref.Get(); p && !p->Failed()) {
      if (engine::GameObject* surface = videoimage.Get()) surface->SetActive(true);
      p->Play();
    }
  } else {
    engine::log::Warn(kIntroLog, "the splash has no video player; it only waits");
  }
  // Counted in real time from the call to Play, not from the clip's end: with 0.5 s of preparing
  // and waitseconds at 2, the next scene is requested after about 2.5 s.
  co_await engine::WaitForSecondsRealtime(waitseconds);
  engine::log::Info(kIntroLog, "loading {}", sceneName);
  engine::Runtime::Current().Scenes().LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
}

void BuildIntroVideo(intro& splash, engine::RectTransform& surface) {
  auto* image = surface.gameObject().AddComponent<engine::RawImage>();
  auto* player = splash.gameObject().AddComponent<engine::VideoPlayer>();
  player->clip = intro::kClip;
  player->targetImage = image;
  splash.video = player;
  splash.videoimage = &surface.gameObject();
}

void LoadLaunchPictures() { engine::SpriteAtlas::Get().LoadAtlas("loading"); }

bool Launch::Begin() {
  // The screens every scene shares come first: the loading scene's toasts
  // and notices show on them.
  GlobalUi::Spawn();
  // The online services are there before the loading scene asks for them.
  OnlineServices::Spawn();
  SoundManager::Spawn();
  LoadLaunchPictures();
  if (!engine::Runtime::Current().Scenes().LoadScene(kFirstScene)) {
    engine::log::Error(kIntroLog, "the splash scene {} could not be loaded", kFirstScene);
    return false;
  }
  return true;
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindIntro() {
  using engine::Registry;
  // The strings are the names used in scene files, so renaming a member must leave its string
  // alone.
  Registry::Component<intro>("intro")
      .Field("video", &intro::video)
      .Field("waitseconds", &intro::waitseconds)
      .Field("sceneName", &intro::sceneName)
      .Field("videoimage", &intro::videoimage);
}

}  // namespace game
