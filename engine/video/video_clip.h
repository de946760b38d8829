// A video file decoded frame by frame (FFmpeg's libavformat and libavcodec)
// into an RGBA texture (libswscale), for the splash. Decoding is plain CPU
// work: headless runs and tests decode as the windowed game does, and the
// texture's version tells the renderer when to upload the new picture.
//
// The clip always holds one frame on show and, decoded ahead, the next one,
// so that it knows when the show frame ends and whether it is the last.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Texture;

class VideoClip {
 public:
  // Opens the file and decodes its first frame into Texture(). Null when
  // the file is missing or holds no video stream that decodes to a frame;
  // `why` (when given) then says which, for the caller's one log line.
  static std::unique_ptr<VideoClip> Open(const std::string& path, std::string* why = nullptr);
  ~VideoClip();
  VideoClip(const VideoClip&) = delete;
  VideoClip& operator=(const VideoClip&) = delete;

  const std::string& Path() const { return path_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  double FrameRate() const { return frameRate_; }
  // Seconds the file says it lasts; 0 when it does not say.
  double Length() const { return length_; }

  // The frame on show: its picture, its number (0 the first) and the
  // seconds from the start at which it begins and ends.
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  int64_t FrameIndex() const { return index_; }
  double FrameTime() const { return shownTime_; }
  double FrameEnd() const;
  // Whether another frame follows the one on show.
  bool HasNextFrame() const;

  // Shows the next frame; false at the end (the last frame stays).
  bool NextFrame();
  // Shows the last frame that begins at or before `seconds`, decoding past
  // the ones in between without converting them; false when that is the
  // frame already on show.
  bool AdvanceTo(double seconds);
  // Back to the first frame (for a looping clip). False, with a log line,
  // when the file cannot be read from the start again.
  bool Rewind();

 private:
  struct Decoder;
  VideoClip();
  bool Show();

  std::unique_ptr<Decoder> decoder_;
  std::string path_;
  int width_ = 0, height_ = 0;
  double frameRate_ = 30;
  double length_ = 0;
  std::shared_ptr<Texture> texture_;
  int64_t index_ = -1;
  double shownTime_ = 0;
};

}  // namespace engine
