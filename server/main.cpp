// coastique-server: the game's back-end as a program. Reads its options,
// opens the store, serves until SIGTERM or SIGINT, then stops cleanly
// (requests in flight finish, the store is closed).
#include <pthread.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "server/server.h"
#include "server/store.h"

namespace {

// Turns the command line into Options, then runs the server until a stop signal. One table, Rows,
// drives both Parse and Usage: each row holds an option's name, its help and the function that
// checks and stores its value, so a new option needs only a new row. main then works in a fixed
// order: options, logger, signal mask, store, server. Bad options or an unwritable log file end
// with exit code 2, a store or server that fails to open or start with 1.
struct Options {
  server::ServerConfig config;
  std::string store = "coastique-server.db";
  int connections = 8;
  std::string logLevel = "info";
  std::string logFile;
  bool help = false;
};

// A null `value` marks an option that takes none; otherwise it is the placeholder shown in the
// help. `apply` returns false to reject the value, and Parse words the error.
struct OptionRow {
  const char* name;
  const char* value;
  const char* help;
  std::function<bool(Options&, const std::string&)> apply;
};

// The whole string must be a number: "80x" stops strtod at the x and is refused. Both bounds are
// inclusive, and NaN fails the comparisons. `out` is written even when the result is false.
bool Number(const std::string& s, double lo, double hi, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0' && out >= lo && out <= hi;
}

// Builds the `apply` function for a numeric field of Options. The range is checked before the
// cast, and the cast to an integer field drops the fraction: "--connections 2.9" stores 2.
template <class T>
std::function<bool(Options&, const std::string&)> Set(T Options::*field, double lo, double hi) {
  return [field, lo, hi](Options& o, const std::string& v) {
    double d;
    if (!Number(v, lo, hi, d)) return false;
    o.*field = static_cast<T>(d);
    return true;
  };
}

// The same for a field of the nested ServerConfig, which needs its own member pointer type.
template <class T>
std::function<bool(Options&, const std::string&)> SetConfig(T server::ServerConfig::*field, double lo, double hi) {
  return [field, lo, hi](Options& o, const std::string& v) {
    double d;
    if (!Number(v, lo, hi, d)) return false;
    o.config.*field = static_cast<T>(d);
    return true;
  };
}

// Built once, on the first call, and kept for the life of the program, so Parse may hold pointers
// to its rows. The text options store the value first and then refuse it if it is empty.
const std::vector<OptionRow>& Rows() {
  static const std::vector<OptionRow> rows = {
      {"--host", "ADDRESS", "address to listen on (default 127.0.0.1; 0.0.0.0 for every interface)",
       [](Options& o, const std::string& v) { return !(o.config.host = v).empty(); }},
      {"--port", "N", "port to listen on (default 8787; 0 picks a free one)",
       SetConfig(&server::ServerConfig::port, 0, 65535)},
      {"--store", "ADDRESS",
       "a SQLite file (default coastique-server.db) or postgresql://user@host:port/db; also read from "
       "COASTIQUE_SERVER_STORE, so that a password stays off the command line",
       [](Options& o, const std::string& v) { return !(o.store = v).empty(); }},
      {"--connections", "N", "PostgreSQL connections of this process (default 8)", Set(&Options::connections, 1, 256)},
      {"--remote-config", "FILE",
       "JSON object of the remote values (android_version, android_appurl, ...), read again when it changes",
       [](Options& o, const std::string& v) { return !(o.config.remoteConfigFile = v).empty(); }},
      {"--threads", "N", "request threads (default 8)", SetConfig(&server::ServerConfig::threads, 1, 1024)},
      {"--token-seconds", "S", "life of an access token (default 3600)",
       SetConfig(&server::ServerConfig::accessTokenSeconds, 1, 1e9)},
      {"--refresh-seconds", "S", "life of a refresh token (default 30 days)",
       SetConfig(&server::ServerConfig::refreshTokenSeconds, 1, 1e10)},
      {"--rate", "N", "requests per second per player (default 10)",
       SetConfig(&server::ServerConfig::requestsPerSecond, 0, 1e6)},
      {"--burst", "N", "requests a player may make at once (default 40)",
       SetConfig(&server::ServerConfig::requestBurst, 1, 1e6)},
      {"--sign-in-rate", "N", "sign-ins and refreshes per second per client address (default 2)",
       SetConfig(&server::ServerConfig::signInsPerSecond, 0, 1e6)},
      {"--sign-in-burst", "N", "sign-ins a client address may make at once (default 20)",
       SetConfig(&server::ServerConfig::signInBurst, 1, 1e6)},
      {"--failed-auth-rate", "N",
       "failed authentications forgiven per second, per address and per player (default 0.0333: one every 30 s)",
       SetConfig(&server::ServerConfig::failedAuthsPerSecond, 0, 1e6)},
      {"--failed-auth-burst", "N", "failed authentications a player id may have before it is locked out (default 10)",
       SetConfig(&server::ServerConfig::failedAuthBurst, 1, 1e6)},
      {"--failed-auth-address-burst", "N", "failed authentications a client address may have (default 20)",
       SetConfig(&server::ServerConfig::failedAuthBurstPerAddress, 1, 1e6)},
      {"--log-level", "LEVEL", "trace, debug, info, warn, error or off (default info; debug logs every request)",
       [](Options& o, const std::string& v) {
         // from_str answers `off` for a name it does not know, so `off` counts only when it was
         // really typed.
         if (spdlog::level::from_str(v) == spdlog::level::off && v != "off") return false;
         o.logLevel = v;
         return true;
       }},
      {"--log-file", "FILE", "also write the log to FILE",
       [](Options& o, const std::string& v) { return !(o.logFile = v).empty(); }},
      {"--help", nullptr, "show this help", [](Options& o, const std::string&) { return o.help = true; }},
  };
  return rows;
}

std::string Usage() {
  std::ostringstream s;
  s << "usage: coastique-server [options]\n\n"
       "The back-end of Coastique: anonymous sign-in, each player's cloud entries, the remote\n"
       "values and the analytics and attribution events, over HTTP. SIGTERM or SIGINT stops it.\n\n"
       "options:\n";
  for (const OptionRow& row : Rows()) {
    std::string left = std::string(row.name) + (row.value ? std::string(" ") + row.value : "");
    // Help texts start 24 characters after the indent: "--port N" is 8 long and gets 16 spaces. A
    // longer left side, such as "--failed-auth-address-burst N" with 29, gets a single space,
    // which also keeps the unsigned subtraction from wrapping.
    s << "  " << left << std::string(left.size() < 24 ? 24 - left.size() : 1, ' ') << row.help << "\n";
  }
  return s.str();
}

// Accepts "--name value" and "--name=value". Options are applied as they are read, so a repeated
// one takes its last value, and on failure `o` keeps what was applied before the error.
bool Parse(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i], value;
    bool inlineValue = false;
    // Only the first '=' splits, so the value itself may contain more of them.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    const OptionRow* row = nullptr;
    for (const OptionRow& r : Rows())
      if (arg == r.name) row = &r;
    if (!row) {
      error = "unknown option '" + arg + "'";
      return false;
    }
    if (row->value && !inlineValue) {
      if (i + 1 >= argc) {
        error = "option '" + arg + "' needs a value (" + row->value + ")";
        return false;
      }
      // Moves past the value so that the next round does not read it as an option.
      value = argv[++i];
    }
    if (!row->value && inlineValue) {
      error = "option '" + arg + "' takes no value";
      return false;
    }
    if (!row->apply(o, value)) {
      error = "bad value '" + value + "' for option '" + arg + "'";
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  // Read before Parse, so --store on the command line wins over the environment. An empty variable
  // leaves the default in place.
  if (const char* env = std::getenv("COASTIQUE_SERVER_STORE"); env && *env) opt.store = env;
  std::string error;
  if (!Parse(argc, argv, opt, error)) {
    std::cerr << "coastique-server: " << error << "\n\n" << Usage();
    return 2;
  }
  // Checked only after the whole line has parsed, so a bad option is reported even next to --help.
  if (opt.help) {
    std::cout << Usage();
    return 0;
  }

  // The log goes to stderr; stdout carries only the help text.
  std::vector<spdlog::sink_ptr> sinks{std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
  if (!opt.logFile.empty()) {
    try {
      // `false` means append: a restart keeps the earlier log.
      sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(opt.logFile, false));
    } catch (const spdlog::spdlog_ex& e) {
      std::cerr << "coastique-server: cannot write the log to '" << opt.logFile << "': " << e.what() << "\n";
      return 2;
    }
  }
  auto logger = std::make_shared<spdlog::logger>("server", sinks.begin(), sinks.end());
  logger->set_level(spdlog::level::from_str(opt.logLevel));
  logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
  // Messages of level info and above reach the file at once; lower ones may wait in the buffer.
  logger->flush_on(spdlog::level::info);
  spdlog::set_default_logger(logger);

  // SIGTERM and SIGINT are taken by this thread with sigwait, never by a
  // handler, so that stopping runs as ordinary code.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Must come before the store and the server are opened: threads inherit the mask of the thread
  // that creates them, and one with these signals unblocked could be ended by them. A signal that
  // arrives during start-up stays pending until sigwait takes it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  auto store = server::OpenStore(opt.store, error, opt.connections);
  if (!store) {
    spdlog::error("{}", error);
    return 1;
  }
  // Logged before the move below hands the store to the server. The address may hold a password,
  // so it goes through RedactAddress.
  spdlog::info("store: {} ({})", server::RedactAddress(opt.store), store->Kind());
  server::Server srv(opt.config, std::move(store));
  if (!srv.Start(error)) {
    spdlog::error("{}", error);
    return 1;
  }
  spdlog::info("coastique-server listening on {}", srv.Address());
  int signal = 0;
  // The main thread sleeps here for the server's whole working life.
  sigwait(&stopSignals, &signal);
  spdlog::info("{} received: stopping", signal == SIGTERM ? "SIGTERM" : "SIGINT");
  srv.Stop();
  spdlog::info("stopped");
  return 0;
}
