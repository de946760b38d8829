// The loading screen, and the one part of the game that loads and unloads
// scenes. It lives for the whole run (it survives every scene change) and
// answers the hub's scene requests:
//
//   eventLoadSceneStart(name)          the scene replaces the others
//   eventLoadSceneAdditiveStart(name)  the scene is added on top (the map)
//   eventUnloadSceneAdditive(name)     an added scene goes (no overlay)
//   eventLoadSceneStartAndAdd(a, b)    a replaces, b is added on top
//   eventLoadSceneComplete             the overlay fades out
//
// A load shows an overlay (the first one after launch has its own look),
// drives its bar from the real progress of the load, holds the new scene
// back until the bar is full, then waits a moment for the scene to settle
// (2 s for a store, 1 s for the office, none for the map and the skins)
// before it says the load is complete. A request for a scene that is
// still loading in the same mode is dropped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// One loading overlay: its root, the group that fades it, the bar (a
// horizontally filled image, 0 … 1) and the percentage.
class LoadingCell : public engine::ComponentT<LoadingCell> {
 public:
  engine::Ref<engine::GameObject> Root;
  engine::Ref<engine::CanvasGroup> canvas;
  engine::Ref<engine::Image> progressSlider;
  engine::Ref<engine::Text> progressText;

  float Value() const;
  void SetValue(float v);
  void SetText(const std::string& s);
  void SetAlpha(float a);
};

class LoadingProgress : public engine::ComponentT<LoadingProgress> {
 public:
  static constexpr float kLeastBar = 0.05f;
  static constexpr float kBarSpeed = 5.0f;
  static constexpr float kFadeSeconds = 0.25f;
  static constexpr float kStoreSettleSeconds = 2.0f;
  static constexpr float kOfficeSettleSeconds = 1.0f;
  static constexpr float kTwoSceneSettleSeconds = 1.0f;

  std::vector<engine::Ref<LoadingCell>> loadings;  // 0: the first load, 1: every later one
  bool isIntro = true;
  engine::Ref<engine::Image> bg;
  engine::Ref<engine::Image> character;
  std::vector<std::string> bglist;         // sprite names
  std::vector<std::string> characterlist;  // sprite names
  std::string preScname;
  std::string preScname_add;
  engine::Ref<LoadingCell> current;

  // The bar's target for a load at `progress` (a load stops at 0.9 until
  // it may activate).
  static float TargetFor(float progress);
  // One frame of the bar: it eases towards `target` and never shows less
  // than 5 %; once the target is reached (at least 0.9 and the bar at 0.99)
  // the bar is full and `oncomplete` runs. True when it ran.
  bool Progress(float target, float frameSeconds, const std::function<void()>& oncomplete = {});
  // How long a scene settles after it is loaded, before the load counts as
  // complete.
  static float SettleSecondsFor(const std::string& scene);

  void OneventLoadSceneStart(const std::string& name);
  void OneventLoadSceneAdditiveStart(const std::string& name);
  void OneventUnloadSceneAdditive(const std::string& name);
  void OneventLoadTwo(const std::string& first, const std::string& second);
  void OneventLoadSceneComplete();

  // Picks the overlay, shows it with an empty bar and fresh pictures.
  void Init();
  // Fades the overlay out.
  void Complete();
  // True while a load (of either mode or the two-scene one) is running.
  bool IsLoading() const { return running_ > 0; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadIE(std::string name, engine::LoadSceneMode mode);
  engine::Routine LoadTwoIE(std::string first, std::string second);
  engine::Routine UnloadIE(std::string name);
  // One frame of a load: the load whose turn it is drives the bar and lets
  // its scene in once the bar is full.
  void DriveBar(int ticket, engine::AsyncOperation& op);
  // The load is over: the hub hears that it is complete.
  void Finished();
  LoadingCell* Cell() const { return current.Get(); }

  engine::EventHandle start_, additive_, unload_, two_, complete_;
  engine::Tween fade_;
  int running_ = 0;
  int nextTicket_ = 0;     // handed to each load as it starts
  int servingTicket_ = 0;  // the load that drives the bar
};

}  // namespace game
