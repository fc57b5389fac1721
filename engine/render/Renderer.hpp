#pragma once
// Drawing primitives over SDL's renderer. Coordinates are screen pixels with y up (origin lower left).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Texture2D.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

struct PixelRect;

struct Vertex {
  Vec2 position;  // screen pixels, y up
  Vec2 uv;        // 0..1, v = 0 at the top of the texture
  Color color = Color::White();
};

class Renderer {
 public:
  // Binds an SDL renderer (window or off-screen) of the given output size.
  static void Bind(SDL_Renderer* renderer, int width, int height);
  static void Unbind();
  // The frame in memory the bound software renderer draws into (ARGB8888 or RGB888), offered so that
  // copies and fills write its pixels directly; none (the default) leaves all drawing to SDL.
  static void SetDirectTarget(SDL_Surface* frame);
  static bool direct();
  // Changes with every binding; textures uploaded under another one are stale. 0 while unbound.
  static unsigned long long generation();
  static bool bound();
  static SDL_Renderer* sdl();
  static int width();
  static int height();

  // Retained frames (for targets that keep their pixels between frames): the draws between BeginFrame
  // and EndFrame are recorded, compared with the last frame's, and only the changed rectangles are drawn
  // again, in order, each under its own clip. Outside a frame, and when not retained, draws run at once.
  static void SetRetained(bool on);
  static bool retained();
  static void BeginFrame();
  static void EndFrame();
  // Pixels drawn by the last EndFrame (the whole screen when it was drawn whole).
  static long long lastDrawnArea();
  // The rectangles of the target (pixels, y down) drawn since the last call: what a window that keeps
  // its pixels has to show anew. The whole target when it was drawn outside a retained frame, bound
  // anew, or is not retained; none when nothing changed.
  static std::vector<PixelRect> TakeChanged();

  // Preparing: between BeginPrepare and EndPrepare quads are not drawn (nor recorded) but their pictures
  // are made ready as drawing them would: rasterised and uploaded at the size they are drawn at.
  enum class PreparePass {
    // Makes nothing: notes the part of its copy each picture will show, so that a picture shown at one
    // size with two parts (two doors) is made whole at once, not its first part as well.
    Parts,
    AsDrawn,
    // A pass over the same scene with the pictures that are scaled to nothing now at their full size;
    // those not seen as drawn (they are about to pop in) are also given the halvings they are stretched
    // from while they grow.
    Grown,
  };
  static void BeginPrepare(PreparePass pass);
  // In a Grown pass, the quads that follow are of a panel closed now: a picture drawn at the same size
  // where the screen shows it now is made ready all the same, with its halvings, as the panel will move
  // or grow it as it opens.
  static void SetPreparingClosed(bool on);
  static bool preparingClosed();
  static void EndPrepare();
  static bool preparing();

  static void Clear(Color color);
  // A textured quad: corners lower left, upper left, upper right, lower right; uv covers the region.
  static void DrawQuad(const Texture2D* texture, const Vec2 corners[4], Rect uv, Color tint);
  static void DrawTriangles(const Texture2D* texture, const std::vector<Vertex>& vertices,
                            const std::vector<int>& indices);
  static void FillRect(Rect screenRect, Color color);
  // Whether an unturned quad drawn now lays opaque pixels over all of the target: no clip, unfaded, and
  // what it is drawn from (its picture, or the copy at the drawn size) uploaded already and without
  // transparency. Nothing drawn before it can show.
  static bool CoversTarget(const Texture2D* texture, const Vec2 corners[4], Rect uv, Color tint);
  // While on, draws laid at once (a frame drawn whole) are not laid: a cover drawn after them hides them.
  // Their sizes are noted and their copies kept as when they are laid; a frame drawn in part records
  // them as usual (they draw only where it changed).
  static void SetHidden(bool on);
  // Clip rectangles nest: the effective clip is the intersection. None means the whole screen.
  static void PushClip(Rect screenRect);
  static void PopClip();
  // The effective clip, or none when the whole screen is drawn.
  static std::optional<Rect> currentClip();
  // The pixels of a picture's uploaded copy read back, as Texture2D::pixels() lays them: for a copy whose
  // own pixels went after its upload. False when it is not uploaded, or its copy cannot be read.
  static bool ReadUploaded(const Texture2D& texture, std::vector<std::uint32_t>& pixels);
  // Reads the drawn frame back (top row first).
  static std::shared_ptr<Texture2D> ReadPixels();
  // Statistics of the last frame, for the timings mode.
  static int drawCalls();
  static void ResetStats();
  // Pictures SDL has stretched so far (onto the frame, or once into a copy of the drawn size that is
  // then copied pixel for pixel), since the process started.
  static long long stretches();
  // Whether a draw of this frame shows that region of the picture unturned at w x h (drawn now, or kept
  // on the screen from the frame before).
  static bool DrawnNow(const Texture2D& texture, int sx, int sy, int sw, int sh, int w, int h);

 private:
  static void* Upload(const Texture2D* texture);
  static void ClearNow(Color color);
  // `moving`: a picture whose drawn size changes from frame to frame (a pop-in, a zoom): stretched from
  // a smaller copy instead of being scaled anew at every size it passes through. `clip`: the pixels the
  // draw's own clip lets through (a region drawn again may cut it further).
  static void DrawQuadNow(const Texture2D* texture, const Vec2 corners[4], Rect uv, Color tint, bool moving,
                          const PixelRect& clip);
  // DrawQuadNow's copy path: an unturned quad, from the picture or a scaled copy of it.
  struct AlignedQuad;
  static bool Moving(const Texture2D* texture, const Vec2 corners[4], Rect uv);
  static void PrepareQuad(const Texture2D* texture, const Vec2 corners[4], Rect uv);
  // A turned picture's copies at the size it would be drawn at upright, where it is.
  static void PrepareUpright(const Texture2D* texture, const Vec2 corners[4], Rect uv);
  static void DrawTrianglesNow(const Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount);
};

}  // namespace engine
