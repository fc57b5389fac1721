#pragma once
// What the renderer's files share (Renderer.cpp and the Renderer*.cpp beside it): its state, the frame's
// recorded draws, and the helpers one part of drawing lends another. Not for use outside them.
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/DirtyRegions.hpp"
#include "engine/render/PixelBlit.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/ScaledCache.hpp"

namespace engine::renderer_detail {

// One frame's draws, kept to be run and to be compared with the next frame's.
struct RecordedDraw {
  enum class Kind { Clear, Quad, Triangles } kind = Kind::Quad;
  const Texture2D* texture = nullptr;
  Vec2 corners[4];
  Rect uv;
  Color tint;
  int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  PixelRect clip;            // the pixels it may touch: its clip and the screen
  bool uncut = false;        // its pixels depend on where a clip cuts it: drawn again only whole
  bool moving = false;       // its size changes from frame to frame: stretched from a near copy
  std::uint64_t serial = 0;  // the quad's picture and its version when drawn
  unsigned version = 0;
};
struct RecordedFrame {
  std::vector<RecordedDraw> draws;
  std::vector<DrawRecord> records;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  void Clear() {
    draws.clear();
    records.clear();
    vertices.clear();
    indices.clear();
  }
};

// A picture that came to rest at some size twice within this many frames pulses in size; it counts as
// settled at a size (copied at that size instead of stretched from a halving of itself) only once
// drawn so for kSettleFrames frames.
constexpr long long kPulseFrames = 120;
constexpr long long kSettleFrames = 8;

constexpr int kOwnSizeArea = ScaledCache::kOwnSizeArea;

struct State {
  SDL_Renderer* renderer = nullptr;
  int width = 0, height = 0;
  SDL_Surface* direct = nullptr;     // the frame's pixels, written directly where a draw allows it
  std::optional<PixelRect> sdlClip;  // the renderer's clip as last set (none: the whole viewport)
  std::vector<Rect> clips;
  int drawCalls = 0;
  long long stretches = 0;
  std::vector<SDL_Vertex> scratch;
  std::vector<std::uint32_t> uploadScratch;
  std::vector<std::shared_ptr<Texture2D>> keepAlive;  // scaled copies drawn this frame
  // Retained frames: the frame stays in the target between frames and only what changed is drawn.
  bool retained = false, recording = false, invalid = true;
  bool hidden = false;  // draws laid at once are hidden by a cover drawn later (SetHidden)
  RecordedFrame frames[2];
  int current = 0;
  // The sizes each picture region was drawn at in this frame and the one before, by every draw made
  // (drawn or kept), so that frames drawn whole and in part decide alike which draws are moving; each
  // with the frame since which it has been drawn at that size without a break, and whether it pulses:
  // it came to rest twice already in the last seconds, at this size or others.
  struct Size {
    std::uint64_t size = 0;
    long long since = 0;
    bool pulses = false;
  };
  struct Sizes {
    long long frame = -1;
    bool drawnBefore = false;
    std::vector<Size> now, before;
    long long rests[2] = {-kPulseFrames, -kPulseFrames};  // the frames it last came to rest at a size
  };
  std::unordered_map<std::uint64_t, Sizes> sizes;
  long long frameNo = 0;
  long long lastDrawnArea = 0;
  std::vector<PixelRect> changed;  // drawn since TakeChanged last ran
  bool collectChanged = false;     // once TakeChanged has run: an off-screen frame never asks
  // Preparing pictures instead of drawing (0: drawing; 1: as drawn; 2: grown to full size), and the
  // pictures and sizes the first pass saw.
  int preparing = 0;
  std::unordered_set<std::uint64_t> prepared;
  // Quarter-turned pictures as SDL's software renderer turns them, by what is turned and how.
  struct Turned {
    std::vector<std::uint32_t> pixels;
    int x = 0, y = 0, w = 0, h = 0;  // where they lie from the corner of the drawn rectangle
    long long used = 0;
    std::uint64_t picture = 0;  // the serial of the picture turned
  };
  std::unordered_map<std::uint64_t, Turned> turned;
  // The frame each picture was last on the screen in a part of the frame not drawn again, by serial:
  // its turned surfaces are kept while it shows (Light's cells at rest under a popup that opens late).
  std::unordered_map<std::uint64_t, long long> turnedShown;
  int turnsMade = 0;             // in this frame
  bool preparingClosed = false;  // the quads are of a panel closed now
};
State& S();

// Changes with every binding (Renderer::generation); textures uploaded under another one are stale.
inline unsigned long long gGeneration = 0;

// Corners lower left, upper left, upper right, lower right of an unturned rectangle.
inline bool AxisAligned(const Vec2 corners[4]) {
  return std::fabs(corners[0].x - corners[1].x) < 1e-3f && std::fabs(corners[1].y - corners[2].y) < 1e-3f &&
         std::fabs(corners[2].x - corners[3].x) < 1e-3f && std::fabs(corners[3].y - corners[0].y) < 1e-3f;
}

// A rectangle turned by a quarter (or three): it lies axis-aligned on the screen with its sides swapped.
inline bool QuarterTurned(const Vec2 corners[4]) {
  return std::fabs(corners[0].y - corners[1].y) < 1e-3f && std::fabs(corners[1].x - corners[2].x) < 1e-3f &&
         std::fabs(corners[2].y - corners[3].y) < 1e-3f && std::fabs(corners[3].x - corners[0].x) < 1e-3f;
}

// A pixel as Texture2D lays it (0xAABBGGRR) as an SDL texture's ARGB, and back: red and blue swapped.
inline std::uint32_t SwapRedBlue(std::uint32_t p) {
  return (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
}

inline SDL_Color ToSdl(Color c) { return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()}; }
// The pixels a clip rectangle (y up) lets through, as the renderer's clip is set from it.
inline PixelRect ClipPixels(Rect r, int height) {
  PixelRect p{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(height - r.yMax())), 0, 0};
  p.x1 = p.x0 + std::max(0, static_cast<int>(std::ceil(r.width)));
  p.y1 = p.y0 + std::max(0, static_cast<int>(std::ceil(r.height)));
  return p;
}

