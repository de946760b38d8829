// The connectivity check: name resolution, then a non-blocking connect
// that waits with poll() up to the timeout.
#include "engine/platform/connectivity.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/log.h"

namespace engine::platform {

namespace {

// Decides whether the game counts as online by opening a TCP connection to a configured address.
// Check hands the text to Parse, which splits it into host and port strings, resolves them with
// getaddrinfo, and then gives the results to TryConnect one after another until one connects or
// the time is spent. AllDigits guards Parse's number conversion. Nothing is kept between calls,
// and a failed check ends in a log line and false.
bool AllDigits(std::string_view s) {
  if (s.empty() || s.size() > 5) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// One attempt at one resolved address: 0 on success, else an errno value.
int TryConnect(const addrinfo& ai, int timeoutMs) {
  // Non-blocking, because a blocking connect would wait for the system's own timeout instead of
  // timeoutMs.
  int fd = ::socket(ai.ai_family, ai.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai.ai_protocol);
  if (fd < 0) return errno;
  int result = 0;
  if (::connect(fd, ai.ai_addr, ai.ai_addrlen) != 0) {
    if (errno != EINPROGRESS) {
      result = errno;
    } else {
      pollfd p{fd, POLLOUT, 0};
      int n;
      do {
        n = ::poll(&p, 1, timeoutMs);
      } while (n < 0 && errno == EINTR);
      if (n == 0) {
        result = ETIMEDOUT;
      } else if (n < 0) {
        result = errno;
      } else {
        int soError = 0;
        socklen_t len = sizeof soError;
        // Writable only means that the attempt has ended, and a refused connection ends it too.
        // SO_ERROR tells which it was: 0 for connected, else a code such as ECONNREFUSED.
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0) soError = errno;
        result = soError;
      }
    }
  }
  ::close(fd);
  return result;
}

}  // namespace

std::optional<Connectivity::Endpoint> Connectivity::Parse(std::string_view address) {
  std::string_view rest = address;
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
  if (rest.empty()) return std::nullopt;

  std::string defaultPort;
  if (auto scheme = rest.find("://"); scheme != std::string_view::npos) {
    std::string_view s = rest.substr(0, scheme);
    if (s == "http") {
      defaultPort = "80";
    } else if (s == "https") {
      defaultPort = "443";
    } else {
      return std::nullopt;
    }
    rest.remove_prefix(scheme + 3);
    if (auto slash = rest.find_first_of("/?#"); slash != std::string_view::npos) rest = rest.substr(0, slash);
  }

  Endpoint ep;
  std::string_view portText;
  if (!rest.empty() && rest.front() == '[') {
    auto close = rest.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    ep.host = std::string(rest.substr(1, close - 1));
    std::string_view after = rest.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      portText = after.substr(1);
    }
  } else {
    auto colon = rest.rfind(':');
    if (colon != std::string_view::npos) {
      ep.host = std::string(rest.substr(0, colon));
      portText = rest.substr(colon + 1);
    } else {
      ep.host = std::string(rest);
    }
  }
  if (ep.host.empty()) return std::nullopt;
  if (portText.empty()) {
    if (defaultPort.empty()) return std::nullopt;
    ep.port = defaultPort;
  } else {
    if (!AllDigits(portText)) return std::nullopt;
    // At most five digits get this far, so stoi sees no more than 99999 and cannot overflow; 70000
    // is then refused by the range check.
    int port = std::stoi(std::string(portText));
    if (port < 1 || port > 65535) return std::nullopt;
    ep.port = std::string(portText);
  }
  return ep;
}

bool Connectivity::Check(std::string_view address, int timeoutMs) {
  if (address.empty()) {
    log::Info("Connectivity", "no back-end address is set: offline");
    return false;
  }
  auto ep = Parse(address);
  if (!ep) {
    log::Warn("Connectivity", "'{}' is not an address (host:port or http(s) URL): offline", address);
    return false;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type, getaddrinfo can list the same address once per type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (int rc = ::getaddrinfo(ep->host.c_str(), ep->port.c_str(), &hints, &list); rc != 0) {
    log::Info("Connectivity", "cannot resolve '{}': {}: offline", ep->host, gai_strerror(rc));
    return false;
  }
  // One deadline serves the whole list, and it starts after name resolution. With 2000 ms, a first
  // address that fails after 1500 leaves about 500 for the next.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // Logged as it stands when the time is up before a first attempt, as with a timeout of 0.
  int lastError = ETIMEDOUT;
  bool ok = false;
  for (addrinfo* ai = list; ai && !ok; ai = ai->ai_next) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // poll takes a negative timeout as "wait forever", so the loop must stop before it passes one
    // on.
    if (left.count() <= 0) break;
    lastError = TryConnect(*ai, static_cast<int>(left.count()));
    ok = lastError == 0;
  }
  ::freeaddrinfo(list);
  if (ok) {
    log::Info("Connectivity", "'{}' is reachable: online", address);
  } else {
    log::Info("Connectivity", "'{}' is not reachable ({}): offline", address, std::strerror(lastError));
  }
  return ok;
}

}  // namespace engine::platform
