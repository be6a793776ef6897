#pragma once
// What a player would see go wrong with a screen at one window size: a drawn
// widget that lies partly off screen, or a text that does not fit its box
// (wrapped as the renderer wraps it, in the font it draws with). Headless:
// the layout and the text pictures need no window.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gametest {

using SkipObject = std::function<bool(const engine::GameObject&)>;

// One line per problem, naming the object; empty when the screen fits.
std::vector<std::string> screenFitProblems(engine::World& world, glm::vec2 windowSize, const SkipObject& skip = {});

// Fails the running test once per problem at each of the supported sizes,
// naming `what` (the scene, panel, language) and the size.
void expectFitsEverySupportedWindow(engine::World& world, const std::string& what, const SkipObject& skip = {});

// The four window sizes the game is made for.
inline const std::vector<glm::vec2>& supportedWindowSizes() {
  static const std::vector<glm::vec2> sizes{{1280, 720}, {800, 600}, {1920, 1080}, {720, 1280}};
  return sizes;
}

}  // namespace gametest
