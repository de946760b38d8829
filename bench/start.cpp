// The start and the footprint of the windowed game, measured on the program
// itself: how long from launching coastique until its first frame is shown
// (the program logs "first frame shown"), and its resident memory after a
// stretch of play in a fully built store (the run summary's rss_end_mb and
// peak_rss_mb). Run under a display:
//   xvfb-run -a -s "-screen 0 1024x1280x24" build/bench/bench_start
// COASTIQUE_BENCH_PLAY_SECONDS sets the stretch of play (default 60; the
// README's figure is taken after 600).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#ifndef COASTIQUE_EXE
// A build without the windowed program has nothing to launch.
#define COASTIQUE_EXE ""
#define COASTIQUE_ASSETS_DIR ""
#endif

namespace {

namespace fs = std::filesystem;

bool HaveDisplay(benchmark::State& state) {
  if (!*COASTIQUE_EXE) {
    state.SkipWithError("this build has no windowed program");
    return false;
  }
  const char* display = std::getenv("DISPLAY");
  if (display && *display) return true;
  state.SkipWithError("no display: run under xvfb-run");
  return false;
}

fs::path FreshDataDir() {
  char pattern[] = "/tmp/bench-start-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? fs::path(made) : fs::temp_directory_path();
}

// Runs the program with `args` to its end and returns the line of its log
// that contains `marker` (empty when there is none or the run failed). The
// log reaches the pipe in blocks, so the times are the program's own.
std::string LineOfRun(const std::string& args, const std::string& marker) {
  const std::string command = std::string("exec '") + COASTIQUE_EXE + "' " + args + " 2>&1";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return {};
  std::string found;
  char line[4096];
  while (std::fgets(line, sizeof line, out))
    if (found.empty() && std::string(line).find(marker) != std::string::npos) found = line;
  const int status = pclose(out);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? found : std::string();
}

// The number that follows `marker` in `line`; -1 without one.
double NumberAfter(const std::string& line, const std::string& marker) {
  const size_t at = line.find(marker);
  if (at == std::string::npos) return -1;
  char* end = nullptr;
  const double v = std::strtod(line.c_str() + at + marker.size(), &end);
  return end == line.c_str() + at + marker.size() ? -1 : v;
}

std::string CommonArgs(const fs::path& data) {
  return "--assets '" + std::string(COASTIQUE_ASSETS_DIR) + "' --data-dir '" + data.string() + "' --log-level info";
}

// Launch to the first frame shown: the splash's first picture, the window
// opened and the renderer ready. Each launch starts on a fresh data folder.
void BM_FirstFrame(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  double total = 0, best = 1e9;
  for (auto _ : state) {
    const fs::path data = FreshDataDir();
    // "first frame shown 0.412 s after launch (120.5 ms to draw it)"
    const std::string line = LineOfRun(CommonArgs(data) + " --frames 3", "first frame shown");
    const double s = NumberAfter(line, "first frame shown ");
    fs::remove_all(data);
    if (s < 0) {
      state.SkipWithError("the program did not show a frame (see its log)");
      return;
    }
    state.SetIterationTime(s);
    total += s;
    best = std::min(best, s);
  }
  state.counters["first_frame_s"] = total / double(state.iterations());
  state.counters["first_frame_best_s"] = best;
}
BENCHMARK(BM_FirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Resident memory after a stretch of play, the store fully built and the
// autoplay running it: what the window holds in the long run.
void BM_WindowMemory(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  const char* env = std::getenv("COASTIQUE_BENCH_PLAY_SECONDS");
  const int seconds = env ? std::max(5, std::atoi(env)) : 60;
  for (auto _ : state) {
    const fs::path data = FreshDataDir();
    const fs::path summary = data / "summary.json";
    const auto started = std::chrono::steady_clock::now();
    const std::string line = LineOfRun(CommonArgs(data) + " --stage Stage1 --unlock-all --autoplay --sim-seconds " +
                                           std::to_string(seconds) + " --summary '" + summary.string() + "'",
                                       "coastique stopped");
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    nlohmann::json figures;
    std::ifstream in(summary);
    if (line.empty() || !in || (figures = nlohmann::json::parse(in, nullptr, false)).is_discarded()) {
      fs::remove_all(data);
      state.SkipWithError("the run did not finish with a summary");
      return;
    }
    fs::remove_all(data);
    state.SetIterationTime(s);
    state.counters["rss_end_mb"] = figures.value("rss_end_mb", 0.0);
    state.counters["peak_rss_mb"] = figures.value("peak_rss_mb", 0.0);
    state.counters["rss_anon_end_mb"] = figures.value("rss_anon_end_mb", 0.0);
    state.counters["frame_ms_p50"] = figures.value("frame_ms_p50", 0.0);
    state.counters["play_s"] = seconds;
  }
}
BENCHMARK(BM_WindowMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
