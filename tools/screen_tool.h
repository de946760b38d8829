// What the screen tools (make_hud, make_global_ui, make_world_map,
// make_launch_scenes) do around their drawing: take the assets folder from
// the command line with the engine and the game's components registered,
// bind every label drawn from a key of the string tables to that key, and
// write what they built.
#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/scene/scene_writer.h"
#include "engine/ui/text.h"
#include "game/boot/register_game.h"
#include "game/core/port.h"
#include "game/hub/localization.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_currency.h"
#include "game/ui/ui_int_animate.h"
#include "tools/ui_draw.h"

namespace screen_tool {

// The tools draw in English and remember which key gave which words, so
// that a label showing a key's words can follow the player's language.
class KeyRecorder final : public game::Localization {
 public:
  std::string Localize(const std::string& table, const std::string& key) const override {
    std::string text = game::EnglishText(table, key);
    if (text == key) return text;  // no line: nothing to follow
    auto& keys = byText_[text];
    const std::pair<std::string, std::string> tk{table, key};
    bool known = false;
    for (const auto& k : keys) known = known || k == tk;
    if (!known) keys.push_back(tk);
    return text;
  }
  // The key that gave `text` first, or null.
  const std::pair<std::string, std::string>* KeyOf(const std::string& text) const {
    auto it = byText_.find(text);
    return it == byText_.end() ? nullptr : &it->second.front();
  }
  bool IsShared(const std::string& text) const {
    auto it = byText_.find(text);
    return it != byText_.end() && it->second.size() > 1;
  }

 private:
  mutable std::map<std::string, std::vector<std::pair<std::string, std::string>>> byText_;
};

inline KeyRecorder& Recorder() {
  static KeyRecorder recorder;
  static game::Port<game::Localization>::Registration registration = game::Port<game::Localization>::Register(recorder);
  return recorder;
}

// Puts a LocalizedText beside every label under `root` whose words are
// those of a key the tool looked up. Labels the game fills in itself keep
// them too: the binding leaves a label alone once the game has written
// other words into it.
inline void BindLabelKeys(engine::GameObject& root, const char* tool) {
  std::vector<engine::Text*> labels;
  root.GetComponentsInChildren(labels, true);
  for (engine::Text* t : labels) {
    const auto* tk = Recorder().KeyOf(t->text);
    if (!tk || t->gameObject().GetComponent<game::LocalizedText>()) continue;
    if (Recorder().IsShared(t->text))
      std::printf("%s: '%s' is the text of several keys; %s/%s is bound\n", tool, t->text.c_str(), tk->first.c_str(),
                  tk->second.c_str());
    auto* binding = t->gameObject().AddComponent<game::LocalizedText>();
    binding->table = tk->first;
    binding->key = tk->second;
  }
}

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
  Recorder();
  return root;
}

// Writes `scene` (its root objects) as the scene file `file`, saying so, or
// what went wrong, under the tool's name. False on failure.
inline bool WriteSceneFile(const engine::Scene& scene, const std::filesystem::path& file, const char* tool) {
  for (engine::GameObject* r : scene.RootObjects()) BindLabelKeys(*r, tool);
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

// A money or jewel counter at a screen's top right: a dark pill, its icon
// and the value, with the "+N" that rises on a change. `minTextSize` is the
// smallest the words may shrink to on that screen; the icon's box goes to
// `iconOut` when given.
inline game::UiCurrency* CurrencyPill(engine::Transform* parent, const std::string& name, ui_draw::Vec2 pos,
                                      const std::string& icon, ui_draw::Vec4 tint, game::UiCurrency::CurrencyType type,
                                      float minTextSize, engine::RectTransform** iconOut = nullptr) {
  using namespace ui_draw;
  auto words = [minTextSize](engine::Transform* t, const std::string& n, const std::string& text, float size,
                             Vec4 color, engine::TextAnchor align, Vec2 insetMin, Vec2 insetMax) {
    engine::Text* w = Label(t, n, text, size, color, align, insetMin, insetMax, minTextSize);
    w->wrap = false;
    return w;
  };
  engine::RectTransform* pill = Box(name, parent, {1, 1}, {1, 1}, pos, {190, 60});
  Sprite(pill, "badge", engine::ImageType::Sliced, Vec4(0.16f, 0.12f, 0.10f, 0.55f));
  engine::RectTransform* i = Box("Icon", &pill->transform(), {0, 0.5f}, {0.5f, 0.5f}, {24, 0}, {70, 70});
  Sprite(i, icon)->preserveAspect = true;
  if (iconOut) *iconOut = i;
  engine::Text* value =
      Outlined(words(&pill->transform(), "Value", "0", 32, kWhite, engine::TextAnchor::MiddleCenter, {60, 4}, {12, 4}));
  engine::RectTransform* added = Box("Added", &pill->transform(), {0.5f, 0}, {0.5f, 1}, {26, -2}, {170, 40});
  engine::Text* addedText =
      Outlined(words(&added->transform(), "Text", "+0", 30, tint, engine::TextAnchor::MiddleCenter, {0, 0}, {0, 0}));
  added->gameObject().SetActive(false);
  auto* anim = pill->gameObject().AddComponent<game::UiIntAnimate>();
  anim->tmvalue = value;
  anim->tmvalueAdded = addedText;
  auto* cur = pill->gameObject().AddComponent<game::UiCurrency>();
  cur->currencytype = type;
  cur->currency = anim;
  return cur;
}

}  // namespace screen_tool
