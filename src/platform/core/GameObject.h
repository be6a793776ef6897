#pragma once
// A scene object: a name, a tag, an active flag, a transform and components.
// Objects are created and owned by the world; code holds Handle<GameObject>.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace engine {

class Component;
class World;

class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }
  const LifeToken& lifeToken() const { return life_; }
  Handle<GameObject> handle() { return Handle<GameObject>(this, life_); }

  // Adding a component to a live object wakes it inside the call.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    addComponent(std::move(c));
    return ref;
  }
  Component& addComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  bool isDestroyPending() const { return destroyPending_; }
  bool isPersistent() const;
  int sceneId() const { return sceneId_; }

  // The three finds: by name and by tag over active objects of every loaded
  // scene; Transform::Find for children (inactive included).
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // New empty object in the running world, in the active scene.
  static GameObject& Create(std::string name);
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  static void DontDestroyOnLoad(GameObject& object);

  // Called by Transform::SetParent and the world.
  void onHierarchyActiveMaybeChanged(bool wasActiveInHierarchy);
  void wake();  // wakes every component that has not woken yet (object active)

 private:
  friend class World;
  friend class Component;

  void updateActiveInHierarchy();
  void propagateActivation(bool nowActive);
  void setActiveInHierarchy(bool now);

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when the world adopts the object
  bool destroyPending_ = false;
  bool adopted_ = false;            // the world has finished creating it (scene load is done)
  int sceneId_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  LifeToken life_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (includeInactive || activeInHierarchy_)
    if (T* t = GetComponent<T>()) return t;
  for (Transform* c : transform_.children())
    if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (Transform* c : transform_.children()) {
    auto sub = c->gameObject().GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace engine
