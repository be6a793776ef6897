#pragma once
// The base of everything attached to a scene object. The world calls the
// virtual callbacks in the order of the frame (see World.h).
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Invoke.h"
#include "platform/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class RenderTexture;
class World;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const LifeToken& lifeToken() const { return life_; }

  // Behaviours can be switched off; a disabled one gets no Start, Update and
  // so on, but keeps its invocations.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Class name as the scene files know it (set by the registry), or the C++ name.
  std::string_view typeName() const;
  void setTypeName(std::string name);

  template <class T>
  T* GetComponent() const;

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  // Called after a camera on this object rendered; the default copies through.
  virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination);
  virtual bool hasRenderImage() const { return false; }
  // An effect that will leave this frame's picture as it is (switched off,
  // or nothing to do). When every effect of a camera will, the camera draws
  // straight onto the window, and each effect's OnRenderImage gets the
  // window as both source and destination, to keep up without drawing.
  virtual bool leavesPictureAsIs() const { return false; }
  // The renderer installs the plain copy used by the default OnRenderImage.
  using RenderImageCopy = void (*)(RenderTexture& source, RenderTexture& destination);
  static RenderImageCopy& renderImageFallback();

  // Invocations by method name (see Invoke.h). Delays are game time; a delay of
  // 0 fires at the next invocation pass, never inside the call.
  virtual const InvokeTable* invokeTable() const { return nullptr; }
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float firstDelay, float interval);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;

  // Routines (see Routine.h).
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Lifecycle bookkeeping, driven by GameObject and World.
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  // Destroy() was called; the component goes at the end of the frame, and
  // callbacks dispatched until then (trigger events) skip it.
  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class GameObject;
  friend class World;

  GameObject* owner_ = nullptr;
  LifeToken life_;
  std::size_t order_ = 0;  // place in the world's creation-order list
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool destroyRequested_ = false;
  std::string typeName_;
};

}  // namespace engine

#include "platform/core/GameObject.h"

template <class T>
T* engine::Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
