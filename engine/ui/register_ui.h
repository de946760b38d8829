// Binds the UI components to the names and fields scene files use, so that
// screens can be files under assets/ui/.
#pragma once

namespace engine {

void RegisterUiComponents();

}  // namespace engine
