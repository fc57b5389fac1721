#pragma once
// The size of the screen in pixels: the portrait frame that the games and the interface lay out in.
// A window wider than 9:16 shows that frame centred between bars at its sides; `frameX` is where it
// starts in the window, and window pixels map to frame pixels through it (touches, script points).

namespace engine {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float aspect() { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.f; }
  // A frame that fills its window.
  static void SetSize(int w, int h) {
    width_ = windowWidth_ = w;
    height_ = windowHeight_ = h;
    frameX_ = 0;
  }
  // A window of `w` x `h`: the frame is as wide as the window, but never wider than 9:16.
  static void SetWindow(int w, int h) {
    windowWidth_ = w;
    windowHeight_ = h;
    height_ = h;
    width_ = w;
    if (static_cast<long long>(w) * 16 > static_cast<long long>(h) * 9) width_ = (h * 9 + 8) / 16;
    if (width_ < 1) width_ = 1;
    frameX_ = (w - width_) / 2;
  }
  static int windowWidth() { return windowWidth_; }
  static int windowHeight() { return windowHeight_; }
  static int frameX() { return frameX_; }

 private:
  static inline int width_ = 540;
  static inline int height_ = 960;
  static inline int windowWidth_ = 540;
  static inline int windowHeight_ = 960;
  static inline int frameX_ = 0;
};

}  // namespace engine
