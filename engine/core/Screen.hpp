#pragma once
// The size of the screen (window or off-screen frame) in pixels.

namespace engine {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float aspect() { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.f; }
  static void SetSize(int w, int h) {
    width_ = w;
    height_ = h;
  }

 private:
  static inline int width_ = 540;
  static inline int height_ = 960;
};

}  // namespace engine
