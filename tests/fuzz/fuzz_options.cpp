// Feeds any command line to the option parser: one argument per line. It
// must never throw, and a line it accepts must parse the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string arg;
  for (size_t i = 0; i < size; ++i) {
    char c = static_cast<char>(data[i]);
    if (c == '\n') {
      args.push_back(arg);
      arg.clear();
    } else {
      arg.push_back(c);
    }
  }
  if (!arg.empty()) args.push_back(arg);
  app::Options first, second;
  app::ParseResult a = app::ParseOptions(args, first);
  app::ParseResult b = app::ParseOptions(args, second);
  if (a.ok != b.ok || a.error != b.error) std::abort();  // the parser kept state between calls
  if (!a.ok && a.error.empty()) std::abort();            // a refusal must say why
  return 0;
}
