// The registry entries of floor signs and unlock groups. Each component is
// bound at the end of its own .cpp; RegisterSignComponents calls them in turn.
#pragma once

namespace game {

void RegisterSignComponents();

void BindBuildSign();         // build_sign.cpp
void BindBuildSignBuild();    // build_sign_build.cpp
void BindBuildSignClothes();  // build_sign_clothes.cpp
void BindBuildSignUpgrade();  // build_sign_upgrade.cpp
void BindUnlockObject();      // unlock_object.cpp

}  // namespace game
