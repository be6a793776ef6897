#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
// Conventions: right-handed, +Y up; an object looks along its local -Z
// (forward()), +X is its right. Euler angles are degrees, applied as roll (Z),
// then pitch (X), then yaw (Y).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Handle.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  LifeToken lifeToken() const;

  // Local (relative to the parent).
  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  void setLocalPosition(glm::vec3 p);
  void setLocalRotation(glm::quat r);
  void setLocalScale(glm::vec3 s);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(glm::vec3 degrees);

  // World.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void setPosition(glm::vec3 p);
  void setRotation(glm::quat r);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(glm::vec3 degrees);
  void setPositionAndRotation(glm::vec3 p, glm::quat r);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, -1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 p) const;
  glm::vec3 InverseTransformPoint(glm::vec3 p) const;

  // Hierarchy. Children keep their order; SetParent appends.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Finds a child by name, inactive ones included; "a/b" descends by path.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  Transform& root();

  // Grows whenever this transform or an ancestor moves; physics uses it to
  // notice that game code moved a body.
  std::uint64_t hierarchyStamp() const;

  static glm::quat eulerToQuat(glm::vec3 degrees);
  static glm::vec3 quatToEuler(glm::quat q);

 private:
  friend class GameObject;
  friend class World;
  void touch();
  void detachFromParent();

  GameObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::uint64_t stamp_ = 0;
};

}  // namespace engine
