#pragma once
// Shared by the UI tests: a world with a 1280x720 screen and a canvas, widget
// builders, and pointer helpers that go through engine::Input as the backend
// would.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace engine::testing {

struct Placement {
  glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
  glm::vec2 position{0.0f}, size{100.0f, 100.0f};
};

class UiWorld {
 public:
  explicit UiWorld(glm::ivec2 screen = {1280, 720}) {
    Input::reset();
    Screen::setSize(screen.x, screen.y);
    canvasObject = &GameObject::Create("Canvas");
    canvas = &canvasObject->AddComponent<Canvas>();
  }
  ~UiWorld() { Input::reset(); }

  GameObject& widget(const std::string& name, const Placement& p, GameObject* parent = nullptr) {
    GameObject& g = GameObject::Create(name);
    g.transform().SetParent(&(parent ? *parent : *canvasObject).transform(), false);
    auto& r = g.AddComponent<RectTransform>();
    r.anchorMin = p.anchorMin;
    r.anchorMax = p.anchorMax;
    r.pivot = p.pivot;
    r.anchoredPosition = p.position;
    r.sizeDelta = p.size;
    return g;
  }
  // A button with its image, centred at `centre` (canvas units from the middle).
  Button& button(const std::string& name, glm::vec2 centre, glm::vec2 size, GameObject* parent = nullptr) {
    GameObject& g = widget(name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size}, parent);
    g.AddComponent<Image>();
    return g.AddComponent<Button>();
  }

  UiSystem& ui() { return world.system<UiSystem>(); }
  void frame() { world.frame(1.0f / 60); }

  // Mouse: move, press, release, each followed by a frame.
  void mouseDown(glm::vec2 p) {
    Input::setMousePosition(p);
    Input::setMouseButton(0, true);
    frame();
  }
  void mouseUp(glm::vec2 p) {
    Input::setMousePosition(p);
    Input::setMouseButton(0, false);
    frame();
  }
  void click(glm::vec2 p) {
    mouseDown(p);
    mouseUp(p);
  }
  void touch(int finger, glm::vec2 p, bool down) { Input::setTouch(finger, p, down); }

  World world;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace engine::testing
