/*
 * Keeps a process-wide table of named full-screen shaders and builds a GL program for a pass the
 * first time it is asked for. Registering stores only text, so it works before there is a context;
 * program() does the building and remembers failures. Property names and global textures have
 * tables of their own, keyed by the number PropertyToID hands out.
 */
#include "platform/render/Shader.h"

#include <map>

#include "platform/render/RenderDevice.h"
#include "platform/render/gl/ShaderProgram.h"

namespace engine {

// The two constants are bit tables read by vertex number, 0x16 for x and 0x34 for y. Vertex 4
// finds bit 4 set in both, so it lands on (1, 1), the top right corner.
const char* const kFullScreenVertexShader = R"(
out vec2 uv;
void main() {
  // Corners 0 1 2 and 0 2 3 of the view, counter-clockwise from the bottom left.
  vec2 p = vec2(float((0x16 >> gl_VertexID) & 1), float((0x34 >> gl_VertexID) & 1));
  uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

namespace {

const char* const kPassHeader = R"(
in vec2 uv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
)";

std::map<std::string, std::unique_ptr<Shader>, std::less<>>& registry() {
  static std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
  return shaders;
}

// `done` is set before Register is called, because Register calls back here and would otherwise
// recurse without end.
void registerBuiltIns() {
  static bool done = false;
  if (done) return;
  done = true;
  Shader::Register("Hidden/BlitCopy", {"void main() { fragColor = texture(_MainTex, uv); }"});
}

bool contextHookInstalled = false;

struct PropertyNames {
  std::vector<std::string> names;
  std::map<std::string, int, std::less<>> ids;
};
PropertyNames& propertyNames() {
  static PropertyNames p;
  return p;
}

}  // namespace

// Numbers count up from 0 in order of first request, so each one is also its name's index in
// `names`.
int Shader::PropertyToID(std::string_view name) {
  auto& p = propertyNames();
  if (auto it = p.ids.find(name); it != p.ids.end()) return it->second;
  int id = int(p.names.size());
  p.names.emplace_back(name);
  p.ids.emplace(std::string(name), id);
  return id;
}

const std::string& Shader::PropertyName(int id) {
  static const std::string none;
  auto& names = propertyNames().names;
  return id >= 0 && id < int(names.size()) ? names[id] : none;
}

namespace {
std::map<int, SpritePtr>& globals() {
  static std::map<int, SpritePtr> textures;
  return textures;
}
}  // namespace

const std::map<int, SpritePtr>& Shader::globalTextures() { return globals(); }

void Shader::SetGlobalTexture(int id, SpritePtr texture) { globals()[id] = std::move(texture); }

SpritePtr Shader::GetGlobalTexture(int id) {
  auto it = globals().find(id);
  return it == globals().end() ? nullptr : it->second;
}

Shader::Shader(std::string name, std::vector<std::string> passes) : name_(std::move(name)), passes_(std::move(passes)) {
  programs_.resize(passes_.size());
  failed_.resize(passes_.size(), false);
}
Shader::~Shader() = default;

Shader& Shader::Register(std::string name, std::vector<std::string> fragmentPasses) {
  registerBuiltIns();
  // Replaced in place: materials keep pointing at the same shader.
  auto& slot = registry()[name];
  if (!slot) slot = std::make_unique<Shader>(name, std::vector<std::string>{});
  // Programs built from the old bodies are dropped and their failures forgotten, so the new bodies
  // compile on next use.
  slot->passes_ = std::move(fragmentPasses);
  slot->programs_.clear();
  slot->programs_.resize(slot->passes_.size());
  slot->failed_.assign(slot->passes_.size(), false);
  return *slot;
}

Shader* Shader::Find(std::string_view name) {
  registerBuiltIns();
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : it->second.get();
}

ShaderProgram* Shader::program(int pass) {
  if (pass < 0 || pass >= passCount() || !RenderDevice::ready()) return nullptr;
  // A pass that failed is not built again until it is registered anew or the context is lost.
  if (!programs_[pass] && !failed_[pass]) {
    if (!contextHookInstalled) {
      contextHookInstalled = true;
      RenderDevice::onContextLost([] {
        for (auto& [name, shader] : registry()) {
          for (auto& p : shader->programs_) p.reset();
          shader->failed_.assign(shader->failed_.size(), false);
        }
        // Cleared so that the first build in the next context installs the hook again.
        contextHookInstalled = false;
      });
    }
    programs_[pass] = ShaderProgram::build(name_ + " pass " + std::to_string(pass), kFullScreenVertexShader,
                                           std::string(kPassHeader) + passes_[pass]);
    if (!programs_[pass]) failed_[pass] = true;
    else programs_[pass]->bindSampler("_MainTex", 0);
  }
  return programs_[pass].get();
}

}  // namespace engine
