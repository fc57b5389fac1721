#pragma once
// The popup of a finished picture: the win reported, the picture shown grey and coloured in row by
// row from the bottom, then its buttons and the award pop in; it offers sharing, saving to the
// gallery and the way back to the player's works.
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Sequence.hpp"
#include "games/pixel/EntryPopups.hpp"

namespace engine {
class SceneObject;
class RectTransform;
}  // namespace engine

namespace Quorvale::PixelArt {

class LevelCompletePopup : public SharePicturePopup {
 public:
  engine::Image* completedImage = nullptr;
  engine::SceneObject* awardAmountContainer = nullptr;
  engine::Text* awardAmountText = nullptr;
  engine::RectTransform *groups = nullptr, *ShareObj = nullptr, *markObj = nullptr;
  std::shared_ptr<engine::Texture2D> textureOrigin;
  std::vector<std::uint32_t> colors;  // the finished picture's texels, row by row from the bottom
  int rowsColoured = 0;               // rows given back their colour so far

  void OnShowing(const PopupData& inData) override;
  void OnDisable() override;
  void OnContinueClicked();

 private:
  engine::Sequence ColorTexture();
  void ZeroScales();
};

}  // namespace Quorvale::PixelArt
