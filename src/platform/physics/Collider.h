#pragma once
// Shapes in the physics world. A trigger collider reports overlaps
// (OnTriggerEnter / Stay / Exit on the components of both objects) instead of
// colliding. A collider without a Rigidbody on its object or an ancestor is
// static; moving its object moves it.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/data/FieldsFwd.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};
  float friction = 0.6f;
  float bounciness = 0.0f;

  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void describeFields(engine::Fields<Collider>& f);

  // The physics world's side.
  virtual btCollisionShape* createShape(glm::vec3 scale) const = 0;
  btCollisionObject* native() const { return object_; }

 private:
  friend class PhysicsWorld;
  int physicsSlot_ = -1;  // place in the physics world's slot list
  btCollisionObject* object_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};
  btCollisionShape* createShape(glm::vec3 scale) const override;

  static void describeFields(engine::Fields<BoxCollider>& f);
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  btCollisionShape* createShape(glm::vec3 scale) const override;

  static void describeFields(engine::Fields<SphereCollider>& f);
};

}  // namespace engine
