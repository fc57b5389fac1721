#include "engine/ui/Text.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/GlyphAtlas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

// A few faces open of each font file, each at the size last asked of it. One face per size held a
// copy of the file's shaping tables for each of the twenty sizes a menu uses; a few faces set to the
// size asked for cost that once or twice, and text of two or three sizes drawn in turn does not set
// one face back and forth.
constexpr std::size_t kFacesPerFile = 3;

struct FontCache {
  struct Face {
    TTF_Font* font = nullptr;
    int size = 0;
    std::uint64_t used = 0;
  };
  std::map<std::string, std::vector<Face>> faces;
  std::uint64_t clock = 0;
  // A font reads its file as it draws: the bytes stay while a face of it is open.
  std::map<std::string, std::shared_ptr<const std::string>> files;
  std::set<std::string> missing;
  void CloseAll() {
    if (TTF_WasInit())
      for (auto& [path, list] : faces)
        for (Face& f : list) TTF_CloseFont(f.font);
    faces.clear();
  }
  ~FontCache() { CloseAll(); }
};

// `why` tells what was wrong with a font file that is there but cannot be used.
TTF_Font* OpenFont(FontCache& c, const std::string& path, int pixelSize, std::string& why) {
  auto& bytes = c.files[path];
  if (!bytes) {
    auto file = Paths::FindResource(path, {".ttf", ".otf"});
    if (!file) return nullptr;
    auto read = std::make_shared<std::string>();
    if (ReadRegularFile(*file, FileCaps::kFont, *read, why) != FileRead::Ok) {
      why = file->string() + " " + why;
      return nullptr;
    }
    bytes = std::move(read);
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}

FontCache& FC() {
  static FontCache c;
  return c;
}

struct Run {
  std::string text;
  Color color;
  bool bold = false;
};

std::vector<Run> ParseMarkup(const std::string& s, Color base, bool rich) {
  std::vector<Run> runs;
  if (!rich) return {{s, base, false}};
  std::vector<Color> colors{base};
  bool bold = false;
  std::string cur;
  auto flush = [&] {
    if (!cur.empty()) runs.push_back({cur, colors.back(), bold});
    cur.clear();
  };
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '<') {
      auto close = s.find('>', i);
      if (close != std::string::npos) {
        std::string tag = s.substr(i + 1, close - i - 1);
        if (tag.rfind("color=", 0) == 0) {
          flush();
          std::string hex = tag.substr(6);
          if (!hex.empty() && hex.front() == '"') hex = hex.substr(1, hex.size() - 2);
          // A colour it cannot read keeps the one in force, so that its "</color>" still pairs.
          Color c = colors.back();
          if (Color::TryParse(hex.c_str(), c)) c.a *= base.a;
          colors.push_back(c);
          i = close + 1;
          continue;
        }
        if (tag == "/color") {
          flush();
          if (colors.size() > 1) colors.pop_back();
          i = close + 1;
          continue;
        }
        if (tag == "b" || tag == "/b") {
          flush();
          bold = tag == "b";
          i = close + 1;
          continue;
        }
      }
    }
    cur += s[i++];
  }
  flush();
  return runs;
}

// A piece of a line: text of one run.
struct Piece {
  std::string text;
  Color color;
  int width = 0;
};
struct Line {
  std::vector<Piece> pieces;
  int width = 0;
};

int Measure(TTF_Font* f, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty()) return 0;
  TTF_SizeUTF8(f, s.c_str(), &w, &h);
  return w;
}

