// The kill test: plays a store headless, kills the game with SIGKILL at a
// random moment, restarts it on the same data folder, many times over. After
// every kill the save must load with nothing kept aside, and hold exactly
// the money of a save the game made: the last one it began, or the one
// before when the kill came while it was being written. Money never appears
// from a kill and never vanishes beyond the last save.
//
//   kill_test EXE ASSETS WORK [kills] [seed] [longest wait in ms]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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

std::vector<std::string> KeptAside(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".unreadable-") != std::string::npos)
      out.push_back(e.path().filename().string());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: kill_test EXE ASSETS WORK [kills] [seed] [longest wait in ms]\n";
    return 2;
  }
  const std::string exe = argv[1], assets = argv[2];
  const fs::path work = argv[3];
  const int kills = argc > 4 ? std::stoi(argv[4]) : 100;
  const unsigned seed = argc > 5 ? static_cast<unsigned>(std::stoul(argv[5])) : 1;
  const int longestMs = argc > 6 ? std::stoi(argv[6]) : 1500;

  fs::remove_all(work);
  const fs::path data = work / "data", trace = work / "money.txt", log = work / "run.log";
  fs::create_directories(data);
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> waitMs(20, longestMs);

  // The money of the last start and of every save since: a restart must
  // find the last of them, or the one before when the kill came during a
  // save. A fresh folder holds no money.
  std::vector<long long> since{0};
  size_t traceLines = 0;
  int saves = 0, starts = 0, midSave = 0;
  long long most = 0;
  auto check = [&](long long money, const std::string& when) {
    const bool last = money == since.back();
    const bool beforeLast = since.size() >= 2 && money == since[since.size() - 2];
    if (!last && !beforeLast) {
      std::cerr << when << ": the save holds " << money << " money, but the last saves held "
                << (since.size() >= 2 ? since[since.size() - 2] : since.back()) << " and " << since.back() << "\n";
      return false;
    }
    if (!last) ++midSave;
    since = {money};
    most = std::max(most, money);
    return true;
  };
  for (int kill = 0; kill < kills; ++kill) {
    const int ms = waitMs(rng);
    pid_t game = Spawn({exe, "--headless", "--autoplay", "--stage", "Stage1", "--sim-seconds", "1000000", "--seed",
                        std::to_string(seed * 1000 + kill), "--assets", assets, "--data-dir", data.string(),
                        "--money-trace", trace.string()},
                       log);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    ::kill(game, SIGKILL);
    const int status = Wait(game);
    if (status != 128 + SIGKILL) {
      std::cerr << "kill " << kill << ": the game ended by itself (status " << status << ") before the kill at " << ms
                << " ms:\n"
                << ReadAll(log);
      return 1;
    }
    // The run's first line is what it found after the kill before it.
    for (const Traced& t : ReadTrace(trace, traceLines)) {
      if (!t.start) {
        since.push_back(t.money);
        ++saves;
      } else if (++starts; !check(t.money, "the start after kill " + std::to_string(kill - 1))) {
        return 1;
      }
    }
    if (auto aside = KeptAside(data); !aside.empty()) {
      std::cerr << "kill " << kill << " at " << ms << " ms: a record was kept aside: " << aside.front() << "\n"
                << ReadAll(log);
      return 1;
    }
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
  if (saves == 0) {
    std::cerr << "no save was made in any run: the kills came before the store started\n";
    return 1;
  }
  return 0;
}
