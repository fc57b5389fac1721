#pragma once
// Notices that code moved a transform since physics last read or wrote it, cheaply: a root object
// compares its local values only; a child also compares its parent's world matrix, which the caller
// may memoise for one pass so that siblings share the work.
#include <unordered_map>

#include "engine/core/Math.hpp"

namespace engine {

class SceneObject;
class Transform;

class ParentMatrixMemo {
 public:
  const Affine2& WorldOf(const Transform& parent);
  void Clear() {
    memo_.clear();
    last_ = nullptr;
  }

 private:
  std::unordered_map<const Transform*, Affine2> memo_;
  // Siblings are asked for one after another: the last answer is checked before the table.
  const Transform* last_ = nullptr;
  const Affine2* lastWorld_ = nullptr;
};

struct TransformWatch {
  Vec3 localPosition, localEuler, localScale;
  const SceneObject* parent = nullptr;
  Affine2 parentWorld;
  bool valid = false;

  bool Changed(const Transform& t, ParentMatrixMemo* memo) const;
  void Remember(const Transform& t, ParentMatrixMemo* memo = nullptr);
  void Invalidate() { valid = false; }
};

bool SameMatrix(const Affine2& a, const Affine2& b);
// The product of the local matrices from `from` up to, not including, `ancestor`; false when
// `ancestor` is not above `from`.
bool LocalChain(const SceneObject& from, const SceneObject& ancestor, Affine2& out);
bool NearlySameMatrix(const Affine2& a, const Affine2& b, float tolerance = 1e-5f);

}  // namespace engine
