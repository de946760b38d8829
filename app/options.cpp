// Command-line parsing. Every option is one row of the table below; an
// unknown option or a bad value is an error that names it.
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <sstream>

namespace app {

namespace {

// A row serves both the parser and the help text. ParseOptions looks a row up by name and runs its
// apply on the caller's Options, while Usage prints the name, value and help. Whether value is
// null decides how the parser treats the option, so a flag with a value name would start
// swallowing the next argument.
struct OptionRow {
  const char* name;
  const char* value;  // name of the value, or null for a flag
  const char* help;
  std::function<bool(Options&, const std::string&)> apply;  // false: bad value
};

// Succeeds only when the number takes up the whole text: "12" passes, while "12x", "", " 12" and
// "+12" fail, as does a number too large for 64 bits. A minus sign is accepted, so callers that
// need a non-negative number test for it themselves.
bool ParseInt(const std::string& s, int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// The eof() test refuses trailing text: reading "1.5s" stops at the "s" with input left over, so
// it fails, while "1.5" and "1e3" pass. Infinite and NaN results are refused too, which lets
// callers get by with plain range comparisons.
bool ParseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  std::istringstream in(s);
  in >> out;
  return !in.fail() && in.eof() && std::isfinite(out);
}

// The table is built on the first call and lives until the program ends, so ParseOptions may hold
// a pointer to a row. The order here is the order of the help text.
const std::vector<OptionRow>& Rows() {
  // Many rows use the value of an assignment as their result. A flag that sets false negates it,
  // so that apply still returns true. A text option stores the value first and then refuses it if
  // empty, so "--stage=" is a bad value.
  static const std::vector<OptionRow> rows = {
      {"--headless", nullptr, "run without a window, as fast as possible",
       [](Options& o, const std::string&) { return o.headless = true; }},
      {"--frames", "N", "stop after N frames",
       [](Options& o, const std::string& v) {
         int64_t n;
         // The parse must come first: n has no value until it succeeds, and || skips the range
         // test when it fails.
         if (!ParseInt(v, n) || n < 0) return false;
         o.frames = n;
         return true;
       }},
      {"--sim-seconds", "S", "stop after S simulated seconds",
       [](Options& o, const std::string& v) {
         double s;
         if (!ParseDouble(v, s) || s < 0) return false;
         o.simSeconds = s;
         return true;
       }},
      {"--seed", "N", "seed of the game's random generator (default 1)",
       [](Options& o, const std::string& v) {
         int64_t n;
         if (!ParseInt(v, n) || n < 0) return false;
         o.seed = static_cast<uint64_t>(n);
         return true;
       }},
      {"--data-dir", "DIR", "folder for saves and settings (default: the per-user app-data folder)",
       [](Options& o, const std::string& v) { return !(o.dataDir = v).empty(); }},
      {"--assets", "DIR", "the assets folder (default: ./assets found beside or above the program)",
       [](Options& o, const std::string& v) { return !(o.assetsDir = v).empty(); }},
      {"--summary", "FILE", "write the run's figures as JSON to FILE at exit",
       [](Options& o, const std::string& v) { return !(o.summaryFile = v).empty(); }},
      {"--log-level", "LEVEL", "trace, debug, info, warn, error or off (default info)",
       [](Options& o, const std::string& v) {
         // The match is exact and case-sensitive.
         static const char* levels[] = {"trace", "debug", "info", "warn", "error", "off"};
         for (const char* l : levels)
           if (v == l) return (o.logLevel = v), true;
         return false;
       }},
      {"--log-file", "FILE", "also write the log to FILE",
       [](Options& o, const std::string& v) { return !(o.logFile = v).empty(); }},
      {"--audio-capture", "FILE", "write the game's mixed sound to FILE as a WAV (in the window and headless)",
       [](Options& o, const std::string& v) { return !(o.audioCaptureFile = v).empty(); }},
      {"--window", "WxH", "size of the window in pixels (default 540x960, portrait)",
       [](Options& o, const std::string& v) {
         auto x = v.find('x');
         int64_t w, h;
         // The split is at the first "x": "540x960" gives 540 and 960. In "540x960x2" the second
         // part is "960x2", which ParseInt refuses.
         if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h)) return false;
         // These bounds also ensure that the narrowing to int below loses nothing.
         if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
         o.windowWidth = static_cast<int>(w);
         o.windowHeight = static_cast<int>(h);
         return true;
       }},
      {"--gles", nullptr, "draw with OpenGL ES 3.0 (the phones' API) instead of OpenGL 3.3 core",
       [](Options& o, const std::string&) { return o.gles = true; }},
      {"--no-vsync", nullptr, "do not wait for the display's refresh, and draw frames as fast as they come",
       [](Options& o, const std::string&) { return !(o.vsync = false); }},
      {"--frame-overlay", nullptr, "show the frame overlay (frame time, draws, memory) from the start; F3 toggles it",
       [](Options& o, const std::string&) { return o.frameOverlay = true; }},
      {"--msaa", "N", "anti-aliasing samples: 0, 2, 4 or 8 (default 4)",
       [](Options& o, const std::string& v) {
         int64_t n;
         if (!ParseInt(v, n) || (n != 0 && n != 2 && n != 4 && n != 8)) return false;
         o.msaa = static_cast<int>(n);
         return true;
       }},
      {"--no-batching", nullptr, "draw every part of the world on its own (to compare the look and the cost)",
       [](Options& o, const std::string&) { return !(o.batching = false); }},
      {"--stage", "NAME", "play this store (Stage1, Stage2.Cat, ...; default: the store played last)",
       [](Options& o, const std::string& v) { return !(o.stage = v).empty(); }},
      {"--autoplay", nullptr, "let the computer play: it steers the joystick toward what the store wants next",
       [](Options& o, const std::string&) { return o.autoplay = true; }},
      {"--unlock-all", nullptr, "start the store fully built, with all its staff (writes the store's save)",
       [](Options& o, const std::string&) { return o.unlockAll = true; }},
      {"--scene", "NAME", "load this scene instead of a store (TestRoom, RenderTest, UiTest)",
       [](Options& o, const std::string& v) { return !(o.scene = v).empty(); }},
      {"--screenshot", "FILE", "write the frame at --at seconds as a PNG to FILE and stop",
       [](Options& o, const std::string& v) { return !(o.screenshotFile = v).empty(); }},
      {"--at", "SECONDS", "simulated time of the screenshot (default 0; frames of 1/60 s)",
       [](Options& o, const std::string& v) {
         double s;
         if (!ParseDouble(v, s) || s < 0) return false;
         o.screenshotAt = s;
         return true;
       }},
      {"--record", "FILE", "record the input of the run to FILE",
       [](Options& o, const std::string& v) { return !(o.recordFile = v).empty(); }},
      {"--replay", "FILE", "replay the run recorded in FILE to where it ended (its seed, options, save and input)",
       [](Options& o, const std::string& v) { return !(o.replayFile = v).empty(); }},
      {"--clock-offset", "SECONDS", "shift the game's local clock by SECONDS (may be negative), to try earnings",
       [](Options& o, const std::string& v) {
         double s;
         // The limit is 100 years of 365 days, 3,153,600,000 seconds, in either direction. The
         // leading 100.0 keeps the product in floating point; it would not fit a 32-bit int.
         if (!ParseDouble(v, s) || std::fabs(s) > 100.0 * 365 * 24 * 3600) return false;
         o.clockOffset = s;
         return true;
       }},
      {"--timeline", "FILE", "write a CSV line per simulated minute to FILE (money, points, levels, memory...)",
       [](Options& o, const std::string& v) { return !(o.timelineFile = v).empty(); }},
      {"--money-trace", "FILE", "append a line per save with the money it holds to FILE (for the crash tests)",
       [](Options& o, const std::string& v) { return !(o.moneyTraceFile = v).empty(); }},
      {"--saved-money", nullptr, "print the money the save in the data folder holds (purse, piles, signs) and stop",
       [](Options& o, const std::string&) { return o.savedMoney = true; }},
      {"--language", "CODE",
       "start in this language, as if chosen in the settings (en, fr, de, es, pt, ja, ko, zh-Hans, zh-Hant)",
       [](Options& o, const std::string& v) { return !(o.language = v).empty(); }},
      {"--open", "NAME",
       "open a screen once the store has started: Skin, Office, Shop, Settings, Collection or Missions; "
       "ShopAd takes the shop's jewels for a rewarded ad",
       [](Options& o, const std::string& v) { return !(o.open = v).empty(); }},
      {"--server", "URL", "the game's back-end (coastique-server), e.g. http://127.0.0.1:8787 (default: the settings')",
       [](Options& o, const std::string& v) { return !(o.server = v).empty(); }},
      {"--analytics-log", nullptr, "also write every analytics event to analytics.jsonl in the data folder",
       [](Options& o, const std::string&) { return o.analyticsLog = true; }},
      {"--eager-frames", nullptr,
       "pose every figure and lay out the UI every frame, even unseen (a headless run must play the same)",
       [](Options& o, const std::string&) { return o.eagerFrames = true; }},
      {"--help", nullptr, "show this help", [](Options& o, const std::string&) { return o.help = true; }},
  };
  return rows;
}

}  // namespace

