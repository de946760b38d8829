// A fresh game world with its own empty data folder and an in-memory
// preference store, and the run-long records loaded anew for every test.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "game/data/global_data.h"
#include "game/data/global_setting.h"
#include "game/data/local_time.h"
#include "game/hub/global_event.h"
#include "support/game_state_fixture.h"

namespace saves_testing {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// A TCP listener on 127.0.0.1 with a port of the system's choosing.
class Listener {
 public:
  Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 4);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~Listener() { Close(); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class SavesTest : public testing_support::GameStateTest {
 protected:
  void SetUp() override {
    SetUpGameState({.tag = "saves"});
    if (HasFatalFailure()) return;
    dir_ = state().data();
  }
  static void ResetRecords() { testing_support::GameState::ResetRecords(); }

  const fs::path& dir() const { return dir_; }
  fs::path File(const std::string& name) const { return dir_ / name; }
  // Files in the data folder whose names start with `prefix` and hold
  // ".unreadable-".
  std::vector<fs::path> KeptAside(const std::string& prefix) const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_)) {
      std::string n = e.path().filename().string();
      if (n.rfind(prefix, 0) == 0 && n.find(".unreadable-") != std::string::npos) out.push_back(e.path());
    }
    return out;
  }

  fs::path dir_;
};

}  // namespace saves_testing