std::vector<Line> Layout(TTF_Font* f, const std::vector<Run>& runs, float maxWidth, bool wrap) {
  std::vector<Line> lines(1);
  auto append = [&](const std::string& word, Color c) {
    Line& l = lines.back();
    if (!l.pieces.empty() && l.pieces.back().color == c) {
      l.pieces.back().text += word;
      l.pieces.back().width = Measure(f, l.pieces.back().text);
    } else {
      l.pieces.push_back({word, c, Measure(f, word)});
    }
    l.width = 0;
    for (auto& p : l.pieces) l.width += p.width;
  };
  for (const Run& r : runs) {
    std::size_t i = 0;
    while (i < r.text.size()) {
      if (r.text[i] == '\n') {
        lines.emplace_back();
        ++i;
        continue;
      }
      // A word with the spaces that follow it.
      std::size_t j = i;
      while (j < r.text.size() && r.text[j] != ' ' && r.text[j] != '\n') ++j;
      while (j < r.text.size() && r.text[j] == ' ') ++j;
      std::string word = r.text.substr(i, j - i);
      i = j;
      std::string trimmed = word;
      while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
      if (wrap && !lines.back().pieces.empty() && lines.back().width + Measure(f, trimmed) > maxWidth)
        lines.emplace_back();
      append(word, r.color);
    }
  }
  for (auto& l : lines) {
    // Trailing spaces do not count for alignment.
    if (!l.pieces.empty()) {
      auto& t = l.pieces.back().text;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      l.pieces.back().width = Measure(f, t);
    }
    l.width = 0;
    for (auto& p : l.pieces) l.width += p.width;
  }
  return lines;
}

// How far across the spare width a line sits: 0 at the left, 0.5 centred, 1 at the right.
float HorizontalShare(TextAnchor a) {
  if (a == TextAnchor::UpperCenter || a == TextAnchor::MiddleCenter || a == TextAnchor::LowerCenter) return 0.5f;
  if (a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight) return 1.f;
  return 0.f;
}

// Lays colour `c` at coverage `a` over one pixel of a texW x texH picture ("over", straight alpha).
void Blend(std::vector<std::uint32_t>& px, int texW, int texH, int x, int y, Color c, float a) {
  if (x < 0 || y < 0 || x >= texW || y >= texH || a <= 0) return;
  std::uint32_t& d = px[static_cast<std::size_t>(y) * texW + x];
  float da = static_cast<float>(d >> 24) / 255.f;
  float oa = a + da * (1 - a);
  auto ch = [&](int shift, float src) {
    float dc = static_cast<float>((d >> shift) & 0xff) / 255.f;
    float v = oa > 0 ? (src * a + dc * da * (1 - a)) / oa : 0;
    return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f) << shift;
  };
  d = ch(0, c.r) | ch(8, c.g) | ch(16, c.b) | (static_cast<std::uint32_t>(oa * 255.f + 0.5f) << 24);
}

// Lays rendered glyphs at (ox, oy) in colour `c`, their alpha as the coverage.
void Stamp(std::vector<std::uint32_t>& px, int texW, int texH, SDL_Surface* glyphs, int ox, int oy, Color c) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  if (!s) return;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      Blend(px, texW, texH, ox + x, oy + y, c, static_cast<float>(row[x] >> 24) / 255.f * c.a);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
}

}  // namespace

void* Fonts::Get(const std::string& path, int pixelSize) {
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto& c = FC();
  auto& list = c.faces[path];
  for (FontCache::Face& f : list)
    if (f.size == pixelSize) {
      f.used = ++c.clock;
      return f.font;
    }
  if (list.size() >= kFacesPerFile) {
    // The face used longest ago is set to this size.
    auto& f = *std::min_element(list.begin(), list.end(), [](auto& a, auto& b) { return a.used < b.used; });
    if (TTF_SetFontSize(f.font, pixelSize) != 0) {
      Log::Error("Font \"" + path + "\" cannot be set to size " + std::to_string(pixelSize) + ": " + TTF_GetError());
      return nullptr;
    }
    f.size = pixelSize;
    f.used = ++c.clock;
    return f.font;
  }
  std::string why;
  TTF_Font* f = OpenFont(c, path, pixelSize, why);
  if (!f) {
    if (c.missing.insert(path).second) Log::Error("Font not found: \"" + path + "\"" + (why.empty() ? "" : ": " + why));
    return nullptr;
  }
  list.push_back({f, pixelSize, ++c.clock});
  return f;
}

