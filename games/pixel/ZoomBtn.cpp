#include "games/pixel/ZoomBtn.hpp"

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "games/pixel/GameController.hpp"

namespace Quorvale::PixelArt {

void ZoomBtn::Start() {
  zoomBtn = object().GetComponent<engine::Button>();
  if (!zoomImage) zoomImage = object().GetComponent<engine::Image>();  // else the icon set on it
  if (zoomBtn) {
    engine::Ref<ZoomBtn> self(this);
    zoomBtn->onClick.AddListener([self] {
      if (self) self->OnClickedZoom();
    });
  }
  ShowIcon();
}

void ZoomBtn::ShowIcon() {
  if (zoomImage) zoomImage->SetSprite(isZoomed ? ZoomOut : ZoomIn);
}

void ZoomBtn::SetZoom(bool zoomed) {
  isZoomed = zoomed;
  ShowIcon();
}

void ZoomBtn::OnClickedZoom() {
  isZoomed = !isZoomed;
  ShowIcon();
  // Without a pinch or a wheel this is the only way to reach the numbers.
  if (GameController* gc = GameController::Exists() ? GameController::Instance() : nullptr) gc->ZoomToNumbers(isZoomed);
}

}  // namespace Quorvale::PixelArt
