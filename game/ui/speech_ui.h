// The speech bubble over the player: its text; UIManager shows, places and
// hides it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace game {

class SpeechUI : public engine::ComponentT<SpeechUI> {
 public:
  engine::Ref<engine::Text> txt;
};

}  // namespace game
