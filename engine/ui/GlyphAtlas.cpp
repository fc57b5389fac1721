#include "engine/ui/GlyphAtlas.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
namespace {
std::map<std::pair<std::string, int>, std::unique_ptr<GlyphAtlas>>& Atlases() {
  static std::map<std::pair<std::string, int>, std::unique_ptr<GlyphAtlas>> atlases;
  return atlases;
}
}  // namespace

GlyphAtlas::GlyphAtlas(void* font, std::string path, int pixelSize, int side, int largest)
    : path_(std::move(path)),
      pixelSize_(pixelSize),
      texture_(std::make_shared<Texture2D>(side, side)),
      largest_(largest) {
  texture_->Fill(Color(1, 1, 1, 0));
  auto* f = static_cast<TTF_Font*>(font);
  lineSkip_ = static_cast<float>(TTF_FontLineSkip(f));
  ascent_ = static_cast<float>(TTF_FontAscent(f));
}

GlyphAtlas* GlyphAtlas::Get(const std::string& font, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_pair(font, pixelSize);
  auto& atlases = Atlases();
  if (auto it = atlases.find(key); it != atlases.end()) return it->second.get();
  void* f = Fonts::Get(font, pixelSize);
  if (!f) return nullptr;
  // Room for a few hundred glyphs at the size asked for at the most; it starts with room for a few
  // and grows as they come. A board's numbers take ten at each size a zoom passes: a whole atlas made
  // (and uploaded) at each of them was most of such a frame.
  const int largest = pixelSize <= 32 ? 512 : pixelSize <= 96 ? 1024 : 2048;
  int side = 64;
  while (side < 4 * pixelSize && side < largest) side *= 2;
  auto atlas = std::unique_ptr<GlyphAtlas>(new GlyphAtlas(f, font, pixelSize, side, largest));
  GlyphAtlas* raw = atlas.get();
  atlases[key] = std::move(atlas);
  return raw;
}

void GlyphAtlas::Clear() { Atlases().clear(); }

// Twice the side: the glyphs keep their pixels, at the same places, in a new texture (a mesh made
// before holds the old one and its places), and their places in it halve.
int GlyphAtlas::Grow() {
  const int side = texture_->width(), grown = 2 * side;
  auto bigger = std::make_shared<Texture2D>(grown, grown);
  bigger->Fill(Color(1, 1, 1, 0));
  const auto& from = texture_->pixels();
  auto& to = bigger->mutablePixels();
  for (int y = 0; y < side; ++y)
    std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(y) * side, side,
                to.begin() + static_cast<std::ptrdiff_t>(y) * grown);
  for (auto& [cp, glyph] : glyphs_)
    glyph.uv = {glyph.uv.x / 2, glyph.uv.y / 2, glyph.uv.width / 2, glyph.uv.height / 2};
  texture_ = std::move(bigger);
  return grown;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t cp) {
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return &it->second;
  if (missing_.count(cp)) return nullptr;
  // The face may have been set to another size since: it is asked for at this atlas's size again.
  auto* f = static_cast<TTF_Font*>(Fonts::Get(path_, pixelSize_));
  if (!f) return nullptr;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (!TTF_GlyphIsProvided32(f, cp) || TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) {
    missing_[cp] = true;
    return nullptr;
  }
  SDL_Surface* g = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
  SDL_Surface* s = g ? SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (g) SDL_FreeSurface(g);
  if (!s) {
    missing_[cp] = true;
    return nullptr;
  }
  int side = texture_->width();
  if (penX_ + s->w + 1 > side) {
    penX_ = 1;
    penY_ += rowH_ + 1;
    rowH_ = 0;
  }
  while ((penY_ + s->h + 1 > side || s->w + 2 > side) && side < largest_) side = Grow();
  if (penY_ + s->h + 1 > side || s->w + 2 > side) {
    SDL_FreeSurface(s);
    missing_[cp] = true;
    Log::Warning("Glyph atlas full: a character is left out");
    return nullptr;
  }
  auto& px = texture_->mutablePixels();
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) px[static_cast<std::size_t>(penY_ + y) * side + penX_ + x] = row[x] | 0x00ffffffu;
  }
  SDL_UnlockSurface(s);
  const float fs = static_cast<float>(side);
  Glyph glyph{{penX_ / fs, penY_ / fs, s->w / fs, s->h / fs},
              static_cast<float>(s->w),
              static_cast<float>(s->h),
              static_cast<float>(advance)};
  penX_ += s->w + 1;
  rowH_ = std::max(rowH_, s->h);
  SDL_FreeSurface(s);
  texture_->Apply();
  return &(glyphs_[cp] = glyph);
}

}  // namespace engine
