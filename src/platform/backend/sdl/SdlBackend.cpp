#include "platform/backend/sdl/SdlBackend.h"

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/backend/sdl/SdlKeymap.h"
#include "platform/core/Application.h"
#include "platform/core/ApplicationPause.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Screen.h"
#include "platform/core/WindowAway.h"
#include "platform/render/FramebufferCapture.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/gl/GlDebug.h"

namespace engine {
namespace {

constexpr Uint32 kPollSentinel = 0x7F00;  // SDL_POLLSENTINEL, named by SDL 2.24 and later

void openUrlWithSdl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::warning("Cannot open " + url + ": " + SDL_GetError());
}

// The desktop entry's picture on the window's title bar and task switcher.
void setWindowIcon(SDL_Window* window) {
  auto file = Resources::locate("Icons/carpark", {".png"});
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = file ? stbi_load(file->c_str(), &w, &h, &channels, 4) : nullptr;
  if (!pixels) {
    Log::warning("No window icon: the picture Icons/carpark cannot be read");
    return;
  }
  if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
  stbi_image_free(pixels);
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
    noDisplay_ = true;
    return false;
  }
  videoInitialised_ = true;
  // SDL falls back to drawing off screen when the display cannot be reached
  // (a stale DISPLAY): the game would then run where nobody sees it, as fast
  // as it can. Those drivers are for whoever names them in SDL_VIDEODRIVER.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver && (!asked || !*asked) && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    Log::error(std::string("Cannot reach the display: SDL could only draw off screen (video driver ") + driver + ")");
    noDisplay_ = true;
    shutdown();
    return false;
  }
  videoDriver_ = driver ? driver : "unknown";
  Log::message("Video driver: " + videoDriver_);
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
  setWindowIcon(window_);
  int version = epoxy_gl_version();
  if (version < (gles_ ? 30 : 33)) {
    Log::error("OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
               " is too old: the game needs " + (gles_ ? "ES 3.0" : "3.3"));
    shutdown();
    return false;
  }
  choosePacing(options);
  reportAway_ = options.reportAway;
  installGlDebugOutput();
  RenderDevice::contextCreated(gles_);
  Log::message(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  Log::message("Frame pacing: " + pacingText_);
  int shownWidth = 0, shownHeight = 0;
  SDL_GetWindowSize(window_, &shownWidth, &shownHeight);
  Log::message("Window: " + std::to_string(shownWidth) + "x" + std::to_string(shownHeight) +
               (options.fullscreen ? ", fullscreen" : ""));
  Application::setUrlOpener(openUrlWithSdl);
  updateScreenSize();
  lastCounter_ = lastEventCounter_ = SDL_GetPerformanceCounter();
  return true;
}

void SdlBackend::choosePacing(const BackendOptions& options) {
  const int cap = options.vsync ? options.fps : 0;
  bool took = false;
  if (cap != 0) {
    // Adaptive vsync tears a late frame instead of halving the frame rate.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    // Some drivers take the call and still do not wait (Xvfb, remote displays).
    took = SDL_GL_GetSwapInterval() != 0;
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  int refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  FramePacing pacing = engine::choosePacing(cap, took, refresh);
  if (!pacing.vsync && took) SDL_GL_SetSwapInterval(0);
  pacer_.setRate(pacing.sleepHz);
  pacingText_ = pacing.text;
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
  if (!isFullscreen() && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED))
    windowedWidth_ = windowWidth_, windowedHeight_ = windowHeight_;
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
  // Minimised or hidden, nothing is drawn: the loop waits for the next event
  // (a short timeout keeps a quit asked for elsewhere from hanging).
  bool waited = false;
  while (!quit_ && !Application::isQuitRequested() && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) {
    if (SDL_WaitEventTimeout(&e, 250)) handle(e);
    waited = true;
  }
  if (waited) {
    // The time away is not a frame.
    lastCounter_ = SDL_GetPerformanceCounter();
    pacer_.restart();
  }
  return !quit_ && !Application::isQuitRequested();
}

void SdlBackend::handle(const SDL_Event& e) {
  // SDL marks the end of each poll with an event of its own: not the player's.
  if (e.type != kPollSentinel) lastEventCounter_ = SDL_GetPerformanceCounter();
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
      for (int k = int(Key::GamepadA); k <= int(Key::GamepadDpadRight); ++k) Input::setKey(Key(k), false);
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
        if (reportAway_) WindowAway::report();
      } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
        ApplicationPause::report(e.window.event == SDL_WINDOWEVENT_MINIMIZED);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && reportAway_) WindowAway::report();
      } else if (e.window.event == SDL_WINDOWEVENT_HIDDEN && reportAway_) {
        WindowAway::report();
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
  if (!waitWhileIdle()) pacer_.wait();
}

bool SdlBackend::waitWhileIdle() {
  const double frequency = double(SDL_GetPerformanceFrequency());
  std::uint64_t now = SDL_GetPerformanceCounter();
  if (idleHz_ <= 0 || double(now - lastEventCounter_) / frequency < kIdleAfterSeconds) return false;
  if (pacer_.rate() > 0 && pacer_.rate() <= idleHz_) return false;
  // An event ends the wait at once, so the first key after an idle spell is not late.
  const std::uint64_t end = now + std::uint64_t(frequency / idleHz_);
  while (now < end) {
    int ms = int(double(end - now) * 1000.0 / frequency) + 1;
    // Waits without taking the event off the queue: pumpEvents reads it in
    // order. (Taken off and put back, a key's press landed behind its
    // release, and the key stayed down until it was pressed again.)
    if (SDL_WaitEventTimeout(nullptr, ms)) break;
    now = SDL_GetPerformanceCounter();
  }
  pacer_.restart();
  return true;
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

bool SdlBackend::windowState(int& width, int& height, bool& fullscreen) const {
  if (!window_ || windowedWidth_ <= 0) return false;
  width = windowedWidth_;
  height = windowedHeight_;
  fullscreen = isFullscreen();
  return true;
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
