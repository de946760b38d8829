// The sound manager: the catalogue, playing by name, the per-frame fades,
// triggers and clean-up, volumes and mute, pause, and the background sound
// of each scene.
#include "game/audio/sound_manager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/application.h"
#include "engine/render/camera.h"
#include "engine/scene/prefabs.h"
#include "game/audio/music_player.h"

namespace game {

namespace {

// Plays named sounds by copying entries of a catalogue. Awake fills allSounds_ from the three
// configured lists; Play picks an entry by name and language, copies it, lends the copy an
// AudioSource and adds it to playing_. From then on LateUpdate steps the copies, moving their
// ramps and fades, firing their triggers and dropping those that have ended. Volume and Mute
// change the levels kept per track and ramp the sounds already playing towards them. ChangeScene
// uses the same Play and Stop for the background sounds, so Awake has the catalogue and the pool
// ready before it calls it.
constexpr const char* kSoundLog = "SoundManager";
// Seconds over which a change of volume or mute reaches the sounds playing.
constexpr float kVolumeRamp = 1.0f;
// Seconds an emitter made outside the pool outlives its clip.
constexpr float kEmitterLinger = 5.0f;

// The static inside the function is made on first use, so it does not depend on the order in which
// other statics are built.
engine::Ref<SoundManager>& Instance() {
  static engine::Ref<SoundManager> ref;
  return ref;
}

std::string Lower(std::string s) {
  // The character goes through unsigned char because tolower is undefined for negative values,
  // which a plain char can hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Used to compare trigger times to a hundredth of a second: 1.996 and 2.0 both give 2.0, so a
// trigger may fire a few milliseconds early.
float Round2(float v) { return std::round(v * 100.0f) / 100.0f; }

// A sound by its path in the assets ("extra/bell.ogg"), or by a clip name of
// assets/sounds or assets/music.
std::shared_ptr<engine::AudioClip> LoadByPath(const std::string& path, const std::string& name) {
  // The dot decides: "bell" is looked up as a clip name, "extra/bell.ogg" is resolved as a file.
  if (path.find('.') == std::string::npos) return engine::Audio::Get().Clip(path);
  std::filesystem::path file = engine::Resources::Resolve(path);
  if (file.empty()) {
    engine::log::Warn(kSoundLog, "{}: there is no sound file '{}' in the assets", name, path);
    return nullptr;
  }
  return engine::AudioClip::LoadFile(file.string(), name);
}

// The emitters made without a pool and the time each has left.
struct Emitter {
  // Held by Ref, so that an emitter destroyed by someone else is noticed in LateUpdate and leaves
  // the list.
  engine::Ref<engine::GameObject> object;
  float left;
};
std::vector<Emitter>& Emitters() {
  static std::vector<Emitter> e;
  return e;
}

}  // namespace

// ---- entries

float SoundManager::Sound::Length() const { return clip ? clip->Length() : 0.0f; }

void SoundManager::Sound::Stop() {
  // Stops the source only. The entry stays in playing_ until a later StepPlaying finds the source
  // silent and drops it.
  if (engine::AudioSource* src = currentSource.Get()) src->Stop();
}

void SoundManager::Sound::Pause(bool value) {
  // The flag also makes LateUpdate pass over this sound, so its fades, ramp and trigger stand
  // still and its silence is not taken for the end.
  pauseEffect = value;
  if (engine::AudioSource* src = currentSource.Get()) {
    if (value)
      src->Pause();
    else
      src->UnPause();
  }
}

void SoundManager::Sound::SetEventTrigger(soundEventType type, std::string func, engine::GameObject* target) {
  // A time of 0 fires as soon as the sound runs; -1 stands for the end of the clip, whatever its
  // length.
  SetEventTriggerCustom(std::move(func), target, type == soundEventType::OnStart ? 0.0f : -1.0f);
}

void SoundManager::Sound::SetEventTriggerCustom(std::string func, engine::GameObject* target,
                                                float secondsToTriggerEvent) {
  functionForTrigger = std::move(func);
  targetForTrigger = target;
  timeToTrigger = secondsToTriggerEvent;
  // Arms the trigger for one shot. StepPlaying disarms it on firing, so a further message needs
  // another call.
  trigger = true;
  canShootEvent = true;
}

// ---- life

SoundManager::SoundManager(const SoundManager& o)
    : ComponentT(o),
      normalSounds(o.normalSounds),
      streamSounds(o.streamSounds),
      resourceSounds(o.resourceSounds),
      languages(o.languages),
      startingLanguage(o.startingLanguage),
      useMultiLanguage(o.useMultiLanguage),
      usePool(o.usePool),
      poolSize(o.poolSize),
      useSameSM(o.useSameSM),
      downloadAtStart(o.downloadAtStart),
      playAtStart(o.playAtStart),
      StartingBkgsSounds(o.StartingBkgsSounds),
      dontStopIfSameSound(o.dontStopIfSameSound),
      bkgVolume(o.bkgVolume),
      efxVolume(o.efxVolume),
      voiVolume(o.voiVolume),
      fpsInitial(o.fpsInitial) {}

SoundManager* SoundManager::I() { return Instance().Get(); }

SoundManager* SoundManager::Spawn(const std::string& path) {
  // With a manager already there the path is ignored and no prefab is loaded.
  if (SoundManager* s = I()) return s;
  engine::GameObject* tpl = engine::Prefabs::Load(path);
  if (!tpl) {
    engine::log::Error(kSoundLog, "SoundManager ] prefab '{}' ERROR: the game stays silent", path);
    return nullptr;
  }
  engine::GameObject* root = engine::GameObject::Instantiate(*tpl);
  root->SetName("SoundManager");
  return root->GetComponent<SoundManager>();
}

void SoundManager::Awake() {
  if (SoundManager* other = I(); other && other != this) {
    // The newcomer's own setting decides. It returns before touching the instance, the pool or the
    // subscriptions, so the running manager is undisturbed.
    if (useSameSM) {
      engine::GameObject::Destroy(&gameObject());
      return;
    }
    // The newest one takes over; the old one goes with its scene.
  }
  Instance() = this;
  // Leaving the parent keeps the manager from being destroyed along with it when the scene goes.
  if (transform().Parent()) transform().SetParent(nullptr, true);
  engine::Runtime::Current().Scenes().DontDestroyOnLoad(gameObject());

  // One ear: the manager's own.
  for (engine::Scene* scene : engine::Runtime::Current().Scenes().LoadedScenes()) {
    for (engine::GameObject* r : scene->RootObjects()) {
      std::vector<engine::AudioListener*> found;
      r->GetComponentsInChildren(found, true);
      for (engine::AudioListener* l : found)
        if (&l->gameObject() != &gameObject()) engine::GameObject::Destroy(l);
    }
  }
  if (!gameObject().GetComponent<engine::AudioListener>()) gameObject().AddComponent<engine::AudioListener>();

  allSounds_.clear();
  // The catalogue holds copies, so changing the three lists after this point has no effect on what
  // Play finds.
  for (auto* list : {&normalSounds, &streamSounds, &resourceSounds})
    for (const Sound& s : *list) allSounds_.push_back(s);
  for (Sound& s : allSounds_) {
    // An address or a resource path is enough to mark the kind of entry. Such clips are left for
    // later, by download or at the first Play; the rest are loaded here, under the entry's name
    // when clipName is empty.
    if (!s.URL.empty()) s.isStreamSound = true;
    if (!s.nameInResourceFolder.empty()) s.isResourceSound = true;
    if (!s.clip && !s.isStreamSound && !s.isResourceSound)
      s.clip = engine::Audio::Get().Clip(s.clipName.empty() ? s.name : s.clipName);
  }

  pool_.clear();
  if (usePool) {
    // The pool never grows, so poolSize is the most sounds that can be heard at once when usePool
    // is on.
    for (int i = 0; i < poolSize; ++i) {
      engine::GameObject* go = engine::GameObject::Create("AudioPool" + std::to_string(i), &transform());
      pool_.emplace_back(go->AddComponent<engine::AudioSource>());
    }
  }
  // The order must follow the values of the track enum, since Volume uses them as indices into
  // this array.
  holds_ = {std::clamp(bkgVolume, 0.0f, 1.0f), std::clamp(efxVolume, 0.0f, 1.0f), std::clamp(voiVolume, 0.0f, 1.0f),
            1.0f};
  language_ = startingLanguage;
  SetFps(fpsInitial);
  if (downloadAtStart) DownloadAll();
  if (playAtStart) {
    engine::Ref<SoundManager> self(this);
    sceneLoaded_ =
        engine::Runtime::Current().Scenes().sceneLoaded.Subscribe([self](engine::Scene& s, engine::LoadSceneMode) {
          if (SoundManager* m = self.Get()) m->ChangeScene(s.Name());
        });
    // A scene that was active before the subscription raises no event here, so its background is
    // started directly.
    if (engine::Scene* active = engine::Runtime::Current().Scenes().ActiveScene()) ChangeScene(active->Name());
  }
  {
    engine::Ref<SoundManager> self(this);
    paused_ = engine::Application::Get().onPause.Subscribe([self](bool p) {
      if (SoundManager* m = self.Get()) m->OnPause(p);
    });
  }
  soundPort_ = Port<game::Sound>::Register(*this);
}

void SoundManager::OnDestroy() {
  // A newer manager may have taken over already, and its registration must survive the end of the
  // old one.
  if (Instance().Get() == this) Instance() = nullptr;
  soundPort_.Reset();
  if (engine::Runtime::HasCurrent()) {
    engine::Runtime::Current().Scenes().sceneLoaded.Unsubscribe(sceneLoaded_);
    engine::Application::Get().onPause.Unsubscribe(paused_);
  }
  // A sound placed in the world has been moved out from under this object, so it would not go
  // silent with the children.
  for (Sound& s : playing_) s.Stop();
  playing_.clear();
}

// ---- the catalogue

SoundManager::Sound& SoundManager::AddSound(std::shared_ptr<engine::AudioClip> clip, std::string name, soundTrack t,
                                            bool loop, std::string language) {
  Sound s;
  s.clip = std::move(clip);
  s.name = std::move(name);
  s.track = t;
  s.loop = loop;
  s.language = std::move(language);
  allSounds_.push_back(std::move(s));
  return allSounds_.back();
}

SoundManager::Sound& SoundManager::AddStreamSound(std::string url, std::string name, soundTrack t, bool loop,
                                                  std::string language) {
  // Nothing is fetched yet: the clip stays null until DownloadAll or the first Play asks for it.
  Sound& s = AddSound(nullptr, std::move(name), t, loop, std::move(language));
  s.URL = std::move(url);
  s.isStreamSound = true;
  return s;
}

SoundManager::Sound& SoundManager::AddResourceSound(std::string path, std::string name, soundTrack t, bool loop,
                                                    std::string language) {
  Sound& s = AddSound(nullptr, std::move(name), t, loop, std::move(language));
  // The path is only stored; Play loads the clip when the sound is first wanted.
  s.nameInResourceFolder = std::move(path);
  s.isResourceSound = true;
  return s;
}

SoundManager::Sound* SoundManager::GetSound(std::string_view clipName) {
  // Gives the first entry of that name in the catalogue. Changing it affects later plays, not the
  // copies already sounding.
  for (Sound& s : allSounds_)
    if (s.name == clipName) return &s;
  engine::log::Warn(kSoundLog, "There's no: {} AudioClip set. Check the typo", clipName);
  return nullptr;
}

std::vector<SoundManager::Sound*> SoundManager::GetSounds(std::string_view clipName) {
  std::vector<Sound*> out;
  for (Sound& s : allSounds_)
    if (s.name == clipName) out.push_back(&s);
  if (out.empty()) engine::log::Warn(kSoundLog, "There's no: {} AudioClip set. Check the typo", clipName);
  return out;
}

namespace {
const char* TrackName(track t) {
  switch (t) {
    case track::BackgroundSound:
      return "BackgroundSound";
    case track::EffectSound:
      return "EffectSound";
    case track::VoiceSound:
      return "VoiceSound";
    case track::All:
      return "All";
  }
  return "?";
}
// Compares two different enums by number, so the background, effect and voice values of both must
// stay in step.
bool OnTrack(soundTrack s, track t) { return t == track::All || static_cast<int>(s) == static_cast<int>(t); }
}  // namespace

std::vector<SoundManager::Sound*> SoundManager::GetSounds(track trackCompare) {
  std::vector<Sound*> out;
  for (Sound& s : allSounds_)
    if (OnTrack(s.track, trackCompare)) out.push_back(&s);
  if (out.empty()) engine::log::Warn(kSoundLog, "There's no: {} Track set. Check the typo", TrackName(trackCompare));
  return out;
}

SoundManager::Sound* SoundManager::GetSoundPlaying(std::string_view clipName) {
  // Finds the first live copy. The pointer must not be kept across frames, as LateUpdate erases
  // the copy once the sound ends. Null, with the warning, also covers a known sound that is just
  // not playing.
  for (Sound& s : playing_)
    if (s.name == clipName) return &s;
  engine::log::Warn(kSoundLog, "There's no: {} AudioClip set. Check the typo", clipName);
  return nullptr;
}

std::vector<SoundManager::Sound*> SoundManager::GetSoundPlaying(track trackCompare) {
  std::vector<Sound*> out;
  for (Sound& s : playing_)
    if (OnTrack(s.track, trackCompare)) out.push_back(&s);
  if (out.empty()) engine::log::Warn(kSoundLog, "There's no: {} Track set. Check the typo", TrackName(trackCompare));
  return out;
}

void SoundManager::SetLanguage(const std::string& name) {
  // An unknown name leaves the language as it was. A change counts from the next Play; sounds
  // already playing go on.
  if (std::find(languages.begin(), languages.end(), name) == languages.end()) {
    engine::log::Warn(kSoundLog, "Couldn't find {} language. Please check the typo.", name);
    return;
  }
  language_ = name;
}

// ---- playing

SoundManager::Sound* SoundManager::Play(std::string_view name, float delay, float playAt, float stopAt) {
  // Entries may share a name as variants of one sound, so the matches are gathered first and one
  // is picked from them.
  std::vector<size_t> found;
  for (size_t i = 0; i < allSounds_.size(); ++i)
    if (allSounds_[i].name == name) found.push_back(i);
  if (found.empty()) {
    engine::log::Warn(kSoundLog, "You sent the wrong name, there's none : {} Sound", name);
    return nullptr;
  }
  // An entry marked "All" suits any language.
  auto speaks = [this](const Sound& s) { return s.language == "All" || s.language == language_; };
  size_t pick = found.front();
  if (found.size() > 1) {
    size_t start = static_cast<size_t>(engine::Random::Game().Range(0, static_cast<int>(found.size())));
    pick = found[start];
    if (useMultiLanguage) {
      if (languages.empty()) {
        engine::log::Warn(kSoundLog, "You are using Multi Language Feature, but you have no language created.");
        return nullptr;
      }
      bool any = false;
      for (size_t k = 0; k < found.size(); ++k) {
        // Walks round the matches from the random start and takes the first that suits the
        // language. With three matches and a start of 2 the order is 2, 0, 1.
        size_t at = found[(start + k) % found.size()];
        if (speaks(allSounds_[at])) {
          pick = at;
          any = true;
          break;
        }
      }
      // A missing translation is silence, not another language.
      if (!any) return nullptr;
    }
  } else if (useMultiLanguage && !speaks(allSounds_[pick])) {
    return nullptr;
  }

  // The copy carries the fades, ramp and timers of this one playing, so the same entry can sound
  // several times at once.
  Sound s = allSounds_[pick];
  if (s.isResourceSound && !s.clip) {
    s.clip = LoadByPath(s.nameInResourceFolder, s.name);
    // Stored in the catalogue as well, so that the file is not read again at the next Play.
    allSounds_[pick].clip = s.clip;
  }
  if (!s.clip && !s.isStreamSound) return nullptr;  // its clip is missing (logged once by the loader)
  engine::AudioSource* src = TakeSource(s);
  if (!src) return nullptr;  // every pool source is busy: dropped

  // A pool source may still sit where an earlier sound in the world left it, so it is brought home
  // before it is placed.
  src->transform().SetParent(&transform(), false);
  src->transform().SetLocalPosition(engine::Vec3(0, 0, 0));
  // A new sound takes its level at once; the gradual change is for sounds that are already heard.
  s.level = allMuted_ ? 0.0f : HoldOf(s.track);
  s.fadeGain = 1;
  if (s._3D) {
    src->transform().SetParent(nullptr, true);
    engine::Transform* target = s.tTarget.Get();
    if (s.followObject && target) {
      src->transform().SetParent(target, false);
      src->transform().SetLocalPosition(engine::Vec3(0, 0, 0));
    }
    // A fixed position wins over the target's. Only x and y are tested, so (0, 0, 5) counts as not
    // set.
    if (s.v3Target.x != 0 || s.v3Target.y != 0)
      src->transform().SetPosition(s.v3Target);
    else if (target)
      src->transform().SetPosition(target->Position());
    src->spatialBlend = 1;
  } else {
    src->spatialBlend = 0;
  }
  const float length = s.Length();
  s.fadingIn = s.fadeIn && s.timeToFadeIn > 0;
  // The gain starts at 0 so that nothing is heard at full volume before the first step of the
  // fade.
  if (s.fadingIn) {
    s.fadeGain = 0;
    s.controllerFadeIn = 0;
  }
  s.fadingOut = false;
  // The fade is placed to finish with the clip: 10 s with a fade of 2 s starts at 8 s. A fade as
  // long as the clip or longer is dropped.
  if (s.fadeOut && s.timeToFadeOut > 0 && s.timeToFadeOut < length) {
    s.controllerFadeOut = length - s.timeToFadeOut;
    s.fadeOutTimer = 0;
  } else {
    s.fadeOut = false;
  }
  // Zero means play to the end; a stop time outside the clip is treated the same way.
  s.stopAt = stopAt > 0 && stopAt < length ? stopAt : 0;
  src->loop = s.loop;
  src->clip = s.clip;
  src->volume = s.Volume();
  s.currentSource = src;
  // Arms the trigger for -1 (the end) and for any time from 0 up. A value below -1 means no
  // trigger.
  s.trigger = s.timeToTrigger >= -1;
  s.delayToPlay = std::max(0.0f, delay);
  // Starting from the offset keeps the first step from taking the position for a loop's new pass.
  s.lastTime = std::max(0.0f, playAt);
  // A negative time marks that no ramp is running.
  s.levelTime = -1;
  playing_.push_back(std::move(s));
  Sound& live = playing_.back();
  if (live.isStreamSound && !live.clip) {
    // The flag keeps StepPlaying from dropping a sound that is silent only because its clip has
    // not come; PollDownloads starts it later.
    live.waitingForClip = true;
    StartDownload(allSounds_[pick]);
  } else {
    Start(live, live.delayToPlay, playAt);
  }
  return &live;
}

void SoundManager::Start(Sound& s, float delay, float playAt) {
  engine::AudioSource* src = s.currentSource.Get();
  if (!src) return;
  // Set again because OnPause or the pool's clean-up may have taken the clip off the source.
  src->clip = s.clip;
  if (delay > 0) {
    // The engine's delayed start cannot begin past the clip's start; a
    // sound that is both delayed and offset starts at its offset late.
    src->PlayDelayed(delay);
    if (playAt > 0) src->SetTime(playAt);
  } else {
    src->Play(playAt);
  }
}

engine::AudioSource* SoundManager::TakeSource(Sound& s) {
  if (usePool) {
    for (auto& r : pool_) {
      engine::AudioSource* src = r.Get();
      // A source is free when it is silent or holds no clip; the first free one in pool order is
      // used.
      if (src && (!src->IsPlaying() || !src->clip)) {
        src->Stop();
        // A sound that played here before lets go of it.
        for (Sound& p : playing_)
          if (p.currentSource.Get() == src) p.currentSource = nullptr;
        return src;
      }
    }
    return nullptr;
  }
  engine::GameObject* go = engine::GameObject::Create("AudioEmitter", &transform());
  auto* src = go->AddComponent<engine::AudioSource>();
  // A looping sound has no end to count down to, so its emitter is not listed. A 3 s clip without
  // delay gives its emitter 8 s.
  if (!s.loop) Emitters().push_back({engine::Ref<engine::GameObject>(go), s.Length() + s.delayToPlay + kEmitterLinger});
  return src;
}

void SoundManager::Stop(std::string_view name) {
  // Stops every live copy of that name, not just the first.
  for (Sound& s : playing_)
    if (s.name == name) s.Stop();
}

void SoundManager::StopAllSounds() {
  for (Sound& s : playing_) s.Stop();
}

void SoundManager::PlayAllSounds() {
  for (Sound& s : playing_) {
    // Starts again from the beginning, without the original delay or offset. Sounds already
    // dropped from the list do not come back.
    if (!s.currentSource) continue;
    s.Stop();
    Start(s, 0, 0);
  }
}

// ---- volume and mute

void SoundManager::Ramp(Sound& s, float to) {
  // The ramp starts from the level reached so far, so a second change during the first does not
  // jump.
  s.levelFrom = s.level;
  s.levelTo = to;
  s.levelTime = 0;
}

void SoundManager::Volume(float volume, track trackCompare) {
  // The clamped value is both kept for sounds played later and used as the target for those
  // playing now.
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (trackCompare == track::All)
    holds_.fill(volume);
  else
    holds_[static_cast<size_t>(trackCompare)] = volume;
  for (Sound& s : playing_)
    if (OnTrack(s.track, trackCompare)) Ramp(s, volume);
}

void SoundManager::Mute(bool mute, track compareTrack) {
  if (compareTrack == track::All)
    muted_.fill(mute);
  else
    muted_[static_cast<size_t>(compareTrack)] = mute;
  // The held volumes are not touched by muting, which is how unmuting finds the level to go back
  // to.
  allMuted_ = muted_[0] && muted_[1] && muted_[2];
  for (Sound& s : playing_)
    if (OnTrack(s.track, compareTrack)) Ramp(s, mute ? 0.0f : HoldOf(s.track));
}

void SoundManager::Music(bool on) {
  MusicPlayer* music = MusicPlayer::I();
  if (on)
    music->Play();
  else
    music->Stop();
}

// ---- every frame

void SoundManager::StepPlaying(Sound& s, float dt, bool& drop) {
  // Moves one sound on by a frame: ramp, delay, fades, trigger, volume, then the test for the end.
  // Setting drop asks LateUpdate to erase it, which this method cannot do while its caller is
  // iterating.
  engine::AudioSource* src = s.currentSource.Get();
  if (!src) {
    // Its source went (stopped and taken by another sound, or destroyed).
    drop = !s.waitingForClip;
    return;
  }
  if (s.waitingForClip) return;
  // Linear over kVolumeRamp: going from 1 to 0.5, the level is 0.875 after a quarter of a second.
  if (s.levelTime >= 0) {
    s.levelTime += dt;
    float t = std::min(1.0f, s.levelTime / kVolumeRamp);
    s.level = s.levelFrom + (s.levelTo - s.levelFrom) * t;
    if (t >= 1) {
      s.level = s.levelTo;
      s.levelTime = -1;
    }
  }
  // State and position are read once, before the steps below can stop the source, so they agree on
  // what this frame began with.
  const bool playing = src->IsPlaying();
  const float time = src->Time();
  const bool started = playing && s.delayToPlay <= 0;
  // Counts alongside the source's own delayed start. Until it runs out, silence means not begun
  // rather than ended.
  if (s.delayToPlay > 0) s.delayToPlay -= dt;
  if (started && s.fadingIn) {
    // Fades count frames, not seconds: at an fps_ of 60 a fade of 2 s takes 120 steps, and after
    // 30 of them the gain is 0.25.
    s.controllerFadeIn += 1;
    s.fadeGain = std::min(1.0f, s.controllerFadeIn / (s.timeToFadeIn * static_cast<float>(fps_)));
    if (s.fadeGain >= 1) s.fadingIn = false;
  }
  if (started && s.stopAt > 0 && time >= s.stopAt) src->Stop();
  if (started && s.fadeOut) {
    if (time + 1e-4f < s.lastTime) {  // a loop's new pass fades out again at its end
      s.fadeOutTimer = 0;
      s.fadingOut = false;
    }
    // The test for a zero timer keeps a fade that has finished from starting again within the same
    // pass.
    if (!s.fadingOut && s.fadeOutTimer == 0 && time >= s.controllerFadeOut) s.fadingOut = true;
    if (s.fadingOut) {
      s.fadeOutTimer += 1;
      s.fadeGain = std::max(0.0f, 1.0f - s.fadeOutTimer / (s.timeToFadeOut * static_cast<float>(fps_)));
      if (s.fadeGain <= 0) {
        s.fadingOut = false;  // the timer stays up until the next pass
        // A loop plays on after its fade, so the gain has to come back: gradually when it has a
        // fade-in, otherwise at once. A sound that does not loop is stopped, and the test at the
        // end of this method can drop it.
        if (s.loop) {
          s.fadingIn = s.fadeIn && s.timeToFadeIn > 0;
          s.controllerFadeIn = 0;
          if (!s.fadingIn) s.fadeGain = 1;
        } else {
          src->Stop();
        }
      }
    }
  }
  if (s.trigger) {
    const float at = s.timeToTrigger < 0 ? s.Length() : s.timeToTrigger;
    // Asks the source again, since the stop time or the fade may have stopped it just above.
    const bool ended = !src->IsPlaying() && s.delayToPlay <= 0;
    // A trigger at the end has two ways to fire, because the source may fall silent between frames
    // before the last hundredth is seen.
    if ((started && Round2(time) >= Round2(at)) || (ended && s.timeToTrigger < 0)) {
      // Disarmed before the messages go out, so that a receiver may arm it again for another shot.
      s.trigger = false;
      engine::GameObject* target = s.targetForTrigger.Get() ? s.targetForTrigger.Get() : &gameObject();
      // Gathered before any is called, since a receiver may add or remove components on the
      // target.
      std::vector<SoundTriggerReceiver*> receivers;
      for (auto& c : target->Components())
        if (auto* r = dynamic_cast<SoundTriggerReceiver*>(c.get())) receivers.push_back(r);
      const std::string func = s.functionForTrigger.empty() ? kDefaultTrigger : s.functionForTrigger;
      for (SoundTriggerReceiver* r : receivers) r->OnSoundMessage(func, s.name);
    }
  }
  // Written every frame, so a volume set directly on the source does not last.
  src->volume = s.Volume();
  s.lastTime = time;
  // Silence alone is not the end: a delay still running, a trigger not yet fired or a pause keeps
  // the sound listed. Taking the clip off marks a pool source as free.
  if (!src->IsPlaying() && s.delayToPlay <= 0 && !s.trigger && !s.pauseEffect) {
    src->clip = nullptr;
    s.currentSource = nullptr;
    drop = true;
  }
}

void SoundManager::LateUpdate() {
  // Unscaled time keeps ramps and emitters moving while the game's time is stopped.
  const float dt = engine::Time::UnscaledDeltaTime();
  // The ear sits with the camera, so that a sound in the world is heard
  // from where the player looks.
  if (engine::Camera* cam = engine::Camera::Main()) {
    transform().SetPosition(cam->transform().Position());
    transform().SetRotation(cam->transform().Rotation());
  }
  // While the app is away its sounds wait, stopped, for it to come back.
  if (appPaused_) return;
  for (auto& r : pool_)
    if (engine::AudioSource* src = r.Get(); src && src->clip && !src->IsPlaying()) {
      bool held = false;  // paused, or waiting for its fetched clip
      for (const Sound& s : playing_)
        held = held || (s.currentSource.Get() == src && (s.pauseEffect || s.waitingForClip));
      if (!held) src->clip = nullptr;
    }
  // Comes before the stepping, so that a clip that has just arrived is started and then stepped in
  // the same frame.
  PollDownloads();
  for (auto it = playing_.begin(); it != playing_.end();) {
    bool drop = false;
    if (!it->pauseEffect) StepPlaying(*it, dt, drop);
    it = drop ? playing_.erase(it) : std::next(it);
  }
  auto& emitters = Emitters();
  for (auto it = emitters.begin(); it != emitters.end();) {
    // The early return above holds this countdown too while the app is away, so emitters are still
    // there when it comes back.
    it->left -= dt;
    if (!it->object || it->left <= 0) {
      if (engine::GameObject* go = it->object.Get()) engine::GameObject::Destroy(go);
      it = emitters.erase(it);
    } else {
      ++it;
    }
  }
}

void SoundManager::OnPause(bool paused) {
  appPaused_ = paused;
  if (paused) {
    for (auto it = playing_.begin(); it != playing_.end();) {
      engine::AudioSource* src = it->currentSource.Get();
      // Without a source there is nothing to start again later, so the entry goes now.
      if (!src) {
        it = playing_.erase(it);
        continue;
      }
      if (!src->IsPlaying()) src->clip = nullptr;
      src->Stop();
      ++it;
    }
  } else {
    // Sounds begin again from their start, with no delay. One still without a clip is left for
    // PollDownloads.
    for (Sound& s : playing_)
      if (s.currentSource && s.clip) Start(s, 0, 0);
  }
}

// ---- the background of each scene

std::string SoundManager::MatchScene(const std::vector<std::string>& entries, const std::string& scene) {
  // The scene name loses its capitals and spaces, while an entry loses only its capitals; an entry
  // for "World Map" must therefore be written "worldmap".
  std::string key = Lower(scene);
  key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
  for (const std::string& e : entries) {
    auto semi = e.find(';');
    if (semi == std::string::npos) continue;
    std::string part = Lower(e.substr(0, semi));
    // A trailing star matches by beginning: "store*;shop" gives "shop" for "Store 2". A lone star
    // fits any scene. The first match wins, so general entries belong after particular ones.
    bool prefix = !part.empty() && part.back() == '*';
    if (prefix) part.pop_back();
    if (prefix ? key.rfind(part, 0) == 0 : key == part) return e.substr(semi + 1);
  }
  return {};
}

void SoundManager::ChangeScene(const std::string& sceneName) {
  std::string next = MatchScene(StartingBkgsSounds, sceneName);
  // Empty on the first call, when there is no earlier background to stop.
  std::string last = previousScene_.empty() ? std::string() : MatchScene(StartingBkgsSounds, previousScene_);
  // Updated before the early return below, so the next change compares with the scene really left.
  previousScene_ = Lower(sceneName);
  if (dontStopIfSameSound && !next.empty() && next == last) return;
  // A scene without an entry still ends the previous background here, unlike in the music player,
  // where it keeps playing.
  if (!last.empty() && last != "None") Stop(last);
  if (!next.empty() && next != "None") Play(next);
}

}  // namespace game

// ---- scene file binding

#include "engine/scene/registry.h"
#include "game/audio/register_audio.h"

namespace game {

void BindSoundManager() {
  using engine::Registry;
  Registry::Enum<soundTrack>("soundTrack", {{"BackgroundSound", soundTrack::BackgroundSound},
                                            {"EffectSound", soundTrack::EffectSound},
                                            {"VoiceSound", soundTrack::VoiceSound}});
  using S = SoundManager::Sound;
  // Describes one entry for the three lists bound below. The clip and the stream and resource
  // marks are not bound, because Awake works them out from clipName, URL and nameInResourceFolder.
  Registry::Struct<S>("Sound")
      .Field("clipName", &S::clipName)
      .Field("name", &S::name)
      .Field("track", &S::track)
      .Field("loop", &S::loop)
      .Field("fadeIn", &S::fadeIn)
      .Field("timeToFadeIn", &S::timeToFadeIn)
      .Field("fadeOut", &S::fadeOut)
      .Field("timeToFadeOut", &S::timeToFadeOut)
      .Field("_3D", &S::_3D)
      .Field("v3Target", &S::v3Target)
      .Field("followObject", &S::followObject)
      .Field("functionForTrigger", &S::functionForTrigger)
      .Field("timeToTrigger", &S::timeToTrigger)
      .Field("language", &S::language)
      .Field("URL", &S::URL)
      .Field("nameInResourceFolder", &S::nameInResourceFolder);
  // The strings are the names the scene data uses, so renaming a member in the code must leave
  // them as they are.
  Registry::Component<SoundManager>("SoundManager")
      .Field("normalSounds", &SoundManager::normalSounds)
      .Field("streamSounds", &SoundManager::streamSounds)
      .Field("resourceSounds", &SoundManager::resourceSounds)
      .Field("languages", &SoundManager::languages)
      .Field("startingLanguage", &SoundManager::startingLanguage)
      .Field("useMultiLanguage", &SoundManager::useMultiLanguage)
      .Field("usePool", &SoundManager::usePool)
      .Field("poolSize", &SoundManager::poolSize)
      .Field("useSameSM", &SoundManager::useSameSM)
      .Field("downloadAtStart", &SoundManager::downloadAtStart)
      .Field("playAtStart", &SoundManager::playAtStart)
      .Field("StartingBkgsSounds", &SoundManager::StartingBkgsSounds)
      .Field("dontStopIfSameSound", &SoundManager::dontStopIfSameSound)
      .Field("bkgVolume", &SoundManager::bkgVolume)
      .Field("efxVolume", &SoundManager::efxVolume)
      .Field("voiVolume", &SoundManager::voiVolume)
      .Field("fpsInitial", &SoundManager::fpsInitial);
}

}  // namespace game