// Options are applied from left to right, so a repeated option takes its last value, and anything
// not named keeps what `out` already held. The replay in main relies on this when it parses the
// recorded options over a copy of the current ones. On an error, the options before it have
// already been written to `out`.
ParseResult ParseOptions(const std::vector<std::string>& args, Options& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inlineValue = false;
    // Only the first "=" splits, so a value may itself contain one. "--stage=Stage2.Cat" becomes
    // "--stage" and "Stage2.Cat"; an argument without the leading dashes stays whole and ends as
    // an unknown option.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    const OptionRow* row = nullptr;
    for (auto& s : Rows())
      if (arg == s.name) row = &s;
    if (!row) return {false, "unknown option '" + args[i] + "'"};
    if (row->value) {
      if (!inlineValue) {
        if (i + 1 >= args.size()) return {false, "option '" + arg + "' needs a value (" + row->value + ")"};
        // Advancing i keeps the loop from reading the value as an option. The next argument is
        // taken whatever it starts with, which is how "--clock-offset -3600" works.
        value = args[++i];
      }
      if (!row->apply(out, value))
        return {false, "bad value '" + value + "' for option '" + arg + "' (expected " + row->value + ")"};
    } else {
      if (inlineValue) return {false, "option '" + arg + "' takes no value"};
      // The result can be ignored because every flag's apply returns true.
      row->apply(out, "");
    }
  }
  // The conflicts are checked after the loop, so the order of the options does not matter, and
  // values already in `out` count as well.
  if (!out.scene.empty() && !out.stage.empty())
    return {false, "options '--scene' and '--stage' both pick what to load; give one of them"};
  if (out.unlockAll && !out.scene.empty())
    return {false, "option '--unlock-all' builds out a store and cannot be used with '--scene'"};
  if (out.headless && !out.screenshotFile.empty())
    return {false, "option '--screenshot' draws a picture and cannot be used with '--headless'"};
  return {};
}

std::string Usage() {
  std::ostringstream s;
  s << "usage: coastique [options]\n\noptions:\n";
  // The null test keeps a flag's missing value name from being made into a string.
  auto left = [](const auto& row) { return std::string(row.name) + (row.value ? std::string(" ") + row.value : ""); };
  size_t width = 0;
  // A first pass finds the widest left column, so that all the help texts line up.
  for (auto& row : Rows()) width = std::max(width, left(row).size());
  for (auto& row : Rows()) {
    const std::string l = left(row);
    // The padding cannot go below two spaces, since width is the largest size. "--clock-offset
    // SECONDS" is the widest at 22, so "--headless", at 10, gets 14 spaces.
    s << "  " << l << std::string(width + 2 - l.size(), ' ') << row.help << "\n";
  }
  return s.str();
}

}  // namespace app
