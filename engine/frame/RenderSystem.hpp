#pragma once
// The render pass: cameras draw the world's renderables, then canvases draw the interface on top. It
// draws both, so it sits on the floor above the world's drawing (engine/render) and the interface
// (engine/ui).
#include <functional>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/ui/CanvasWalk.hpp"

namespace engine {

class Canvas;

class RenderSystem {
 public:
  // Fits canvases to the screen; runs every frame, drawn or not, so that layout and input agree.
  static void PrepareCanvases();
  static void RenderFrame();
  // Draws nothing, but makes ready every picture the next frame draws, at the size it is drawn at, and
  // those scaled to nothing now (about to pop in) at their full size, with the halvings they grow
  // through: loading work done while a loading screen still covers the scene, or in its first frame.
  // `lasting`: what is held for the closed panels stays held while other scenes are warmed up over
  // this one (ScaledCache::SetLasting), for a scene hidden and shown again.
  static void PrepareFrame(bool lasting = false);
  // Only the first part of that: every picture the next frame draws, at the size it draws it at, not
  // what pops in later nor the closed panels. For the process's first frame, so that it only draws
  // while start-up pays for no more than it shows.
  static void PrepareShown();
  // Only `canvas`, a root canvas shown over everything that opens now (a full-screen advertisement), made
  // ready with the panels closed in it and held until the next warm-up; what the scene's warm-up holds
  // is left as it is.
  static void PrepareCanvas(Canvas& canvas);
  // The frame being made shows what the last one showed: called when a scene is built behind a loading
  // screen that has not changed since the last frame and covers it. Only for targets that keep their
  // pixels between frames (others draw as usual), and only when the last frame was drawn.
  static void KeepLastFrame();
  // Whether the frame last rendered shows the one before it again (KeepLastFrame asked for it, and the
  // frame before was drawn), kept or, where pixels are not kept, drawn again the same.
  static bool lastFrameKept();
  // Every interface graphic in draw order (bottom first), with whether pointer events reach it.
  using UIEntry = engine::UIEntry;
  static std::vector<UIEntry> CollectUI();
  // The world rectangles of the enabled cameras, for visibility events.
  static std::vector<Rect> CameraWorldRects();
  static Color clearColor;
};

}  // namespace engine
