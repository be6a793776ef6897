/*
 * Keeps a shader together with a map from property number to value, and turns that map into GL
 * state at draw time. Setting and reading values only touches the map, so neither needs a GL
 * context. apply() then looks up each property's uniform by name in the chosen pass's program and
 * hands out texture units as it goes. The codec at the end stores a material in JSON as its
 * shader's name alone, so values set by code are not saved.
 */
#include "platform/render/Material.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/LoadContext.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/gl/ShaderProgram.h"

namespace engine {

Material::Material(std::string_view shaderName) : shader_(Shader::Find(shaderName)) {
  if (!shader_) Log::error("Material: no shader named '" + std::string(shaderName) + "'; it draws a plain copy");
}

Material::Material(Shader* shader) : shader_(shader) {}

// One pass without a shader, because apply() then draws pass 0 of the copy shader.
int Material::passCount() const { return shader_ ? shader_->passCount() : 1; }

int Material::id(const std::string& name) { return Shader::PropertyToID(name); }

float Material::GetFloat(const std::string& name) const {
  auto it = values_.find(id(name));
  if (it == values_.end()) return 0.0f;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  // A value stored by SetInt reads back converted, so 3 gives 3.0f; a vector, matrix or texture
  // under that name gives 0.
  if (auto* i = std::get_if<int>(&it->second)) return float(*i);
  return 0.0f;
}

glm::vec4 Material::GetVector(const std::string& name) const {
  auto it = values_.find(id(name));
  if (it == values_.end()) return glm::vec4(0);
  if (auto* v = std::get_if<glm::vec4>(&it->second)) return *v;
  return glm::vec4(0);
}

glm::mat4 Material::GetMatrix(const std::string& name) const {
  auto it = values_.find(id(name));
  if (it == values_.end()) return glm::mat4(0);
  if (auto* m = std::get_if<glm::mat4>(&it->second)) return *m;
  return glm::mat4(0);
}

RenderTexture* Material::GetRenderTexture(const std::string& name) const {
  auto it = values_.find(id(name));
  if (it == values_.end()) return nullptr;
  if (auto* t = std::get_if<RenderTexture*>(&it->second)) return *t;
  return nullptr;
}

bool Material::apply(int pass, int firstTextureUnit) {
  Shader* shader = shader_ ? shader_ : Shader::Find("Hidden/BlitCopy");
  if (!shader_) pass = 0;
  ShaderProgram* program = shader->program(pass);
  if (!program) return false;
  program->use();
  // Only textures the program has a uniform for use up a unit: starting from 1, two of them take
  // units 1 and 2, and the next global texture takes 3.
  int unit = firstTextureUnit;
  auto bindTexture = [&](int loc, unsigned texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(loc, unit);
    ++unit;
  };
  for (auto& [property, value] : values_) {
    int loc = program->uniform(Shader::PropertyName(property));
    if (loc < 0) continue;
    if (auto* f = std::get_if<float>(&value)) glUniform1f(loc, *f);
    else if (auto* i = std::get_if<int>(&value)) glUniform1i(loc, *i);
    else if (auto* v = std::get_if<glm::vec4>(&value)) glUniform4fv(loc, 1, glm::value_ptr(*v));
    else if (auto* m = std::get_if<glm::mat4>(&value)) glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(*m));
    else {
      // A null texture still binds 0, so the sampler doesn't read whatever an earlier draw left on
      // that unit.
      unsigned texture = 0;
      if (auto* rt = std::get_if<RenderTexture*>(&value)) texture = *rt ? (*rt)->colorTexture() : 0;
      else if (auto* sprite = std::get_if<SpritePtr>(&value)) texture = *sprite ? (*sprite)->glTexture() : 0;
      bindTexture(loc, texture);
    }
  }
  for (auto& [property, texture] : Shader::globalTextures()) {
    if (values_.count(property)) continue;  // the material's own wins
    int loc = program->uniform(Shader::PropertyName(property));
    if (loc >= 0) bindTexture(loc, texture ? texture->glTexture() : 0);
  }
  // Later GL code that binds a texture without choosing a unit then lands on unit 0.
  glActiveTexture(GL_TEXTURE0);
  return true;
}

void FieldCodec<MaterialPtr>::load(const Json& j, MaterialPtr& out, LoadContext& ctx) {
  // A JSON null clears the material, while the error returns below leave `out` as it was.
  if (j.is_null()) return out.reset();
  if (!j.is_object() || !j.contains("shader") || !j["shader"].is_string())
    return detail::wrongType(ctx, "{\"shader\": name}", j);
  const std::string name = j["shader"].get<std::string>();
  Shader* shader = Shader::Find(name);
  if (!shader) return ctx.error("unknown shader '" + name + "'");
  out = std::make_shared<Material>(shader);
}

Json FieldCodec<MaterialPtr>::save(const MaterialPtr& m) {
  return m && m->shader() ? Json{{"shader", m->shader()->name()}} : Json();
}

}  // namespace engine
