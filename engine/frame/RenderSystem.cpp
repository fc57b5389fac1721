#include "engine/frame/RenderSystem.hpp"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderable.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/ScaledCache.hpp"
#include "engine/render/ScalesLater.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasWalk.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UILayout.hpp"

namespace engine {

Color RenderSystem::clearColor = Color::Black();

void RenderSystem::PrepareCanvases() {
  // The first canvas of each object a walk of the loaded scenes meets (active, with active parents,
  // none being destroyed), found from the few canvases rather than by walking every object twice a
  // frame. A canvas's fit reads only the screen and its own parents, so the order does not matter.
  const std::vector<Scene*> loaded = SceneManager::LoadedScenes();
  for (Canvas* c : Canvas::all()) {
    const SceneObject* top = &c->object();
    if (top->GetComponent<Canvas>() != c) continue;
    bool shown = true;
    for (const SceneObject* o = top; o && shown; o = o->parentObject()) {
      shown = o->activeSelf() && !o->destroyPending();
      top = o;
    }
    if (shown && std::find(loaded.begin(), loaded.end(), top->scene()) != loaded.end()) c->Refresh();
  }
}

namespace {
// Interface objects given a size for the warm-up's last pass that have none now (PrepareFrame).
const std::unordered_set<const SceneObject*>* gSizedForWarmUp = nullptr;

// The picture drawn whole this frame that covers all of the screen opaquely, when there is one: what is
// drawn before it is not laid (Renderer::SetHidden).
const Graphic* gCover = nullptr;

// The topmost interface picture that covers the whole screen opaquely (a loading screen's backdrop over
// the scene built behind it): a root canvas's own image or one of its children's, unfaded and unclipped.
const Graphic* ScreenCover() {
  const std::vector<CanvasItem> canvases = SortedCanvases();
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    SceneObject& root = c->canvas->object();
    const CanvasGroup* group = root.GetComponent<CanvasGroup>();
    const float alpha = group ? group->alpha : 1.f;
    if (root.destroyPending() || alpha < 1.f) continue;
    if (const RectMask2D* m = root.GetComponent<RectMask2D>(); m && m->enabled) continue;
    const auto& children = root.children();
    for (auto k = children.rbegin(); k != children.rend(); ++k) {
      SceneObject& o = **k;
      if (!o.activeSelf() || o.destroyPending()) continue;
      if (const Canvas* own = o.GetComponent<Canvas>(); own && own->overrideSorting) continue;
      const CanvasGroup* g = o.GetComponent<CanvasGroup>();
      if (const Image* img = o.GetComponent<Image>(); img && img->CoversScreen(g ? g->alpha : 1.f)) return img;
    }
    if (const Image* img = root.GetComponent<Image>(); img && img->CoversScreen(1.f)) return img;
  }
  return nullptr;
}

// The interface; `closed`: with the panels that are closed now, as they will be drawn open.
void DrawCanvases(bool closed) {
  for (auto& ci : SortedCanvases(closed)) {
    CanvasWalker w;
    w.clip = true;
    w.closed = closed;
    w.sizedForWarmUp = gSizedForWarmUp;
    w.onGraphic = [](Graphic& g, float alpha, bool, bool) {
      if (&g == gCover) Renderer::SetHidden(false);
      UIDrawContext ctx{alpha};
      if (alpha > 0.f) g.DrawUI(ctx);
    };
    w.Walk(ci.canvas->object(), 1.f, true, true, true);
  }
}

// Whether an inactive object is inside a shown one: the topmost object above it is active.
bool InsideShown(const SceneObject& o) {
  const SceneObject* top = &o;
  while (top->parentObject()) top = top->parentObject();
  return top != &o && top->activeSelf();
}

// Whether a camera clears all of the screen to an opaque colour before it draws.
bool HidesEarlierCameras(const Camera& cam) {
  const Rect& v = cam.viewport;
  return cam.clearColor && cam.backgroundColor.a >= 1.f && v.x <= 0.f && v.y <= 0.f && v.xMax() >= 1.f &&
         v.yMax() >= 1.f;
}

// Everything in draw order: cameras' renderables, then the canvases. `visibility`: renderables learn
// whether a camera saw them (not when only preparing). `closed`: with what is out of view now (doors
// that close over the view) and the panels that are closed now, as they will be drawn.
void DrawAll(bool visibility, bool closed = false) {
  std::vector<Camera*> cams = Camera::all();
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  Renderer::Clear(cams.empty() ? RenderSystem::clearColor : cams.front()->backgroundColor);

  // World renderables once, in hierarchy order, then sorted per camera.
  struct Item {
    Renderable* r;
    int layer;
    int order;
    float z;
    int index;
    unsigned layerBit;
  };
  std::vector<Item> items;
  int index = 0;
  std::vector<Renderable*> renderables;
  SceneManager::ForEachObject(
      [&](SceneObject& o) {
        // Closed, world objects inside what is shown too (a tube's win sparkle, a burst that shows at the
        // end), not those of a whole scene put away.
        if (closed && !o.activeInHierarchy() && !InsideShown(o)) return;
        renderables.clear();
        o.AppendComponents(renderables);
        for (Renderable* r : renderables)
          if (r->enabled)
            items.push_back({r, r->sortingLayer, r->sortingOrder, o.transform().position().z, index++,
                             1u << (static_cast<unsigned>(o.layer()) & 31u)});
      },
      closed);
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther first
    return a.index < b.index;
  });
  if (visibility)
    for (auto& it : items) it.r->SetLastVisible(false);
  // A later camera that clears the whole screen to an opaque colour (a game's own camera over the
  // hub's) hides all that the cameras before it draw: their world is not drawn, only seen (what each
  // camera's view holds still counts as visible, as it did when it was drawn).
  std::size_t firstShown = 0;
  for (std::size_t ci = 1; ci < cams.size(); ++ci)
    if (HidesEarlierCameras(*cams[ci])) firstShown = ci;
  for (std::size_t ci = 0; ci < cams.size(); ++ci) {
    Camera* cam = cams[ci];
    if (ci > 0 && cam->clearColor) {
      Rect pr = cam->pixelRect();
      Renderer::FillRect(pr, cam->backgroundColor);
    }
    RenderContext ctx{cam};
    Rect view = cam->worldRect();
    if (ci < firstShown) {
      if (visibility)
        for (auto& it : items)
          if ((cam->cullingMask & it.layerBit) && it.r->bounds().Overlaps(view)) it.r->SetLastVisible(true);
      continue;
    }
    Renderer::PushClip(cam->pixelRect());
    for (auto& it : items) {
      if (!(cam->cullingMask & it.layerBit)) continue;
      if (!closed && !it.r->bounds().Overlaps(view)) continue;
      if (visibility) it.r->SetLastVisible(true);
      if (closed) Renderer::SetPreparingClosed(!it.r->object().activeInHierarchy());
      it.r->Render(ctx);
    }
    Renderer::PopClip();
  }
  if (closed) Renderer::SetPreparingClosed(false);

  DrawCanvases(closed);
}
}  // namespace

