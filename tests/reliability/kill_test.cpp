// The kill test: plays a store headless, kills the game with SIGKILL at a
// random moment, restarts it on the same data folder, many times over. After
// every kill the save must load with nothing kept aside, and hold exactly
// the money of a save the game made: the last one it began, or the one
// before when the kill came while it was being written. Money never appears
// from a kill and never vanishes beyond the last save.
//
// With --disk-full KB the data folder is a tmpfs of KB kilobytes in a mount
// namespace of the test's own (unshare; the test is skipped, status 77,
// where the machine does not allow it). After the first third of the kills
// the folder is filled up, leaving a few pages free at random for every
// run (killed only once it has tried to save), and in the last third it
// has room again. A run on the full disk must log that a save could not be
// written and keep running; a restart then finds the money of a save that
// was made, never more than there was, and nothing kept aside.
//
//   kill_test EXE ASSETS WORK [kills] [seed] [longest wait in ms] [--disk-full KB]
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

pid_t Spawn(const std::vector<std::string>& args, const fs::path& out) {
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  std::FILE* f = std::fopen(out.c_str(), "w");
  if (f) {
    ::dup2(::fileno(f), 1);
    ::dup2(::fileno(f), 2);
  }
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  std::_Exit(127);
}

int Wait(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Traced {
  bool start = false;  // the money a run started from, else a save
  long long money = 0;
};
// The trace's lines from line `lines` on; `lines` is moved past them.
std::vector<Traced> ReadTrace(const fs::path& trace, size_t& lines) {
  std::ifstream in(trace);
  std::vector<Traced> out;
  std::string line;
  size_t n = 0;
  while (std::getline(in, line)) {
    if (n++ < lines) continue;
    std::istringstream s(line);
    std::string word;
    int store = 0;
    long long money = 0;
    if (s >> word >> store >> money && (word == "start" || word == "save")) out.push_back({word == "start", money});
  }
  lines = n;
  return out;
}

// Whether the trace holds a save after its first `lines` lines.
bool SavedSince(const fs::path& trace, size_t lines) {
  std::ifstream in(trace);
  std::string line;
  for (size_t n = 0; std::getline(in, line); ++n)
    if (n >= lines && line.rfind("save ", 0) == 0) return true;
  return false;
}

std::vector<std::string> KeptAside(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".unreadable-") != std::string::npos)
      out.push_back(e.path().filename().string());
  return out;
}

constexpr int kSkipped = 77;  // ctest's SKIP_RETURN_CODE
constexpr const char* kInNamespace = "COASTIQUE_KILL_TEST_NAMESPACE";

// Runs this program again inside a mount namespace of its own (as the
// mapped root user when not root), where it may mount a tmpfs.
int RunUnshared(std::vector<std::string> command) {
  std::vector<std::string> args{"unshare", "--mount", "--propagation", "private"};
  if (::geteuid() != 0) args.emplace_back("--map-root-user");
  args.emplace_back("--");
  args.insert(args.end(), command.begin(), command.end());
  pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> v;
    for (std::string& a : args) v.push_back(a.data());
    v.push_back(nullptr);
    ::execvp(v[0], v.data());
    std::_Exit(127);
  }
  return Wait(pid);
}

int RerunInNamespace(char** argv) {
  // First whether the machine gives a namespace at all (containers often
  // do not): that is a skip, not a failure.
  if (RunUnshared({"true"}) != 0) {
    std::cout << "SKIPPED: no mount namespace here (unshare failed), so the data folder cannot be put on a small "
                 "tmpfs\n";
    return kSkipped;
  }
  ::setenv(kInNamespace, "1", 1);
  std::vector<std::string> self;
  for (char** a = argv; *a; ++a) self.emplace_back(*a);
  return RunUnshared(self);
}

// Fills the tmpfs at `dir` until at most `leaveBytes` are free (in whole
// pages, as tmpfs counts), in the file `filler`.
void FillUp(const fs::path& dir, const fs::path& filler, uintmax_t leaveBytes) {
  std::error_code ec;
  fs::remove(filler, ec);
  const uintmax_t free = fs::space(dir, ec).available;
  if (ec || free <= leaveBytes) return;
  std::FILE* f = std::fopen(filler.c_str(), "wb");
  if (!f) return;
  std::vector<char> block(4096, 'x');
  for (uintmax_t left = free - leaveBytes; left >= block.size(); left -= block.size())
    if (std::fwrite(block.data(), 1, block.size(), f) != block.size()) break;
  std::fclose(f);
}

