// Markers in the store that the HUD draws a badge over: the MAX sign of a
// full pile, the 2X / 3X of a boosted money pile, the signs of the counter's
// order bubble (a picture instead of a word). A marker is a plain world
// object (the stations parent and place it); the HUD's marker layer keeps a
// canvas badge over every enabled marker, so the words stay crisp and
// readable at any camera zoom.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/world/world_label.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class WorldMarker : public engine::ComponentT<WorldMarker, WorldLabel> {
 public:
  void SetLabel(const std::string& words) override { text = words; }
  std::string text;
  // A sprite shown instead of the text, on a light bubble (empty: the text).
  std::string icon;
  engine::Vec4 color{1.0f, 0.44f, 0.57f, 1.0f};

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The enabled markers of the current world.
struct WorldMarkers : engine::Service {
  std::vector<engine::Ref<WorldMarker>> items;
  static WorldMarkers& Get() { return engine::Runtime::Current().Get<WorldMarkers>(); }
};

// The HUD layer that draws the markers' badges.
class WorldMarkerLabels : public engine::ComponentT<WorldMarkerLabels> {
 public:
  WorldMarkerLabels() = default;
  // A copy starts with no badges of its own.
  WorldMarkerLabels(const WorldMarkerLabels& other)
      : ComponentT(other), labelTemplate(other.labelTemplate), worldCamera(other.worldCamera) {}

  // A badge: an Image with a Text child and an "Icon" Image child (kept
  // inactive in the screen file).
  engine::Ref<engine::GameObject> labelTemplate;
  // The store camera; empty: the main camera.
  engine::Ref<engine::Camera> worldCamera;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Label {
    engine::Ref<engine::GameObject> obj;
    std::string icon;  // what it shows now
    bool iconShown = false;
  };
  void ShowContent(Label& label, const WorldMarker& m);
  std::vector<Label> labels_;
};

}  // namespace game