int Fonts::openFaces() {
  int n = 0;
  for (auto& [path, list] : FC().faces) n += static_cast<int>(list.size());
  return n;
}

void Fonts::Clear() {
  GlyphAtlas::Clear();
  auto& c = FC();
  c.CloseAll();
  c.files.clear();
  c.missing.clear();
}

// What a cached texture was built from besides its text and font: every other input of Build and the
// drawn colour. Sizes, scales and colours count as the same to a millionth, so a scale creeping toward
// its rest does not build the texture anew every frame.
struct Text::CacheInputs {
  int fontSize = 0, minSize = 0, alignment = 0;
  bool wrap = false, truncate = false, bestFit = false, richText = false;
  std::array<double, 11> numbers{};

  static double Millionths(float v) { return std::nearbyint(static_cast<double>(v) * 1e6); }
  // Bit for bit: -0 and 0 are told apart, as they were when these were printed into a string.
  bool operator==(const CacheInputs& o) const {
    return fontSize == o.fontSize && minSize == o.minSize && alignment == o.alignment && wrap == o.wrap &&
           truncate == o.truncate && bestFit == o.bestFit && richText == o.richText &&
           std::memcmp(numbers.data(), o.numbers.data(), sizeof(double) * numbers.size()) == 0;
  }
  // The same but for the scale, the first number.
  bool SameButScale(const CacheInputs& o) const {
    CacheInputs scaled = o;
    scaled.numbers[0] = numbers[0];
    return *this == scaled;
  }
};

struct Text::Cache {
  using Inputs = CacheInputs;
  std::string text, font;
  Inputs inputs;
  std::shared_ptr<Texture2D> texture;
  float width = 0, height = 0;  // in pixels of the texture
  float scale = 1;
};

void Text::SetText(std::string t) {
  MakeValidUtf8(t);
  text = std::move(t);
}

std::string Text::plainText() const {
  std::string out;
  for (auto& r : ParseMarkup(ValidUtf8(text), color, richText)) out += r.text;
  return out;
}

std::shared_ptr<Texture2D> Text::Build(float scale, float maxW, float maxH, int& usedSize, float& outW, float& outH,
                                       bool draw) const {
  // The field can be set from anywhere; what is drawn is valid UTF-8 whatever it was given.
  auto runs = ParseMarkup(ValidUtf8(text), Color::White(), richText);
  for (auto& r : runs) r.color.a = 1.f;  // alpha is applied when drawing
  int size = fontSize;
  std::vector<Line> lines;
  TTF_Font* f = nullptr;
  int lineH = 0;
  for (;;) {
    f = static_cast<TTF_Font*>(Fonts::Get(font, std::max(1, static_cast<int>(std::lround(size * scale)))));
    if (!f) return nullptr;
    lines = Layout(f, runs, maxW * scale, wrap);
    lineH = static_cast<int>(std::lround(TTF_FontLineSkip(f) * lineSpacing));
    int w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    bool fits =
        w <= maxW * scale + 0.5f && static_cast<float>(lineH * static_cast<int>(lines.size())) <= maxH * scale + 0.5f;
    if (!bestFit || fits || size <= minSize) break;
    size = std::max(minSize, size - std::max(1, size / 12));
  }
  usedSize = size;
  std::size_t lineCount = lines.size();
  if (truncate && lineH > 0)
    lineCount = std::min(lineCount,
                         static_cast<std::size_t>(std::max(1.f, std::floor(maxH * scale / static_cast<float>(lineH)))));
  int w = 1;
  for (std::size_t i = 0; i < lineCount; ++i) w = std::max(w, lines[i].width);
  int h = std::max(1, lineH * static_cast<int>(lineCount));
  int pad = outlineColor.a > 0 ? 2 : 0;
  if (!draw) {
    outW = static_cast<float>(w + 2 * pad);
    outH = static_cast<float>(h + 2 * pad);
    return nullptr;
  }
  auto tex = std::make_shared<Texture2D>(w + 2 * pad, h + 2 * pad);
  auto& px = tex->mutablePixels();
  int texW = tex->width(), texH = tex->height();
  const float align = HorizontalShare(alignment);
  auto stamp = [&](SDL_Surface* glyphs, int ox, int oy, Color c) { Stamp(px, texW, texH, glyphs, ox, oy, c); };
  for (std::size_t li = 0; li < lineCount; ++li) {
    const Line& l = lines[li];
    int x = pad + static_cast<int>(std::lround((w - l.width) * align));
    int y = pad + static_cast<int>(li) * lineH;
    for (const Piece& p : l.pieces) {
      if (p.text.empty()) continue;
      SDL_Surface* g = TTF_RenderUTF8_Blended(f, p.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!g) continue;
      if (pad > 0) {
        for (int oy = -pad; oy <= pad; oy += pad)
          for (int ox = -pad; ox <= pad; ox += pad)
            if (ox || oy) stamp(g, x + ox, y + oy, outlineColor);
      }
      stamp(g, x, y, p.color);
      SDL_FreeSurface(g);
      x += p.width;
    }
  }
  tex->Apply();
  outW = static_cast<float>(texW);
  outH = static_cast<float>(texH);
  return tex;
}

