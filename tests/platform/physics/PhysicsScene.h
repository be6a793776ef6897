#pragma once
// Small scenes for the physics tests: a ground box, balls, boxes, and a
// component that writes down the trigger events it receives.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine::testing {

constexpr float kFrame = 1.0f / 50;  // one fixed step per frame

// A static box whose top face is at y = 0.
inline GameObject& makeGround(float halfSize = 20.0f) {
  GameObject& g = GameObject::Create("Ground");
  g.transform().setPosition({0, -0.5f, 0});
  g.AddComponent<BoxCollider>().size = {2 * halfSize, 1, 2 * halfSize};
  return g;
}

inline GameObject& makeBox(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger) {
  GameObject& g = GameObject::Create(name);
  g.transform().setPosition(position);
  auto& box = g.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  return g;
}

struct Ball {
  GameObject& object;
  Rigidbody& body;
};

inline Ball makeBall(glm::vec3 position, float radius = 0.5f, float mass = 1.0f) {
  GameObject& g = GameObject::Create("Ball");
  g.transform().setPosition(position);
  g.AddComponent<SphereCollider>().radius = radius;
  auto& rb = g.AddComponent<Rigidbody>();
  rb.mass = mass;
  return {g, rb};
}

struct TriggerLog : Component {
  struct Entry {
    char phase;  // 'E'nter, 'S'tay, e'X'it
    const Collider* other;
  };
  std::vector<Entry> entries;

  void OnTriggerEnter(Collider& other) override { entries.push_back({'E', &other}); }
  void OnTriggerStay(Collider& other) override { entries.push_back({'S', &other}); }
  void OnTriggerExit(Collider& other) override { entries.push_back({'X', &other}); }

  int count(char phase) const {
    int n = 0;
    for (const Entry& e : entries) n += e.phase == phase;
    return n;
  }
  // "E", "S", "X" with repeats folded: "ESX" for enter, stays, exit.
  std::string story() const {
    std::string s;
    for (const Entry& e : entries)
      if (s.empty() || s.back() != e.phase) s += e.phase;
    return s;
  }
};

}  // namespace engine::testing
