/*
 * Gives the drawing tests a GL 3.3 core window and reads back what they drew. open() leaves the
 * new context current; a test then clears, draws and calls read(), which saveShot() also uses.
 * Buffers are not swapped here, so the picture is taken from the back buffer.
 */
#include "GlTestWindow.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>

namespace engine::testing {

std::unique_ptr<GlTestWindow> GlTestWindow::open(int width, int height) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Like the game's window, so the UI goes through the same driver paths there.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  // Owned from here on, so the early returns below run the destructor, which frees whatever exists
  // and balances SDL_InitSubSystem.
  std::unique_ptr<GlTestWindow> w(new GlTestWindow());
  w->window_ = SDL_CreateWindow("ui test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                SDL_WINDOW_OPENGL);
  if (!w->window_) return nullptr;
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) return nullptr;
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // The drawable size in pixels can differ from the requested window size.
  SDL_GL_GetDrawableSize(w->window_, &w->width_, &w->height_);
  return w;
}

GlTestWindow::~GlTestWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlTestWindow::clear(float r, float g, float b) {
  glViewport(0, 0, width_, height_);
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

Pixels GlTestWindow::read() const {
  Pixels p{width_, height_, std::vector<std::uint8_t>(size_t(width_) * height_ * 4)};
  glFinish();
  // Rows are packed without padding, as Pixels::at() expects.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  return p;
}

void GlTestWindow::saveShot(const std::string& name) const {
  Pixels p = read();
  std::filesystem::path dir = std::filesystem::path(CARPARK_BINARY_DIR) / "ui-shots";
  std::filesystem::create_directories(dir);
  // GL rows run bottom up and PNG rows top down. The flag is global to stb and stays set.
  stbi_flip_vertically_on_write(1);
  stbi_write_png((dir / (name + ".png")).c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4);
}

}  // namespace engine::testing