std::shared_ptr<Texture2D> Text::RenderLine(const std::string& text, const std::string& font, int pixelSize,
                                            Color outline) {
  Text t;
  t.text = text;
  t.font = font;
  t.fontSize = std::max(1, pixelSize);
  t.wrap = false;
  t.richText = false;
  t.outlineColor = outline;
  int used = 0;
  float w = 0, h = 0;
  return t.Build(1.f, 1e6f, 1e6f, used, w, h);
}

Vec2 Text::PreferredSize() const {
  int used = 0;
  float w = 0, h = 0;
  Build(1.f, wrap ? rectTransform().rect().width : 1e6f, 1e6f, used, w, h, false);
  return {w, h};
}

Vec2 Text::DrawnSize() const {
  const Affine2 m = transform().worldMatrix();
  const float scale = std::sqrt(m.a * m.a + m.b * m.b);
  if (text.empty() || scale <= 1e-4f) return {0, 0};
  const Rect r = rectTransform().rect();
  int used = 0;
  float w = 0, h = 0;
  Build(scale, r.width, r.height, used, w, h, false);
  // Best fit fits the lines, not the outline around them.
  const float outline = outlineColor.a > 0 ? 4.f : 0.f;
  return {std::max(0.f, w - outline) / scale, std::max(0.f, h - outline) / scale};
}

void Text::Rebuild(const CacheInputs& in, float scale, Rect r) {
  // A scale on its way (a popup growing in or shrinking away: it changed in each of the last two frames)
  // draws the texture built at the largest scale seen, as it shows at rest, scaled down: built anew at
  // every step, each at a font size of its own, it cost the frame more than all its pictures. A scale
  // set once, or come to rest, is built at; warm-ups build what they see.
  const long long frame = Time::frameCount();
  const bool passing = !Renderer::preparing() && drawnFrames_[1] == frame - 1 && drawnFrames_[2] == frame - 2 &&
                       drawnScales_[0] != drawnScales_[1] && drawnScales_[1] != drawnScales_[2];
  if (passing && largest_ && largest_->texture && largest_->scale >= scale && largest_->text == text &&
      largest_->font == font && largest_->inputs.SameButScale(in)) {
    cache_ = largest_;
    return;
  }
  auto c = std::make_shared<Cache>();
  c->text = text;
  c->font = font;
  c->inputs = in;
  int used = 0;
  // Colours come from the markup; the base colour tints the runs that carry none.
  c->texture = Build(scale, r.width, r.height, used, c->width, c->height);
  c->scale = scale;
  cache_ = c;
  if (!largest_ || largest_->scale <= scale || largest_->text != text || largest_->font != font ||
      !largest_->inputs.SameButScale(in))
    largest_ = c;
}