// The renderer's clip set from the top of the clip stack (none: the whole viewport).
void ApplyClip();

// ---- into the frame in memory (RendererPixels.cpp) ----
// The frame's pixels as a blit target, with the clip and the viewport's offset that SDL would apply;
// false when draws go through SDL.
struct DirectFrame {
  blit::Target target;
  PixelRect clip;
  int ox = 0, oy = 0;  // the viewport's corner in the frame
};
bool Direct(DirectFrame& f);
inline blit::Tint ToTint(SDL_Color c) { return {c.r, c.g, c.b, c.a}; }
// A rectangle of one colour: into the frame, or by SDL.
void FillPixels(const SDL_FRect& dst, SDL_Color f);
// A copy of a texture's pixels one for one: false when the frame or the texture cannot be reached so.
bool CopyPixels(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c, bool blend, int flip);
// A 1:1 copy blended as SDL's own blitter blends an untinted picture.
bool BlendedPixelsAsRenderer(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst);
// The same for a tinted or faded copy laid with its alpha.
bool TintedPixelsAsRenderer(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c);
// Pixel art stretched into the frame by nearest sampling.
bool StretchedPixels(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c, bool blend);
// A turned picture laid by the frame's own triangles.
bool TurnedPixels(SDL_Texture* tex, const Texture2D* texture, const SDL_Vertex v[4], SDL_Color c);

// ---- unturned quads and their scaled copies (RendererQuads.cpp) ----
// The copy an unturned quad is drawn by: its picture's region and the snapped rectangle it covers.
struct AlignedCopy {
  SDL_Rect src;
  SDL_FRect dst;
  int flip = SDL_FLIP_NONE;
  bool empty = false;
};
AlignedCopy AlignedGeometry(const Texture2D* texture, const Vec2 corners[4], Rect uv, float h);
// Whether SDL's stretch of a picture is made once into a copy of the drawn size and copied 1:1.
bool StretchesIntoCopy(const Texture2D* texture, const AlignedCopy& a, const PixelRect& clip, bool moving);
// Whether pixel art is laid by our own nearest sampling.
bool StretchesPixelArt(const Texture2D* texture, const AlignedCopy& a);
// A picture's region stretched to w x h as SDL's software renderer stretches it.
std::shared_ptr<Texture2D> StretchCopy(SDL_Texture* picture, const SDL_Rect& src, int w, int h);
// The part of a settled quad's copy at the drawn size the screen shows, and that copy.
ScaledCache::Part CopyPart(const SDL_FRect& drawn, int flip);
std::shared_ptr<Texture2D> SettledCopy(const Texture2D& texture, const SDL_Rect& src, int flip, SDL_FRect& drawn);
// Whether a turned picture is sampled from its copy at the drawn size: its region and that size.
bool TurnedFromCopy(const Texture2D* texture, const Vec2 corners[4], Rect uv, SDL_Rect& src, int& dw, int& dh);
void KeepTurnedCopy(const Texture2D* texture, const Vec2 corners[4], Rect uv);
// The scaled copy a quad is drawn from kept as used.
void KeepCopyOf(const Texture2D* texture, const Vec2 corners[4], Rect uv, bool moving, float h);

// ---- turned quads (RendererTurned.cpp) ----
// A quarter turn, through SDL's rotating copy; any other turn, by two triangles.
void DrawQuarterTurned(SDL_Texture* tex, const Texture2D* texture, const Vec2 corners[4], Rect uv, SDL_Color c, float h,
                       void* (*upload)(const Texture2D*));
// An untinted quarter turn's turned surface made ready, as drawing it would make and hold it.
void PrepareQuarterTurned(SDL_Texture* tex, const Texture2D* texture, const Vec2 corners[4], Rect uv, float h,
                          void* (*upload)(const Texture2D*));
void DrawTurned(SDL_Texture* tex, const Texture2D* texture, const Vec2 corners[4], Rect uv, SDL_Color c, float h,
                void* (*upload)(const Texture2D*));

// ---- retained frames (RendererRetained.cpp) ----
PixelRect ScreenPixels();
// Where a draw's clip (or the whole screen) lets it touch.
PixelRect CurrentClipPixels();

}  // namespace engine::renderer_detail
