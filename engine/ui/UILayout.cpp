#include "engine/ui/UILayout.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
namespace {

struct Registered {
  Behaviour* controller;
  std::weak_ptr<LifeToken> life;
};

struct TextMeasure {
  std::weak_ptr<LifeToken> life;
  std::string key;
  Vec2 size;
};

struct State {
  std::vector<Registered> controllers;
  // Laying out text renders it; measurements are kept until the text or its settings change.
  std::map<std::pair<const Text*, bool>, TextMeasure> texts;
};
State& S() {
  static State s;
  return s;
}

float Along(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

Vec2 MeasureText(const Text& t, bool wrapped) {
  if (t.text.empty()) return {0, 0};
  float width = wrapped ? t.rectTransform().rect().width : 0.f;
  std::string key = t.text + '\x1f' + t.font + '\x1f' + std::to_string(t.fontSize) + '\x1f' + std::to_string(width) +
                    '\x1f' + std::to_string(t.lineSpacing) + (t.richText ? "r" : "") +
                    (t.outlineColor.a > 0 ? "o" : "");
  auto& entry = S().texts[{&t, wrapped}];
  if (!entry.life.expired() && entry.life.lock() == t.life().lock() && entry.key == key) return entry.size;
  Vec2 size;
  if (wrapped) {
    size = t.PreferredSize();
  } else {
    // The unwrapped size: a detached copy of the settings, laid out without a width limit.
    Text probe;
    probe.text = t.text;
    probe.font = t.font;
    probe.fontSize = t.fontSize;
    probe.richText = t.richText;
    probe.lineSpacing = t.lineSpacing;
    probe.outlineColor = t.outlineColor;
    probe.wrap = false;
    size = probe.PreferredSize();
  }
  entry = {t.life(), key, size};
  return size;
}

float GraphicPreferred(const Graphic& g, int axis) {
  if (auto* t = dynamic_cast<const Text*>(&g)) {
    // A wrapping text is as wide as its longest unbroken line, and as tall as it wraps at its width.
    bool wrapped = t->wrap && axis == 1;
    return Along(MeasureText(*t, wrapped), axis);
  }
  return Along(g.PreferredSize(), axis);
}

enum class Property { Min, Preferred, Flexible };

float LayoutProperty(const RectTransform& rt, int axis, Property p, float fallback) {
  float value = fallback;
  int priority = -(1 << 30);
  auto offer = [&](int prio, float v) {
    if (prio < priority || v < 0) return;
    if (prio > priority) {
      value = v;
      priority = prio;
    } else if (v > value) {
      value = v;
    }
  };
  for (auto& c : rt.object().components()) {
    if (c->destroyed()) continue;
    if (auto* e = As<LayoutElement>(c.get())) {
      if (!e->enabled()) continue;
      offer(e->layoutPriority, p == Property::Min         ? e->min(axis)
                               : p == Property::Preferred ? e->preferred(axis)
                                                          : e->flexible(axis));
    } else if (auto* g = As<LayoutGroup>(c.get())) {
      if (!g->enabled()) continue;
      offer(0, p == Property::Min         ? g->minSize(axis)
               : p == Property::Preferred ? g->preferredSize(axis)
                                          : g->flexibleSize(axis));
    } else if (auto* gr = As<Graphic>(c.get())) {
      if (!gr->enabled) continue;
      offer(0, p == Property::Min ? 0.f : p == Property::Preferred ? GraphicPreferred(*gr, axis) : -1.f);
    }
  }
  return value;
}

LayoutGroup* EnabledGroup(const SceneObject& o) {
  for (LayoutGroup* g : o.GetComponents<LayoutGroup>())
    if (g->enabled()) return g;
  return nullptr;
}

void Fit(const SceneObject& o, int axis) {
  for (ContentSizeFitter* f : o.GetComponents<ContentSizeFitter>())
    if (f->enabled()) f->SetLayout(axis);
}

using ObjectSet = std::unordered_set<const SceneObject*>;

// Inputs from the leaves up; a fitter sizes its object as soon as its content is measured, so that a
// parent group that does not size its children sees the fitted size.
// `opening`: a closed panel's root, laid out as if shown.
void Gather(SceneObject& o, int axis, const ObjectSet& relevant, const SceneObject* opening = nullptr) {
  if ((!o.activeSelf() && &o != opening) || o.destroyPending()) return;
  for (auto& child : o.children())
    if (relevant.count(child.get())) Gather(*child, axis, relevant);
  if (!o.GetComponent<RectTransform>()) return;
  if (LayoutGroup* g = EnabledGroup(o)) g->CalculateLayoutInput(axis);
  Fit(o, axis);
}

// Rectangles from the roots down. A fitter runs again after the parent's group, so it has the last word
// on its own size.
void Place(SceneObject& o, int axis, const ObjectSet& relevant, const SceneObject* opening = nullptr) {
  if ((!o.activeSelf() && &o != opening) || o.destroyPending()) return;
  if (o.GetComponent<RectTransform>()) {
    Fit(o, axis);
    if (LayoutGroup* g = EnabledGroup(o)) g->SetLayout(axis);
  }
  for (auto& child : o.children())
    if (relevant.count(child.get())) Place(*child, axis, relevant);
}

void Run(const SceneObject* under) {
  auto& list = S().controllers;
  list.erase(std::remove_if(list.begin(), list.end(), [](const Registered& r) { return r.life.expired(); }),
             list.end());
  if (list.empty()) return;
  // Only the controllers' objects and their ancestors need a visit: groups read their children directly.
  ObjectSet relevant;
  std::vector<SceneObject*> roots;
  for (auto& r : list) {
    if (!r.controller->isActiveAndEnabled()) continue;
    SceneObject* o = &r.controller->object();
    if (under && !o->transform().IsChildOf(under->transform())) continue;
    SceneObject* top = o;
    for (; o; o = o->parentObject()) {
      top = o;
      if (!relevant.insert(o).second) {
        top = nullptr;  // an ancestor chain already recorded
        break;
      }
      if (o == under) break;
    }
    if (top) roots.push_back(top);
  }
  for (int axis = 0; axis < 2; ++axis) {
    for (SceneObject* root : roots) Gather(*root, axis, relevant);
    for (SceneObject* root : roots) Place(*root, axis, relevant);
  }
  auto& texts = S().texts;
  if (texts.size() > 512)
    for (auto it = texts.begin(); it != texts.end();) it = it->second.life.expired() ? texts.erase(it) : std::next(it);
}

}  // namespace

void UILayout::Apply() { Run(nullptr); }
void UILayout::ApplyTo(SceneObject& root) { Run(&root); }

void UILayout::ApplyClosed(SceneObject& root) {
  // Its groups are not registered while it is closed: every object of the tree takes part.
  ObjectSet relevant;
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    relevant.insert(o);
    for (auto& child : o->children()) stack.push_back(child.get());
  }
  for (int axis = 0; axis < 2; ++axis) {
    Gather(root, axis, relevant, &root);
    Place(root, axis, relevant, &root);
  }
}

float UILayout::MinSize(const RectTransform& rt, int axis) { return LayoutProperty(rt, axis, Property::Min, 0); }

float UILayout::PreferredSize(const RectTransform& rt, int axis) {
  return std::max(MinSize(rt, axis), LayoutProperty(rt, axis, Property::Preferred, 0));
}

float UILayout::FlexibleSize(const RectTransform& rt, int axis) {
  return LayoutProperty(rt, axis, Property::Flexible, 0);
}

void UILayout::SetSizeAlongAxis(RectTransform& rt, int axis, float size) {
  // The size is the anchor span plus sizeDelta: changing sizeDelta by the difference keeps the anchors.
  float current = Along(rt.size(), axis);
  (axis == 0 ? rt.sizeDelta.x : rt.sizeDelta.y) += size - current;
}

void UILayout::Register(Behaviour& controller) {
  auto& list = S().controllers;
  for (auto& r : list)
    if (r.controller == &controller && !r.life.expired()) return;
  list.push_back({&controller, controller.life()});
}

void UILayout::Unregister(Behaviour& controller) {
  auto& list = S().controllers;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Registered& r) { return r.controller == &controller; }),
             list.end());
}

void UILayout::Reset() { S() = State{}; }

}  // namespace engine
