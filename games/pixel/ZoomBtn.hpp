#pragma once
// The zoom button beside the picture: it flips between its two icons, and turned on it asks the
// colouring controller's area to report its zoom, so that numbers and fades are refreshed.
#include <string>

#include "engine/core/Component.hpp"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Quorvale::PixelArt {

class ZoomBtn : public engine::Behaviour {
 public:
  std::string ZoomIn = "paint/art/icon_zoom_in", ZoomOut = "paint/art/icon_zoom_out";
  engine::Button* zoomBtn = nullptr;
  engine::Image* zoomImage = nullptr;
  bool isZoomed = false;

  void Start() override;
  void SetZoom(bool zoomed);
  void OnClickedZoom();

 private:
  void ShowIcon();
};

}  // namespace Quorvale::PixelArt
