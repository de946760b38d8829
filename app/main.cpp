// coastique: the program. Parses the command line, sets up the engine and
// the game, runs the frame loop and writes the run's summary.
#include <algorithm>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/options.h"
#include "app/render_host.h"
#include "app/render_scenes.h"
#include "engine/anim/animator.h"
#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/summary.h"
#include "engine/input/input_record.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/open_url.h"
#include "engine/platform/vibration.h"
#include "engine/render/application.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_world.h"
#include "game/boot/game_startup.h"
#include "game/boot/register_game.h"
#include "game/data/global_setting.h"
#include "game/data/local_time.h"
#include "game/data/save_batch.h"
#include "game/dev/autoplay.h"
#include "game/dev/frame_overlay.h"
#include "game/dev/money_trace.h"
#include "game/dev/open_screen.h"
#include "game/dev/parts_census.h"
#include "game/dev/run_record.h"
#include "game/dev/store_summary.h"
#include "game/dev/stuck_watch.h"
#include "game/dev/timeline.h"
#include "game/dev/unlock_all.h"
#include "game/hub/localizer.h"
#include "game/launch/intro.h"
#include "game/launch/loading_controller.h"
#include "game/online/online_services.h"
#ifdef COASTIQUE_WITH_AUDIO
#include "engine/audio/audio.h"
#endif

namespace {

volatile std::sig_atomic_t g_quit = 0;
constexpr int kTrimSeconds = 10;
void OnSignal(int) { g_quit = 1; }

#ifdef COASTIQUE_WITH_AUDIO
// Puts the capture in front of the backend in use (the window's mixer keeps
// playing behind it; headless, nothing else is heard).
bool CaptureAudio(const std::string& file, std::unique_ptr<engine::AudioBackend> inner) {
  engine::Audio& audio = engine::Audio::Get();
  std::string error;
  auto capture = engine::OpenCaptureBackend(file, std::move(inner), &error);
  if (!capture) {
    std::cerr << "coastique: --audio-capture: " << error << "\n";
    return false;
  }
  audio.UseBackend(std::move(capture));
  return true;
}
#endif

// When the process started, on the steady clock: the kernel counts the start
// in clock ticks since boot, so the time before main() (loading and linking
// the libraries) is counted too. main()'s own start when it cannot be read.
std::chrono::steady_clock::time_point ProcessStart(std::chrono::steady_clock::time_point fallback) {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The fields after the command's name (in parentheses, which may hold
  // spaces): the start time is the 20th of them.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return fallback;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  int read = 0;
  while (read < 20 && fields >> field) ++read;
  const long ticks = sysconf(_SC_CLK_TCK);
  timespec boot{};
  if (read < 20 || ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return fallback;
  const double started = std::strtod(field.c_str(), nullptr) / double(ticks);
  const double now = double(boot.tv_sec) + double(boot.tv_nsec) * 1e-9;
  const double age = now - started;
  if (age < 0 || age > 60) return fallback;
  return std::chrono::steady_clock::now() -
         std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(age));
}

// Hands the heap's free pages back to the system every few seconds of real
// time. A crowd that came and went leaves its freed memory in the
// allocator's lists, which keeps it; unreturned, the resident set follows
// every peak of the run and never comes down (a long soak grew by a tenth
// while its live objects stayed flat). A trim costs about a millisecond.
void TrimHeapNowAndThen() {
#ifdef __GLIBC__
  using Clock = std::chrono::steady_clock;
  static Clock::time_point next = Clock::now() + std::chrono::seconds(kTrimSeconds);
  const Clock::time_point now = Clock::now();
  if (now < next) return;
  next = now + std::chrono::seconds(kTrimSeconds);
  malloc_trim(0);
#endif
}

// The error_code forms report failure without throwing. The link under /proc is read only when
// argv[0] gives an error or an empty path, and if that fails too the result is empty.
std::filesystem::path ExeDir(const char* argv0) {
  std::error_code ec;
  auto p = std::filesystem::weakly_canonical(std::filesystem::path(argv0), ec);
  if (ec || p.empty()) p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return p.parent_path();
}

// The options that shape what a run plays (not how it is watched): a
// recording keeps them and its replay plays them again.
std::vector<std::string> RunShapingArgs(const std::vector<std::string>& args) {
  static const char* const kShaping[] = {"--stage",        "--unlock-all", "--scene",   "--language",
                                         "--clock-offset", "--open",       "--autoplay"};
  static const char* const kFlags[] = {"--unlock-all", "--autoplay"};
  std::vector<std::string> out;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string name = args[i].substr(0, args[i].find('='));
    if (std::find(std::begin(kShaping), std::end(kShaping), name) == std::end(kShaping)) continue;
    out.push_back(args[i]);
    const bool flag = std::find(std::begin(kFlags), std::end(kFlags), name) != std::end(kFlags);
    if (!flag && name == args[i] && i + 1 < args.size()) out.push_back(args[++i]);
  }
  return out;
}

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

