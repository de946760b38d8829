// A label whose words come from the string tables: the key of table `table`
// in the current language, written into the Text beside it when it is
// enabled and again whenever the settings change (a new language among
// them). The screen tools put one beside every label they make from a key.
// Some of those labels the game fills in itself (a price where "Free" was
// drawn): once the label shows words this binding did not write, it leaves
// the label to the game.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

class LocalizedText : public engine::ComponentT<LocalizedText> {
 public:
  std::string table;
  std::string key;

  // Writes the text of the key into the label, unless the game has put
  // other words there.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string written_;  // the words last written; empty: the drawn ones
  engine::EventHandle settingsHandle_{};
  bool listening_ = false;
};

}  // namespace game
