// VideoPlayer: plays one video clip into a texture, on unscaled time (the
// splash plays whatever the time scale). Prepare opens the clip and decodes
// its first frame; Play runs it; each frame the player moves on to the
// picture due at its time. When a surface (`targetImage`) is set, it shows
// the player's texture from the moment the clip is prepared.
//
//   player->prepareCompleted.Subscribe([](VideoPlayer& p) { ... });
//   player->Prepare();        // or just wait for IsPrepared()
//   player->Play();
//   ... IsFinished() / loopPointReached at the end
//
// A clip that cannot be opened or decoded logs one line, counts as prepared
// and finished at once (both events are raised), and never plays, so that
// nothing waits for it for ever.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {

class RawImage;
class Texture;
class VideoClip;

class VideoPlayer final : public ComponentT<VideoPlayer> {
 public:
  // The clip's file under the assets folder, "video/intro.webm".
  std::string clip;
  // Starts again from the first frame at the end instead of finishing.
  bool isLooping = false;
  // Plays (preparing first) when enabled.
  bool playOnAwake = false;
  // The surface that shows the picture; it gets the texture when prepared.
  Ref<RawImage> targetImage;

  // Raised once the first frame is ready, or once the clip turned out not
  // to play (IsFinished() is then true as well).
  Event<VideoPlayer&> prepareCompleted;
  // Raised when playing reaches the end (each time round when looping),
  // and at once, after prepareCompleted, for a clip that cannot be played.
  Event<VideoPlayer&> loopPointReached;

  VideoPlayer();
  // Copies the settings; the copy prepares on its own.
  VideoPlayer(const VideoPlayer& other);
  ~VideoPlayer() override;

  // Opens the clip and decodes its first frame; does nothing when prepared.
  void Prepare();
  // Prepares when needed, then plays on from where it stands; after the
  // end, from the start again. A clip that cannot be played stays finished.
  void Play();
  void Pause();
  // Stops and goes back to the first frame.
  void Stop();

  bool IsPrepared() const { return prepared_; }
  bool IsPlaying() const { return playing_; }
  // Played to its end (not looping), or cannot be played at all.
  bool IsFinished() const { return finished_; }
  // The clip could not be opened or decoded.
  bool Failed() const { return failed_; }

  // Seconds played from the start of the clip.
  double Time() const { return time_; }
  // The number of the frame on show (0 the first); -1 before prepared.
  int64_t Frame() const;
  // The clip's length in seconds as its file says; 0 before prepared.
  double Length() const;
  int Width() const;
  int Height() const;
  // The picture on show, the clip's size; null before prepared and for a
  // clip that cannot be played.
  std::shared_ptr<const Texture> GetTexture() const;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Fail(const std::string& why);

  std::unique_ptr<VideoClip> clip_;
  bool prepared_ = false;
  bool playing_ = false;
  bool finished_ = false;
  bool failed_ = false;
  double time_ = 0;
};

}  // namespace engine
