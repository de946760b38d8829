// A throw-away PostgreSQL server for tests and benchmarks: initdb into a
// temporary folder, started on a free loopback port with fsync off, and
// stopped and removed when the object goes. Under root it runs as the
// "postgres" user, since PostgreSQL refuses to run as root. When the
// server programs are not installed, Available() is false and Reason()
// says why.
#pragma once

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

// Runs a private PostgreSQL server for the lifetime of the object. The constructor finds the
// programs, makes a folder, picks a port, then runs initdb and pg_ctl through the shell; a step
// that fails stores a reason and returns with running_ still false. Callers therefore check
// Available() before using Address(). The destructor stops a running server and then deletes the
// folder, which is also removed after a failed start.
class PostgresInstance {
 public:
  PostgresInstance() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path bin;
    // With the error_code a missing directory yields an empty loop instead of an exception. If
    // several versions are installed, the last one visited is used.
    for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec))
      if (fs::exists(e.path() / "bin" / "initdb")) bin = e.path() / "bin";
    if (bin.empty()) {
      reason_ = "no PostgreSQL server programs under /usr/lib/postgresql (Debian's postgresql package)";
      return;
    }
    char tmpl[] = "/tmp/coastique-pg-XXXXXX";
    if (!::mkdtemp(tmpl)) {
      reason_ = "cannot make a temporary folder";
      return;
    }
    // mkdtemp has replaced the X's in tmpl, so it now holds the real path.
    dir_ = tmpl;
    if (::geteuid() == 0) {
      const passwd* pw = ::getpwnam("postgres");
      if (!pw) {
        reason_ = "running as root and there is no 'postgres' user to run the server as";
        return;
      }
      // mkdtemp makes the folder accessible to its owner only, so the server's user must own it to
      // work inside.
      if (::chown(dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
        reason_ = "cannot hand the temporary folder to the 'postgres' user";
        return;
      }
      as_ = "runuser -u postgres -- ";
    }
    port_ = FreePort();
    const std::string data = (dir_ / "data").string();
    // Kept as a member because the destructor stops the server with the same user prefix and data
    // folder.
    ctl_ = as_ + (bin / "pg_ctl").string() + " -D " + data;
    // Trust authentication lets clients in without a password, which is why Address() carries
    // none.
    const std::string init = as_ + (bin / "initdb").string() + " -D " + data +
                             " -A trust -U coastique -E UTF8 --no-sync > " + (dir_ / "initdb.log").string() + " 2>&1";
    if (std::system(init.c_str()) != 0) {
      reason_ = "initdb failed (see " + (dir_ / "initdb.log").string() + ")";
      return;
    }
    // -w makes pg_ctl wait until the server is up, so clients can connect once the constructor
    // ends. -k puts the Unix socket in the temporary folder, and the escaped quotes keep the
    // server's options together as one -o argument.
    const std::string start = ctl_ + " -w -s -l " + (dir_ / "server.log").string() + " -o \"-p " +
                              std::to_string(port_) + " -k " + dir_.string() +
                              " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=300\" start";
    if (std::system(start.c_str()) != 0) {
      reason_ = "the PostgreSQL server did not start (see " + (dir_ / "server.log").string() + ")";
      return;
    }
    running_ = true;
  }

  ~PostgresInstance() {
    // Immediate mode skips the orderly shutdown, as the data is deleted next anyway.
    if (running_) std::system((ctl_ + " -s -m immediate stop > /dev/null 2>&1").c_str());
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  PostgresInstance(const PostgresInstance&) = delete;
  PostgresInstance& operator=(const PostgresInstance&) = delete;

  bool Available() const { return running_; }
  const std::string& Reason() const { return reason_; }
  std::string Address() const { return "postgresql://coastique@127.0.0.1:" + std::to_string(port_) + "/postgres"; }

 private:
  // Binding to port 0 lets the kernel choose a free port, which getsockname reads back; the result
  // is 0 if either call fails.
  static int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port = ntohs(a.sin_port);
    ::close(fd);
    return port;
  }

  std::filesystem::path dir_;
  std::string as_;
  std::string ctl_;
  std::string reason_;
  int port_ = 0;
  bool running_ = false;
};

}  // namespace testing_support
