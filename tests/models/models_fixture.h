// Loading the store's model files as templates, and measuring them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/mesh.h"
#include "support/runtime_fixture.h"

namespace models_test {

// Every model the store layout places, by file name.
const std::vector<std::string>& ModelNames();
// The bodies anim/Player moves: Figure, the staff's, Skin01 … Skin22.
std::vector<std::string> BodyNames();
// The drive-through's cars, with their seated passengers.
const std::vector<std::string>& CarNames();
// The customers' bodies: the shoppers, the phoning and the VIP bodies and
// every outfit.
std::vector<std::string> CustomerBodyNames();
// A body and the outfits made for it (one per clothes kind, in kind order).
struct Outfits {
  std::string body;
  std::vector<std::string> outfits;
};
const std::vector<Outfits>& OutfitLists();
// The emoji and appear effects: billboards and particles, no meshes.
const std::vector<std::string>& EffectNames();

class ModelsTest : public testing_support::RuntimeTest {
 protected:
  static void SetUpTestSuite();
  // The template of prefabs/models/<name>; fails the test on a log line of
  // warning or worse.
  engine::GameObject* Load(const std::string& name);
  // A live copy of the model at the origin, so that its Animators play.
  engine::GameObject* Spawn(const std::string& name);
};

// The world box round every renderer below `root`, hidden parts included.
engine::Bounds BoundsOf(const engine::GameObject& root);

}  // namespace models_test