namespace {

int Run(int argc, char** argv, std::chrono::steady_clock::time_point launched) {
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
  if (!opt.open.empty() && !game::OpenScreen::IsKnown(opt.open)) {
    std::cerr << "coastique: there is no screen '" << opt.open
              << "' for option '--open' (the screens: " << game::OpenScreen::Names() << ")\n\n"
              << app::Usage();
    return 2;
  }

  engine::log::Level level = engine::log::Level::Info;
  engine::log::ParseLevel(opt.logLevel, level);
  engine::log::SetLevel(level);
  if (!opt.logFile.empty()) {
    std::string why;
    if (!engine::log::SetFile(opt.logFile, &why)) {
      std::cerr << "coastique: cannot write the log to '" << opt.logFile << "': " << why << "\n";
      return 2;
    }
  }
  // The summary's file is tried before the run, not found unwritable after it.
  if (!opt.summaryFile.empty() && !std::ofstream(opt.summaryFile, std::ios::app)) {
    std::cerr << "coastique: cannot write the summary to '" << opt.summaryFile << "'\n";
    return 2;
  }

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
  // A save the last run stopped in the middle of is finished before
  // anything reads the folder.
  game::SaveBatch::Recover();
  // A replay brings its own seed, window size, store options, clock and
  // starting save: the same of all these and the same input give the same
  // run, which stops where the recorded one did.
  engine::InputReplay replay;
  int64_t clockStart = 0;
  bool fixedClock = false;
  game::RunHeaders recordHeaders;
  if (!opt.replayFile.empty()) {
    std::string error;
    if (!replay.Load(opt.replayFile, error)) {
      std::cerr << "coastique: " << error << "\n";
      return 2;
    }
    opt.seed = replay.Seed();
    opt.windowWidth = replay.Width();
    opt.windowHeight = replay.Height();
    if (const std::string recorded = replay.HeaderValue("args"); !recorded.empty()) {
      app::Options shaped = opt;
      shaped.stage.clear();
      shaped.scene.clear();
      shaped.unlockAll = false;
      shaped.autoplay = false;
      app::ParseResult again = app::ParseOptions(SplitWords(recorded), shaped);
      if (!again.ok) {
        std::cerr << "coastique: the recording's options cannot be used: " << again.error << "\n";
        return 2;
      }
      opt = shaped;
    }
    if (replay.EndFrame() >= 0 && (!opt.frames || *opt.frames > replay.EndFrame())) opt.frames = replay.EndFrame();
    if (!game::RunRecord::PrepareSave(replay.Headers(), error)) {
      std::cerr << "coastique: --replay: " << error << "\n";
      return 2;
    }
    for (const std::string& d : game::RunRecord::Differences(replay.Headers(), assets)) {
      std::cerr << "coastique: --replay: " << d << "\n";
      engine::log::Warn("App", "replay: {}", d);
    }
    fixedClock = game::RunRecord::RecordedClock(replay.Headers(), clockStart);
  } else if (!opt.recordFile.empty()) {
    recordHeaders = game::RunRecord::Describe(assets);
    std::string shaping;
    for (const std::string& a : RunShapingArgs(args)) shaping += (shaping.empty() ? "" : " ") + a;
    if (!shaping.empty()) recordHeaders.insert(recordHeaders.begin(), {"args", shaping});
    fixedClock = game::RunRecord::RecordedClock(recordHeaders, clockStart);
  }
  engine::Random::Game().Seed(opt.seed);
  if (!opt.language.empty()) {
    const std::optional<int> language = game::Localizer::LanguageIndexOfCode(opt.language);
    if (!language) {
      std::cerr << "coastique: bad value '" << opt.language << "' for option '--language': none of the game's "
                << "languages (en, fr, de, es, pt, ja, ko, zh-Hans, zh-Hant)\n";
      return 2;
    }
    game::Localizer::SetStartLanguage(*language);
  }
  // Headless runs record vibration pulses instead of asking a device.
  // Nothing is drawn headless: the UI is laid out when it is touched or read.
  if (opt.headless && !opt.eagerFrames) engine::UiWorld::SetLayOutOnDemand(true);
  if (opt.eagerFrames) engine::Animator::SetHoldPoses(false);
  if (opt.headless) engine::platform::Vibration::Install(std::make_unique<engine::platform::RecordingVibration>());
  // Nor do they open a browser: the addresses go to the log.
  if (opt.headless) engine::platform::UrlOpener::Install(std::make_unique<engine::platform::RecordingUrlOpener>());

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::Bootstrap();
  game::RegisterGameComponents();
  game::GameStartup::InstallParts();
  app::RegisterRenderScenes();

  auto wallStart = std::chrono::steady_clock::now();
  int64_t frames = 0;
  int status = 0;
  {
    engine::Runtime rt;
    engine::log::Info("App", "coastique starting (seed {}, assets {}, data {})", opt.seed, assets.string(),
                      engine::platform::DataFolder::Get().string());
    if (!opt.server.empty()) {
      game::GlobalSetting::I()->connectAddress = opt.server;
      engine::log::Info("App", "the back-end is {} (--server)", opt.server);
    }
    if (opt.analyticsLog)
      game::OnlineServices::SetAnalyticsLogFile((engine::platform::DataFolder::Get() / "analytics.jsonl").string());
    // Headless runs keep the window's size for their screen maths.
    engine::Screen::Get().SetSize(opt.windowWidth, opt.windowHeight);
    // A replay's pointer lands on the recorded window's screen.
    if (!opt.replayFile.empty()) engine::Input::Get().SetScreenSize(opt.windowWidth, opt.windowHeight);
#ifdef COASTIQUE_WITH_AUDIO
    if (opt.headless && !opt.audioCaptureFile.empty() && !CaptureAudio(opt.audioCaptureFile, nullptr)) return 2;
#endif
    if (opt.clockOffset != 0) {
      game::LocalTime::SetOffset(opt.clockOffset);
      engine::log::Info("App", "the game's clock runs {:+.0f} s off the real one (--clock-offset)", opt.clockOffset);
    }
    engine::InputRecorder recorder;
    if (!opt.recordFile.empty() && !recorder.Open(opt.recordFile, opt.seed, opt.windowWidth, opt.windowHeight)) {
      std::cerr << "coastique: cannot write the recording '" << opt.recordFile << "'\n";
      return 2;
    }
    for (const auto& [key, value] : recordHeaders) recorder.Header(key, value);
    // A recorded run and its replay read the game's clock off the run's own
    // time from the recorded start: the saves write the same times.
    if (fixedClock) game::RunRecord::StartClock(clockStart);
    if (recorder.IsOpen()) recorder.Attach(engine::Input::Get(), &frames);
    // Before every frame: the replay's input and frame time, or the record
    // of this frame's time.
    auto beforeFrame = [&](int64_t frame, double seconds) {
      TrimHeapNowAndThen();
      // Frames of simulated time (headless, a screenshot's) take no real
      // time: the back-end's answers are waited for.
      if (opt.headless || !opt.screenshotFile.empty())
        game::OnlineServices::AwaitAnswers(game::OnlineServices::kHeadlessWaitMs);
      if (!opt.replayFile.empty()) {
        replay.Feed(frame, engine::Input::Get());
        return replay.FrameSeconds(frame);
      }
      if (recorder.IsOpen()) recorder.FrameTime(frame, seconds);
      return seconds;
    };
    if (opt.savedMoney) {
      // The start finishes a half-written save and reads the records, as
      // the game's own start would; nothing is played or written.
      game::GameStartup::Start();
      std::optional<int> money = game::MoneyTrace::Saved();
      if (!money) {
        std::cerr << "coastique: the store's save cannot be read (see the log)\n";
        return 1;
      }
      std::cout << "saved_money " << *money << "\n";
      return 0;
    }
    if (!opt.timelineFile.empty()) {
      std::string error;
      if (!game::Timeline::Open(opt.timelineFile, error)) {
        std::cerr << "coastique: cannot write the timeline to '" << opt.timelineFile << "': " << error << "\n";
        return 2;
      }
    }
    if (!opt.moneyTraceFile.empty()) {
      std::string error;
      if (!game::MoneyTrace::Open(opt.moneyTraceFile, error)) {
        std::cerr << "coastique: cannot write the money trace to '" << opt.moneyTraceFile << "': " << error << "\n";
        return 2;
      }
    }
    if (!opt.scene.empty()) {
      // A test scene, loaded at once after the start-up the loading scene
      // would have done.
      game::GameStartup::Start();
      game::StoreSummary::RecordStartingMoney();
      if (!rt.Scenes().LoadScene(opt.scene)) {
        std::cerr << "coastique: the scene '" << opt.scene << "' could not be loaded (see the log)\n";
        return 2;
      }
    } else {
      // The game's own start: the splash, the loading scene, then the store
      // played last (or the one given with --stage).
      if (!opt.stage.empty() && !game::GameStartup::IsStore(opt.stage)) {
        std::cerr << "coastique: there is no store '" << opt.stage << "' (the stores are named in "
                  << "assets/settings/StageProfiles)\n";
        return 2;
      }
      game::LoadingController::SetStoreOverride(opt.stage);
      // The first store is loaded but has not started: its save can still
      // be raised, and its figures are watched from its first frame.
      game::StoreSummary::WatchRun([&opt](const std::string& store) {
        game::StoreSummary::RecordStartingMoney();
        if (opt.unlockAll && !game::UnlockAll::ApplyToLoadedStore()) {
          std::cerr << "coastique: '--unlock-all' could not build out the store '" << store << "' (see the log)\n";
          return false;
        }
        return true;
      });
      game::StuckWatch::Install();
      game::PartsCensus::Install();
      if (!opt.open.empty()) game::OpenScreen::AfterStoreStart(opt.open);
      if (!game::Launch::Begin()) {
        std::cerr << "coastique: the game's first scene could not be loaded (see the log)\n";
        return 2;
      }
    }
    if (opt.autoplay) {
      engine::GameObject* player = engine::GameObject::Create("Autoplay");
      rt.Scenes().DontDestroyOnLoad(*player);
      // A run given one store stays in it; the game's own start goes on
      // from store to store.
      game::Autoplay* autoplay = player->AddComponent<game::Autoplay>();
      autoplay->travels = opt.stage.empty();
      // Replaying an autoplay run, the recording brings the autoplay's input.
      autoplay->muted = !opt.replayFile.empty();
    }
    if (opt.headless) {
      // Headless frames advance a fixed virtual 1/60 s, so that a run is
      // repeatable.
      const double frameSeconds = 1.0 / 60.0;
      while (!g_quit && !engine::Application::Get().QuitRequested()) {
        if (opt.frames && frames >= *opt.frames) break;
        if (opt.simSeconds && rt.GetTime().unscaledTime + 1e-9 >= *opt.simSeconds) break;
        engine::Input::Get().BeginFrame();
        rt.Step(beforeFrame(frames, frameSeconds));
        ++frames;
      }
    } else {
#ifdef COASTIQUE_WITH_AUDIO
      {
        std::unique_ptr<engine::AudioBackend> mixer;
        if (opt.screenshotFile.empty()) mixer = engine::OpenSdlMixerBackend();
        if (!opt.audioCaptureFile.empty()) {
          if (!CaptureAudio(opt.audioCaptureFile, std::move(mixer))) return 2;
        } else if (mixer) {
          engine::Audio::Get().UseBackend(std::move(mixer));
        }
      }
#endif
      app::RenderHostOptions host;
      host.window.width = opt.windowWidth;
      host.window.height = opt.windowHeight;
      host.window.gles = opt.gles;
      host.window.vsync = opt.vsync;
      host.msaa = opt.msaa;
      host.batching = opt.batching;
      host.screenshotFile = opt.screenshotFile;
      host.screenshotAt = opt.screenshotAt;
      host.frames = opt.frames;
      host.simSeconds = opt.simSeconds;
      host.beforeFrame = beforeFrame;
      host.launched = launched;
      // F3 shows the frame's figures over the game.
      game::FrameOverlay::Install().SetShown(opt.frameOverlay);
      status = app::RunWindowed(rt, host, g_quit, frames);
      if (status == app::kNoDisplayStatus)
        std::cerr << "coastique: no window could be opened (see the log); --headless runs without one\n";
    }
#ifdef COASTIQUE_WITH_AUDIO
    // The capture's file is finished here, while the world still runs.
    if (!opt.audioCaptureFile.empty()) engine::Audio::Get().UseBackend(nullptr);
#endif
    if (game::StoreSummary::Failed()) status = 2;
    engine::Application::Get().NotifyQuitting();
    // The last events and the global data's backup go out before the
    // figures are written.
    game::OnlineServices::Shutdown();
    game::StoreSummary::Write();
    game::RunRecord::WriteSummary();
    recorder.End(frames);
    game::GameStartup::Shutdown();
    game::RunRecord::StopClock();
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
        return 2;
      }
    }
  }
  engine::log::Info("App", "coastique stopped after {} frames", frames);
  return status;
}

}  // namespace

// Nothing thrown leaves the program unexplained.
int main(int argc, char** argv) {
  const auto launched = ProcessStart(std::chrono::steady_clock::now());
  try {
    return Run(argc, argv, launched);
  } catch (const std::exception& e) {
    std::cerr << "coastique: stopped by an error: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "coastique: stopped by an unknown error\n";
  }
  return 1;
}
