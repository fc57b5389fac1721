/*
 * Turns a picture's cell numbers, palette and progress into textures, and keeps the thumbnails of
 * the lists in a bounded cache. The Generate methods read the picture directly, so its data must
 * be loaded first; the Load methods see to that and return nothing when loading fails. In the cell
 * numbers -1 means a blank cell, while in the progress grid -1 means a cell painted in its right
 * colour, and a cell still holding its own number is unpainted. The cache is a map plus cachedIds,
 * which gives the eviction order, so both must change together.
 */
#include "games/pixel/TextureController.hpp"

#include <algorithm>

#include "engine/render/Texture2D.hpp"
#include "games/pixel/rules/PictureInformation.hpp"

namespace Quorvale::PixelArt {
using engine::Color;
using engine::Texture2D;

namespace {
const Color kClear(1, 1, 1, 0);

TexturePtr NewTexture(const PictureInformation& p) {
  // The texture starts fully transparent, so builders that skip cells leave those see-through.
  auto t = std::make_shared<Texture2D>(p.XCells(), p.YCells());
  t->filterPoint = true;
  t->Fill(Color(0, 0, 0, 0));
  return t;
}
Color Of(const Rgb& c, float a = 1) { return Color(c.r, c.g, c.b, a); }
}  // namespace

TexturePtr TextureController::GenerateGrayscaleTexture(PictureInformation& p, float alpha, bool withProgress) {
  // The count starts again with each grey build. A thumbnail served from the cache does not come
  // through here and leaves Pixels, Width and Height as they were.
  Pixels = 0;
  Width = p.XCells();
  Height = p.YCells();
  TexturePtr t = NewTexture(p);
  const auto& cols = p.File().colors;
  const bool progress = withProgress && p.HasProgress();
  for (int y = 0; y < p.YCells(); ++y)
    for (int x = 0; x < p.XCells(); ++x) {
      const int n = p.NumberAt(x, y);
      if (n == -1) {
        t->SetPixel(x, y, kClear);
        continue;
      }
      const Rgb& c = cols[n];
      // The weights give the perceived brightness and add up to 1, so white stays 1. The next line
      // lifts it towards white as alpha falls: with g = 0.4 and alpha = 0.25, v = 0.4 + 0.75 * 0.6
      // = 0.85. Alpha 1 keeps the plain grey and alpha 0 gives white.
      const float g = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
      const float v = g + (1 - alpha) * (1 - g);
      Color texel(v, v, v, 1);
      if (progress) {
        const int put = p.Progress()[y][x];
        if (put == -1) {
          texel = Of(c);
        } else if (put != n && put >= 0 && put < static_cast<int>(cols.size())) {
          // A wrongly painted cell shows the average of its grey and the colour put there: grey
          // 0.8 and red 0.2 give 0.5. A number outside the palette is left grey and not counted.
          texel = Color((v + cols[put].r) / 2, (v + cols[put].g) / 2, (v + cols[put].b) / 2, 1);
          ++Pixels;
        }
      }
      t->SetPixel(x, y, texel);
    }
  t->Apply();
  return t;
}

TexturePtr TextureController::GenerateColoredTexture(PictureInformation& p, float incorrectColorAlpha) {
  TexturePtr t = NewTexture(p);
  const auto& cols = p.File().colors;
  // Without progress the texture stays wholly transparent. Blank and unpainted cells are skipped
  // for the same effect, so the grey picture can show through them.
  if (p.HasProgress())
    for (int y = 0; y < p.YCells(); ++y)
      for (int x = 0; x < p.XCells(); ++x) {
        const int n = p.NumberAt(x, y), put = p.Progress()[y][x];
        if (n == -1 || put == n) continue;
        if (put == -1)
          t->SetPixel(x, y, Of(cols[n]));
        else if (put >= 0 && put < static_cast<int>(cols.size()))
          t->SetPixel(x, y, Of(cols[put], incorrectColorAlpha));
      }
  t->Apply();
  return t;
}

std::vector<TexturePtr> TextureController::GenerateSelectionOverlayTextures(PictureInformation& p) {
  std::vector<TexturePtr> out;
  // One texture per palette colour is made even if no cell uses it, so that the index in the
  // result equals the colour number.
  for (size_t i = 0; i < p.File().colors.size(); ++i) out.push_back(NewTexture(p));
  for (int y = 0; y < p.YCells(); ++y)
    for (int x = 0; x < p.XCells(); ++x) {
      const int n = p.NumberAt(x, y);
      if (n >= 0 && n < static_cast<int>(out.size()))
        out[static_cast<size_t>(n)]->SetPixel(x, y, Color(0.5f, 0.5f, 0.5f, 1));
    }
  for (auto& t : out) t->Apply();
  return out;
}

TexturePtr TextureController::GenerateMask(PictureInformation& p) {
  if (!p.File().hasBlankCells) return nullptr;
  TexturePtr t = NewTexture(p);
  for (int y = 0; y < p.YCells(); ++y)
    for (int x = 0; x < p.XCells(); ++x) t->SetPixel(x, y, p.NumberAt(x, y) == -1 ? kClear : Color(1, 1, 1, 1));
  t->Apply();
  return t;
}

TexturePtr TextureController::GenerateCompleteTexture(PictureInformation& p) {
  TexturePtr t = NewTexture(p);
  for (int y = 0; y < p.YCells(); ++y)
    for (int x = 0; x < p.XCells(); ++x) {
      const int n = p.NumberAt(x, y);
      t->SetPixel(x, y, n == -1 ? kClear : Of(p.File().colors[n]));
    }
  t->Apply();
  return t;
}

std::vector<TexturePtr> TextureController::LoadGameTextures(PictureInformation& p, float grayscaleAlpha,
                                                            float /*selectionAlpha*/, float incorrectColorAlpha) {
  std::vector<TexturePtr> out;
  if (!p.Load()) return out;
  // The mask is pushed even when it is null, which keeps the later positions fixed: the overlay of
  // colour i is at index 3 + i.
  out.push_back(GenerateMask(p));
  out.push_back(GenerateGrayscaleTexture(p, grayscaleAlpha, false));
  out.push_back(GenerateColoredTexture(p, incorrectColorAlpha));
  for (auto& t : GenerateSelectionOverlayTextures(p)) out.push_back(std::move(t));
  return out;
}

TexturePtr TextureController::Cached(const std::string& key) {
  auto it = textureCache.find(key);
  if (it == textureCache.end()) return nullptr;
  auto at = std::find(cachedIds.begin(), cachedIds.end(), key);
  // Moves the key to the end as the most recently used: using a in [a, b, c] leaves [b, c, a].
  if (at != cachedIds.end()) std::rotate(at, at + 1, cachedIds.end());
  return it->second;
}

TexturePtr TextureController::LoadGrayscale(PictureInformation& p, float alpha) {
  if (!p.Load()) return nullptr;
  // Set before the cache is asked, so IsInTexture answers for this picture on a hit as well. The
  // pointer is not owned, so the picture must outlive its use here.
  pic = &p;
  // A set reloadGrayscale passes over the cached thumbnail, which shows old progress. The key
  // holds no alpha, so a hit returns the texture as it was first built, whatever alpha is asked
  // for.
  if (!p.reloadGrayscale)
    if (TexturePtr t = Cached(p.Id())) return t;
  TexturePtr t = GenerateGrayscaleTexture(p, alpha, true);
  CacheTexture(p.Id(), t);
  p.reloadGrayscale = false;
  return t;
}

TexturePtr TextureController::LoadCompletedTexture(PictureInformation& p) {
  if (!p.Load()) return nullptr;
  const std::string key = p.Id() + "_completed";
  if (TexturePtr t = Cached(key)) return t;
  TexturePtr t = GenerateCompleteTexture(p);
  CacheTexture(key, t);
  return t;
}

void TextureController::CacheTexture(const std::string& key, TexturePtr texture) {
  if (auto it = textureCache.find(key); it != textureCache.end()) {
    // The key is already in cachedIds. Pushing it again would list it twice, and evicting the
    // first entry would drop a texture that is still listed.
    it->second = std::move(texture);
    return;
  }
  textureCache[key] = std::move(texture);
  cachedIds.push_back(key);
  while (static_cast<int>(cachedIds.size()) > std::max(0, maxCachedTextures)) {
    // Only the cache's reference goes: a list item still showing the texture keeps it.
    textureCache.erase(cachedIds.front());
    // The map entry goes first, because its key is read from the front of this list.
    cachedIds.erase(cachedIds.begin());
  }
}

int TextureController::GetPixelsInPicture(PictureInformation& p) { return p.Load() ? p.NumberedCells() : 0; }

bool TextureController::IsInTexture(int x, int y) const {
  return pic && x >= 0 && y >= 0 && x < pic->XCells() && y < pic->YCells();
}

}  // namespace Quorvale::PixelArt
