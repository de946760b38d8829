// The program's own memory as the kernel counts it (/proc/self/status): the
// resident set now and its high-water mark, in megabytes, for the run
// summary's memory figures. Both read 0 where the system does not say.
#pragma once

#include <string_view>

namespace game {

struct ProcessMemory {
  static double ResidentMb();  // VmRSS
  static double PeakMb();      // VmHWM
  // The anonymous part of the resident set (RssAnon): the heap and the
  // program's own mappings, without the pages of mapped libraries (the GL
  // driver's code is tens of megabytes of them).
  static double AnonymousMb();
  // The value of a "Name:   1234 kB" line of a status text, in megabytes;
  // 0 when the line is missing or unreadable.
  static double ParseStatusMb(std::string_view status, std::string_view name);
};

}  // namespace game
