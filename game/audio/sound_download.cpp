// The sounds of the catalogue that come from an address: a local file (a
// path, or a file:// address) or a file on our own back-end (an http
// or https address whose host and port are the settings' back-end). Any
// other host is refused: the game fetches nothing from outside. A fetch
// runs beside the frame and is picked up by the per-frame processing; the
// sounds played while it runs start when its clip is there.
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/connectivity.h"
#include "engine/platform/data_folder.h"
#include "game/audio/sound_manager.h"
#include "game/data/global_setting.h"

namespace game {

// What a fetch brought.
struct FetchedSound {
  std::string error;  // empty: `file` holds the sound
  std::filesystem::path file;
};

namespace {

constexpr const char* kFetchLog = "SoundManager";
constexpr int kFetchTimeoutSeconds = 10;

// The file a sound fetched from the back-end is kept in, in the data folder.
std::filesystem::path CacheFile(const std::string& name, const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  if (ext != ".ogg" && ext != ".wav") ext = ".ogg";
  return engine::platform::DataFolder::Get() / "SoundCache" / (name + ext);
}

FetchedSound FetchFromBackEnd(std::string origin, std::string path, std::filesystem::path file) {
  httplib::Client client(origin);
  client.set_connection_timeout(kFetchTimeoutSeconds, 0);
  client.set_read_timeout(kFetchTimeoutSeconds, 0);
  httplib::Result res = client.Get(path);
  if (!res) return {"connection error: " + httplib::to_string(res.error()), {}};
  if (res->status != 200) return {"protocol error: HTTP " + std::to_string(res->status), {}};
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary);
    out.write(res->body.data(), static_cast<std::streamsize>(res->body.size()));
    if (!out) return {"cannot write " + tmp.string(), {}};
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) return {"cannot write " + file.string() + ": " + ec.message(), {}};
  return {{}, file};
}

}  // namespace

struct SoundManager::Download {
  std::string name, url;
  std::future<FetchedSound> pending;
  FetchedSound result;
  bool done = false;
};

void SoundManager::DownloadAll() {
  for (Sound& s : allSounds_)
    if (s.isStreamSound && !s.clip) StartDownload(s);
}

void SoundManager::StartDownload(Sound& entry) {
  for (auto& d : downloads_)
    if (d->name == entry.name && d->url == entry.URL) return;  // already on its way
  auto d = std::make_shared<Download>();
  d->name = entry.name;
  d->url = entry.URL;
  const std::string& url = entry.URL;
  auto scheme = url.find("://");
  if (url.rfind("file://", 0) == 0 || scheme == std::string::npos) {
    std::filesystem::path p = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
    if (p.is_relative() && !std::filesystem::exists(p)) p = engine::Resources::Resolve(p.string());
    d->result = std::filesystem::exists(p) ? FetchedSound{{}, p} : FetchedSound{"connection error: no file " + url, {}};
    d->done = true;
  } else {
    auto where = engine::platform::Connectivity::Parse(url);
    const GlobalSetting* setting = GlobalSetting::I();
    auto ours = setting ? engine::platform::Connectivity::Parse(setting->connectAddress) : std::nullopt;
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web || !where || !ours || where->host != ours->host || where->port != ours->port) {
      d->result = {"protocol error: " + url + " is not on our back-end; nothing is fetched from elsewhere", {}};
      d->done = true;
    } else {
      auto pathStart = url.find('/', scheme + 3);
      std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
      d->pending =
          std::async(std::launch::async, FetchFromBackEnd, url.substr(0, pathStart), path, CacheFile(entry.name, path));
    }
  }
  downloads_.push_back(std::move(d));
}

void SoundManager::PollDownloads() {
  for (auto it = downloads_.begin(); it != downloads_.end();) {
    Download& d = **it;
    if (!d.done && d.pending.valid() && d.pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      d.result = d.pending.get();
      d.done = true;
    }
    if (!d.done) {
      ++it;
      continue;
    }
    std::shared_ptr<engine::AudioClip> clip;
    if (d.result.error.empty()) {
      clip = engine::AudioClip::LoadFile(d.result.file.string(), d.name);
      if (!clip) d.result.error = "the file is not a sound we can play";
    }
    if (clip) {
      engine::log::Info(kFetchLog, "{} downloaded from {}", d.name, d.url);
    } else {
      engine::log::Error(kFetchLog, "{} could not be downloaded: {}", d.name, d.result.error);
    }
    for (Sound& s : allSounds_)
      if (s.isStreamSound && s.name == d.name && s.URL == d.url) s.clip = clip;
    for (Sound& s : playing_) {
      if (!s.waitingForClip || s.name != d.name || s.URL != d.url) continue;
      s.waitingForClip = false;
      s.clip = clip;
      if (!clip) {
        s.currentSource = nullptr;  // leaves the list
        continue;
      }
      if (s.fadeOut && s.timeToFadeOut > 0 && s.timeToFadeOut < clip->Length())
        s.controllerFadeOut = clip->Length() - s.timeToFadeOut;
      else
        s.fadeOut = false;
      Start(s, 0, 0);
    }
    it = downloads_.erase(it);
  }
}

}  // namespace game