namespace {
// The frame asked to show the last one's pixels, and the last frame drawn, each under the renderer
// binding it was drawn with (a target bound anew holds nothing of them).
struct FrameMark {
  long long frame = -1;
  unsigned long long generation = 0;
  bool Is(long long f) const { return frame == f && generation == Renderer::generation(); }
};
FrameMark gKept, gLastDrawn;
bool gLastKept = false;
}  // namespace

void RenderSystem::KeepLastFrame() { gKept = {Time::frameCount(), Renderer::generation()}; }
bool RenderSystem::lastFrameKept() { return gLastKept; }

void RenderSystem::RenderFrame() {
  gLastKept = false;
  if (!Renderer::bound()) return;
  const long long frame = Time::frameCount();
  // Drawn whole, such a frame is drawn again, the same picture: it still only shows the last one.
  gLastKept = gKept.Is(frame) && gLastDrawn.Is(frame - 1);
  const bool keep = gLastKept && Renderer::retained();
  gLastDrawn = {frame, Renderer::generation()};
  if (keep) return;
  Renderer::ResetStats();
  Renderer::BeginFrame();
  // Drawn whole, what a picture over all of the screen hides is not laid.
  gCover = Renderer::retained() ? nullptr : ScreenCover();
  Renderer::SetHidden(gCover != nullptr);
  DrawAll(true);
  Renderer::SetHidden(false);
  gCover = nullptr;
  Renderer::EndFrame();
}

namespace {
// Once more for each scale the game declared it sets objects to later: every such object at its first,
// then its second..., the rest as they are. Transforms hold no derived state, so putting the scales back is
// exact.
void DrawAtLaterScales() {
  std::vector<std::pair<Transform*, const ScalesLater*>> later;
  SceneManager::ForEachObject(
      [&](SceneObject& o) {
        if (const ScalesLater* l = o.GetComponent<ScalesLater>(); l && !l->scales.empty())
          later.push_back({&o.transform(), l});
      },
      true);
  std::vector<Vec3> kept(later.size());
  for (std::size_t k = 0;; ++k) {
    bool any = false;
    for (std::size_t i = 0; i < later.size(); ++i) {
      auto [t, l] = later[i];
      if (k >= l->scales.size()) continue;
      kept[i] = t->localScale();
      t->SetLocalScale(Vec3{l->scales[k].x, l->scales[k].y, kept[i].z});
      any = true;
    }
    if (!any) return;
    DrawAll(false, true);
    for (std::size_t i = 0; i < later.size(); ++i)
      if (k < later[i].second->scales.size()) later[i].first->SetLocalScale(kept[i]);
  }
}
}  // namespace

namespace {
// The passes of what the next frame draws: the parts of copies each picture shows, then the copies.
void PrepareAsDrawn() {
  RenderSystem::PrepareCanvases();  // canvases made since the frame began are fitted as drawing will see them
  Renderer::BeginPrepare(Renderer::PreparePass::Parts);
  DrawAll(false);
  Renderer::BeginPrepare(Renderer::PreparePass::AsDrawn);
  DrawAll(false);
}
}  // namespace

