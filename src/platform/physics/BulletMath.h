#pragma once
// Conversions between the game's glm maths and Bullet's, and the pose (no
// scale) that bodies and collision objects have.
#include <LinearMath/btTransform.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

inline btVector3 toBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 toGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  Pose operator*(const Pose& local) const { return {position + rotation * local.position, rotation * local.rotation}; }
  Pose inverse() const {
    glm::quat inv = glm::inverse(rotation);
    return {inv * -position, inv};
  }
  bool operator==(const Pose&) const = default;
};

inline btTransform toBt(const Pose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }
inline Pose toPose(const btTransform& t) { return {toGlm(t.getOrigin()), toGlm(t.getRotation())}; }

// Between two poses; t = 0 gives a, 1 gives b.
inline Pose mix(const Pose& a, const Pose& b, float t) {
  return {a.position + (b.position - a.position) * t, glm::slerp(a.rotation, b.rotation, t)};
}

}  // namespace engine
