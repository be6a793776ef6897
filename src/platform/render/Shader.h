#pragma once
// Named full-screen shaders for image effects (copy, motion blur, ...). A
// shader is a list of passes; each pass is a fragment body that reads `uv`,
// the source picture `_MainTex` (and `_MainTex_TexelSize` = 1/w, 1/h, w, h)
// and writes `fragColor`. Bodies must compile as GLSL 330 core and 300 es.
//
//   Shader::Register("Custom/Invert", {R"(
//     void main() { vec4 c = texture(_MainTex, uv); fragColor = vec4(1.0 - c.rgb, c.a); })"});
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace engine {

class ShaderProgram;

class Shader {
 public:
  // Registers (or replaces) a shader; the programs compile on first use.
  static Shader& Register(std::string name, std::vector<std::string> fragmentPasses);
  // nullptr when no shader has that name. "Hidden/BlitCopy" is always there.
  static Shader* Find(std::string_view name);

  // A number for a property name, the same for the whole process: effects look
  // their names up once and set values by number every frame.
  static int PropertyToID(std::string_view name);
  static const std::string& PropertyName(int id);

  // A texture every pass that declares a sampler of that name reads, unless
  // its material sets its own.
  static void SetGlobalTexture(int id, SpritePtr texture);
  static SpritePtr GetGlobalTexture(int id);
  static const std::map<int, SpritePtr>& globalTextures();

  const std::string& name() const { return name_; }
  int passCount() const { return int(passes_.size()); }
  // The pass's program, compiled on first use; nullptr when it fails (logged
  // once) or without a GL context.
  ShaderProgram* program(int pass);

  Shader(std::string name, std::vector<std::string> passes);
  ~Shader();

 private:
  std::string name_;
  std::vector<std::string> passes_;
  std::vector<std::unique_ptr<ShaderProgram>> programs_;
  std::vector<bool> failed_;
};

// The vertex stage shared by every full-screen pass: two triangles covering
// the view, `uv` from 0 to 1, drawn as kFullScreenVertexCount vertices. Not one
// big triangle: llvmpipe recognises the pair as a rectangle and fills it with
// its span path: a filtered copy to a 1280x720 window costs a quarter less.
extern const char* const kFullScreenVertexShader;
constexpr int kFullScreenVertexCount = 6;

}  // namespace engine
