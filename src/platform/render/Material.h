#pragma once
// A named shader plus the values its uniforms get: what Graphics::Blit draws
// an image effect with. Values can be set headless; they reach GL at draw time.
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Sprite.h"

namespace engine {

class Shader;
class RenderTexture;

class Material {
 public:
  // An unknown shader name logs an error once; such a material blits a plain copy.
  explicit Material(std::string_view shaderName);
  explicit Material(Shader* shader);

  Shader* shader() const { return shader_; }
  int passCount() const;

  void SetFloat(const std::string& name, float value) { values_[name] = value; }
  void SetInt(const std::string& name, int value) { values_[name] = value; }
  void SetVector(const std::string& name, glm::vec4 value) { values_[name] = value; }
  void SetMatrix(const std::string& name, const glm::mat4& value) { values_[name] = value; }
  void SetTexture(const std::string& name, RenderTexture* texture) { values_[name] = texture; }
  void SetTexture(const std::string& name, SpritePtr picture) { values_[name] = std::move(picture); }

  float GetFloat(const std::string& name) const;
  glm::vec4 GetVector(const std::string& name) const;
  bool HasProperty(const std::string& name) const { return values_.count(name) > 0; }

  // Renderer side: makes the pass's program current with every value set,
  // textures from unit `firstTextureUnit` on. False when the pass cannot draw.
  bool apply(int pass, int firstTextureUnit = 1);

 private:
  using Value = std::variant<float, int, glm::vec4, glm::mat4, RenderTexture*, SpritePtr>;
  Shader* shader_ = nullptr;
  std::map<std::string, Value> values_;
};

}  // namespace engine
