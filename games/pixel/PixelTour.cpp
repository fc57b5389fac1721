// Pixel Paint's tour: the menu, the picture maker with its camera, play zoomed to a corner, the finish.
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/pixel/GameController.hpp"
#include "games/pixel/PictureScrollArea.hpp"
#include "games/pixel/Popup.hpp"
#include "hub/services/GameTour.hpp"

namespace Quorvale::Tour {

namespace {

// The last cell of the picture, at its bottom right, where the view's buttons sit.
std::vector<std::pair<std::string, engine::Rect>> PictureCorner() {
  auto* gc = PixelArt::GameController::Instance();
  if (!gc || !gc->pictureContentArea) return {};
  const engine::Rect area = gc->pictureContentArea->ScreenRect();
  const float cell = gc->CellOnScreen() * gc->pictureContentArea->canvas()->scaleFactor();
  return {{"picture's bottom right", engine::Rect{area.xMax() - cell, area.y, cell, cell}}};
}

}  // namespace

std::vector<Route> PixelRoutes() {
  Route r("pixel");
  r.Run("tap Games/Paint\nwait 5.5").Check(Look("pixel/menu"));
  // The picture maker with the camera running: its shot and switch buttons.
  r.Run("tap nav_create\nwait 1").Check(Look("pixel/create"));
  r.Run("tap CaptureButton\nwait 1.5").Check(Look("pixel/camera"));
  r.Run("tap nav_library\nwait 1");
  r.Run("tap item_cat\nwait 1").Check(Look("pixel/play"));
  // Zoomed in all the way, then the picture pulled as far up and left as it goes (as a long drag
  // would): its bottom-right cell clear of the zoom button.
  Screen zoomed = Look("pixel/play-zoomed", {"ZoomButton"});
  zoomed.moreCells = PictureCorner;
  r.Call([] {
     auto* gc = PixelArt::GameController::Instance();
     if (!gc || !gc->pictureScrollArea || !gc->pictureScrollArea->content) return false;
     gc->ZoomAt(gc->pictureScrollArea->RectT().ScreenRect().center(), 1000.f);
     gc->pictureScrollArea->content->anchoredPosition = {-1e5f, 1e5f};
     gc->pictureScrollArea->KeepInScrollArea();
     return true;
   })
      .Run("wait 0.5")
      .Check(zoomed);
  r.Call([] {
     auto* gc = PixelArt::GameController::Instance();
     if (!gc || !PixelArt::PopupController::Exists()) return false;
     PixelArt::PopupController::Instance()->Show("level_complete_popup", {gc->ColoredTexture(), 20});
     return true;
   })
      .Run("wait 1.5")
      .Check(PopupLook("pixel/complete", "level_complete_popup"))
      .Call(Hide("level_complete_popup"));
  return {r};
}

}  // namespace Quorvale::Tour
