// Screen size.
#include "engine/render/screen.h"

#include <algorithm>

namespace engine {

// Both sides stay at least one, so dividing by them works.
void Screen::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

}  // namespace engine
