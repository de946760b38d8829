// Whether the device can reach the game's back-end: a real TCP connection to
// a configured address, with a short timeout. An empty address means the
// game runs offline.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

class Connectivity {
 public:
  struct Endpoint {
    std::string host;
    std::string port;
  };

  // "host:port", "[v6 address]:port", or a URL "http://host[:port][/…]"
  // (also https, whose default ports are 80 and 443). Nothing for an empty
  // or malformed address.
  static std::optional<Endpoint> Parse(std::string_view address);

  // Opens and closes one TCP connection to `address`; true when it was
  // accepted within `timeoutMs`. Blocks the caller for at most about the
  // timeout per resolved address.
  static bool Check(std::string_view address, int timeoutMs = 2000);
};

}  // namespace engine::platform
