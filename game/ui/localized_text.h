// A label whose words come from the string tables: the key of table `table`
// in the current language, written into the Text beside it when it is
// enabled and again whenever the settings change (a new language among
// them). The screen tools put one beside every label they make from a key.
// Some of those labels the game fills in itself (a price where "Free" was
// drawn): while a label shows other words than the key's, the binding
// leaves it to the game.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

class LocalizedText : public engine::ComponentT<LocalizedText> {
 public:
  std::string table;
  std::string key;

  // Writes the words of the key into the label, unless the game has put
  // other words there.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string lastLookup_;  // the key's words when last looked up
  engine::EventHandle settingsHandle_{};
  bool listening_ = false;
};

}  // namespace game
