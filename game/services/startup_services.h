// What the loading scene starts before the first store opens: the remote
// configuration that follows a sign-in, and the outside services in their
// order (the app-open advertisement, the advertisement mediation, the
// analytics back-end, the social service). Each start reports back through
// its `done`; the defaults report at once, so without the services the
// sequence runs straight through.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace game {

// The remote values fetched after a sign-in.
struct RemoteConfig {
  std::string playerId;
  std::string marketVersion;  // the newest version in the store, "1.2.3"
  std::string storeAddress;   // where the game's store page is
};

// True when `market` names a later version than `installed` (dotted
// numbers compared part by part; an unreadable market version is never
// newer).
inline bool IsNewVersionUpdated(const std::string& installed, const std::string& market) {
  auto parts = [](const std::string& v, std::vector<long>& out) {
    size_t at = 0;
    while (at <= v.size()) {
      const size_t dot = v.find('.', at);
      const std::string part = v.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
      if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) return false;
      out.push_back(std::strtol(part.c_str(), nullptr, 10));
      if (dot == std::string::npos) break;
      at = dot + 1;
    }
    return !out.empty();
  };
  std::vector<long> have, offered;
  if (!parts(market, offered)) return false;
  if (!parts(installed, have)) return true;
  for (size_t i = 0; i < std::max(have.size(), offered.size()); ++i) {
    const long a = i < have.size() ? have[i] : 0;
    const long b = i < offered.size() ? offered[i] : 0;
    if (a != b) return b > a;
  }
  return false;
}

class StartupServices {
 public:
  static constexpr const char* kPortName = "startup services";
  virtual ~StartupServices() = default;

  // Signs in (when online) and fetches the remote configuration; `fetched`
  // runs once it has arrived. The default never answers: without a sign-in
  // the loading scene goes on as if offline.
  virtual void SignInAndFetch(std::function<void(const RemoteConfig&)> /*fetched*/) {}
  virtual void InitAppOpenAds(std::function<void()> done) { done(); }
  virtual void InitMediation(const std::string& /*playerId*/, std::function<void()> done) { done(); }
  virtual void InitAnalytics(const std::string& /*playerId*/, std::function<void()> done) { done(); }
  virtual void InitSocial(std::function<void()> done) { done(); }
};

}  // namespace game
