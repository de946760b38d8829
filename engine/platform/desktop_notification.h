// A notification of the desktop's notification service (libnotify), the
// desktop's stand-in for a phone's local notifications. Without the
// service (no session bus, or built without libnotify) Show answers false
// and logs why, once.
#pragma once

#include <string>

namespace engine::platform {

class DesktopNotification {
 public:
  // Shows one notification now under the application name `app`.
  static bool Show(const std::string& app, const std::string& title, const std::string& text);
};

}  // namespace engine::platform
