// Binds the video player to the names and fields scene files use.
#pragma once

namespace engine {

void RegisterVideoComponents();

}  // namespace engine
