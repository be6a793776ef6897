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

// Two buttons on show whose boxes come closer than `minGap` window pixels:
// a player aiming for one may press the other. One line per pair.
std::vector<std::string> buttonGapProblems(engine::World& world, glm::vec2 windowSize, float minGap);

// The texts on screen that hold Chinese (CJK ideographs, kana or CJK
// punctuation), for an English screen. The language buttons name the other
// language in its own script on purpose and are left out.
std::vector<std::string> chineseTextsOnScreen(engine::World& world);

// The four window sizes the game is made for.
inline const std::vector<glm::vec2>& supportedWindowSizes() {
  static const std::vector<glm::vec2> sizes{{1280, 720}, {800, 600}, {1920, 1080}, {720, 1280}};
  return sizes;
}

// Those and the short and the very wide landscape windows the menus are laid out for too.
inline const std::vector<glm::vec2>& menuWindowSizes() {
  static const std::vector<glm::vec2> sizes{{1280, 720}, {800, 600},  {1920, 1080},
                                            {720, 1280}, {1024, 576}, {1200, 450}};
  return sizes;
}

// Fails the running test once per problem at each of `sizes`, naming `what`
// (the scene, panel, language) and the size.
void expectFitsEverySupportedWindow(engine::World& world, const std::string& what, const SkipObject& skip = {},
                                    const std::vector<glm::vec2>& sizes = supportedWindowSizes());

}  // namespace gametest
