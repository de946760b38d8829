// The game's window: SDL2 with an OpenGL 3.3 core or OpenGL ES 3.0 context
// (the Android path), vsync, the F11 fullscreen toggle, and the device
// events turned into the engine's terms: the screen size, application pause
// and resume when minimised and restored, quitting, and (when the input
// module is built) pointer and key input.
#pragma once

#include <cstdint>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace app {

struct WindowOptions {
  int width = 540;
  int height = 960;
  bool gles = false;
  bool hidden = false;  // screenshots and benchmarks draw offscreen only
  bool vsync = true;
  std::string title = "Coastique";
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and makes its GL context current. False with `error`
  // saying why (no display, no such GL version).
  bool Open(const WindowOptions& options, std::string& error);
  bool IsOpen() const { return window_ != nullptr; }

  // Handles the waiting device events; false once the window was closed.
  bool PollEvents();
  // Waits up to `ms` for an event (while minimised); then as PollEvents.
  bool WaitEvents(int ms);
  void SwapBuffers();
  void ToggleFullscreen();

  // The drawable size in pixels.
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Minimised() const { return minimised_; }
  bool VsyncOn() const { return vsyncOn_; }

 private:
  bool Handle(const SDL_Event& e);
  void UpdateSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0, height_ = 0;
  bool minimised_ = false;
  bool vsyncOn_ = false;
  bool fullscreen_ = false;
  bool screenSaverOff_ = false;
  // One finger at a time: the one that went down first, until it lifts.
  int64_t activeFinger_ = -1;
  void* controller_ = nullptr;  // SDL_GameController of the first pad
  bool padsInit_ = false;
};

}  // namespace app