// The frames the text was drawn in (outside warm-ups), this one first, and the scales it was drawn at.
void Text::NoteDrawn(double scale) {
  const long long frame = Time::frameCount();
  if (Renderer::preparing()) return;
  if (drawnFrames_[0] != frame) {
    drawnFrames_[2] = drawnFrames_[1];
    drawnScales_[2] = drawnScales_[1];
    drawnFrames_[1] = drawnFrames_[0];
    drawnScales_[1] = drawnScales_[0];
    drawnFrames_[0] = frame;
  }
  drawnScales_[0] = scale;
}

void Text::DrawUI(const UIDrawContext& ctx) {
  if (text.empty()) return;
  Color base = color * tint;
  base.a *= ctx.alpha;
  if (base.a <= 0) return;
  Affine2 m = transform().worldMatrix();
  float scale = std::sqrt(m.a * m.a + m.b * m.b);
  if (scale <= 1e-4f) return;
  if (drawAsGlyphs) {
    const long long frame = Time::frameCount();
    bool ok = meshFrame_ == frame && meshScale_ == scale && meshAtlas_;
    if (!ok && BuildGlyphMesh(mesh_, meshAtlas_, scale)) {
      ModifyMesh(mesh_);
      meshFrame_ = frame;
      meshScale_ = scale;
      ok = true;
    }
    if (ok) {
      DrawLocalTriangles(meshAtlas_.get(), mesh_, ctx.alpha);
      return;
    }
  }
  Rect r = rectTransform().rect();
  Cache::Inputs in;
  in.fontSize = fontSize;
  in.minSize = minSize;
  in.alignment = static_cast<int>(alignment);
  in.wrap = wrap;
  in.truncate = truncate;
  in.bestFit = bestFit;
  in.richText = richText;
  const float numbers[] = {scale,          r.width,        r.height, lineSpacing, outlineColor.r, outlineColor.g,
                           outlineColor.b, outlineColor.a, base.r,   base.g,      base.b};
  static_assert(std::size(numbers) == std::tuple_size_v<decltype(in.numbers)>);
  for (std::size_t i = 0; i < in.numbers.size(); ++i) in.numbers[i] = Cache::Inputs::Millionths(numbers[i]);
  // Compared field by field every frame; the strings are copied only when the texture is built anew.
  NoteDrawn(in.numbers[0]);
  if (!cache_ || !(cache_->inputs == in) || cache_->text != text || cache_->font != font) Rebuild(in, scale, r);
  if (!cache_->texture) {
    // No font: a visible placeholder frame.
    Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                       m.Apply({r.xMax(), r.y})};
    Renderer::DrawQuad(nullptr, corners, {0, 0, 1, 1}, Color(1, 0, 1, 0.5f * base.a));
    return;
  }
  // In local units: the texture may have been built at a larger scale than the one drawn now.
  float w = cache_->width / cache_->scale, h = cache_->height / cache_->scale;
  int a = static_cast<int>(alignment);
  float ax = (a % 3) / 2.f;        // 0 left, 0.5 centre, 1 right
  float ay = 1.f - (a / 3) / 2.f;  // 1 upper, 0.5 middle, 0 lower
  float x = r.x + (r.width - w) * ax;
  float y = r.y + (r.height - h) * ay;
  Vec2 corners[4] = {m.Apply({x, y}), m.Apply({x, y + h}), m.Apply({x + w, y + h}), m.Apply({x + w, y})};
  Color tint{base.r, base.g, base.b, base.a};
  Renderer::DrawQuad(cache_->texture.get(), corners, {0, 0, 1, 1}, tint);
}

}  // namespace engine
