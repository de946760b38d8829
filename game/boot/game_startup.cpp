// Start and end of a run.
#include "game/boot/game_startup.h"

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/audio/sound_manager.h"
#include "game/data/global_data.h"
#include "game/data/global_setting.h"
#include "game/data/mission_data.h"
#include "game/hub/localizer.h"
#include "game/hub/missions.h"
#include "game/meta/event_board.h"
#include "game/meta/mission_service.h"
#include "game/ui/global_ui.h"

namespace game {

// Each step leans on the ones before it: the locale is chosen after the settings load, and the
// missions load after InstallParts has registered the parts.
void GameStartup::Start() {
  // The sound comes first, so that the settings switch it as they load.
  SoundManager::Spawn();
  GlobalSetting* setting = GlobalSetting::I();
  if (setting) {
    setting->Load([] { engine::log::Info("Startup", "settings loaded"); });
    const int start = Localizer::StartLanguage();
    // Zero is a valid start language, so only a negative result, such as -1, falls back to the
    // language in the settings.
    Localizer::I()->ChangeLocale(start >= 0 ? start : ToInt(setting->Language()), {});
    setting->CheckConnected();
  }
  if (GlobalData* data = GlobalData::I()) data->Load();
  InstallParts();
  Port<Missions>::Get().Load();
  GlobalUi::Spawn();
}

void GameStartup::InstallParts() {
  MissionService::Install();
  EventBoard::Install();
}

void GameStartup::UninstallParts() {
  MissionService::Uninstall();
  EventBoard::Uninstall();
}

bool GameStartup::IsStore(const std::string& name) {
  GlobalData* data = GlobalData::I();
  if (!data) return false;
  // The match is exact and case-sensitive; empty profile slots are skipped.
  for (const auto& p : data->stageProfiles)
    if (p && p->stageName == name) return true;
  return false;
}

void GameStartup::Shutdown() {
  if (GlobalData* data = GlobalData::I()) {
    data->Save();
    // Save is debounced, so without this flush the write could still be pending when the run ends.
    data->FlushPendingSave();
  }
  if (GlobalSetting* setting = GlobalSetting::I()) setting->FlushPendingSave();
  MissionData::I()->FlushPendingSave();
  UninstallParts();
  // Comes last so that the store is made durable after the flushes above.
  engine::platform::Preferences::Get().Save();
}

}  // namespace game
