/*
 * Builds a game world with one store loaded and gathers the unlock groups and signs that tests
 * look at. The constructor makes the runtime first, registers engine and game components next and
 * loads the scene last, so the components are known by the time the scene is read. The free
 * functions only walk the loaded scene and hand back non-owning pointers into it.
 */
#include "store_scene_fixture.h"

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "game/boot/register_game.h"

namespace store_scene_testing {

namespace fs = std::filesystem;

const std::vector<std::string>& StoreNames() {
  static const std::vector<std::string> names = {"Stage1",       "Stage2.Cat",         "Stage3.CanadaDucks",
                                                 "Stage4.Zaba",  "Stage5.SammyTigers", "Stage6.Sidney",
                                                 "Stage7.Cussi", "Stage8.TopEpic"};
  return names;
}

StoreWorld::StoreWorld(const std::string& store)
    : state_({.tag = "store", .assets = fs::path(COASTIQUE_SOURCE_DIR) / "assets"}) {
  // Returning here leaves rt_ and scene_ null, so the fixtures' SetUp fails on scene() before a
  // test reaches RunFrames, which uses rt_ unchecked.
  if (!state_.ok()) return;
  rt_ = &state_.MakeWorld();
  engine::Bootstrap();
  game::RegisterGameComponents();
  scene_ = rt_->Scenes().LoadScene(store);
}

void StoreWorld::RunFrames(int n) {
  for (int i = 0; i < n; ++i) rt_->Step(1.0 / 60.0);
}

std::vector<game::UnlockObject*> Sections(const engine::Scene& scene) {
  std::vector<game::UnlockObject*> out;
  engine::GameObject* all = scene.Find("Store/BuildAll");
  if (!all) return out;
  // Only direct children count, and one without an UnlockObject is skipped.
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
