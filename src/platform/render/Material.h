#pragma once
// A named shader plus the values its uniforms get: what Graphics::Blit draws
// an image effect with. Values can be set headless; they reach GL at draw time.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/data/FieldCodecFwd.h"
#include "platform/render/Shader.h"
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

  // By name, or by the number Shader::PropertyToID gave the name.
  void SetFloat(const std::string& name, float value) { SetFloat(id(name), value); }
  void SetInt(const std::string& name, int value) { SetInt(id(name), value); }
  void SetVector(const std::string& name, glm::vec4 value) { SetVector(id(name), value); }
  void SetMatrix(const std::string& name, const glm::mat4& value) { SetMatrix(id(name), value); }
  void SetTexture(const std::string& name, RenderTexture* texture) { SetTexture(id(name), texture); }
  void SetTexture(const std::string& name, SpritePtr picture) { SetTexture(id(name), std::move(picture)); }
  void SetFloat(int property, float value) { values_[property] = value; }
  void SetInt(int property, int value) { values_[property] = value; }
  void SetVector(int property, glm::vec4 value) { values_[property] = value; }
  void SetMatrix(int property, const glm::mat4& value) { values_[property] = value; }
  void SetTexture(int property, RenderTexture* texture) { values_[property] = texture; }
  void SetTexture(int property, SpritePtr picture) { values_[property] = std::move(picture); }

  float GetFloat(const std::string& name) const;
  glm::vec4 GetVector(const std::string& name) const;
  glm::mat4 GetMatrix(const std::string& name) const;  // zero when not set
  RenderTexture* GetRenderTexture(const std::string& name) const;
  bool HasProperty(const std::string& name) const { return values_.count(id(name)) > 0; }

  // Renderer side: makes the pass's program current with every value set,
  // textures from unit `firstTextureUnit` on. False when the pass cannot draw.
  bool apply(int pass, int firstTextureUnit = 1);

 private:
  using Value = std::variant<float, int, glm::vec4, glm::mat4, RenderTexture*, SpritePtr>;
  static int id(const std::string& name);
  Shader* shader_ = nullptr;
  std::map<int, Value> values_;
};

using MaterialPtr = std::shared_ptr<Material>;

// Authored as the name of its shader, which must be registered by then:
//   "motionBlurMaterial": {"shader": "Hidden/FastMotionBlur"}
// Each component that names one gets a material of its own. Defined in the .cpp.
template <>
struct FieldCodec<MaterialPtr> {
  static const char* typeName() { return "material"; }
  static void load(const Json& j, MaterialPtr& out, LoadContext& ctx);
  static Json save(const MaterialPtr& m);
};

}  // namespace engine
