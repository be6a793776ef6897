/*
 * Builds GLSL programs from bodies that carry no version line. Each body gets its header, both
 * stages are compiled, then linked; a failure at either step is logged, the GL objects made so far
 * are deleted and 0 comes back, which build turns into nullptr. On success build wraps the program
 * in an object that owns it and caches its uniform locations.
 */
#include "platform/render/gl/ShaderProgram.h"

#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/render/RenderDevice.h"

namespace engine {
namespace {

int linkedCount = 0;

GLuint compile(GLenum stage, const std::string& source, std::string_view name) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetShaderInfoLog(s, sizeof info, nullptr, info);
    Log::error(std::string("Shader '") + std::string(name) + "' (" +
               (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile: " + info);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

std::string shaderSource(std::string_view body, bool gles, bool fragment) {
  std::string s = gles ? "#version 300 es\n" : "#version 330 core\n";
  // GLSL ES has no default precision for floats in fragment shaders, nor for sampler2DShadow, so a
  // fragment body that uses them unqualified needs these lines.
  if (gles) s += fragment ? "precision highp float;\nprecision highp sampler2DShadow;\n" : "precision highp float;\n";
  s += body;
  return s;
}

unsigned linkShaderProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                           bool gles) {
  GLuint vs = compile(GL_VERTEX_SHADER, shaderSource(vertexBody, gles, false), name);
  GLuint fs = compile(GL_FRAGMENT_SHADER, shaderSource(fragmentBody, gles, true), name);
  // Both stages are compiled before this test, so errors in both reach the log in one run; a stage
  // that did compile still has to be deleted.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Deleting an attached shader only marks it; it goes when the program does, so this serves the
  // failed link too.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetProgramInfoLog(p, sizeof info, nullptr, info);
    Log::error(std::string("Shader '") + std::string(name) + "' does not link: " + info);
    glDeleteProgram(p);
    return 0;
  }
  // Counts successful links and is not lowered when a program is deleted.
  ++linkedCount;
  return p;
}

int linkedShaderProgramCount() { return linkedCount; }

void releaseShaderCompiler() {
  // Core in OpenGL ES 2.0 and OpenGL 4.1; on 3.3 with ARB_ES2_compatibility.
  if (RenderDevice::isGlEs() || epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility"))
    glReleaseShaderCompiler();
}

std::unique_ptr<ShaderProgram> ShaderProgram::build(std::string_view name, std::string_view vertexBody,
                                                    std::string_view fragmentBody) {
  GLuint p = linkShaderProgram(name, vertexBody, fragmentBody, RenderDevice::isGlEs());
  return p ? std::unique_ptr<ShaderProgram>(new ShaderProgram(p)) : nullptr;
}

ShaderProgram::~ShaderProgram() {
  if (id_ && RenderDevice::ready()) glDeleteProgram(id_);
}

void ShaderProgram::use() const { glUseProgram(id_); }

int ShaderProgram::uniform(std::string_view name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  std::string key(name);
  int loc = glGetUniformLocation(id_, key.c_str());
  // Stored even when loc is -1, so an absent name asks the driver only once per object.
  locations_.emplace(std::move(key), loc);
  return loc;
}

void ShaderProgram::bindSampler(const char* name, int unit) {
  int loc = uniform(name);
  if (loc < 0) return;
  // glUniform1i writes to the program in use, so this one is made current first, and it stays
  // current afterwards.
  use();
  glUniform1i(loc, unit);
}

}  // namespace engine
