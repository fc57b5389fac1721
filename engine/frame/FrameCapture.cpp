/*
 * Queues callbacks until the end of the frame, then has the frame rendered once and hands the same
 * texture to all of them. Without a bound renderer they still run, with a null pointer, so a
 * callback must check what it gets.
 */
#include "engine/frame/FrameCapture.hpp"

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/frame/RenderSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture2D.hpp"

namespace engine {
namespace {
std::vector<std::function<void(std::shared_ptr<Texture2D>)>>& Pending() {
  static std::vector<std::function<void(std::shared_ptr<Texture2D>)>> p;
  return p;
}
}  // namespace

void FrameCapture::Request(std::function<void(std::shared_ptr<Texture2D>)> onCaptured) {
  Pending().push_back(std::move(onCaptured));
}

int FrameCapture::pending() { return static_cast<int>(Pending().size()); }

void FrameCapture::Process() {
  if (Pending().empty()) return;
  std::vector<std::function<void(std::shared_ptr<Texture2D>)>> batch;
  // Emptied before the callbacks run: one that calls Request again is served by the next Process
  // instead of growing the list being walked.
  batch.swap(Pending());
  std::shared_ptr<Texture2D> shot;
  if (Renderer::bound()) {
    RenderSystem::RenderFrame();
    shot = Renderer::ReadPixels();
    if (shot) {
      for (std::uint32_t& p : shot->mutablePixels()) p |= 0xff000000u;  // RGBA32: alpha in the top byte
      shot->Apply();
    }
  } else {
    Log::Error("FrameCapture: no renderer, the screen cannot be read");
  }
  for (auto& fn : batch)
    if (fn) fn(shot);
}

void FrameCapture::Reset() { Pending().clear(); }

}  // namespace engine
