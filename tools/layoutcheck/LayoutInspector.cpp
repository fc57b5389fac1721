#include "tools/layoutcheck/LayoutInspector.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderable.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextRenderer.hpp"

namespace Quorvale::Layout {
namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vec2;

constexpr float kSlack = 2.f;             // screen pixels a rectangle may stray by before it counts
constexpr float kFingerAt540 = 40.f;      // the smallest button a finger hits surely, on a frame 540 wide
constexpr float kEmptyBandShare = 0.15f;  // a popup's empty band wider than this share of its height ...
constexpr float kUnevenBand = 1.4f;       // ... and this many times its next widest
constexpr float kBodyChange = 0.35f;      // colour distance (sum over r, g, b, a) that leaves a plain body
constexpr float kStarkChange = 0.9f;      // ... and that marks an icon or a border
constexpr float kTextClearance = 8.f;     // screen pixels (on a 540 frame) a text keeps from a button

const std::vector<Intended> kIntended = {
    {"", "text-body", "*", "Badge",
     "a count on a round badge fills it to its rim: the badge is drawn to fit the number"},
    {"light/Lose", "popup-content", "Lamp", "LoseText",
     "the lamp's picture is transparent at its foot, where the message's line box starts"},
    {"onestroke/win", "popup-content", "Rays", "Title", "the win's rays shine from behind the title ribbon"},
    {"onestroke/levels", "popup-content", "Ribbon", "Close",
     "the close cross sits on the panel's corner, by the ribbon's end"},
    {"light/Win", "popup-content", "Trophy", "*WinConfetti", "the win's confetti bursts over the trophy on purpose"},
    {"pixel/complete", "behind-text", "Count", "level_complete_popup",
     "the popup is the screen's width but for a margin: the power-up's count badge on the screen's edge shows in it, "
     "under the dim"},
    {"pixel/", "text-drawn", "numbers", "*",
     "the picture's cell numbers are glyphs placed cell by cell; the text's string is only their source"},
    {"shooter/win", "popup-content", "Back", "GetIt", "the reward card's back is the card its Get button sits on"},
    {"monkey/settings", "popup-content", "*Row", "*", "each setting's toggle sits on its own row"},
    {"monkey/privacy", "text-over-button", "*", "PolicyLink",
     "the privacy panel opens over the settings, whose labels lie under its dim"},
    {"monkey/privacy", "text-over-button", "*", "Ok",
     "the privacy panel opens over the settings, whose labels lie under its dim"},
    {"monkey/privacy", "behind-text", "*", "PrivacyBox",
     "the privacy panel opens inside the settings, whose panel already covers the menu behind"},
    {"glassdrop/rate", "behind-text", "*", "RateBox",
     "the rating card opens over the chapter list, whose tiles lie under its dim, as a card over a list does"},
    {"glassdrop/locked", "behind-text", "*", "LockedNotice",
     "the locked notice opens over the chapter list, whose tiles lie under its dim, as a card over a list does"},
    {"onestroke/levels", "empty-band", "PrevStage", "PrevStage",
     "the last stage holds only the levels left over: its page is empty below them, as a list's last page is"},
    {"numberpath/WinPopup", "popup-content", "Confetti", "*",
     "the win's confetti bursts over the whole dialog on purpose, and falls past it"},
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool Matches(const std::string& pattern, const SceneObject& o) {
  if (pattern == "*") return true;
  if (!pattern.empty() && pattern[0] == '*') {
    const std::string tail = pattern.substr(1);
    return o.name().size() >= tail.size() && o.name().compare(o.name().size() - tail.size(), tail.size(), tail) == 0;
  }
  return o.name() == pattern;
}

bool IsIntended(const std::string& screen, const std::string& rule, const SceneObject& a, const SceneObject& b) {
  for (const Intended& i : kIntended) {
    if (rule != i.rule || screen.rfind(i.screen, 0) != 0) continue;
    if ((Matches(i.a, a) && Matches(i.b, b)) || (Matches(i.a, b) && Matches(i.b, a))) return true;
  }
  return false;
}

bool IsBelow(const SceneObject& o, const SceneObject& ancestor) {
  for (const SceneObject* p = &o; p; p = p->parentObject())
    if (p == &ancestor) return true;
  return false;
}

// Named by its parent and itself, as a player would find it ("WinPanel/Next").
std::string Named(const SceneObject& o) {
  const SceneObject* p = o.parentObject();
  return p ? p->name() + "/" + o.name() : o.name();
}

// Rectangles are reported as script points: origin at the top left of the window.
std::string Shown(const Rect& r) {
  std::ostringstream s;
  s << "(" << std::lround(r.x + static_cast<float>(engine::Screen::frameX())) << ","
    << std::lround(static_cast<float>(engine::Screen::height()) - r.yMax()) << " " << std::lround(r.width) << "x"
    << std::lround(r.height) << ")";
  return s.str();
}

Rect Intersection(const Rect& a, const Rect& b) {
  const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  const float w = std::min(a.xMax(), b.xMax()) - x, h = std::min(a.yMax(), b.yMax()) - y;
  return w > 0 && h > 0 ? Rect{x, y, w, h} : Rect{x, y, 0, 0};
}

bool Crosses(const Rect& a, const Rect& b) {
  const Rect i = Intersection(a, b);
  return i.width > kSlack && i.height > kSlack;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
         inner.yMax() <= outer.yMax() + kSlack;
}

// What a player sees of an object: active, enabled, and not faded out.
bool Visible(const engine::Graphic& g) {
  if (!g.object().activeInHierarchy() || !g.enabled) return false;
  float alpha = g.color.a * g.tint.a;
  for (const SceneObject* p = &g.object(); p && alpha > 0.01f; p = p->parentObject())
    if (auto* group = p->GetComponent<engine::CanvasGroup>()) alpha *= group->alpha;
  return alpha > 0.01f;
}

Rect ScreenRectOf(const engine::RectTransform& rt) { return rt.ScreenRect(); }

// Where a text's letters are drawn, on the screen: its laid-out size placed by its alignment.
std::optional<Rect> DrawnText(const engine::Text& t) {
  if (t.plainText().empty()) return std::nullopt;
  const Rect r = t.rectTransform().rect();
  // As drawn at the screen's own pixel size, wrapped and best-fitted as the player sees it; a text of
  // glyph quads is laid out at its reference size.
  const Vec2 size = t.drawAsGlyphs ? t.PreferredSize() : t.DrawnSize();
  if (size.x <= 0 || size.y <= 0) return std::nullopt;
  const int a = static_cast<int>(t.alignment);
  const float x = r.x + (r.width - size.x) * static_cast<float>(a % 3) / 2.f;
  const float y = r.y + (r.height - size.y) * (1.f - static_cast<float>(a / 3) / 2.f);
  const engine::Affine2 m = t.transform().worldMatrix();
  const Vec2 p0 = m.Apply({x, y}), p1 = m.Apply({x + size.x, y + size.y});
  return Rect{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
}

// The colour of an image's sprite at a screen point, or none off the picture.
std::optional<engine::Color> SpriteColourAt(const engine::Image& img, Vec2 screen) {
  if (!img.sprite || !img.sprite->texture || img.type != engine::Image::Type::Simple) return std::nullopt;
  const Rect r = ScreenRectOf(img.rectTransform());
  if (r.width <= 0 || r.height <= 0 || !r.Contains(screen)) return std::nullopt;
  const engine::Texture2D& tex = *img.sprite->texture;
  const Rect uv = img.sprite->uv;
  const float u = uv.x + (screen.x - r.x) / r.width * uv.width;
  const float v = uv.y + (1.f - (screen.y - r.y) / r.height) * uv.height;
  const int px = std::clamp(static_cast<int>(u * static_cast<float>(tex.width())), 0, tex.width() - 1);
  // v counts from the top; the texture's rows from the bottom.
  const int py = std::clamp(static_cast<int>((1.f - v) * static_cast<float>(tex.height())), 0, tex.height() - 1);
  return tex.GetPixel(px, py);
}

float Distance(const engine::Color& a, const engine::Color& b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.a - b.a);
}

std::vector<Vec2> Corners(const Rect& r) {
  return {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
}

Rect BoxOf(const std::vector<Vec2>& corners) {
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const Vec2& p : corners) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Two convex outlines (a turned arrow's box) cross by more than the slack: on no edge's normal do their
// shadows part.
bool PolygonsCross(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  for (const std::vector<Vec2>* poly : {&a, &b})
    for (std::size_t i = 0; i < poly->size(); ++i) {
      const Vec2 p = (*poly)[i], q = (*poly)[(i + 1) % poly->size()];
      Vec2 n{p.y - q.y, q.x - p.x};
      const float len = std::sqrt(n.x * n.x + n.y * n.y);
      if (len <= 0) continue;
      n = {n.x / len, n.y / len};
      float aMin = 1e30f, aMax = -1e30f, bMin = 1e30f, bMax = -1e30f;
      for (const Vec2& v : a) {
        const float d = v.x * n.x + v.y * n.y;
        aMin = std::min(aMin, d), aMax = std::max(aMax, d);
      }
      for (const Vec2& v : b) {
        const float d = v.x * n.x + v.y * n.y;
        bMin = std::min(bMin, d), bMax = std::max(bMax, d);
      }
      if (std::min(aMax, bMax) - std::max(aMin, bMin) <= kSlack) return false;
    }
  return true;
}

struct DrawnMark {
  SceneObject* object;
  std::string name;
  std::vector<Vec2> corners;
  std::string picture;  // a sprite mark's picture, to compare it with its like
};

// Below this share of the largest of its like on the screen a mark cannot be read: an arrow shrunk to
// keep clear of its neighbours comes out as a dot.
constexpr float kLeastMarkShare = 0.6f;

struct Seen {
  SceneObject* object;
  Rect rect;
};

class Inspector {
 public:
  explicit Inspector(const ScreenSpec& spec) : spec_(spec) {
    frame_ = {0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    Collect();
  }

  std::vector<std::string> Run() {
    Texts();
    Buttons();
    for (const std::string& p : spec_.popups)
      if (SceneObject* panel = Find(p)) Popup(*panel);
    Cells();
    Marks();
    Pictures();
    Hidden();
    return out_;
  }

 private:
  void Report(const std::string& line) {
    const std::string full = spec_.name + ": " + line;
    if (std::find(out_.begin(), out_.end(), full) == out_.end()) out_.push_back(full);
  }

  SceneObject* Find(const std::string& nameOrPath) const {
    SceneObject* found = nullptr;
    const std::string suffix = "/" + nameOrPath;
    engine::SceneManager::ForEachObjectUntil([&](SceneObject& o) {
      const std::string p = o.path();
      if (o.name() == nameOrPath ||
          (p.size() > suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0))
        found = &o;
      return found != nullptr;
    });
    return found;
  }

  void Collect() {
    engine::SceneManager::ForEachObject([&](SceneObject& o) {
      if (o.name() == "AdBanner") {
        if (auto* rt = o.GetComponent<engine::RectTransform>()) banner_ = Seen{&o, rt->ScreenRect()};
        return;
      }
      auto* b = o.GetComponent<engine::Button>();
      auto* rt = o.GetComponent<engine::RectTransform>();
      if (!b || !rt || !b->isActiveAndEnabled() || !b->IsInteractable()) return;
      Rect r = rt->ScreenRect();
      // What a mask hides of a button cannot be pressed, and is not there for the player.
      for (const SceneObject* p = o.parentObject(); p; p = p->parentObject()) {
        auto* mask = p->GetComponent<engine::RectMask2D>();
        auto* mrt = p->GetComponent<engine::RectTransform>();
        if (mask && mask->enabled && mrt) r = Intersection(r, mrt->ScreenRect());
      }
      if (r.width < 1 || r.height < 1 || !r.Overlaps(frame_)) return;
      // A tap-anywhere catcher (a tutorial's "tap to go on") is the whole screen on purpose.
      if (r.width >= frame_.width * 0.9f && r.height >= frame_.height * 0.9f) return;
      // A button the player can press: the topmost target at its centre is it or a part of it.
      SceneObject* top = engine::EventSystem::RaycastTop(r.center());
      if (!top || !IsBelow(*top, o)) return;
      buttons_.push_back({&o, r});
    });
    for (const std::string& name : spec_.bars)
      if (SceneObject* bar = Find(name); bar && bar->activeInHierarchy())
        if (auto* rt = bar->GetComponent<engine::RectTransform>()) bars_.push_back({bar, rt->ScreenRect()});
  }

  void Texts() {
    engine::SceneManager::ForEachObject([&](SceneObject& o) {
      for (engine::Text* t : o.GetComponents<engine::Text>()) {
        if (!Visible(*t) || IsIntended(spec_.name, "text-drawn", o, o)) continue;
        const std::optional<Rect> drawn = DrawnText(*t);
        if (!drawn) continue;
        const Rect own = ScreenRectOf(t->rectTransform());
        const std::string name = "text " + Named(o) + " \"" + t->plainText() + "\"";
        if (!t->truncate && !Inside(*drawn, own))
          Report(name + " is drawn " + Shown(*drawn) + ", past its rectangle " + Shown(own));
        // A list scrolls its items out under its viewport's edge on purpose: past a scroll view, a
        // mask only hides.
        Rect seen = *drawn;
        bool scrolled = false;
        for (const SceneObject* p = o.parentObject(); p; p = p->parentObject()) {
          scrolled = scrolled || p->GetComponent<engine::ScrollRect>();
          auto* mask = p->GetComponent<engine::RectMask2D>();
          auto* rt = p->GetComponent<engine::RectTransform>();
          if (!mask || !mask->enabled || !rt) continue;
          if (!scrolled && !Inside(*drawn, rt->ScreenRect()))
            Report(name + " is cut by the mask " + Named(*p) + " " + Shown(rt->ScreenRect()));
          seen = Intersection(seen, rt->ScreenRect());
        }
        if (seen.width <= 0 || seen.height <= 0) continue;
        OnPanelBody(*t, *drawn, name);
        const float clear = kTextClearance * frame_.width / 540.f;
        const Rect around{seen.x - clear, seen.y, seen.width + 2 * clear, seen.height};
        for (const Seen& b : buttons_) {
          if (IsBelow(o, *b.object) || !Crosses(around, b.rect) || Behind(o, seen)) continue;
          if (IsIntended(spec_.name, "text-over-button", o, *b.object)) continue;
          Report(name + " " + Shown(*drawn) + " runs into the button " + Named(*b.object) + " " + Shown(b.rect));
        }
        CoveredInButton(*t, *drawn, name);
      }
    });
  }

  // A text on a picture stays on the picture's plain body: the colour under its letters is the colour
  // under their middle everywhere, not a ribbon's tail, a border, an icon or the transparent outside.
  void OnPanelBody(const engine::Text& t, const Rect& drawn, const std::string& name) {
    const SceneObject* p = t.object().parentObject();
    auto* img = p ? p->GetComponent<engine::Image>() : nullptr;
    if (!img || !Visible(*img)) {
      // Or the picture drawn just before it, under its middle (a title on a ribbon laid beside it).
      img = PictureUnder(t.object(), drawn.center());
      p = img ? &img->object() : nullptr;
    }
    if (!img || !Visible(*img) || IsIntended(spec_.name, "text-body", t.object(), *p)) return;
    const auto mid = SpriteColourAt(*img, drawn.center());
    if (!mid || mid->a < 0.5f) return;
    // Along the letters' middle line any change counts; above and below it only a stark one (an icon),
    // as buttons shade from top to bottom.
    for (float fy : {0.2f, 0.5f, 0.8f})
      for (float fx : {0.005f, 0.25f, 0.75f, 0.995f}) {
        const auto at = SpriteColourAt(*img, {drawn.x + drawn.width * fx, drawn.y + drawn.height * fy});
        if (at && Distance(*at, *mid) <= (fy == 0.5f ? kBodyChange : kStarkChange)) continue;
        Report(name + " " + Shown(drawn) + " runs off the plain body of its picture " + Named(*p) + " " +
               Shown(ScreenRectOf(img->rectTransform())));
        return;
      }
  }

  // The nearest earlier sibling of `o` that is a picture of its own (not a backdrop filling the screen)
  // with `at` on it: what `o` is drawn on.
  engine::Image* PictureUnder(const SceneObject& o, Vec2 at) const {
    const SceneObject* parent = o.parentObject();
    if (!parent) return nullptr;
    engine::Image* under = nullptr;
    for (const auto& child : parent->children()) {
      if (child.get() == &o) break;
      auto* img = child->GetComponent<engine::Image>();
      if (!img || !Visible(*img) || img->type != engine::Image::Type::Simple) continue;
      const Rect r = ScreenRectOf(img->rectTransform());
      if (r.Contains(at) && r.width * r.height < frame_.width * frame_.height * 0.5f) under = img;
    }
    return under;
  }

  // Inside a button, a picture drawn after a text must not lie over the text's letters.
  void CoveredInButton(const engine::Text& t, const Rect& drawn, const std::string& name) {
    SceneObject* button = nullptr;
    for (SceneObject* p = t.object().parentObject(); p && !button; p = p->parentObject())
      if (p->GetComponent<engine::Button>()) button = p;
    if (!button) return;
    bool after = false;
    ForEachBelow(*button, [&](SceneObject& o) {
      if (&o == &t.object()) {
        after = true;
        return;
      }
      if (!after || IsBelow(t.object(), o)) return;
      auto* img = o.GetComponent<engine::Image>();
      if (!img || !Visible(*img)) return;
      const Rect r = ScreenRectOf(img->rectTransform());
      if (Crosses(r, drawn)) Report(name + " is covered by the picture " + Named(o) + " " + Shown(r));
    });
  }

  // Whether a text lies behind a popup: the topmost target over it belongs to another part of the
  // interface. The popup's own rules judge what shows of it.
  static bool Behind(const SceneObject& o, const Rect& r) {
    const SceneObject* top = engine::EventSystem::RaycastTop(r.center());
    return top && Layer(*top) != Layer(o);
  }

  // The part of the interface an object belongs to: its canvas's child (the play screen, a popup).
  static const SceneObject* Layer(const SceneObject& o) {
    const SceneObject* layer = &o;
    for (const SceneObject* p = &o; p; p = p->parentObject())
      if (p->GetComponent<engine::Canvas>())
        return layer;
      else
        layer = p;
    return layer;
  }

  template <class F>
  static void ForEachBelow(SceneObject& root, F&& f) {
    for (auto& c : root.children()) {
      if (!c->activeInHierarchy()) continue;
      f(*c);
      ForEachBelow(*c, f);
    }
  }

  void Buttons() {
    const float finger = kFingerAt540 * frame_.width / 540.f;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      const Seen& b = buttons_[i];
      const std::string name = "button " + Named(*b.object) + " " + Shown(b.rect);
      if (!Inside(b.rect, frame_)) Report(name + " is partly off the frame");
      if (banner_ && banner_->object->activeInHierarchy() && Crosses(b.rect, banner_->rect))
        Report(name + " is under the banner " + Shown(banner_->rect));
      if (b.rect.width < finger || b.rect.height < finger)
        Report(name + " is smaller than a finger (" + std::to_string(std::lround(finger)) + " px)");
      for (std::size_t j = i + 1; j < buttons_.size(); ++j) {
        const Seen& o = buttons_[j];
        if (IsBelow(*b.object, *o.object) || IsBelow(*o.object, *b.object) || !Crosses(b.rect, o.rect)) continue;
        if (IsIntended(spec_.name, "button-overlap", *b.object, *o.object)) continue;
        Report(name + " overlaps the button " + Named(*o.object) + " " + Shown(o.rect));
      }
      IconMatchesName(*b.object, name);
    }
  }

  // The back arrow means going back: a button that does something else does not carry it.
  void IconMatchesName(SceneObject& button, const std::string& name) {
    const std::string low = Lower(button.name());
    for (const char* leaving : {"back", "home", "close", "exit", "return", "cancel", "menu"})
      if (low.find(leaving) != std::string::npos) return;
    for (engine::Image* img : button.GetComponentsInChildren<engine::Image>())
      if (img->sprite && Visible(*img) && Lower(img->sprite->path).find("back") != std::string::npos)
        Report(name + " carries the back arrow " + img->sprite->path);
  }

  // A popup: its title's letters and its buttons stay clear of its other content, its content leaves no
  // wide empty band, and the screen behind does not show through or past its frame.
  void Popup(SceneObject& root) {
    if (!root.activeInHierarchy()) return;
    const engine::Image* frame = PopupFrame(root);
    if (!frame) return;
    PopupParts parts;
    parts.frame = ScreenRectOf(frame->rectTransform());
    parts.label = "popup " + root.name() + " " + Shown(parts.frame);
    for (engine::Text* t : root.GetComponentsInChildren<engine::Text>())
      if (!parts.title && Visible(*t) && Lower(t->object().name()).find("title") != std::string::npos) parts.title = t;
    if (parts.title) parts.titleRect = DrawnText(*parts.title);
    CollectPopupParts(root, *frame, parts);
    PopupOverlaps(parts);
    PopupEmptyBand(parts);
    PopupBehind(root, parts);
  }

  struct PopupParts {
    Rect frame;
    std::string label;
    const engine::Text* title = nullptr;
    std::optional<Rect> titleRect;
    std::vector<Seen> content, buttons;
  };

  // The frame: the largest picture of the popup that does not fill the screen (that is its dim).
  // A sliced panel is the frame when there is one; rays and glows behind it are no frame.
  const engine::Image* PopupFrame(SceneObject& root) const {
    const engine::Image* frame = nullptr;
    float best = 0;
    const float screenArea = frame_.width * frame_.height;
    for (engine::Image* img : root.GetComponentsInChildren<engine::Image>()) {
      if (!Visible(*img)) continue;
      // A button's picture is no frame, however it is drawn.
      bool button = false;
      for (const SceneObject* p = &img->object(); p && p != &root && !button; p = p->parentObject())
        button = p->GetComponent<engine::Button>() != nullptr;
      if (button) continue;
      const Rect r = ScreenRectOf(img->rectTransform());
      const float area = r.width * r.height + (img->type == engine::Image::Type::Sliced ? screenArea : 0.f);
      if (r.width * r.height < screenArea * 0.85f && area > best) {
        best = area;
        frame = img;
      }
    }
    return frame;
  }

  // Its buttons, and its content: every other drawn part but the frame, the title and a button's own parts.
  void CollectPopupParts(SceneObject& root, const engine::Image& frame, PopupParts& parts) const {
    const engine::Text* title = parts.title;
    const Rect pr = parts.frame;
    ForEachBelow(root, [&](SceneObject& o) {
      for (SceneObject* p = o.parentObject(); p && p != &root; p = p->parentObject())
        if (p->GetComponent<engine::Button>()) return;  // a button's own parts
      if (o.GetComponent<engine::Button>()) {
        auto* rt = o.GetComponent<engine::RectTransform>();
        // A dim that closes the popup when tapped lies behind everything on purpose.
        if (rt && (rt->ScreenRect().width < frame_.width * 0.9f || rt->ScreenRect().height < frame_.height * 0.9f))
          parts.buttons.push_back({&o, rt->ScreenRect()});
        return;
      }
      if (&o == &frame.object() || (title && (&o == &title->object() || IsBelow(title->object(), o)))) return;
      auto* g = o.GetComponent<engine::Graphic>();
      if (!g || !Visible(*g)) return;
      std::optional<Rect> r = ScreenRectOf(g->rectTransform());
      if (auto* t = dynamic_cast<engine::Text*>(g)) r = DrawnText(*t);
      // Backdrops that fill the frame or the screen carry the content; they are not content themselves.
      if (!r || (r->width >= pr.width * 0.9f && r->height >= pr.height * 0.5f)) return;
      parts.content.push_back({&o, *r});
    });
  }

  void PopupOverlaps(const PopupParts& parts) {
    const std::string& label = parts.label;
    for (const Seen& c : parts.content) {
      if (parts.titleRect && Crosses(c.rect, *parts.titleRect) &&
          !IsIntended(spec_.name, "popup-content", *c.object, parts.title->object()))
        Report(label + ": " + Named(*c.object) + " " + Shown(c.rect) + " runs into its title " +
               Shown(*parts.titleRect));
      for (const Seen& b : parts.buttons)
        if (Crosses(c.rect, b.rect) && !IsBelow(*c.object, *b.object) &&
            !IsIntended(spec_.name, "popup-content", *c.object, *b.object))
          Report(label + ": " + Named(*c.object) + " " + Shown(c.rect) + " runs into its button " + Named(*b.object) +
                 " " + Shown(b.rect));
    }
    const std::vector<Seen>& content = parts.content;
    for (std::size_t i = 0; i < content.size(); ++i)
      for (std::size_t j = i + 1; j < content.size(); ++j) {
        const Seen &a = content[i], &b = content[j];
        if (IsBelow(*a.object, *b.object) || IsBelow(*b.object, *a.object) || !Crosses(a.rect, b.rect)) continue;
        if (Inside(a.rect, b.rect) || Inside(b.rect, a.rect)) continue;  // a badge on a slot, a picture in its frame
        // A group of pieces (confetti) is named by its parent, whichever of the two it is.
        if (IsIntended(spec_.name, "popup-content", *a.object, *b.object) ||
            IsIntended(spec_.name, "popup-content", *a.object->parentObject(), *b.object) ||
            IsIntended(spec_.name, "popup-content", *a.object, *b.object->parentObject()))
          continue;
        Report(label + ": " + Named(*a.object) + " " + Shown(a.rect) + " and " + Named(*b.object) + " " +
               Shown(b.rect) + " overlap");
      }
  }

  // The widest empty band across the frame, from its title down to its lowest button.
  void PopupEmptyBand(const PopupParts& parts) {
    const Rect pr = parts.frame;
    std::vector<Seen> items;
    for (const Seen& c : parts.content)
      if (Inside(c.rect, pr)) items.push_back(c);
    for (const Seen& b : parts.buttons)
      if (Inside(b.rect, pr)) items.push_back(b);
    if (parts.titleRect) items.push_back({const_cast<SceneObject*>(&parts.title->object()), *parts.titleRect});
    std::sort(items.begin(), items.end(), [](const Seen& a, const Seen& b) { return a.rect.yMax() > b.rect.yMax(); });
    float low = items.empty() ? 0 : items[0].rect.y, widest = 0, next = 0;
    const SceneObject* below = nullptr;
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
      low = std::min(low, items[i].rect.y);
      const float gap = low - items[i + 1].rect.yMax();
      if (gap > widest) {
        next = widest;
        widest = gap;
        below = items[i + 1].object;
      } else {
        next = std::max(next, gap);
      }
    }
    if (below && IsIntended(spec_.name, "empty-band", *below, *below)) return;
    if (below && next > 0 && widest > pr.height * kEmptyBandShare && widest > next * kUnevenBand)
      Report(parts.label + ": an empty band of " + std::to_string(std::lround(widest)) + " px above " + Named(*below) +
             ", where its other spacing is at most " + std::to_string(std::lround(next)) + " px");
  }

  // The screen behind stays behind: none of its buttons can be pressed over the frame, and none of its
  // texts is half hidden by the frame's edge.
  void PopupBehind(SceneObject& root, const PopupParts& parts) {
    const Rect pr = parts.frame;
    for (const Seen& b : buttons_)
      if (!IsBelow(*b.object, root) && Crosses(b.rect, pr))
        Report(parts.label + ": the button " + Named(*b.object) + " of the screen behind shows over it");
    engine::SceneManager::ForEachObject([&](SceneObject& o) {
      if (IsBelow(o, root)) return;
      for (engine::Text* t : o.GetComponents<engine::Text>()) {
        if (!Visible(*t)) continue;
        const std::optional<Rect> r = DrawnText(*t);
        if (r && Crosses(*r, pr) && !Inside(*r, pr) && !IsIntended(spec_.name, "behind-text", o, root))
          Report(parts.label + ": the text " + Named(o) + " \"" + t->plainText() + "\" " + Shown(*r) +
                 " of the screen behind shows past its edge");
      }
    });
  }

  void Hidden() {
    auto shows = [&](SceneObject& o) {
      auto* r = o.GetComponent<engine::Renderable>();
      auto* g = o.GetComponent<engine::Graphic>();
      if ((r && r->enabled && o.activeInHierarchy()) || (g && Visible(*g))) Report(Named(o) + " shows on this screen");
    };
    for (const std::string& name : spec_.hidden) {
      if (name.rfind("tag:", 0) == 0) {
        engine::SceneManager::ForEachObject([&](SceneObject& o) {
          if (o.CompareTag(name.substr(4))) shows(o);
        });
      } else if (SceneObject* o = Find(name); o && o->activeInHierarchy()) {
        shows(*o);
      }
    }
  }

  void Cells() {
    if (spec_.cells.empty() && !spec_.moreCells) return;
    engine::Camera* cam = engine::Camera::topmost();
    std::vector<Seen> covers = bars_;
    if (banner_ && banner_->object->activeInHierarchy()) covers.push_back(*banner_);
    // A button beside the board is pressed where a cell is touched, or hides it.
    covers.insert(covers.end(), buttons_.begin(), buttons_.end());
    if (spec_.moreCells)
      for (const auto& [name, r] : spec_.moreCells())
        for (const Seen& c : covers)
          if (Crosses(r, c.rect))
            Report("cell " + name + " " + Shown(r) + " is under " + Named(*c.object) + " " + Shown(c.rect));
    engine::SceneManager::ForEachObject([&](SceneObject& o) {
      bool cell = false;
      for (const std::string& prefix : spec_.cells) cell = cell || o.name().rfind(prefix, 0) == 0;
      if (!cell) return;
      std::optional<Rect> r;
      if (auto* rt = o.GetComponent<engine::RectTransform>()) {
        r = rt->ScreenRect();
      } else if (auto* rd = o.GetComponent<engine::Renderable>(); rd && cam) {
        const Rect b = rd->bounds();
        const Vec2 a = cam->WorldToScreenPoint({b.x, b.y}), c = cam->WorldToScreenPoint({b.xMax(), b.yMax()});
        r = Rect{std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x), std::fabs(c.y - a.y)};
      }
      if (!r) return;
      for (const Seen& c : covers) {
        if (IsBelow(o, *c.object) || IsBelow(*c.object, o) || !Crosses(*r, c.rect)) continue;
        if (IsIntended(spec_.name, "cell-under", o, *c.object)) continue;
        Report("cell " + o.name() + " " + Shown(*r) + " is under " + Named(*c.object) + " " + Shown(c.rect));
      }
    });
  }

  // What the board draws by itself (GameTour's marks): a text stays on the sprite it is drawn on, no
  // two marks are drawn over each other, and none is drawn much smaller than its like.
  void Marks() {
    engine::Camera* cam = engine::Camera::topmost();
    if (spec_.marks.empty() || !cam) return;
    const auto onScreen = [cam](const Rect& w) {
      const Vec2 a = cam->WorldToScreenPoint({w.x, w.y}), c = cam->WorldToScreenPoint({w.xMax(), w.yMax()});
      return Rect{std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x), std::fabs(c.y - a.y)};
    };
    std::vector<DrawnMark> marks;
    engine::SceneManager::ForEachObject([&](SceneObject& o) {
      bool mark = false;
      for (const std::string& prefix : spec_.marks) mark = mark || o.name().rfind(prefix, 0) == 0;
      if (!mark || !o.activeInHierarchy()) return;
      if (auto* t = o.GetComponent<engine::TextRenderer>()) {
        if (!t->enabled || t->text.empty() || t->color.a <= 0.01f) return;
        Rect box = onScreen(t->bounds());
        // A line's box holds room above and below its figures; their ink is about the middle 70 %.
        box = Rect{box.x, box.y + box.height * 0.15f, box.width, box.height * 0.7f};
        const std::string name = "mark " + Named(o) + " \"" + t->text + "\"";
        const SceneObject* on = o.parentObject();
        auto* cell = on ? on->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (cell && cell->enabled && !Inside(box, onScreen(cell->bounds())))
          Report(name + " " + Shown(box) + " runs out of its cell " + Shown(onScreen(cell->bounds())));
        marks.push_back({&o, name, Corners(box), {}});
      } else if (auto* sr = o.GetComponent<engine::SpriteRenderer>(); sr && sr->enabled && sr->sprite) {
        Vec2 w[4];
        sr->WorldCorners(w);
        std::vector<Vec2> corners;
        for (const Vec2& p : w) corners.push_back(cam->WorldToScreenPoint(p));
        marks.push_back({&o, "mark " + Named(o), corners, sr->sprite->path});
      } else if (auto* g = o.GetComponent<engine::Graphic>(); g && Visible(*g)) {
        auto* img = dynamic_cast<engine::Image*>(g);
        marks.push_back({&o, "mark " + Named(o), Corners(ScreenRectOf(g->rectTransform())),
                         img && img->sprite ? img->sprite->path : std::string()});
      }
    });
    for (std::size_t i = 0; i < marks.size(); ++i)
      for (std::size_t j = i + 1; j < marks.size(); ++j) {
        const DrawnMark &a = marks[i], &b = marks[j];
        if (IsBelow(*a.object, *b.object) || IsBelow(*b.object, *a.object)) continue;
        if (PolygonsCross(a.corners, b.corners))
          Report(a.name + " " + Shown(BoxOf(a.corners)) + " and " + b.name + " " + Shown(BoxOf(b.corners)) +
                 " are drawn over each other");
      }
    SmallMarks(marks);
  }

  // A sprite mark's side (its first edge, whatever its turn) against the largest side its picture is
  // drawn at among the marks.
  void SmallMarks(const std::vector<DrawnMark>& marks) {
    const auto side = [](const DrawnMark& m) { return Vec2::Distance(m.corners[0], m.corners[1]); };
    std::map<std::string, float> largest;
    for (const DrawnMark& m : marks)
      if (!m.picture.empty()) largest[m.picture] = std::max(largest[m.picture], side(m));
    for (const DrawnMark& m : marks)
      if (!m.picture.empty() && side(m) < kLeastMarkShare * largest[m.picture])
        Report(m.name + " " + Shown(BoxOf(m.corners)) + " is drawn at " +
               std::to_string(static_cast<int>(std::lround(100 * side(m) / largest[m.picture]))) +
               " % of its like's size");
  }

  // A picture says what its name says: a sad or losing one does not show a happy or winning figure.
  void Pictures() {
    static const std::pair<const char*, const char*> kOpposites[] = {{"sad", "happy"}, {"lose", "win"}};
    engine::SceneManager::ForEachObject([&](SceneObject& o) {
      for (engine::Image* img : o.GetComponents<engine::Image>()) {
        if (!img->sprite || !Visible(*img)) continue;
        const std::string name = Lower(o.name()), sprite = Lower(img->sprite->path);
        for (auto [a, b] : kOpposites)
          if ((name.find(a) != std::string::npos && sprite.find(b) != std::string::npos) ||
              (name.find(b) != std::string::npos && sprite.find(a) != std::string::npos))
            Report("picture " + Named(o) + " shows " + img->sprite->path);
      }
    });
  }

  const ScreenSpec& spec_;
  Rect frame_;
  std::optional<Seen> banner_;
  std::vector<Seen> buttons_, bars_;
  std::vector<std::string> out_;
};

}  // namespace

const std::vector<Intended>& IntendedOverlaps() { return kIntended; }

std::vector<std::string> Inspect(const ScreenSpec& spec) { return Inspector(spec).Run(); }

}  // namespace Quorvale::Layout
