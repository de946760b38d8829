// File reads and crash-safe writes on POSIX.
#include "engine/platform/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace engine::platform {

namespace fs = std::filesystem;

namespace {

// Reads and replaces whole files through POSIX calls and std::filesystem, reporting failures as
// text instead of throwing them. A write goes to a temporary file first and reaches the target by
// a rename. A file to be set aside gets an unused name, and its companions follow it. Both paths
// end by syncing the folder, since the rename is recorded there.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view data, std::string& error) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    // write may take fewer bytes than asked: with 100 left and 60 written, the loop goes round
    // again for the last 40.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = ErrnoText("write");
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable. Some file systems refuse to sync a
// folder; the file's own contents are already on disk then, so that is not
// an error.
void SyncFolder(const fs::path& dir) {
  // A bare file name has an empty parent path, which stands for the working directory.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string LocalStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

ReadStatus ReadWholeFile(const fs::path& path, std::string& out, std::string& error) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    if (ec) {
      error = ec.message();
      return ec == std::errc::permission_denied ? ReadStatus::Denied : ReadStatus::Failed;
    }
    return ReadStatus::Missing;
  }
  if (fs::is_directory(path, ec)) {
    error = "is a folder";
    return ReadStatus::Failed;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Looked at before the message is built, since building it may change errno.
    const bool denied = errno == EACCES || errno == EPERM;
    error = ErrnoText("open");
    return denied ? ReadStatus::Denied : ReadStatus::Failed;
  }
  std::ostringstream buf;
  buf << in.rdbuf();
  // Tests the input, not `buf`: inserting an empty file sets failbit on `buf`, yet an empty file
  // is a good read.
  if (in.bad()) {
    error = ErrnoText("read");
    return ReadStatus::Failed;
  }
  // `out` is assigned only here, so it keeps its old contents on every other status.
  out = std::move(buf).str();
  return ReadStatus::Ok;
}

bool WriteFileAtomically(const fs::path& path, std::string_view data, std::string& error) {
  fs::path tmp = path;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = ErrnoText("open");
    return false;
  }
  bool ok = WriteAll(fd, data, error);
  // The data must be on disk before the rename, or a crash could leave the target's name on
  // incomplete contents.
  if (ok && ::fsync(fd) != 0) {
    error = ErrnoText("fsync");
    ok = false;
  }
  // Closes on failure too, but keeps the first error's text.
  if (::close(fd) != 0 && ok) {
    error = ErrnoText("close");
    ok = false;
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    error = ErrnoText("rename");
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

fs::path UnusedAsidePath(const fs::path& path) {
  std::string base = path.string() + ".unreadable-" + LocalStamp();
  fs::path candidate = base;
  std::error_code ec;
  for (int n = 2; fs::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

fs::path MoveAside(const fs::path& path, std::string& error, std::initializer_list<std::string_view> companions) {
  fs::path aside = UnusedAsidePath(path);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  for (std::string_view suffix : companions) {
    fs::path from = path.string() + std::string(suffix);
    if (!fs::exists(from, ec)) continue;
    // With "-wal", "prefs.sqlite-wal" becomes the new main name plus "-wal", so the set still
    // matches.
    fs::rename(from, aside.string() + std::string(suffix), ec);
  }
  SyncFolder(path.parent_path());
  return aside;
}

}  // namespace engine::platform
