/*
 * Keeps the list of canvases and fits root ones to the screen. OnAdded registers the canvas, makes
 * sure it has a RectTransform and then refreshes it; the destructor takes it off the list. Refresh
 * sizes the rectangle by the inverse of its scale, so the two multiply back to the screen's
 * pixels.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::all() { return Registry(); }

Canvas::~Canvas() {
  auto& r = Registry();
  if (auto it = std::find(r.begin(), r.end(), this); it != r.end()) r.erase(it);
}

void Canvas::OnAdded() {
  Registry().push_back(this);
  if (!object().GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
  Refresh();
}

bool Canvas::isRoot() const {
  for (SceneObject* p = object().parentObject(); p; p = p->parentObject())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

float Canvas::scaleFactor() const {
  float sw = static_cast<float>(Screen::width()) / referenceResolution.x;
  float sh = static_cast<float>(Screen::height()) / referenceResolution.y;
  if (sw <= 0 || sh <= 0) return 1.f;
  // Blended as logarithms so that opposite ratios cancel: 2 and 0.5 at a match of 0.5 give 1,
  // where a plain average would give 1.25.
  float logBlend = std::log2(sw) * (1 - matchWidthOrHeight) + std::log2(sh) * matchWidthOrHeight;
  return std::pow(2.f, logBlend);
}

RectTransform& Canvas::rectTransform() const { return *object().GetComponent<RectTransform>(); }

void Canvas::Refresh() {
  RectTransform* rt = object().GetComponent<RectTransform>();
  if (!rt) return;
  // Stored before the early return, so a canvas moved under another loses its root flag at the
  // next refresh.
  rt->canvasRoot_ = isRoot();
  if (!rt->canvasRoot_) return;
  float s = scaleFactor();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = {Screen::width() / s, Screen::height() / s};
  rt->canvasRootCenter_ = {Screen::width() / 2.f, Screen::height() / 2.f};
  rt->anchoredPosition = {};
  transform().SetLocalScale({s, s, 1});
  transform().SetLocalEulerAngles({});
}

int Canvas::EffectiveSortingOrder() const {
  if (isRoot() || overrideSorting) return sortingOrder;
  // The nearest canvas above may defer in turn, until a root or an overriding one answers.
  for (SceneObject* p = object().parentObject(); p; p = p->parentObject())
    if (Canvas* c = p->GetComponent<Canvas>()) return c->EffectiveSortingOrder();
  return sortingOrder;
}

}  // namespace engine
