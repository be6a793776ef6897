/*
 * Reports OpenGL problems to the log by two routes, neither of which stops the program. Callers
 * poll glCheck after their own GL calls, while installGlDebugOutput registers a callback through
 * which the driver delivers messages itself. The callback's output is capped by a process-wide
 * count; glCheck is bounded per call instead.
 */
#include "platform/render/gl/GlDebug.h"

#include <epoxy/gl.h>

#include <atomic>
#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr int kMaxDebugMessages = 64;
std::atomic<int> debugMessagesLogged{0};

const char* errorName(GLenum e) {
  switch (e) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return "unknown GL error";
  }
}

void GLAPIENTRY onDebugMessage(GLenum /*source*/, GLenum type, GLuint /*id*/, GLenum severity, GLsizei length,
                               const GLchar* message, const void* /*user*/) {
  if (severity == GL_DEBUG_SEVERITY_NOTIFICATION) return;
  bool serious = type == GL_DEBUG_TYPE_ERROR || type == GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR ||
                 type == GL_DEBUG_TYPE_PERFORMANCE || type == GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR;
  if (!serious) return;
  // Counted after the filters, so ignored messages use up none of the 64 slots. The atomic gives
  // concurrent callbacks distinct numbers: 0 to 62 log plainly, 63 adds the closing note, 64 and
  // up are dropped.
  int n = debugMessagesLogged.fetch_add(1);
  if (n >= kMaxDebugMessages) return;
  std::string text = "GL: " + std::string(message, length > 0 ? size_t(length) : std::char_traits<char>::length(message));
  if (n == kMaxDebugMessages - 1) text += " (further GL messages are not logged)";
  if (type == GL_DEBUG_TYPE_ERROR) Log::error(text);
  else Log::warning(text);
}

}  // namespace

bool glCheck(const char* where) {
  bool clean = true;
  // Bounded: a lost context can report the same error forever.
  for (int i = 0; i < 8; ++i) {
    // Each call returns one recorded code and clears it, so several may have to be drained.
    GLenum e = glGetError();
    if (e == GL_NO_ERROR) break;
    clean = false;
    Log::error(std::string("GL error ") + errorName(e) + " at " + where);
  }
  return clean;
}

void installGlDebugOutput() {
  bool hasDebug = epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_KHR_debug");
  if (!hasDebug) return;
  glEnable(GL_DEBUG_OUTPUT);
  glDebugMessageCallback(onDebugMessage, nullptr);
}

}  // namespace engine
