/*
 * Loads sprites by path and shares them through one cache, along with greyscale copies and
 * nine-slice borders. Load answers from the cache or reads the file, applies the borders noted for
 * the path, and stores the result, placeholders included. EndFrame advances the frame count that
 * Load stamps on entries, and now and then sweeps out what only the cache still holds.
 */
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
namespace {
// A loaded sprite stays while anything holds it or it was asked for lately; one that nothing has held
// nor asked for over a few seconds (the art of a scene that was left) lets its texture go.
constexpr long long kUnusedFrames = 300;

struct Entry {
  SpriteRef sprite;
  long long lastAsked = 0;
};

// The borders and the frame count outlive Clear; the other members are emptied by it.
struct Cache {
  std::map<std::string, Entry> sprites;
  long long frame = 0;
  std::map<std::string, SpriteRef> greys;
  std::map<std::string, std::array<float, 4>> borders;
  std::set<std::string> reportedMissing;
};
Cache& C() {
  static Cache c;
  return c;
}

SpriteRef MakePlaceholder(const std::string& path) {
  auto s = std::make_shared<Sprite>();
  s->path = path;
  s->texture = Texture2D::Placeholder();
  s->size = {100, 100};
  s->placeholder = true;
  return s;
}
}  // namespace

SpriteRef Sprites::Load(const std::string& path) {
  auto& c = C();
  auto it = c.sprites.find(path);
  if (it != c.sprites.end()) {
    // Asking again restarts the waiting time, even when the caller does not hold on to the sprite.
    it->second.lastAsked = c.frame;
    return it->second.sprite;
  }
  std::shared_ptr<Texture2D> tex;
  if (auto file = Paths::FindResource(path, {".svg", ".png"})) {
    std::string f = file->string();
    // An SVG picture is rasterised when first drawn (at the size it is drawn, when that is another).
    if (f.size() > 4 && f.substr(f.size() - 4) == ".svg") {
      tex = Texture2D::LoadSvgDeferred(f);
    } else if ((tex = Texture2D::LoadFile(f))) {
      tex->SetReloadFile(f);
    }
  }
  SpriteRef sprite;
  if (!tex) {
    // The set outlives the placeholder's own entry, so a path that is dropped and asked for again
    // is not logged twice before Clear.
    if (c.reportedMissing.insert(path).second) Log::Error("Sprite not found: \"" + path + "\"");
    sprite = MakePlaceholder(path);
  } else {
    auto s = std::make_shared<Sprite>();
    s->path = path;
    s->size = {static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    s->texture = std::move(tex);
    auto b = c.borders.find(path);
    if (b != c.borders.end()) {
      s->borderLeft = b->second[0];
      s->borderBottom = b->second[1];
      s->borderRight = b->second[2];
      s->borderTop = b->second[3];
    }
    sprite = s;
  }
  c.sprites[path] = Entry{sprite, c.frame};
  return sprite;
}

void Sprites::SetBorder(const std::string& path, float left, float bottom, float right, float top) {
  // Noted for the path even when nothing is loaded yet, so that a later Load, also one after a
  // sweep or Clear, picks the borders up.
  C().borders[path] = {left, bottom, right, top};
  auto it = C().sprites.find(path);
  if (it != C().sprites.end()) {
    // Handed out sprites are const and shared, so a changed copy takes the entry's place. Whoever
    // got the sprite earlier keeps the old borders until it calls Load again.
    auto copy = std::make_shared<Sprite>(*it->second.sprite);
    copy->borderLeft = left;
    copy->borderBottom = bottom;
    copy->borderRight = right;
    copy->borderTop = top;
    it->second.sprite = copy;
  }
}

SpriteRef Sprites::FromTexture(std::shared_ptr<Texture2D> texture, std::string name, float pixelsPerUnit, Vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  s->path = std::move(name);
  // The size must be read before the texture is moved from; a null texture is not allowed here.
  s->size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->texture = std::move(texture);
  s->pixelsPerUnit = pixelsPerUnit;
  s->pivot = pivot;
  return s;
}

SpriteRef Sprites::Greyscale(const SpriteRef& sprite) {
  if (!sprite || !sprite->texture) return sprite;
  auto& c = C();
  // Sprites from FromTexture can share a name, so the texture's address is part of the key.
  std::string key = sprite->path + "#" + std::to_string(reinterpret_cast<std::uintptr_t>(sprite->texture.get()));
  auto it = c.greys.find(key);
  if (it != c.greys.end()) return it->second;
  auto g = std::make_shared<Sprite>(*sprite);
  g->texture = sprite->texture->Greyscale();
  c.greys[key] = g;
  return g;
}

SpriteRef Sprites::White() {
  // Held by this static and not by the cache, so neither EndFrame nor Clear lets it go.
  static SpriteRef white = [] {
    auto t = std::make_shared<Texture2D>(4, 4);
    t->Fill(Color::White());
    auto s = std::make_shared<Sprite>();
    s->path = "<white>";
    s->texture = t;
    s->size = {4, 4};
    return SpriteRef(s);
  }();
  return white;
}

void Sprites::EndFrame() {
  auto& c = C();
  // Sweeps run once in 60 frames, so a sprite last asked for at frame 0 passes the one at 300 (300
  // is not above the limit) and goes at 360. A use count of 1 means the cache is the only holder.
  if (++c.frame % 60 != 0) return;
  for (auto it = c.sprites.begin(); it != c.sprites.end();)
    it = it->second.sprite.use_count() == 1 && c.frame - it->second.lastAsked > kUnusedFrames ? c.sprites.erase(it)
                                                                                              : std::next(it);
  // Grey copies have no waiting time: the first sweep that finds one unheld drops it, and
  // Greyscale makes it anew when asked.
  for (auto it = c.greys.begin(); it != c.greys.end();)
    it = it->second.use_count() == 1 ? c.greys.erase(it) : std::next(it);
}

void Sprites::Clear() {
  C().sprites.clear();
  C().greys.clear();
  C().reportedMissing.clear();
}

}  // namespace engine
