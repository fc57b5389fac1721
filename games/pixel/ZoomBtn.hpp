#pragma once
// The zoom button beside the picture: it flips between its two icons, and zooms the picture in to
// where the numbers show or back out to the whole picture.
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
