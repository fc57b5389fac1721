#include "engine/ui/CanvasWalk.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/KeptReady.hpp"
#include "engine/render/ReadyWhenShown.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/ScaledCache.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace engine {

std::vector<CanvasItem> SortedCanvases(bool includeInactive) {
  std::vector<CanvasItem> out;
  int index = 0;
  SceneManager::ForEachObject(
      [&](SceneObject& o) {
        if (Canvas* c = o.GetComponent<Canvas>())
          if (c->isRoot() || c->overrideSorting) out.push_back({c, c->EffectiveSortingOrder(), index++});
      },
      includeInactive);
  std::stable_sort(out.begin(), out.end(), [](const CanvasItem& a, const CanvasItem& b) { return a.order < b.order; });
  return out;
}

void CanvasWalker::Walk(SceneObject& o, float alpha, bool raycastable, bool interactable, bool isRoot) {
  if (o.destroyPending()) return;
  // A closed panel is one inside what is shown (with what it shows of its own as it opens); a whole
  // screen put away (the hub's menu while a game plays) is not about to open.
  const bool opens = !o.activeSelf();
  if (opens && (!closed || !o.parentObject() || (insideClosed == 0 && !o.parentObject()->activeInHierarchy()))) return;
  if (opens && o.GetComponent<ReadyWhenShown>()) return;  // a page that shows only once chosen
  if (!isRoot)
    if (Canvas* c = o.GetComponent<Canvas>(); c && c->overrideSorting) return;  // drawn in its own slot
  if (CanvasGroup* g = o.GetComponent<CanvasGroup>(); g && !closed) {
    alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    raycastable = raycastable && g->blocksRaycasts;
    interactable = interactable && g->interactable;
  }
  // Nothing below a fully faded group is drawn (it may still take pointer events).
  if (clip && alpha <= 0.f) return;
  insideClosed += opens;
  bool pushed = false;
  std::vector<Rect> shape;
  bool shaped = false;
  if (clip)
    if (RectMask2D* m = o.GetComponent<RectMask2D>(); m && m->enabled)
      if (RectTransform* rt = o.GetComponent<RectTransform>()) {
        Renderer::PushClip(rt->ScreenRect());
        pushed = true;
        if (auto* mask = dynamic_cast<Mask*>(m)) shaped = mask->ShapeRects(shape);
      }
  if (closed) Renderer::SetPreparingClosed(insideClosed > 0 || (sizedForWarmUp && sizedForWarmUp->count(&o)));
  // What a scroll view's mask hides now (a shop's rows below its page) is drawn nowhere: its pictures are
  // made when it is scrolled into view, not held for a screen that shows a few of them.
  const bool savedScroll = inScrollView;
  if (clip && o.GetComponent<ScrollRect>()) inScrollView = true;
  // Made ready, what is kept ready stays so for the run.
  const bool savedPinning = pinning;
  if (Renderer::preparing() && o.GetComponent<KeptReady>()) ScaledCache::SetPinning(pinning = true);
  graphics.clear();
  o.AppendComponents(graphics);
  for (Graphic* g : graphics) {
    if (!g->enabled && !closed) continue;
    if ((cullImages || inScrollView) && dynamic_cast<Image*>(g))
      if (auto clipRect = Renderer::currentClip(); clipRect && !clipRect->Overlaps(ScreenRectOf(*g))) continue;
    onGraphic(*g, alpha, raycastable && g->raycastTarget, interactable);
  }
  if (!shaped) {
    for (std::size_t i = 0; i < o.children().size(); ++i)
      Walk(*o.children()[i], alpha, raycastable, interactable, false);
  } else {
    // The children once per opaque rectangle of the mask's image; images wholly outside a rectangle
    // are passed over in its pass.
    const bool saved = cullImages;
    cullImages = true;
    // An image's place is the same in every pass: found once (a zoomed board's grid lines are
    // looked at once per rectangle of its shape).
    std::unordered_map<const Graphic*, Rect> places;
    auto* savedPlaces = places_;
    places_ = &places;
    for (const Rect& r : shape) {
      Renderer::PushClip(r);
      // A rectangle wholly outside the clip around it (off the screen, as most of a zoomed-in
      // picture's are) lets nothing through: its pass is not walked.
      const std::optional<Rect> cut = Renderer::currentClip();
      if (!cut || (cut->width > 0 && cut->height > 0))
        for (std::size_t i = 0; i < o.children().size(); ++i)
          Walk(*o.children()[i], alpha, raycastable, interactable, false);
      Renderer::PopClip();
    }
    places_ = savedPlaces;
    cullImages = saved;
  }
  if (pushed) Renderer::PopClip();
  inScrollView = savedScroll;
  if (pinning != savedPinning) ScaledCache::SetPinning(pinning = savedPinning);
  insideClosed -= opens;
}

Rect CanvasWalker::ScreenRectOf(Graphic& g) {
  if (!places_) return g.rectTransform().ScreenRect();
  auto [it, added] = places_->try_emplace(&g);
  if (added) it->second = g.rectTransform().ScreenRect();
  return it->second;
}

std::vector<UIEntry> CollectUI() {
  std::vector<UIEntry> out;
  for (auto& ci : SortedCanvases()) {
    CanvasWalker w;
    w.onGraphic = [&](Graphic& g, float, bool raycastable, bool interactable) {
      out.push_back({&g, raycastable, interactable});
    };
    w.Walk(ci.canvas->object(), 1.f, true, true, true);
  }
  return out;
}

}  // namespace engine
