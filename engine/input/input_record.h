// Recording and replaying input. A recording is a text file: a header line
// with the seed, then one line per input change, prefixed with its frame:
//   coastique-input 1 seed 42 size 540 960
//   12 down 200.0 640.5
//   13 drag 210.0 630.0
//   20 key 0 1          (key index, down)
//   25 pad 0.5 -0.25
//   25 dt 0.0166667     (the frame's length, when it was not 1/60 s)
//   3600 end            (the run stopped before this frame)
// Lines starting "@ " between the header and the first frame describe the
// run (the game's build, its assets, the save it started from): "@ key
// value", read back in order by Headers(). A file of format 1 has neither
// these nor the end. With the same seed, feeding the lines back frame by
// frame reproduces the run: the game sees the same input in the same frames.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.h"

namespace engine {

class InputRecorder {
 public:
  InputRecorder() = default;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;
  ~InputRecorder() { Close(); }
  // False (with a log line) when the file cannot be written.
  bool Open(const std::string& path, uint64_t seed, int width, int height);
  // A description line; only before the first frame's line.
  void Header(const std::string& key, const std::string& value);
  // Writes every change `input` accepts from now on, as frame `*frame`
  // (the caller keeps the frame counter up to date).
  void Attach(Input& input, const int64_t* frame);
  // The length of frame `frame`, written unless it is the usual 1/60 s.
  void FrameTime(int64_t frame, double seconds);
  // Feeds `input` and writes the change for frame `frame`.
  void Pointer(int64_t frame, Input& input, PointerPhase phase, Vec2 position);
  void KeyChange(int64_t frame, Input& input, Key key, bool down);
  void Pad(int64_t frame, Input& input, Vec2 stick);
  // Writes where the run ended (its frame count) and closes the file.
  void End(int64_t frames);
  void Close();
  bool IsOpen() const { return out_.is_open(); }

 private:
  void Write(int64_t frame, const Input::Change& c);
  std::ofstream out_;
  bool framesWritten_ = false;
  Input* attached_ = nullptr;
  EventHandle handle_;
};

class InputReplay {
 public:
  // False with `error` naming the file and line when it cannot be read.
  bool Load(const std::string& path, std::string& error);
  uint64_t Seed() const { return seed_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Feeds every change recorded for `frame` into `input`.
  void Feed(int64_t frame, Input& input);
  // The recorded length of `frame` (1/60 s unless the file says otherwise).
  double FrameSeconds(int64_t frame) const;
  bool Finished() const { return next_ >= lines_.size(); }
  int64_t LastFrame() const { return lines_.empty() ? 0 : lines_.back().frame; }
  // The recorded run's frame count; -1 when the file does not say (format
  // 1, or a recording whose game was killed).
  int64_t EndFrame() const { return endFrame_; }
  const std::vector<std::pair<std::string, std::string>>& Headers() const { return headers_; }
  // The first value of `key`, empty when there is none.
  std::string HeaderValue(const std::string& key) const;

 private:
  struct Line {
    int64_t frame;
    enum Kind { Down, Drag, Up, KeyChange, Pad, Dt } kind;
    float a, b;
    int key;
    bool down;
  };
  std::vector<Line> lines_;
  std::map<int64_t, double> frameSeconds_;
  std::vector<std::pair<std::string, std::string>> headers_;
  int64_t endFrame_ = -1;
  size_t next_ = 0;
  uint64_t seed_ = 1;
  int width_ = 540, height_ = 960;
};

}  // namespace engine
