// Feeds any file to the replay reader, then plays what it read into the
// input the way the game does: neither may crash, whatever the file says.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_record.h"

namespace {
std::string gReplayPath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetLevel(engine::log::Level::Off);
  gReplayPath = "/tmp/coastique-fuzz-replay-" + std::to_string(getpid()) + ".rec";
  std::atexit([] { std::remove(gReplayPath.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(gReplayPath.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  engine::InputReplay replay;
  std::string error;
  if (!replay.Load(gReplayPath, error)) return 0;
  engine::Input input;
  input.SetScreenSize(replay.Width(), replay.Height());
  // Frame by frame as the game plays it, then the rest at once: the frame
  // numbers may lie far apart.
  for (int64_t frame = 0; frame <= 1000 && !replay.Finished(); ++frame) {
    input.BeginFrame();
    replay.Feed(frame, input);
    (void)replay.FrameSeconds(frame);
  }
  input.BeginFrame();
  replay.Feed(replay.LastFrame(), input);
  return 0;
}
