#include "platform/backend/sdl/SdlBackend.h"

#include <epoxy/gl.h>

#include <memory>

#include "platform/backend/sdl/SdlKeymap.h"
#include "platform/core/Application.h"
#include "platform/core/ApplicationPause.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/FramebufferCapture.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/gl/GlDebug.h"

namespace engine {
namespace {

void openUrlWithSdl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::warning("Cannot open " + url + ": " + SDL_GetError());
}

void releaseAllKeys() {
  for (int k = 1; k < int(Key::Count); ++k) Input::setKey(Key(k), false);
  Input::releasePadAxes();
  for (int b = 0; b < 3; ++b) Input::setMouseButton(b, false);
}

}  // namespace

SdlBackend::~SdlBackend() { shutdown(); }

bool SdlBackend::init(const BackendOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::error(std::string("Cannot open a window: ") + SDL_GetError());
    return false;
  }
  videoInitialised_ = true;
  // Pads are a bonus: without them the game still runs on keys and touch.
  padsInitialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles_ ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles_ ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The gameplay view is drawn straight onto the window at full size, so the
  // window has depth (and stencil, which the ground's shadows use): a picture
  // of its own and the copy out would cost a full-screen textured pass more.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  auto openWindow = [&] {
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    return context_ != nullptr;
  };
  if (!openWindow()) {
    // A display without a depth-buffered format still runs the game: each
    // view is then drawn apart and copied (see Renderer::drawsOnWindow).
    Log::warning(std::string("No window with a depth and stencil buffer (") + SDL_GetError() + "); trying one without");
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    openWindow();
  }
  if (!window_) {
    Log::error(std::string("Cannot open a window: ") + SDL_GetError());
    shutdown();
    return false;
  }
  if (!context_) {
    Log::error(std::string("Cannot create an OpenGL ") + (gles_ ? "ES 3.0" : "3.3") + " context: " + SDL_GetError());
    shutdown();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  int version = epoxy_gl_version();
  if (version < (gles_ ? 30 : 33)) {
    Log::error("OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
               " is too old: the game needs " + (gles_ ? "ES 3.0" : "3.3"));
    shutdown();
    return false;
  }
  // Adaptive vsync tears a late frame instead of halving the frame rate.
  if (options.vsync) {
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  installGlDebugOutput();
  RenderDevice::contextCreated(gles_);
  Log::message(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  Application::setUrlOpener(openUrlWithSdl);
  updateScreenSize();
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

void SdlBackend::shutdown() {
  if (context_) {
    SDL_GL_MakeCurrent(window_, context_);
    RenderDevice::contextLost();
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    Application::setUrlOpener(nullptr);
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (padsInitialised_) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);  // closes the open pads
    padsInitialised_ = false;
  }
  if (videoInitialised_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoInitialised_ = false;
  }
}

void SdlBackend::updateScreenSize() {
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  Screen::setSize(drawableWidth_, drawableHeight_);
}

// Window coordinates (top-left origin, points) to drawable pixels with the
// origin at the bottom left, as the UI lays out.
glm::vec2 SdlBackend::toPixels(int windowX, int windowY) const {
  float sx = windowWidth_ > 0 ? float(drawableWidth_) / float(windowWidth_) : 1.0f;
  float sy = windowHeight_ > 0 ? float(drawableHeight_) / float(windowHeight_) : 1.0f;
  return {float(windowX) * sx, float(drawableHeight_ - 1) - float(windowY) * sy};
}

bool SdlBackend::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  return !quit_ && !Application::isQuitRequested();
}

void SdlBackend::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      if (e.key.repeat) break;
      if (down && e.key.keysym.scancode == SDL_SCANCODE_F11) toggleFullscreen();
      Key key = keyFromScancode(e.key.keysym.scancode);
      if (key != Key::None) Input::setKey(key, down);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Pads present at start arrive here too, so plugging in later is the same path.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        const char* name = SDL_GameControllerName(pad);
        Log::message(std::string("Game pad connected: ") + (name ? name : "unnamed"));
      } else {
        Log::warning(std::string("Cannot use a game pad: ") + SDL_GetError());
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(pad);
      for (int k = int(Key::GamepadA); k <= int(Key::GamepadBack); ++k) Input::setKey(Key(k), false);
      Input::releasePadAxes();  // a pad pulled out mid-turn must not keep steering
      break;
    case SDL_CONTROLLERAXISMOTION: {
      PadAxis axis;
      float value;
      if (padAxisFromSdl(SDL_GameControllerAxis(e.caxis.axis), e.caxis.value, axis, value))
        Input::setPadAxis(axis, value);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Key key = keyFromPadButton(SDL_GameControllerButton(e.cbutton.button));
      if (key != Key::None) Input::setKey(key, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_MOUSEMOTION: Input::setMousePosition(toPixels(e.motion.x, e.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      Input::setMousePosition(toPixels(e.button.x, e.button.y));
      Input::setMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Fingers come normalised to the window, top-left origin.
      glm::vec2 p{e.tfinger.x * float(drawableWidth_), (1.0f - e.tfinger.y) * float(drawableHeight_)};
      Input::setTouch(int(e.tfinger.fingerId), p, e.type != SDL_FINGERUP);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
        updateScreenSize();
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        releaseAllKeys();  // keys let go while away would otherwise stay held
      } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
        ApplicationPause::report(e.window.event == SDL_WINDOWEVENT_MINIMIZED);
      }
      break;
    // Android's background and foreground.
    case SDL_APP_WILLENTERBACKGROUND: ApplicationPause::report(true); break;
    case SDL_APP_DIDENTERFOREGROUND: ApplicationPause::report(false); break;
    default: break;
  }
}

float SdlBackend::frameDelta() {
  std::uint64_t now = SDL_GetPerformanceCounter();
  double seconds = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return float(seconds);
}

void SdlBackend::present() {
  SDL_GL_SwapWindow(window_);
}

bool SdlBackend::saveScreenshot(const std::string& path) {
  if (!context_) return false;
  // The back buffer: the frame drawn so far. Mesa keeps it after a swap as
  // well, but other drivers may not, so call this before present().
  auto image = captureFramebuffer(drawableWidth_, drawableHeight_);
  bool ok = writePng(path, image);
  if (ok) Log::message("Screenshot written to " + path);
  return ok;
}

bool SdlBackend::isFullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlBackend::toggleFullscreen() {
  if (!window_) return;
  if (SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
  updateScreenSize();
}

std::unique_ptr<Backend> makeWindowedBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace engine
