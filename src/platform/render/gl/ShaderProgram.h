#pragma once
// A linked GLSL program. Bodies are written once for both OpenGL 3.3 core and
// OpenGL ES 3.0: the version line (and ES precision defaults) is prepended here.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The text compiled for a shader body on this kind of context.
std::string shaderSource(std::string_view body, bool gles, bool fragment);

// Compiles and links a vertex and a fragment body for the current context; the
// GL program, or 0 after logging the driver's message with `name`. For code
// that keeps its own program object (the UI); others use ShaderProgram::build.
unsigned linkShaderProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                           bool gles);
// Programs linked so far in this process. Each holds driver memory for as long
// as it lives, and linking one stalls the frame that does it.
int linkedShaderProgramCount();
// Tells the driver that no program is about to be compiled, so that it may
// free what its compiler holds (Mesa drops its built-in function library);
// a later compile builds that again. Where the context offers it.
void releaseShaderCompiler();

class ShaderProgram {
 public:
  // Compiles and links; on failure logs the driver's message with `name` and
  // returns nullptr (the caller skips what it would have drawn).
  static std::unique_ptr<ShaderProgram> build(std::string_view name, std::string_view vertexBody,
                                              std::string_view fragmentBody);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  unsigned id() const { return id_; }
  void use() const;
  // -1 when the program has no such (active) uniform.
  int uniform(std::string_view name);
  // Assigns a sampler uniform its texture unit.
  void bindSampler(const char* name, int unit);

 private:
  explicit ShaderProgram(unsigned id) : id_(id) {}
  unsigned id_ = 0;
  // Looked up by any string type, so a name in quotes builds no std::string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> locations_;
};

}  // namespace engine