bool LoggedFailedWrite(const std::string& log) {
  for (const char* line : {"Serializer Save FAILED", "could not be written", "could not write", "only partly written"})
    if (log.find(line) != std::string::npos) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  long diskKb = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--disk-full" && i + 1 < argc)
      diskKb = std::stol(argv[++i]);
    else
      positional.emplace_back(argv[i]);
  }
  if (positional.size() < 3) {
    std::cerr << "usage: kill_test EXE ASSETS WORK [kills] [seed] [longest wait in ms] [--disk-full KB]\n";
    return 2;
  }
  const std::string exe = positional[0], assets = positional[1];
  const fs::path work = positional[2];
  const int kills = positional.size() > 3 ? std::stoi(positional[3]) : 100;
  const unsigned seed = positional.size() > 4 ? static_cast<unsigned>(std::stoul(positional[4])) : 1;
  const int longestMs = positional.size() > 5 ? std::stoi(positional[5]) : 1500;
  const bool diskFull = diskKb > 0;
  if (diskFull && !std::getenv(kInNamespace)) return RerunInNamespace(argv);

  fs::remove_all(work);
  const fs::path data = work / "data", trace = work / "money.txt", log = work / "run.log";
  fs::create_directories(data);
  const fs::path filler = data / "filler.bin";
  if (diskFull) {
    const std::string size = "size=" + std::to_string(diskKb) + "k";
    if (::mount("tmpfs", data.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) != 0) {
      std::cout << "SKIPPED: cannot mount a tmpfs on " << data << " (" << std::strerror(errno)
                << "), so the disk cannot be filled\n";
      return kSkipped;
    }
  }
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> waitMs(20, longestMs);

  // The money of the last start and of every save since: a restart must
  // find the last of them, or the one before when the kill came during a
  // save. A fresh folder holds no money.
  std::vector<long long> since{0};
  size_t traceLines = 0;
  int saves = 0, starts = 0, midSave = 0;
  long long most = 0;
  // After a run on a full disk any of its saves may have failed: the
  // restart must find one that was made (or the one it started from).
  bool fullRun = false;
  int fullRuns = 0, failedWriteLogged = 0;
  auto check = [&](long long money, const std::string& when) {
    const bool last = money == since.back();
    const bool beforeLast = since.size() >= 2 && money == since[since.size() - 2];
    const bool anySince = std::find(since.begin(), since.end(), money) != since.end();
    if (fullRun && !anySince) {
      std::cerr << when << " (on a full disk): the save holds " << money
                << " money, which no save since the start before held (the most was "
                << *std::max_element(since.begin(), since.end()) << ")\n";
      return false;
    }
    if (!fullRun && !last && !beforeLast) {
      std::cerr << when << ": the save holds " << money << " money, but the last saves held "
                << (since.size() >= 2 ? since[since.size() - 2] : since.back()) << " and " << since.back() << "\n";
      return false;
    }
    if (!last) ++midSave;
    since = {money};
    most = std::max(most, money);
    return true;
  };
  std::uniform_int_distribution<int> freePages(0, 4);
  for (int kill = 0; kill < kills; ++kill) {
    const int ms = waitMs(rng);
    // The disk is full for the middle third of the runs.
    const bool full = diskFull && kill >= kills / 3 && kill < 2 * kills / 3;
    if (full)
      FillUp(data, filler, static_cast<uintmax_t>(freePages(rng)) * 4096);
    else if (diskFull)
      fs::remove(filler);
    // The run before keeps its log: a restart that finds the wrong money is
    // explained by what the run before it did.
    std::error_code keepEc;
    fs::rename(log, work / "run-before.log", keepEc);
    pid_t game = Spawn({exe, "--headless", "--autoplay", "--stage", "Stage1", "--sim-seconds", "1000000", "--seed",
                        std::to_string(seed * 1000 + kill), "--assets", assets, "--data-dir", data.string(),
                        "--money-trace", trace.string()},
                       log);
    if (full || kill % 4 == 3) {
      // On the full disk the kill comes after the run tried to save: a run
      // killed while it starts tests nothing. Every fourth other kill also
      // counts its wait from the run's first save, not from the launch: on
      // a loaded machine the launch and the store's start alone can outlast
      // the longest wait, and then no kill would ever meet a save. The rest
      // come at any moment from the launch. Half a minute at most.
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!SavedSince(trace, traceLines) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    ::kill(game, SIGKILL);
    const int status = Wait(game);
    if (status != 128 + SIGKILL) {
      std::cerr << "kill " << kill << ": the game ended by itself (status " << status << ") before the kill at " << ms
                << " ms:\n"
                << ReadAll(log);
      return 1;
    }
    if (std::getenv("COASTIQUE_KILL_TEST_LOGS")) {
      // Every run's log, to follow a fault back over several restarts.
      std::error_code copyEc;
      fs::copy_file(log, work / ("run-" + std::to_string(kill) + ".log"), fs::copy_options::overwrite_existing, copyEc);
    }
    // The run's first line is what it found after the kill before it.
    for (const Traced& t : ReadTrace(trace, traceLines)) {
      if (!t.start) {
        since.push_back(t.money);
        ++saves;
      } else if (++starts; !check(t.money, "the start after kill " + std::to_string(kill - 1))) {
        std::cerr << "the log of the run before:\n"
                  << ReadAll(work / "run-before.log") << "the log of the restart:\n"
                  << ReadAll(log);
        return 1;
      }
    }
    if (diskFull) {
      // A run on the full disk, or one whose saves filled it, may have
      // lost saves: the next start's check is the full disk's.
      const std::string text = ReadAll(log);
      const bool failedWrite = LoggedFailedWrite(text);
      fullRun = full || failedWrite;
      fullRuns += fullRun ? 1 : 0;
      failedWriteLogged += failedWrite ? 1 : 0;
      if (text.find("terminate called") != std::string::npos) {
        std::cerr << "kill " << kill << ": the game threw on the full disk:\n" << text;
        return 1;
      }
    }
    if (auto aside = KeptAside(data); !aside.empty()) {
      std::cerr << "kill " << kill << " at " << ms << " ms: a record was kept aside: " << aside.front() << "\n"
                << ReadAll(log);
      return 1;
    }
  }

  if (diskFull) {
    fs::remove(filler);
    std::cout << "the data folder at the end:";
    for (const auto& e : fs::directory_iterator(data))
      std::cout << " " << e.path().filename().string() << " " << (e.is_regular_file() ? e.file_size() : 0);
    std::cout << "\n";
  }
  // And the save the last kill left.
  const fs::path out = work / "saved.txt";
  const int readStatus = Wait(Spawn(
      {exe, "--headless", "--saved-money", "--assets", assets, "--data-dir", data.string(), "--log-level", "warn"},
      out));
  const std::string text = ReadAll(out);
  long long money = -1;
  if (auto at = text.find("saved_money "); at != std::string::npos) money = std::stoll(text.substr(at + 12));
  if (readStatus != 0 || money < 0) {
    std::cerr << "after the last kill the save cannot be read (status " << readStatus << "):\n" << text;
    return 1;
  }
  if (!check(money, "after the last kill") || !KeptAside(data).empty()) return 1;

  std::cout << kills << " kills, " << starts << " restarts checked, " << saves << " saves traced, " << midSave
            << " kills during a save restored the save before, most money " << most
            << "; every restart held the money of a save\n";
  if (diskFull) {
    std::cout << fullRuns << " runs on a full disk, " << failedWriteLogged << " of them logged a save that failed\n";
    if (failedWriteLogged == 0) {
      std::cerr << "no run on the full disk logged a failed save: the disk never filled, or the failure is silent\n";
      return 1;
    }
  }
  if (saves == 0) {
    std::cerr << "no save was made in any run: the kills came before the store started\n";
    return 1;
  }
  return 0;
}
