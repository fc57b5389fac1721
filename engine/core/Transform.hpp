#pragma once
// Position, rotation and scale of a scene object relative to its parent.
#include <string_view>

#include "engine/core/Math.hpp"

namespace engine {

class SceneObject;
class RectPlacement;
class RectTransform;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return owner_; }
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform& GetChild(int index) const;
  // A child by name, or a path of names "A/B/C"; none when missing.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& other) const;

  Vec3 localPosition() const;
  void SetLocalPosition(Vec3 p);
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    ++changes_;
  }
  float localRotation() const { return localEuler_.z; }
  void SetLocalRotation(float degrees) {
    localEuler_.z = degrees;
    ++changes_;
  }
  // For a transform without a rectangle (whose position its layout decides): the local position
  // and z angle at once, without the call that a rectangle needs. The physics write-back uses it.
  void SetPlainLocalPose(Vec3 p, float degrees) {
    localPosition_ = p;
    localEuler_.z = degrees;
    ++changes_;
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    ++changes_;
  }
  void SetLocalScale(float s) { SetLocalScale(Vec3{s, s, s}); }

  Vec3 position() const;
  void SetPosition(Vec3 p);
  // World rotation about z in degrees: the angle of the world x axis with mirrors factored out
  // (a mirroring parent reverses the sense).
  float rotation() const;
  void SetRotation(float degrees);
  Vec3 eulerAngles() const { return {localEuler_.x, localEuler_.y, rotation()}; }
  Vec3 lossyScale() const;

  void Translate(Vec3 delta) { SetPosition(position() + delta); }
  void Rotate(float degrees) {
    localEuler_.z += degrees;
    ++changes_;
  }

  Affine2 localMatrix() const;
  Affine2 worldMatrix() const;
  Vec2 TransformPoint(Vec2 local) const { return worldMatrix().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return worldMatrix().Inverse().Apply(world); }
  Vec2 TransformDirection(Vec2 v) const;
  Vec2 right() const { return TransformDirection({1, 0}); }
  Vec2 up() const { return TransformDirection({0, 1}); }
  // True when the world transform mirrors (an odd number of negative scales or half turns about x or y).
  bool IsMirrored() const { return worldMatrix().Determinant() < 0; }

  RectTransform* rect() const { return rect_; }
  // The same rectangle's placement (its anchors and their arithmetic), none without one.
  const RectPlacement* placement() const { return placement_; }

  // Counts the changes of every transform's values, parent and rectangle link, so that a reader who
  // saw the same count knows that no world matrix moved since, except those a rectangle's layout
  // fields decide, which are not counted.
  static unsigned changeCount() { return changes_; }
  // Counts the changes of parent and rectangle links alone.
  static unsigned linkChangeCount() { return linkChanges_; }
  // For the scene code that sets a parent link without SetParent.
  static void NoteLinkChange() {
    ++changes_;
    ++linkChanges_;
  }

 private:
  friend class RectTransform;
  SceneObject& owner_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  RectTransform* rect_ = nullptr;
  RectPlacement* placement_ = nullptr;  // rect_ as its placement: what this floor reads of it
  static inline unsigned changes_ = 0;
  static inline unsigned linkChanges_ = 0;

  // World rotation the object would have with the given local z angle.
  float WorldAngle(float localZ) const;
  // The local matrix with the local position `lp` (worked out by the caller).
  Affine2 LocalMatrixAt(Vec3 lp) const;
  // position().z alone: it needs no rectangle.
  float WorldZ() const;
};

}  // namespace engine
