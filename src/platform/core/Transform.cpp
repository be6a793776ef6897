/*
 * Stores position, rotation and scale relative to the parent and derives world values by walking
 * up the parent chain on each call; no world matrix is cached. World setters convert into the
 * parent's space and go through the local setters, which stamp the change. Links are held on both
 * sides, so a parent's child list and the child's parent pointer have to change together.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/core/GameObject.h"

namespace engine {
namespace {
// One counter serves all transforms, so a later change gets a higher stamp than any earlier one,
// whichever transform it touched. It starts at 1, above the 0 of an untouched transform.
std::uint64_t nextStamp = 1;
}

LifeToken Transform::lifeToken() const { return owner_.lifeToken(); }

void Transform::touch() { stamp_ = nextStamp++; }

void Transform::setLocalPosition(glm::vec3 p) {
  localPosition_ = p;
  touch();
}
void Transform::setLocalRotation(glm::quat r) {
  // Normalising here keeps rounding errors from building up when rotations are multiplied again
  // and again.
  localRotation_ = glm::normalize(r);
  touch();
}
void Transform::setLocalScale(glm::vec3 s) {
  localScale_ = s;
  touch();
}
glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(glm::vec3 d) { setLocalRotation(eulerToQuat(d)); }

glm::vec3 Transform::position() const {
  return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}
glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
// Multiplies the scales axis by axis and ignores rotation, so under a rotated, unevenly scaled
// parent it only approximates what the matrix does.
glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(glm::vec3 p) {
  setLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}
void Transform::setRotation(glm::quat r) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}
glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
void Transform::setEulerAngles(glm::vec3 d) { setRotation(eulerToQuat(d)); }
void Transform::setPositionAndRotation(glm::vec3 p, glm::quat r) {
  setPosition(p);
  setRotation(r);
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}
glm::mat4 Transform::localToWorldMatrix() const {
  return parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
  // Position, rotation and active state are read before relinking, because they depend on the old
  // parent.
  glm::vec3 p = position();
  glm::quat r = rotation();
  bool wasActive = owner_.activeInHierarchy();
  detachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  // The local scale is kept either way: a child of scale 1 moved from the root to a parent of
  // scale 2 ends up with world scale 2.
  if (worldPositionStays) {
    setPosition(p);
    setRotation(r);
  }
  touch();
  owner_.onHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= int(children_.size())) return nullptr;
  return children_[index];
}

// Takes the first child that matches each part and does not back up: "a/b" looks for "b" only
// under the first "a". An empty path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

std::uint64_t Transform::hierarchyStamp() const {
  std::uint64_t s = stamp_;
  // With stamp 5 here and 9 on the parent the result is 9; the next touch of either gives at least
  // 10.
  for (const Transform* t = parent_; t; t = t->parent_) s = std::max(s, t->stamp_);
  return s;
}

glm::quat Transform::eulerToQuat(glm::vec3 d) {
  glm::vec3 r = glm::radians(d);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::quatToEuler(glm::quat q) {
  // Inverse of eulerToQuat: R = Ry * Rx * Rz.
  glm::mat4 m = glm::mat4_cast(q);
  float x, y, z;
  glm::extractEulerAngleYXZ(m, y, x, z);
  // Moves negative angles up by a full turn, so -90 set through eulerToQuat reads back as about
  // 270.
  auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace engine
