// A display for tests that draw with GL: the one the tests run under, or a
// private Xvfb server that lives as long as the object.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testing_support {

class XvfbDisplay {
 public:
  XvfbDisplay() = default;
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;
  ~XvfbDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  // The display's name (":1"); empty when none can be had, and `why` says
  // what is missing.
  std::string Open(std::string& why) {
    if (const char* d = std::getenv("DISPLAY"); d && *d) return d;
    int fds[2];
    if (pipe(fds) != 0) return why = "no pipe", "";
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      why = "Xvfb could not be started (is the xvfb package installed?)";
      return "";
    }
    return ":" + number;
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace testing_support
