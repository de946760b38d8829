// The loop guard. Places are compared by their parts, so that a call that
// does not trip the guard formats no text.
#include "game/core/infinite_loop_detector.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/log.h"

namespace Plinth {

namespace {
// Copies of the texts: a caller's method name may be a temporary.
struct Place {
  std::string method;
  std::string file;
  int line = -1;
  bool Same(const char* m, const char* f, int l) const { return line == l && method == m && file == f; }
};
Place g_last;
int g_count = 0;
}  // namespace

std::string InfiniteLoopDetector::FormatPlace(const char* method, const char* file, int line) {
  return fmt::format("{0}:{1}, {2}()", file ? file : "", line, method ? method : "");
}

bool InfiniteLoopDetector::Run(const char* method, const char* file, int line) {
  if (!method) method = "";
  if (!file) file = "";
  if (g_last.Same(method, file, line)) {
    ++g_count;
  } else {
    g_last.method = method;
    g_last.file = file;
    g_last.line = line;
    g_count = 1;
  }
  if (g_count <= kLimit) return false;
  g_count = 0;
  engine::log::Error("InfiniteLoopDetector", "Infinite Loop Detected: \n{}", FormatPlace(method, file, line));
  return true;
}

bool InfiniteLoopDetector::Run(const std::source_location& where) {
  return Run(where.function_name(), where.file_name(), static_cast<int>(where.line()));
}

void InfiniteLoopDetector::Reset() {
  g_last = {};
  g_count = 0;
}

}  // namespace Plinth
