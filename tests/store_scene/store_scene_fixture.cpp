#include "store_scene_fixture.h"

#include <stdlib.h>

#include <string>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/core/resources.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "game/boot/register_game.h"
#include "game/data/game_property.h"
#include "game/data/global_data.h"
#include "game/data/global_setting.h"
#include "game/hub/global_event.h"

namespace store_scene_testing {

namespace fs = std::filesystem;

namespace {

void ResetRecords() {
  game::GlobalData::ResetInstance();
  game::GlobalSetting::ResetInstance();
  game::GlobalEvent::ResetInstance();
  game::GameProperty::ResetInstance();
}

}  // namespace

StoreWorld::StoreWorld() {
  std::string pattern = (fs::temp_directory_path() / "coastique-store-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return;
  data_ = pattern;
  engine::Resources::SetRoot(fs::path(COASTIQUE_SOURCE_DIR) / "assets");
  if (!engine::platform::DataFolder::Set(data_)) return;
  engine::platform::Preferences::Install(engine::platform::Preferences::MakeInMemory());
  ResetRecords();

  rt_ = std::make_unique<engine::Runtime>();
  engine::Bootstrap();
  game::RegisterGameComponents();
  scene_ = rt_->Scenes().LoadScene("Stage1");
}

StoreWorld::~StoreWorld() {
  rt_.reset();
  ResetRecords();
  engine::platform::Preferences::Install(nullptr);
  std::error_code ec;
  if (!data_.empty()) fs::remove_all(data_, ec);
}

void StoreWorld::RunFrames(int n) {
  for (int i = 0; i < n; ++i) rt_->Step(1.0 / 60.0);
}

std::vector<game::UnlockObject*> Sections(const engine::Scene& scene) {
  std::vector<game::UnlockObject*> out;
  engine::GameObject* all = scene.Find("Store/BuildAll");
  if (!all) return out;
  for (engine::Transform* c : all->transform().Children())
    if (auto* u = c->gameObject().GetComponent<game::UnlockObject>()) out.push_back(u);
  return out;
}

std::vector<game::UnlockObject*> SectionsOf(const engine::Scene& scene, game::ObjectType type) {
  std::vector<game::UnlockObject*> out;
  for (game::UnlockObject* u : Sections(scene))
    if (u->Type == type) out.push_back(u);
  return out;
}

std::vector<game::BuildSign*> Signs(const engine::Scene& scene) {
  std::vector<game::BuildSign*> out;
  for (engine::GameObject* r : scene.RootObjects()) r->GetComponentsInChildren(out, true);
  return out;
}

}  // namespace store_scene_testing
