// libnotify, started on the first notification only.
#include "engine/platform/desktop_notification.h"

#include "engine/core/log.h"

#ifdef COASTIQUE_WITH_LIBNOTIFY
#include <libnotify/notify.h>
#endif

namespace engine::platform {

// Turns a title and a text into one desktop notification through libnotify, or logs why it cannot
// and answers false.
bool DesktopNotification::Show(const std::string& app, const std::string& title, const std::string& text) {
#ifdef COASTIQUE_WITH_LIBNOTIFY
  // Runs once, on the first call: the `app` of that call serves for the whole run, and a failed
  // start is not tried again.
  static bool started = notify_init(app.c_str());
  static bool warned = false;
  if (!started) {
    if (!warned) log::Warn("Notification", "the desktop's notification service is not there; '{}' is not shown", title);
    warned = true;
    return false;
  }
  NotifyNotification* n = notify_notification_new(title.c_str(), text.c_str(), nullptr);
  GError* error = nullptr;
  const bool shown = notify_notification_show(n, &error);
  if (!shown) {
    log::Warn("Notification", "the notification '{}' could not be shown: {}", title, error ? error->message : "?");
    if (error) g_error_free(error);
  }
  // The new notification came with a reference owned here, so it is released whether or not it was
  // shown.
  g_object_unref(G_OBJECT(n));
  return shown;
#else
  (void)app;
  (void)text;
  log::Info("Notification", "built without libnotify: '{}' is not shown", title);
  return false;
#endif
}

}  // namespace engine::platform
