// SDL2 window and GL context.
#include "app/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/application.h"
#include "engine/render/screen.h"
#ifdef COASTIQUE_WITH_INPUT
#include "engine/input/input.h"
#endif

namespace app {

namespace {

#ifdef COASTIQUE_WITH_INPUT
// Translates an SDL key into the game's own. The output is written only when the result is true,
// so a caller must test the result before reading it; keys without an entry are left to the
// default and ignored.
bool MapKey(SDL_Keycode k, engine::Key& out) {
  switch (k) {
    case SDLK_UP:
      out = engine::Key::Up;
      return true;
    case SDLK_DOWN:
      out = engine::Key::Down;
      return true;
    case SDLK_LEFT:
      out = engine::Key::Left;
      return true;
    case SDLK_RIGHT:
      out = engine::Key::Right;
      return true;
    case SDLK_w:
      out = engine::Key::W;
      return true;
    case SDLK_a:
      out = engine::Key::A;
      return true;
    case SDLK_s:
      out = engine::Key::S;
      return true;
    case SDLK_d:
      out = engine::Key::D;
      return true;
    case SDLK_ESCAPE:
      out = engine::Key::Escape;
      return true;
    // Android's back button acts as Escape, so both leave a screen by the same path.
    case SDLK_AC_BACK:
      out = engine::Key::Escape;
      return true;
    case SDLK_SPACE:
      out = engine::Key::Space;
      return true;
    case SDLK_RETURN:
      out = engine::Key::Enter;
      return true;
    case SDLK_F11:
      out = engine::Key::F11;
      return true;
    case SDLK_F3:
      out = engine::Key::F3;
      return true;
    default:
      return false;
  }
}
#endif

}  // namespace

// Teardown runs against the order of creation: the pad before its subsystem, the context before
// the window it was made for, video last. The last test holds only after a successful Open,
// because its failure paths clear the window and shut video down themselves. The pad subsystem is
// not undone there, so it is released here in either case.
Window::~Window() {
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
  if (padsInit_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Returns false with the reason in error. Video is shut down again on each failure after it was
// started, and the window is left null, so the destructor has nothing of it to release twice.
bool Window::Open(const WindowOptions& o, std::string& error) {
  // Touches come as finger events only; SDL would also turn them into mouse
  // events, and the game would see every touch twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a display: ") + SDL_GetError();
    return false;
  }
  // Pads are optional: without the subsystem the keyboard still steers.
  padsInit_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Attributes only count if set before the window is created. The reset first drops whatever an
  // earlier window asked for.
  SDL_GL_ResetAttributes();
  if (o.gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // The picture is drawn offscreen (multisampled) and copied in: the
  // window needs no depth buffer of its own.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    // The message is built before the cleanup, since later SDL calls may replace the text
    // SDL_GetError returns.
    error =
        std::string("cannot make an ") + (o.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " context: " + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent. A
  // driver may refuse it; the flag therefore holds what was granted, not what was asked.
  vsyncOn_ = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!o.vsync) SDL_GL_SetSwapInterval(0);
  UpdateSize();
  engine::log::Info("App", "window {}x{} ({}), vsync {}", width_, height_, o.gles ? "GLES 3.0" : "GL 3.3 core",
                    vsyncOn_ ? "on" : "off");
  return true;
}

// Sizes here are drawable pixels, not window units: a 540 wide window on a display of scale 2
// gives 1080. Pointer positions are scaled by the same two fields, so the screen, the input and
// the picture have to be updated together.
void Window::UpdateSize() {
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  engine::Screen::Get().SetSize(width_, height_);
#ifdef COASTIQUE_WITH_INPUT
  engine::Input::Get().SetScreenSize(width_, height_);
#endif
}

// Applies one event and returns false only when the program or the window is asked to close; an
// event nobody handles still returns true.
bool Window::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_APP_WILLENTERBACKGROUND:
      engine::Application::Get().SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      engine::Application::Get().SetPaused(false);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          engine::Application::Get().SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          // A restore also follows a maximised window made smaller again. Only one that ends a
          // minimise may lift the pause.
          if (minimised_) {
            minimised_ = false;
            engine::Application::Get().SetPaused(false);
          }
          UpdateSize();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateSize();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          return false;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      // Holding the key sends repeats, and each would flip the mode again. The case then falls
      // through, so F11 still reaches the game as a key.
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
      [[fallthrough]];
    case SDL_KEYUP: {
#ifdef COASTIQUE_WITH_INPUT
      engine::Key k;
      if (MapKey(e.key.keysym.sym, k)) engine::Input::Get().SetKey(k, e.type == SDL_KEYDOWN);
#endif
      break;
    }
#ifdef COASTIQUE_WITH_INPUT
    // Window pixels; with a high-density display the drawable is larger
    // than the window, so scale to drawable pixels.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are 0 … 1 over the window.
      int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
      engine::Vec2 p(e.tfinger.x * float(width_), e.tfinger.y * float(height_));
      if (e.type == SDL_FINGERDOWN) {
        // The first finger down owns the pointer until it lifts, when the id goes back to -1.
        // Other fingers fail the id test below, so their moves and lifts are dropped.
        if (activeFinger_ >= 0) break;  // multi-touch is off
        activeFinger_ = id;
        engine::Input::Get().PushPointer(engine::PointerPhase::Down, p);
      } else if (id == activeFinger_) {
        bool up = e.type == SDL_FINGERUP;
        engine::Input::Get().PushPointer(up ? engine::PointerPhase::Up : engine::PointerPhase::Drag, p);
        if (up) activeFinger_ = -1;
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // In this event the number is a device index, while on removal it is an instance id, hence
      // the lookup there. A pad added while one is open is not opened.
      if (!controller_) controller_ = SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                             static_cast<SDL_GameController*>(controller_))) == e.cdevice.which) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
        controller_ = nullptr;
        // No more axis events will come from this pad, so the last deflection would otherwise keep
        // steering.
        engine::Input::Get().SetGamepadStick({0, 0});
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        auto* pad = static_cast<SDL_GameController*>(controller_);
        if (!pad) break;
        // Either axis event reads both axes, as the stick is set as a pair. Raw values run from
        // -32768 to 32767, so full left gives slightly less than -1 and is clamped. A raw 4915
        // (0.14999) counts as rest; 4916 passes unscaled as 0.15003.
        auto axis = [&](SDL_GameControllerAxis a) {
          float v = SDL_GameControllerGetAxis(pad, a) / 32767.0f;
          return std::fabs(v) < 0.15f ? 0.0f : std::clamp(v, -1.0f, 1.0f);  // dead zone
        };
        // Stick up is negative in SDL; the game's y is up.
        engine::Input::Get().SetGamepadStick({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)});
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
        engine::Input::Get().SetKey(engine::Key::Escape, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window_, &ww, &wh);
      // Mouse positions come in window units. With a 540 wide window and a 1080 wide drawable, x =
      // 100 becomes 200. The lower bound of 1 keeps a window of no size from dividing by zero.
      float sx = float(width_) / float(std::max(1, ww)), sy = float(height_) / float(std::max(1, wh));
      if (e.type == SDL_MOUSEMOTION) {
        // Moving without the left button held is not a drag and is not passed on.
        if (e.motion.state & SDL_BUTTON_LMASK)
          engine::Input::Get().PushPointer(engine::PointerPhase::Drag, {e.motion.x * sx, e.motion.y * sy});
      } else if (e.button.button == SDL_BUTTON_LEFT) {
        engine::Input::Get().PushPointer(
            e.type == SDL_MOUSEBUTTONDOWN ? engine::PointerPhase::Down : engine::PointerPhase::Up,
            {e.button.x * sx, e.button.y * sy});
      }
      break;
    }
#endif
    default:
      break;
  }
  return true;
}

// Empties the queue even after a close request: Handle stands before the && so that it runs for
// every event, while one false result sticks.
bool Window::PollEvents() {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) open = Handle(e) && open;
  bool wantAwake = engine::Screen::Get().NeverSleep();
  // SDL is called only when the wish changes, not every frame.
  if (wantAwake != screenSaverOff_) {
    screenSaverOff_ = wantAwake;
    wantAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  }
  return open;
}

// Sleeps until an event or the timeout, which keeps a paused loop idle. The event that ends the
// wait is already off the queue, so it must be handled here before the rest are polled.
bool Window::WaitEvents(int ms) {
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, ms) && !Handle(e)) return false;
  return PollEvents();
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void Window::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  // Desktop fullscreen keeps the display's resolution instead of switching its mode; 0 returns to
  // a window.
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateSize();
}

}  // namespace app
