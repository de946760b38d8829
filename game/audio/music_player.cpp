// The music player's sequences (play, stop, the fades) as steps run every
// frame on real time, and its choice of piece per scene.
#include "game/audio/music_player.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/audio/sound_manager.h"
#include "game/data/global_setting.h"

namespace game {

namespace {
// Drives one audio source with two timers that run side by side: step_ and stepTime_ say what
// happens next and when, while fadeTime_ moves the volume from fadeFrom_ to fadeTo_. Scene events
// pick a piece through SetPiece, which calls Play or Stop; these set up a step and a fade, and
// Update carries them through. A change of piece runs PlayWait, StartPiece, then PlayFade. piece_
// is the piece wanted and _currentAlias the one last started, so the two differ while a change is
// under way. When there is no global setting, sound counts as on.
bool SoundSettingOn() {
  const GlobalSetting* s = GlobalSetting::I();
  return !s || s->Sound();
}
}  // namespace

// The sequence state and the scene subscriptions are left out; the copy makes its own in OnAwake.
MusicPlayer::MusicPlayer(const MusicPlayer& o)
    : ComponentT(o),
      fadeduration(o.fadeduration),
      loop(o.loop),
      checkinterval(o.checkinterval),
      pieces(o.pieces),
      music(o.music) {}

void MusicPlayer::OnAwake() {
  if (!music) {
    engine::GameObject* go = engine::GameObject::Create("Music", &transform());
    music = go->AddComponent<engine::AudioSource>();
  }
  // The handlers hold a Ref and test it, not a bare this, so an event that comes after the player
  // has gone does nothing.
  engine::Ref<MusicPlayer> self(this);
  sceneLoaded_ =
      engine::Runtime::Current().Scenes().sceneLoaded.Subscribe([self](engine::Scene& s, engine::LoadSceneMode) {
        if (MusicPlayer* m = self.Get()) m->ChangeScene(s.Name());
      });
  sceneUnloaded_ = engine::Runtime::Current().Scenes().sceneUnloaded.Subscribe([self](engine::Scene& s) {
    if (MusicPlayer* m = self.Get()) m->SceneLeft(s);
  });
  // The subscription covers later loads only, so the scene already active is matched here.
  if (engine::Scene* active = engine::Runtime::Current().Scenes().ActiveScene()) ChangeScene(active->Name());
}

void MusicPlayer::SceneLeft(const engine::Scene& gone) {
  // The map or the skins closing over a store: the store's music again.
  for (engine::Scene* s : engine::Runtime::Current().Scenes().LoadedScenes()) {
    // The closing scene may still be listed, and its own piece must not win.
    if (s == &gone) continue;
    std::string piece = SoundManager::MatchScene(pieces, s->Name());
    if (piece.empty()) continue;
    SetPiece(piece);
    return;
  }
}

void MusicPlayer::OnDestroy() {
  // At shutdown the runtime may have gone first, and its events with it.
  if (engine::Runtime::HasCurrent()) {
    engine::Runtime::Current().Scenes().sceneLoaded.Unsubscribe(sceneLoaded_);
    engine::Runtime::Current().Scenes().sceneUnloaded.Unsubscribe(sceneUnloaded_);
  }
}

void MusicPlayer::OnEnable() { checkTimer_ = 0; }

float MusicPlayer::Volume() const {
  const engine::AudioSource* src = music.Get();
  return src ? src->volume : 0.0f;
}

void MusicPlayer::SetVolume(float v) {
  if (engine::AudioSource* src = music.Get()) src->volume = std::clamp(v, 0.0f, 1.0f);
}

bool MusicPlayer::IsPlaying() const {
  const engine::AudioSource* src = music.Get();
  return src && src->IsPlaying();
}

bool MusicPlayer::IsMute() const { return Volume() <= 0; }

void MusicPlayer::FadeTo(float to) {
  // Starting from the present volume lets a new fade replace one half done without a jump.
  fadeFrom_ = Volume();
  fadeTo_ = to;
  fadeTime_ = 0;
}

void MusicPlayer::Play() {
  if (!SoundSettingOn() || _playingSeq) return;
  _playingSeq = true;
  // Cancels a stop under way: the step set below replaces StopFade, so the source is not switched
  // off.
  _stopingSeq = false;
  // A piece already on gets the fade's time to go quiet before the next one.
  step_ = Step::PlayWait;
  stepTime_ = _currentAlias.empty() ? 0.0f : fadeduration;
  if (!_currentAlias.empty()) FadeTo(0);
  if (stepTime_ <= 0) StartPiece();
}

void MusicPlayer::StartPiece() {
  engine::AudioSource* src = music.Get();
  std::shared_ptr<engine::AudioClip> clip = piece_.empty() ? nullptr : engine::Audio::Get().Clip(piece_);
  if (!src || !clip) {
    // Nothing to play here (a scene without music): heard again once a
    // scene with a piece loads.
    if (src) src->Stop();
    _currentAlias.clear();
    playing_ = false;
    _playingSeq = false;
    step_ = Step::None;
    return;
  }
  src->gameObject().SetActive(true);
  // Has to come before FadeTo(1), which takes the present volume as its starting point.
  src->volume = 0;
  src->loop = loop;
  // The same clip still sounding, as after a stop called back in time, is not restarted; it only
  // fades up again.
  if (src->clip != clip || !src->IsPlaying()) {
    src->clip = clip;
    src->Play();
  }
  _currentAlias = piece_;
  playing_ = true;
  FadeTo(1);
  step_ = Step::PlayFade;
  stepTime_ = fadeduration;
}

void MusicPlayer::Stop() {
  if (_stopingSeq) return;
  // The source plays on until Update ends the StopFade step. piece_ is kept, so a later Play
  // brings the same piece back.
  _stopingSeq = true;
  _playingSeq = false;
  FadeTo(0);
  step_ = Step::StopFade;
  stepTime_ = fadeduration;
}

void MusicPlayer::Fadein() {
  if (_fadeinSeq) return;
  _fadeinSeq = true;
  _fadeoutSeq = false;
  FadeTo(1);
}

void MusicPlayer::Fadeout() {
  if (_fadeoutSeq) return;
  _fadeoutSeq = true;
  _fadeinSeq = false;
  // Lowers the music without stopping it; step_ is untouched and Fadein brings it back to 1.
  FadeTo(0.3f);
}

void MusicPlayer::CheckPlaying() {
  if (IsPlaying() && Volume() <= 0 && !Busy()) {
    _currentAlias.clear();  // nothing is heard: start at once
    Play();
  }
}

void MusicPlayer::SetPiece(const std::string& piece) {
  if (piece == piece_) return;
  piece_ = piece;
  if (piece_ == "None") piece_.clear();
  // The choice is stored even with the sound off, so that Play finds it once the setting is on.
  if (!SoundSettingOn()) return;
  if (piece_.empty()) {
    Stop();
    return;
  }
  // Going from A to B and back to A during the wait needs no new call: StartPiece reads piece_
  // when the wait ends.
  if (piece_ != _currentAlias || !IsPlaying()) {
    _playingSeq = false;  // a new piece supersedes a start still under way
    Play();
  }
}

void MusicPlayer::ChangeScene(const std::string& sceneName) {
  std::string piece = SoundManager::MatchScene(pieces, sceneName);
  if (piece.empty()) return;  // a scene without an entry keeps what plays
  SetPiece(piece);
}

void MusicPlayer::Update() {
  const float dt = engine::Time::UnscaledDeltaTime();
  // The fade moves before the step, so an old piece has reached volume 0 in the frame in which
  // StartPiece replaces it. Halfway through a fade from 1 to 0.3 the volume is 0.65; a
  // fadeduration of 0 jumps straight to the target.
  if (fadeTime_ >= 0) {
    fadeTime_ += dt;
    float t = fadeduration > 0 ? std::min(1.0f, fadeTime_ / fadeduration) : 1.0f;
    SetVolume(fadeFrom_ + (fadeTo_ - fadeFrom_) * t);
    if (t >= 1) {
      fadeTime_ = -1;
      _fadeinSeq = _fadeoutSeq = false;
    }
  }
  if (step_ != Step::None) {
    stepTime_ -= dt;
    if (stepTime_ <= 0) {
      switch (step_) {
        case Step::PlayWait:
          // StartPiece sets the following step itself, PlayFade or None.
          StartPiece();
          break;
        case Step::PlayFade:
          _playingSeq = false;
          step_ = Step::None;
          break;
        case Step::StopFade:
          if (engine::AudioSource* src = music.Get()) {
            src->Stop();
            // StartPiece switches the object on again before it plays.
            src->gameObject().SetActive(false);
          }
          _currentAlias.clear();
          playing_ = false;
          _stopingSeq = false;
          step_ = Step::None;
          break;
        case Step::None:
          break;
      }
    }
  }
  checkTimer_ -= dt;
  if (checkTimer_ <= 0) {
    checkTimer_ = checkinterval;
    CheckPlaying();
  }
}

}  // namespace game

// ---- scene file binding

#include "engine/scene/registry.h"

namespace game {

void BindMusicPlayer() {
  engine::Registry::Component<MusicPlayer>("MusicPlayer")
      .Field("fadeduration", &MusicPlayer::fadeduration)
      .Field("loop", &MusicPlayer::loop)
      .Field("checkinterval", &MusicPlayer::checkinterval)
      .Field("pieces", &MusicPlayer::pieces)
      .Field("music", &MusicPlayer::music);
}

}  // namespace game
