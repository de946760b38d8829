// SoundManager: every sound effect of the game, played by name. It lives on
// a persistent object made from the prefab "SoundManager" at start-up and
// holds the catalogue of named sounds (clips of assets/sounds, sounds loaded
// by path, sounds fetched from an address), three volume tracks (background,
// effects, voice) with their holds and mute flags, fades in and out counted
// in frames, a pool of audio sources, and the background sound of each
// scene. While it lives it is the game's Sound port: the signs, stations,
// figures and the HUD reach it through that.
//
//   SoundManager::I()->Play("cash");
//   SoundManager::I()->Play("acquire_3", 0.1f);  // a tenth of a second later
//
// The sound setting sets the volume of every track: 1 when on, 0 when off
// (sounds already playing fade over a second).
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/port.h"
#include "game/data/sound.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// The track a sound plays on.
enum class soundTrack { BackgroundSound = 0, EffectSound = 1, VoiceSound = 2 };
// A track, or all of them.
enum class track { BackgroundSound = 0, EffectSound = 1, VoiceSound = 2, All = 3 };
enum class soundEventType { OnStart = 0, OnEnd = 1 };

// What a sound's trigger calls: a component on the trigger's target object
// that wants to hear the message (the name of the message and the sound's).
class SoundTriggerReceiver {
 public:
  virtual ~SoundTriggerReceiver() = default;
  virtual void OnSoundMessage(const std::string& function, const std::string& soundName) = 0;
};

class SoundManager : public engine::ComponentT<SoundManager>, public Sound {
 public:
  static constexpr const char* kPrefabPath = "prefabs/SoundManager";
  static constexpr const char* kDefaultTrigger = "OnSoundTrigger";

  // One catalogue entry. A playing sound is a copy of its entry, with the
  // source it plays on and its fade counters.
  struct Sound {
    std::shared_ptr<engine::AudioClip> clip;
    std::string clipName;  // the clip of assets/sounds or assets/music, by name
    std::string name;
    soundTrack track = soundTrack::EffectSound;
    bool loop = false;
    bool fadeIn = false;
    float timeToFadeIn = 0;
    bool fadeOut = false;
    float timeToFadeOut = 0;
    float controllerFadeIn = 0;
    float controllerFadeOut = 0;  // time into the clip at which the fade-out starts
    float fadeOutTimer = 0;
    bool _3D = false;
    engine::Vec3 v3Target{0, 0, 0};
    engine::Ref<engine::Transform> tTarget;
    bool followObject = false;
    bool trigger = false;
    engine::Ref<engine::GameObject> targetForTrigger;
    std::string functionForTrigger;
    float timeToTrigger = -2;  // seconds into the clip; -1: at its end; below -1: none
    bool canShootEvent = false;
    std::string language = "All";
    std::string URL;                   // a fetched sound: a local path, or an address of our back-end
    std::string nameInResourceFolder;  // a sound loaded by path from the assets
    bool isStreamSound = false;
    bool isResourceSound = false;
    engine::Ref<engine::AudioSource> currentSource;
    bool pauseEffect = false;
    float stopAt = 0;  // seconds; 0: play to the end
    float delayToPlay = 0;

    void Stop();
    void Pause(bool value);
    // Trigger at the start (OnStart) or at the clip's end (OnEnd).
    void SetEventTrigger(soundEventType type, std::string func, engine::GameObject* target);
    void SetEventTriggerCustom(std::string func, engine::GameObject* target, float secondsToTriggerEvent);

    // Play state (not in the files).
    float level = 0;       // the track's part of the volume, ramping after Volume and Mute
    float levelFrom = 0;   // the ramp's start
    float levelTo = 0;     // and its goal
    float levelTime = -1;  // seconds into the ramp; below 0: none
    float fadeGain = 1;    // the fades' part of the volume
    bool fadingIn = false;
    bool fadingOut = false;
    bool waitingForClip = false;  // a fetched sound queued until its clip is there
    float lastTime = 0;           // the source's time in the last frame (to see a loop wrap)
    float Length() const;
    float Volume() const { return level * fadeGain; }
  };

