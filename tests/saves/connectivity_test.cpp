// The connectivity check against a listener on the loopback interface.
#include "engine/platform/connectivity.h"

#include <gtest/gtest.h>

#include "saves_fixture.h"

namespace {

using engine::platform::Connectivity;

using saves_testing::Listener;

// Runs the connectivity check against real sockets and the address parser against a table. The
// first two tests bind a loopback listener on a port the system picks, so their outcome rests on
// nothing outside the machine. The last looks just at the host and port that Parse gives back.
TEST(Connectivity, ConnectsToAListeningAddressInEveryForm) {
  Listener l;
  ASSERT_GT(l.Port(), 0);
  std::string port = std::to_string(l.Port());
  for (std::string address : {"127.0.0.1:" + port, "http://127.0.0.1:" + port + "/ping?x=1", "  127.0.0.1:" + port})
    EXPECT_TRUE(Connectivity::Check(address, 1000)) << address;
}

TEST(Connectivity, NoListenerOrNoAddressIsOffline) {
  Listener l;
  std::string port = std::to_string(l.Port());
  // The port number was noted first, so the check aims at a port that was open a moment ago and
  // now has nobody behind it.
  l.Close();
  EXPECT_FALSE(Connectivity::Check("127.0.0.1:" + port, 1000));
  EXPECT_FALSE(Connectivity::Check("", 1000));
  EXPECT_FALSE(Connectivity::Check("127.0.0.1", 1000)) << "no port";
}

TEST(Connectivity, ParsesAddresses) {
  struct Case {
    const char* address;
    const char* host;  // null: rejected
    // Expected as text; without a port in the address the scheme supplies it, http giving 80 and
    // https 443.
    const char* port;
  } cases[] = {
      {"backend.local:8080", "backend.local", "8080"},
      {"http://backend.local/status", "backend.local", "80"},
      {"https://backend.local", "backend.local", "443"},
      {"https://backend.local:9443/a/b", "backend.local", "9443"},
      {"[::1]:7000", "::1", "7000"},
      {"", nullptr, nullptr},
      {"backend.local", nullptr, nullptr},
      {"backend.local:0", nullptr, nullptr},
      {"backend.local:70000", nullptr, nullptr},
      {"backend.local:http", nullptr, nullptr},
      {"ftp://backend.local:21", nullptr, nullptr},
      {"[::1:7000", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    auto ep = Connectivity::Parse(c.address);
    if (!c.host) {
      EXPECT_FALSE(ep) << c.address;
      continue;
    }
    ASSERT_TRUE(ep) << c.address;
    EXPECT_EQ(ep->host, c.host) << c.address;
    EXPECT_EQ(ep->port, c.port) << c.address;
  }
}

}  // namespace
