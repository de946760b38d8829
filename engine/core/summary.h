// Figures of a run, written by --summary as one JSON object at exit. Any
// part of the game may set a figure, or register a provider that fills its
// figures when the summary is written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Summary {
 public:
  static void Set(const std::string& key, int64_t value);
  static void Set(const std::string& key, int value) { Set(key, static_cast<int64_t>(value)); }
  static void Set(const std::string& key, double value);
  static void Set(const std::string& key, bool value);
  static void Set(const std::string& key, const std::string& value);
  static void Set(const std::string& key, const char* value) { Set(key, std::string(value)); }
  static void Set(const std::string& key, const std::vector<std::string>& values);
  static void Add(const std::string& key, int64_t delta);
  static void AddProvider(std::function<void()> provider);
  // Runs the providers and returns the pretty-printed object.
  static std::string ToJson();
  static bool Has(const std::string& key);
  // The figure as an integer; 0 when it is missing or not an integer.
  static int64_t GetInt(const std::string& key);
  static void Clear();
};

}  // namespace engine
