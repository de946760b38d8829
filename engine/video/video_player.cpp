// VideoPlayer: the clip's state as the game sees it, advanced each frame by
// the real frame time.
#include "engine/video/video_player.h"

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "engine/video/video_clip.h"

namespace engine {

// Moves a clip on by keeping a clock, time_, and asking the clip for the picture due at it. Play
// and OnEnable lead to Prepare, which opens the clip or hands over to Fail; after that Update does
// the work, adding the frame's time and, once the last frame has run out, either rewinding or
// finishing. While clip_ is null the getters return fallback values and Update does nothing.
VideoPlayer::VideoPlayer() = default;

// Subscribers of the two events are not copied, and neither are the clock and the state flags.
VideoPlayer::VideoPlayer(const VideoPlayer& o)
    : ComponentT(o), clip(o.clip), isLooping(o.isLooping), playOnAwake(o.playOnAwake), targetImage(o.targetImage) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare() {
  if (prepared_) return;
  if (clip.empty()) {
    Fail("it has no clip");
    return;
  }
  std::string why;
  clip_ = VideoClip::Open((Resources::Root() / clip).string(), &why);
  if (!clip_) {
    Fail("'" + clip + "' cannot be played, " + why);
    return;
  }
  prepared_ = true;
  time_ = 0;
  if (RawImage* image = targetImage.Get()) image->texture = clip_->GetTexture();
  log::Debug("Video", "'{}' prepared: {}x{}, {:.2f} s at {:.0f} frames a second", clip, clip_->Width(), clip_->Height(),
             clip_->Length(), clip_->FrameRate());
  prepareCompleted.Raise(*this);
}

void VideoPlayer::Fail(const std::string& why) {
  log::Error("Video", "the video player of '{}': {}; it counts as played to its end", gameObject().Name(), why);
  clip_.reset();
  // prepared_ is set on failure too, so that a later Prepare returns early instead of logging and
  // raising the events again.
  prepared_ = finished_ = failed_ = true;
  playing_ = false;
  prepareCompleted.Raise(*this);
  loopPointReached.Raise(*this);
}

void VideoPlayer::Play() {
  Prepare();
  // Tested before finished_, because a failed player is finished as well but has no clip to
  // rewind.
  if (failed_) return;
  if (finished_) {
    if (!clip_->Rewind()) return;
    time_ = 0;
    finished_ = false;
  }
  playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  if (failed_ || !clip_) return;
  finished_ = false;
  time_ = 0;
  if (clip_->FrameIndex() != 0) clip_->Rewind();
}

int64_t VideoPlayer::Frame() const { return clip_ ? clip_->FrameIndex() : -1; }
double VideoPlayer::Length() const { return clip_ ? clip_->Length() : 0.0; }
int VideoPlayer::Width() const { return clip_ ? clip_->Width() : 0; }
int VideoPlayer::Height() const { return clip_ ? clip_->Height() : 0; }
std::shared_ptr<const Texture> VideoPlayer::GetTexture() const { return clip_ ? clip_->GetTexture() : nullptr; }

void VideoPlayer::OnEnable() {
  // A player paused part way plays on when enabled again; a finished one stays on its last frame.
  if (playOnAwake && !playing_ && !finished_) Play();
}

void VideoPlayer::Update() {
  if (!playing_ || !clip_) return;
  time_ += Time::UnscaledDeltaTime();
  clip_->AdvanceTo(time_);
  if (clip_->HasNextFrame() || time_ < clip_->FrameEnd()) return;
  // The last frame has had its time.
  double end = clip_->FrameEnd();
  if (isLooping && end > 0 && clip_->Rewind()) {
    // Carries the overshoot into the next pass: with an end of 10 s, a clock at 10.02 becomes
    // 0.02.
    time_ -= end;
    if (time_ >= end) time_ = 0;  // a frame longer than the whole clip
    clip_->AdvanceTo(time_);
    loopPointReached.Raise(*this);
    return;
  }
  time_ = end;
  playing_ = false;
  finished_ = true;
  // Raised last, when the state is settled, so a handler may call Play and have the clip start
  // again.
  loopPointReached.Raise(*this);
}

void VideoPlayer::OnDestroy() { clip_.reset(); }

}  // namespace engine
