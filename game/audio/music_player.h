// MusicPlayer: the background music, one piece at a time on one source, with
// fades in and out. It survives scene changes and picks each scene's piece
// from `pieces` ("scene;piece", matched like the sound manager's background
// list): the stores share one loop, the world map and the office have their
// own; a scene with no entry keeps what plays, "None" stops it; when a scene
// on top (the world map over a store) closes, the piece of the scene below
// comes back. It plays only
// while the sound setting is on; every `checkinterval` seconds it starts
// again when something left it playing at volume 0.
//
// Fades run on real time, so an advertisement (game time stopped) does not
// hold the music.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/core/singletons.h"

namespace engine {
class AudioSource;
class Scene;
}  // namespace engine

namespace game {

class MusicPlayer : public engine::ComponentT<MusicPlayer, BehaviourSingleton<MusicPlayer>> {
 public:
  float fadeduration = 0.5f;
  bool loop = true;
  float checkinterval = 3.0f;
  std::vector<std::string> pieces;  // "scene;piece"
  engine::Ref<engine::AudioSource> music;

  void Play();
  void Stop();
  void Fadein();
  void Fadeout();
  bool IsPlaying() const;
  bool IsMute() const;
  // Starts the music again when it plays at volume 0 or less.
  void CheckPlaying();

  // The piece for the scene just loaded (see above).
  void ChangeScene(const std::string& sceneName);
  // The piece to play from now on, by clip name; a different one playing
  // fades out first.
  void SetPiece(const std::string& piece);

  bool Playing() const { return playing_; }
  float Volume() const;
  const std::string& CurrentAlias() const { return _currentAlias; }
  const std::string& Piece() const { return piece_; }
  bool Busy() const { return _playingSeq || _stopingSeq; }

  MusicPlayer() = default;
  MusicPlayer(const MusicPlayer& o);

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  enum class Step { None, PlayWait, PlayFade, StopFade };
  void FadeTo(float to);
  void SetVolume(float v);
  void StartPiece();
  void SceneLeft(const engine::Scene& gone);

  std::string _currentAlias;
  std::string piece_;
  bool playing_ = false;
  bool _playingSeq = false, _stopingSeq = false, _fadeinSeq = false, _fadeoutSeq = false;
  Step step_ = Step::None;
  float stepTime_ = 0;
  float fadeFrom_ = 0, fadeTo_ = 0, fadeTime_ = -1;
  float checkTimer_ = 0;
  engine::EventHandle sceneLoaded_, sceneUnloaded_;
};

}  // namespace game
