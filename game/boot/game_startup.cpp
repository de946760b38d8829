// Start and end of a run.
#include "game/boot/game_startup.h"

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/audio/sound_manager.h"
#include "game/data/global_data.h"
#include "game/data/global_setting.h"
#include "game/ui/global_ui.h"

namespace game {

void GameStartup::Start() {
  // The sound comes first, so that the settings switch it as they load.
  SoundManager::Spawn();
  GlobalSetting* setting = GlobalSetting::I();
  if (setting) {
    setting->Load([] { engine::log::Info("Startup", "settings loaded"); });
    setting->CheckConnected();
  }
  if (GlobalData* data = GlobalData::I()) data->Load();
  GlobalUi::Spawn();
}

bool GameStartup::IsStore(const std::string& name) {
  GlobalData* data = GlobalData::I();
  if (!data) return false;
  for (const auto& p : data->stageProfiles)
    if (p && p->stageName == name) return true;
  return false;
}

void GameStartup::Shutdown() {
  if (GlobalData* data = GlobalData::I()) {
    data->Save();
    data->FlushPendingSave();
  }
  if (GlobalSetting* setting = GlobalSetting::I()) setting->FlushPendingSave();
  engine::platform::Preferences::Get().Save();
}

}  // namespace game
