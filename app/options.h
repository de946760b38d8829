// The command line of coastique.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<double> simSeconds;
  uint64_t seed = 1;
  std::string dataDir;
  std::string assetsDir;
  std::string summaryFile;
  std::string logLevel = "info";
  std::string logFile;
  std::string audioCaptureFile;  // the game's mixed sound, written as a WAV file
  // The window and the picture.
  int windowWidth = 540;
  int windowHeight = 960;
  bool gles = false;
  bool vsync = true;
  int msaa = 4;
  bool frameOverlay = false;   // the F3 overlay shown from the start
  bool batching = true;        // parts that stand still merged, primitives of every size shared
  std::string stage;           // the store to play (a store's scene name)
  bool autoplay = false;       // the computer steers the player
  bool unlockAll = false;      // the store starts fully built (its save is raised to it)
  std::string scene;           // loaded at start instead of a store
  std::string recordFile;      // write the input of the run here
  std::string replayFile;      // feed the input recorded here
  std::string screenshotFile;  // write the frame at screenshotAt and stop
  double screenshotAt = 0;
  std::string timelineFile;    // a CSV line per simulated minute
  std::string moneyTraceFile;  // a line per save with the money it holds
  bool savedMoney = false;     // print the money of the save and stop
  double clockOffset = 0;      // seconds added to the game's local clock
  std::string language;        // a language code to start in ("ko", "zh-Hant"); empty: the saved one
  std::string open;            // a screen opened once the store has started
  std::string server;          // the back-end's address, instead of the settings'
  bool analyticsLog = false;   // also write the analytics events to the data folder
  // Every frame does the work a drawn frame needs (poses, the UI's layout)
  // even where nothing looks: to check that leaving it out changes nothing.
  bool eagerFrames = false;
  bool help = false;
};

struct ParseResult {
  bool ok = true;
  std::string error;  // names the option and what is wrong with it
};

ParseResult ParseOptions(const std::vector<std::string>& args, Options& out);
std::string Usage();

}  // namespace app