void RenderSystem::PrepareShown() {
  if (!Renderer::bound()) return;
  PrepareAsDrawn();
  Renderer::EndPrepare();
}

void RenderSystem::PrepareCanvas(Canvas& canvas) {
  if (!Renderer::bound()) return;
  canvas.Refresh();
  Renderer::BeginPrepare(Renderer::PreparePass::Grown);
  ScaledCache::SetHolding(true);
  CanvasWalker w;
  w.clip = true;
  w.closed = true;
  w.onGraphic = [](Graphic& g, float alpha, bool, bool) {
    UIDrawContext ctx{alpha};
    if (alpha > 0.f) g.DrawUI(ctx);
  };
  w.Walk(canvas.object(), 1.f, true, true, true);
  ScaledCache::SetHolding(false);
  Renderer::EndPrepare();
}

void RenderSystem::PrepareFrame(bool lasting) {
  if (!Renderer::bound()) return;
  PrepareAsDrawn();
  // Then once more with every scale of nothing made whole, for a moment: what pops in later is seen
  // at the size it grows to. An interface picture with no width or height (a progress bar's fill that
  // grows from nothing) is given its picture's own on that side: what it is drawn from as it grows is
  // made then. Transforms and rectangles hold no derived state, so putting them back is exact.
  struct Grown {
    std::vector<std::pair<Transform*, Vec3>> scales;
    std::vector<std::pair<RectTransform*, Vec2>> sizes;
    bool empty() const { return scales.empty() && sizes.empty(); }
  };
  auto makeWhole = [](bool includeInactive) {
    Grown zeroed;
    SceneManager::ForEachObject(
        [&](SceneObject& o) {
          const Vec3 s = o.transform().localScale();
          if (s.x == 0.f || s.y == 0.f) zeroed.scales.push_back({&o.transform(), s});
          if (RectTransform* rt = o.GetComponent<RectTransform>())
            if (const Image* img = o.GetComponent<Image>(); img && img->sprite) {
              const Vec2 own = img->sprite->size;
              const Vec2 size = rt->size();
              if ((size.x == 0.f && own.x > 0.f) || (size.y == 0.f && own.y > 0.f)) {
                zeroed.sizes.push_back({rt, rt->sizeDelta});
                if (size.x == 0.f) rt->sizeDelta.x += own.x;
                if (size.y == 0.f) rt->sizeDelta.y += own.y;
              }
            }
        },
        includeInactive);
    for (auto& [t, s] : zeroed.scales) t->SetLocalScale(Vec3{s.x == 0.f ? 1.f : s.x, s.y == 0.f ? 1.f : s.y, s.z});
    return zeroed;
  };
  auto putBack = [](const Grown& zeroed) {
    for (auto& [t, s] : zeroed.scales) t->SetLocalScale(s);
    for (auto& [rt, size] : zeroed.sizes) rt->sizeDelta = size;
  };
  if (auto zeroed = makeWhole(false); !zeroed.empty()) {
    Renderer::BeginPrepare(Renderer::PreparePass::Grown);
    DrawAll(false);
    putBack(zeroed);
  }
  // Last, the panels closed now (win, lose, pause, offers), as they will open, and what is out of view:
  // at the size they settle at, with the halvings they grow through. Their copies are held until the next warm-up, so
  // that opening one, however late, rasterises nothing. Canvases that are closed are fitted first, as they will be in
  // the frame that shows them.
  ScaledCache::SetLasting(lasting);
  ScaledCache::LetGoHeld();
  SceneManager::ForEachObject(
      [](SceneObject& o) {
        if (Canvas* c = o.GetComponent<Canvas>()) c->Refresh();
      },
      true);
  // Their layout groups run only once they are open: a row of tabs is laid out now, as it will be then.
  std::vector<SceneObject*> closedPanels;
  SceneManager::ForEachObject(
      [&](SceneObject& o) {
        if (!o.activeSelf() && o.parentObject() && o.parentObject()->activeInHierarchy()) closedPanels.push_back(&o);
      },
      true);
  for (SceneObject* o : closedPanels) UILayout::ApplyClosed(*o);
  const auto zeroed = makeWhole(true);
  std::unordered_set<const SceneObject*> sized;
  for (auto& [rt, size] : zeroed.sizes) sized.insert(&rt->object());
  gSizedForWarmUp = &sized;
  Renderer::BeginPrepare(Renderer::PreparePass::Grown);
  ScaledCache::SetHolding(true);
  DrawAll(false, true);
  gSizedForWarmUp = nullptr;
  DrawAtLaterScales();
  ScaledCache::SetHolding(false);
  ScaledCache::SetLasting(false);
  putBack(zeroed);
  Renderer::EndPrepare();
}

std::vector<RenderSystem::UIEntry> RenderSystem::CollectUI() { return engine::CollectUI(); }

std::vector<Rect> RenderSystem::CameraWorldRects() {
  std::vector<Rect> out;
  for (Camera* c : Camera::all()) out.push_back(c->worldRect());
  return out;
}

}  // namespace engine
