// A guard for loops that might never end: call Run() inside the loop and
// leave it when Run() reports true, after more than 100000 consecutive calls
// from the same place.
//
//   while (!done) {
//     if (Plinth::InfiniteLoopDetector::Run()) break;
//     ...
//   }
#pragma once

#include <source_location>
#include <string>

namespace Plinth {

class InfiniteLoopDetector {
 public:
  static constexpr int kLimit = 100000;

  // Counts this call. True (with the error "Infinite Loop Detected: \n"
  // and the place, "file:line, method()", in the log) on the call that goes
  // past the limit; the count then starts again.
  static bool Run(const std::source_location& where = std::source_location::current());
  static bool Run(const char* method, const char* file, int line);
  // "file:line, method()".
  static std::string FormatPlace(const char* method, const char* file, int line);
  // Forgets the count (tests).
  static void Reset();
};

}  // namespace Plinth