  // Set-up (the prefab).
  std::vector<Sound> normalSounds;    // sounds with their clips
  std::vector<Sound> streamSounds;    // sounds fetched from an address
  std::vector<Sound> resourceSounds;  // sounds loaded by path
  std::vector<std::string> languages;
  std::string startingLanguage = "All";
  bool useMultiLanguage = false;
  bool usePool = true;
  int poolSize = 16;  // the pool objects made at start, each with one audio source
  bool useSameSM = true;
  bool downloadAtStart = false;
  bool playAtStart = true;
  std::vector<std::string> StartingBkgsSounds;  // "scene;sound"; a scene part ending in "*" matches as a prefix
  bool dontStopIfSameSound = true;
  float bkgVolume = 1, efxVolume = 1, voiVolume = 1;
  int fpsInitial = 60;

  // The live manager, or null.
  static SoundManager* I();
  // Makes the manager from its prefab unless one lives; logs and returns
  // null when the prefab cannot be read.
  static SoundManager* Spawn(const std::string& path = kPrefabPath);

  Sound* Play(std::string_view name, float delay = 0, float playAt = 0, float stopAt = -1);
  void Stop(std::string_view name);
  void PlayEnvironment(bool play) { Mute(!play, track::VoiceSound); }
  void Mute(bool mute, track compareTrack);
  bool bkgMuted() const { return muted_[0]; }
  bool efxMuted() const { return muted_[1]; }
  bool voiceMuted() const { return muted_[2]; }
  bool allMuted() const { return allMuted_; }
  void Volume(float volume, track trackCompare);
  float backgroundVolume() const { return holds_[0]; }
  float effectsVolume() const { return holds_[1]; }
  float voiceVolume() const { return holds_[2]; }
  float allVolume() const { return holds_[3]; }
  void StopAllSounds();
  void PlayAllSounds();
  const std::string& language() const { return language_; }
  void SetLanguage(const std::string& name);
  int fps() const { return fps_; }
  void SetFps(int v) { fps_ = v < 1 ? 1 : v; }

  Sound* GetSound(std::string_view clipName);
  std::vector<Sound*> GetSounds(std::string_view clipName);
  std::vector<Sound*> GetSounds(track trackCompare);
  Sound* GetSoundPlaying(std::string_view clipName);
  std::vector<Sound*> GetSoundPlaying(track trackCompare);

  // New catalogue entries: with a clip, fetched from an address, loaded by
  // path. The entry returned stays valid until the next one is added.
  Sound& AddSound(std::shared_ptr<engine::AudioClip> clip, std::string name, soundTrack t, bool loop = false,
                  std::string language = "All");
  Sound& AddStreamSound(std::string url, std::string name, soundTrack t, bool loop = false,
                        std::string language = "All");
  Sound& AddResourceSound(std::string path, std::string name, soundTrack t, bool loop = false,
                          std::string language = "All");
  // Starts fetching every entry with an address that has no clip yet.
  void DownloadAll();

  const std::vector<Sound>& AllSounds() const { return allSounds_; }
  const std::list<Sound>& AllPlaying() const { return playing_; }

  // The Sound port.
  void PlaySound(std::string_view name) override { Play(name); }
  void StopSound(std::string_view name) override { Stop(name); }
  void EnvironmentSound(int n) override { PlayEnvironment(n != 0); }
  void SoundVolume(float v) override { Volume(v, track::All); }
  void Music(bool on) override;

  // A scene has loaded: its background sound replaces the last scene's.
  void ChangeScene(const std::string& sceneName);

  // The background entry of `scene` in `entries` ("scene;sound"), or empty:
  // the scene part lower-cased against `scene` lower-cased without spaces.
  static std::string MatchScene(const std::vector<std::string>& entries, const std::string& scene);

  SoundManager() = default;
  SoundManager(const SoundManager& o);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  engine::AudioSource* TakeSource(Sound& s);
  void Start(Sound& s, float delay, float playAt);
  void Ramp(Sound& s, float to);
  void StepPlaying(Sound& s, float dt, bool& drop);
  void OnPause(bool paused);
  void StartDownload(Sound& entry);
  void PollDownloads();
  float HoldOf(soundTrack t) const { return holds_[static_cast<size_t>(t)]; }

  std::vector<Sound> allSounds_;
  std::list<Sound> playing_;
  std::vector<engine::Ref<engine::AudioSource>> pool_;
  std::array<float, 4> holds_{1, 1, 1, 1};
  std::array<bool, 3> muted_{false, false, false};
  bool allMuted_ = false;
  bool appPaused_ = false;
  int fps_ = 60;
  std::string language_ = "All";
  std::string previousScene_;
  struct Download;
  std::vector<std::shared_ptr<Download>> downloads_;
  engine::EventHandle sceneLoaded_, paused_;
  Port<game::Sound>::Registration soundPort_;
};

}  // namespace game
