// Developer log with categories and levels. The game's own log texts are
// written as they stand; the category says which part of the game spoke.
#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Trace = 0, Debug, Info, Warn, Error, Off };

void Write(Level level, std::string_view category, std::string_view message);
void SetLevel(Level level);
Level GetLevel();
// Parses "trace", "debug", "info", "warn", "error", "off".
bool ParseLevel(std::string_view text, Level& out);
// Also append every line to this file (empty closes it).
// Also writes the log to `path`, started afresh; an empty path stops that.
// False, with the reason in `error`, when the file cannot be opened.
bool SetFile(const std::string& path, std::string* error = nullptr);

template <class... A>
void Trace(std::string_view cat, fmt::format_string<A...> f, A&&... a) {
  if (GetLevel() <= Level::Trace) Write(Level::Trace, cat, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Debug(std::string_view cat, fmt::format_string<A...> f, A&&... a) {
  if (GetLevel() <= Level::Debug) Write(Level::Debug, cat, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Info(std::string_view cat, fmt::format_string<A...> f, A&&... a) {
  if (GetLevel() <= Level::Info) Write(Level::Info, cat, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warn(std::string_view cat, fmt::format_string<A...> f, A&&... a) {
  if (GetLevel() <= Level::Warn) Write(Level::Warn, cat, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(std::string_view cat, fmt::format_string<A...> f, A&&... a) {
  if (GetLevel() <= Level::Error) Write(Level::Error, cat, fmt::format(f, std::forward<A>(a)...));
}

struct Line {
  Level level;
  std::string category;
  std::string message;
};

// While alive, records every line written (whatever the level), so tests
// can check what was logged. Captures nest.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  // True when some line's message contains `text`.
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Write(Level, std::string_view, std::string_view);
  std::vector<Line> lines_;
  Capture* previous_;
};

}  // namespace engine::log
