#pragma once
// A body moved by the physics world. It uses the colliders on its own object
// (and on children without a body of their own) as its shape.
// Drag is linear damping as a player expects it: v *= 1 / (1 + drag * dt).
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/data/FieldsFwd.h"

class btRigidBody;

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  glm::vec3 centerOfMassOffset{0.0f};

  glm::vec3 velocity() const;
  void setVelocity(glm::vec3 v);
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(glm::vec3 w);
  void setKinematic(bool kinematic);
  void setDrag(float d) { drag = d; }
  // Acceleration and VelocityChange ignore the mass.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void MovePosition(glm::vec3 p);
  void Sleep();
  void WakeUp();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  btRigidBody* native() const { return body_; }

  static void describeFields(engine::Fields<Rigidbody>& f);

 private:
  friend class PhysicsWorld;
  int physicsSlot_ = -1;  // place in the physics world's slot list
  btRigidBody* body_ = nullptr;
};

}  // namespace engine
