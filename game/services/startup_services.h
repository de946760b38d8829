// What the loading scene starts before the first store opens: the remote
// configuration that follows a sign-in, and the outside services in their
// order (the app-open advertisement, the advertisement mediation, the
// analytics back-end, the social service). Each start reports back through
// its `done`; the defaults report at once, so without the services the
// sequence runs straight through.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace game {

// The remote values fetched after a sign-in.
struct RemoteConfig {
  std::string playerId;
  std::string marketVersion;  // the newest version in the store, "1.2.3"
  std::string storeAddress;   // where the game's store page is
};

// True when the released version `market` is newer than the installed
// one. Each version's value is the sum of its dotted parts, part i of n
// weighted by 10000^(n-1-i); the installed version is older when its value
// is the smaller. Versions with different numbers of parts therefore do
// not compare by their meaning (1.3 is "older" than 1.2.3). An empty
// market version, "0.0.0", or one with a part that is not a number or
// whose value leaves the 32-bit range, is never newer; an empty installed
// version counts as 0.
inline bool IsNewVersionUpdated(const std::string& installed, const std::string& market) {
  auto value = [](const std::string& v, int64_t& out) {
    std::vector<int64_t> parts;
    size_t at = 0;
    while (at <= v.size()) {
      const size_t dot = v.find('.', at);
      const std::string part = v.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
      if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos) return false;
      parts.push_back(std::strtoll(part.c_str(), nullptr, 10));
      if (dot == std::string::npos) break;
      at = dot + 1;
    }
    out = 0;
    for (int64_t p : parts) {
      out = out * 10000 + p;
      if (out > std::numeric_limits<int32_t>::max()) return false;
    }
    return true;
  };
  if (market.empty() || market == "0.0.0") return false;
  int64_t offered = 0, have = 0;
  if (!value(market, offered)) return false;
  if (!installed.empty() && !value(installed, have)) return false;
  return have < offered;
}

class StartupServices {
 public:
  static constexpr const char* kPortName = "startup services";
  virtual ~StartupServices() = default;

  // Signs in (when online) and fetches the remote configuration; `fetched`
  // runs once it has arrived, or `failed` once the sign-in has failed (no
  // server, a server that refuses): then the loading scene goes on at once
  // as if offline. Exactly one of the two runs, at most once. The default
  // answers neither; the loading scene then goes on as if offline after its
  // longest wait.
  virtual void SignInAndFetch(std::function<void(const RemoteConfig&)> /*fetched*/, std::function<void()> /*failed*/) {}
  virtual void InitAppOpenAds(std::function<void()> done) { done(); }
  virtual void InitMediation(const std::string& /*playerId*/, std::function<void()> done) { done(); }
  virtual void InitAnalytics(const std::string& /*playerId*/, std::function<void()> done) { done(); }
  virtual void InitSocial(std::function<void()> done) { done(); }
};

}  // namespace game
