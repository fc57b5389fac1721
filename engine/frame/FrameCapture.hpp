#pragma once
// Reading the drawn screen at the end of a frame, once everything of the frame has run. The frame is
// drawn for the capture, so it also works headless when the loop draws nothing; without a renderer
// the answer is none.
#include <functional>
#include <memory>

namespace engine {

class Texture2D;

class FrameCapture {
 public:
  // The callback gets the screen (top row first, opaque) at the end of this frame.
  static void Request(std::function<void(std::shared_ptr<Texture2D>)> onCaptured);
  // Run by the frame loop at the end of a frame.
  static void Process();
  static int pending();
  static void Reset();
};

}  // namespace engine
