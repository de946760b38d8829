// The speech bubble over the player.
#include "game/ui/speech_ui.h"

#include "engine/scene/registry.h"
#include "engine/ui/text.h"
#include "game/ui/register_hud.h"

// ---- scene file binding

namespace game {

void BindSpeechUI() {
  using engine::Registry;
  Registry::Component<SpeechUI>("SpeechUI").Field("txt", &SpeechUI::txt);
}

}  // namespace game
