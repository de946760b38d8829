// Log output through spdlog (stderr and an optional file).
#include "engine/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace engine::log {
namespace {

// Sends log lines to one spdlog logger, which writes to stderr and, after SetFile, to a file as
// well. Write is the single way in: it first records the line in the innermost Capture, then
// applies g_level before the logger sees it. While a Capture lives, GetLevel answers Trace, so the
// header's templates format and pass on even lines that g_level keeps from the sinks.
Level g_level = Level::Info;
Capture* g_capture = nullptr;

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto l = std::make_shared<spdlog::logger>("coastique", sink);
    l->set_pattern("%^[%L]%$ %v");
    l->set_level(spdlog::level::trace);
    return l;
  }();
  return *logger;
}

std::shared_ptr<spdlog::sinks::basic_file_sink_mt>& FileSink() {
  static std::shared_ptr<spdlog::sinks::basic_file_sink_mt> sink;
  return sink;
}

spdlog::level::level_enum ToSpd(Level l) {
  switch (l) {
    case Level::Trace: return spdlog::level::trace;
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
    case Level::Off: return spdlog::level::off;
  }
  return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view category, std::string_view message) {
  if (g_capture) g_capture->lines_.push_back({level, std::string(category), std::string(message)});
  if (level < g_level || level == Level::Off) return;
  Logger().log(ToSpd(level), "{}: {}", category, message);
}

void SetLevel(Level level) { g_level = level; }
Level GetLevel() { return g_capture ? Level::Trace : g_level; }

bool ParseLevel(std::string_view t, Level& out) {
  static const std::pair<std::string_view, Level> names[] = {
      {"trace", Level::Trace}, {"debug", Level::Debug}, {"info", Level::Info},
      {"warn", Level::Warn},   {"error", Level::Error}, {"off", Level::Off}};
  for (auto& [n, l] : names) {
    if (n == t) {
      out = l;
      return true;
    }
  }
  return false;
}

bool SetFile(const std::string& path, std::string* error) {
  auto& sinks = Logger().sinks();
  if (FileSink()) {
    // Both references must go, the one in the sink list and the static one; the old file is then
    // closed before a new one is opened, even at the same path.
    std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(FileSink()));
    FileSink().reset();
  }
  if (path.empty()) return true;
  try {
    // A throw leaves FileSink null and the sink list without a file, so logging goes on to stderr
    // alone.
    FileSink() = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
  } catch (const spdlog::spdlog_ex& e) {
    if (error) *error = e.what();
    return false;
  }
  sinks.push_back(FileSink());
  return true;
}

Capture::Capture() : previous_(g_capture) { g_capture = this; }
Capture::~Capture() {
  // The outer capture received nothing meanwhile, so appending keeps the order of writing.
  // Captures must end in the reverse order of their making.
  if (previous_) {
    previous_->lines_.insert(previous_->lines_.end(), lines_.begin(), lines_.end());
  }
  g_capture = previous_;
}

bool Capture::Contains(std::string_view text) const { return Count(text) > 0; }

int Capture::Count(std::string_view text) const {
  int n = 0;
  // Counts lines, not occurrences: a message holding the text twice adds 1, and an empty text
  // matches every line.
  for (auto& l : lines_) n += l.message.find(text) != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace engine::log
