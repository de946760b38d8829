// The two event back-ends: analytics (named events with named parameters)
// and attribution (named events with a list of attribute texts, and ad
// revenue). Game code logs through the global event hub, which drops events
// while offline.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace game {

struct AnalyticsParameter {
  // Text for the game's own events; numbers for revenue reports.
  using Value = std::variant<std::string, int64_t, double>;
  std::string name;
  Value value;
};

class IAnalyticsBackend {
 public:
  virtual ~IAnalyticsBackend() = default;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

class IAttributionBackend {
 public:
  virtual ~IAttributionBackend() = default;
  // `attributes` alternate name and value: (paramname, paramvalue, …).
  virtual void SendEvent(const std::string& name, const std::vector<std::string>& attributes) = 0;
  virtual void SendAdRevenue(const std::string& network, const std::string& currency, double revenue) = 0;
};

}  // namespace game
