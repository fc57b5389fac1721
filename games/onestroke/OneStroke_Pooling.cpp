/*
 * Hands out board objects from four lists, each with an index to its next free item. The getters
 * share one Take helper, which reuses an item or builds one through the matching prefab function.
 * ResetPool rewinds the indices and hides everything, so it has to run before a new board is
 * taken, or the old pieces stay in use.
 */
#include "games/onestroke/OneStroke_Pooling.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/LineRenderer.hpp"
#include "games/onestroke/OneStroke_BallAgent.hpp"
#include "games/onestroke/OneStroke_RepeatBox.hpp"

namespace Quorvale::OneStroke {
using namespace engine;

namespace {
// Takes the next free item, making one when every item is in use.
template <class T, class Make>
T* Take(std::vector<T*>& list, size_t& index, Make&& make, SceneObject& (*objectOf)(T&)) {
  // An index at the list's end means every item is handed out. With no builder the result is null
  // and the index stays put, so callers must check for null.
  if (index >= list.size()) {
    T* made = make();
    if (!made) return nullptr;
    list.push_back(made);
  }
  T* item = list[index++];
  objectOf(*item).SetActive(true);
  return item;
}
template <class T>
SceneObject& ObjectOf(T& c) {
  return c.object();
}
// Arrows are pooled as scene objects themselves, so Take needs no step from component to object.
SceneObject& Self(SceneObject& o) { return o; }
}  // namespace

OneStroke_BallAgent* OneStroke_Pooling::GetBall() {
  return Take(
      ballsList, indexBall, [this]() -> OneStroke_BallAgent* { return ballPrefab ? &ballPrefab(object()) : nullptr; },
      &ObjectOf<OneStroke_BallAgent>);
}

LineRenderer* OneStroke_Pooling::GetLine() {
  return Take(
      linesList, indexLine, [this]() -> LineRenderer* { return linePrefab ? &linePrefab(object()) : nullptr; },
      &ObjectOf<LineRenderer>);
}

SceneObject* OneStroke_Pooling::GetArrow() {
  return Take(
      arrowsList, indexArrow, [this]() -> SceneObject* { return muiTenPrefab ? &muiTenPrefab(object()) : nullptr; },
      &Self);
}

OneStroke_RepeatBox* OneStroke_Pooling::GetRepeatBox() {
  return Take(
      repeatList, indexRepeat,
      [this]() -> OneStroke_RepeatBox* {
        return repeatPrefab ? &repeatPrefab(repeatParent ? *repeatParent : object()) : nullptr;
      },
      &ObjectOf<OneStroke_RepeatBox>);
}

void OneStroke_Pooling::ResetPool() {
  // Nothing is destroyed: the next level gets the same objects in the same order, so pointers kept
  // from the previous board will then refer to pieces of the new one.
  indexBall = indexLine = indexArrow = indexRepeat = 0;
  for (auto* b : ballsList) b->object().SetActive(false);
  for (auto* l : linesList) l->object().SetActive(false);
  for (auto* r : repeatList) r->object().SetActive(false);
  for (auto* a : arrowsList) a->SetActive(false);
}

}  // namespace Quorvale::OneStroke
