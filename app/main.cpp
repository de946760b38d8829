// coastique: the program. Parses the command line, sets up the engine and
// the game, runs the frame loop and writes the run's summary.
#include <csignal>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/options.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/summary.h"
#include "engine/platform/data_folder.h"

namespace {

volatile std::sig_atomic_t g_quit = 0;
void OnSignal(int) { g_quit = 1; }

std::filesystem::path ExeDir(const char* argv0) {
  std::error_code ec;
  auto p = std::filesystem::weakly_canonical(std::filesystem::path(argv0), ec);
  if (ec || p.empty()) p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return p.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  app::Options opt;
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args, opt);
  if (!parsed.ok) {
    std::cerr << "coastique: " << parsed.error << "\n\n" << app::Usage();
    return 2;
  }
  if (opt.help) {
    std::cout << app::Usage();
    return 0;
  }

  engine::log::Level level = engine::log::Level::Info;
  engine::log::ParseLevel(opt.logLevel, level);
  engine::log::SetLevel(level);
  if (!opt.logFile.empty()) engine::log::SetFile(opt.logFile);

  std::filesystem::path assets = opt.assetsDir.empty() ? engine::Resources::FindDefaultRoot(ExeDir(argv[0]))
                                                        : std::filesystem::path(opt.assetsDir);
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec)) {
    std::cerr << "coastique: the assets folder '" << assets.string() << "' does not exist"
              << (opt.assetsDir.empty() ? " (give it with --assets DIR)" : "") << "\n";
    return 2;
  }
  engine::Resources::SetRoot(assets);
  if (!engine::platform::DataFolder::Set(opt.dataDir.empty() ? engine::platform::DataFolder::Default()
                                                              : std::filesystem::path(opt.dataDir))) {
    std::cerr << "coastique: cannot use the data folder '" << opt.dataDir << "'\n";
    return 2;
  }
  engine::Random::Game().Seed(opt.seed);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  auto wallStart = std::chrono::steady_clock::now();
  int64_t frames = 0;
  {
    engine::Runtime rt;
    engine::log::Info("App", "coastique starting (seed {}, assets {}, data {})", opt.seed, assets.string(),
                      engine::platform::DataFolder::Get().string());
    if (!opt.headless) {
      engine::log::Warn("App", "no window yet: running headless in real time (Ctrl-C stops)");
    }
    // Headless frames advance a fixed virtual 1/60 s, so that a run is
    // repeatable; a windowed run paces itself to the target frame rate.
    const double frameSeconds = 1.0 / 60.0;
    auto next = std::chrono::steady_clock::now();
    while (!g_quit) {
      if (opt.frames && frames >= *opt.frames) break;
      if (opt.simSeconds && rt.GetTime().unscaledTime + 1e-9 >= *opt.simSeconds) break;
      rt.Step(frameSeconds);
      ++frames;
      if (!opt.headless) {
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
      }
    }
    engine::Summary::Set("frames", frames);
    engine::Summary::Set("sim_seconds", rt.GetTime().unscaledTime);
    engine::Summary::Set("game_seconds", rt.GetTime().time);
    engine::Summary::Set("seed", static_cast<int64_t>(opt.seed));
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    engine::Summary::Set("wall_seconds", wall);
    if (!opt.summaryFile.empty()) {
      std::ofstream out(opt.summaryFile);
      out << engine::Summary::ToJson() << "\n";
      if (!out) {
        std::cerr << "coastique: cannot write the summary to '" << opt.summaryFile << "'\n";
        return 1;
      }
    }
  }
  engine::log::Info("App", "coastique stopped after {} frames", frames);
  return 0;
}
