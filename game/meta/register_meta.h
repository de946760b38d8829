// The registry entries of the build scripts. Each component is bound at the
// end of its own .cpp; RegisterMetaComponents calls them in turn.
#pragma once

namespace game {

void RegisterMetaComponents();

void BindTutorials();  // tutorial.cpp: Tutorial, Tutorial01, Tutorial02

}  // namespace game
