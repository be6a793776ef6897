/*
 * Owns an object's components and drives their Awake, OnEnable and OnDisable as its active state
 * changes. SetActive stores the object's own flag, onHierarchyActiveMaybeChanged checks whether
 * the effective state differs, and propagateActivation updates the subtree's flags before running
 * callbacks. The awoken_ and enableCalled_ flags on each component stop these paths from repeating
 * a callback. Activation changes skip objects that are not yet adopted_.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this), life_(LifeToken::acquire()) {}

GameObject::~GameObject() { life_.release(); }

bool GameObject::isPersistent() const { return sceneId_ == World::kPersistentScene; }

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Must come before registration and Awake, since gameObject() and transform() dereference it.
  c.owner_ = this;
  components_.push_back(std::move(component));
  world_.registerComponent(c);
  // On a live object Awake and OnEnable run before this function returns, so the caller cannot set
  // fields ahead of them. Otherwise they wait for wake().
  if (adopted_ && activeInHierarchy_ && !destroyPending_) {
    c.awoken_ = true;
    World::safeCall(c, "Awake", [&] { c.Awake(); });
    // Checked again because Awake may have disabled the component, deactivated the object or
    // already caused the OnEnable.
    if (c.enabled_ && activeInHierarchy_ && !c.enableCalled_) {
      c.enableCalled_ = true;
      World::safeCall(c, "OnEnable", [&] { c.OnEnable(); });
    }
  }
  return c;
}

void GameObject::wake() {
  // Index loop: a component's Awake may add further components.
  for (size_t i = 0; i < components_.size(); ++i) {
    if (!activeInHierarchy_) return;  // an Awake deactivated us
    Component& c = *components_[i];
    if (!c.awoken_) {
      // Set first, so a wake() re-entered from inside Awake does not call it twice.
      c.awoken_ = true;
      World::safeCall(c, "Awake", [&] { c.Awake(); });
    }
    if (c.enabled_ && activeInHierarchy_ && !c.enableCalled_) {
      c.enableCalled_ = true;
      World::safeCall(c, "OnEnable", [&] { c.OnEnable(); });
    }
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy_;
  activeSelf_ = active;
  onHierarchyActiveMaybeChanged(was);
}

void GameObject::onHierarchyActiveMaybeChanged(bool wasActive) {
  if (!adopted_) return;  // still being created by a scene load: woken later
  Transform* p = transform_.parent();
  // Under an inactive parent, SetActive(true) leaves this false, so no callback runs; the stored
  // flag counts once the parent is activated.
  bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (now != wasActive) propagateActivation(now);
}

void GameObject::setActiveInHierarchy(bool now) {
  activeInHierarchy_ = now;
  for (Transform* c : transform_.children()) {
    GameObject& child = c->gameObject();
    // A child switched off by its own flag is inactive whatever its parent does, so its whole
    // branch is skipped.
    if (child.activeSelf_ && child.adopted_) child.setActiveInHierarchy(now);
  }
}

void GameObject::propagateActivation(bool nowActive) {
  // Flags first, so callbacks see the whole subtree in its new state.
  setActiveInHierarchy(nowActive);
  // The list is complete before any callback runs, since callbacks may change the hierarchy being
  // walked.
  std::vector<GameObject*> affected;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    affected.push_back(g);
    auto& kids = g->transform_.children();
    // Pushed in reverse so the stack pops them in order: with children A and B, the parent comes
    // first, then A with its descendants, then B.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      GameObject& child = (*it)->gameObject();
      if (child.activeSelf_ && child.adopted_) stack.push_back(&child);
    }
  }
  for (GameObject* g : affected) {
    if (g->activeInHierarchy_ != nowActive) continue;  // changed again by a callback
    if (nowActive) {
      g->wake();
    } else {
      for (size_t i = 0; i < g->components_.size(); ++i) {
        Component& c = *g->components_[i];
        // Routines stop even for a disabled component, and before its OnDisable.
        world_.stopRoutinesOf(c);
        if (c.enableCalled_) {
          // Cleared before the call, so an OnDisable that reactivates the object gets a fresh
          // OnEnable.
          c.enableCalled_ = false;
          World::safeCall(c, "OnDisable", [&] { c.OnDisable(); });
        }
      }
    }
  }
}

GameObject* GameObject::Find(std::string_view name) { return World::get().find(name); }
GameObject* GameObject::FindWithTag(std::string_view tag) { return World::get().findWithTag(tag); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  return World::get().findAllWithTag(tag);
}
GameObject& GameObject::Create(std::string name) { return World::get().createObject(std::move(name)); }

void GameObject::Destroy(GameObject* object) {
  if (object) object->world_.destroy(*object);
}
void GameObject::Destroy(Component* component) {
  // Null is ignored, but the component must already be attached, as gameObject() dereferences its
  // owner.
  if (component) component->gameObject().world_.destroy(*component);
}
void GameObject::DontDestroyOnLoad(GameObject& object) { object.world_.markPersistent(object); }

}  // namespace engine
