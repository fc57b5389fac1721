#pragma once
// The items of the menus: a navigation button of the bar, a category of the category row, and a
// picture of the two picture grids with its lock, in-progress and finished badges.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "games/pixel/Popup.hpp"

namespace engine {
class Image;
class Text;
class RectTransform;
class SceneObject;
class Texture2D;
}  // namespace engine

namespace Quorvale::PixelArt {

struct CategoryInfo;
class PictureInformation;

class MenuNavigationButton : public engine::Behaviour {
 public:
  std::string menuScreenId;
  // Shows the button's menu (the template that builds the navigation bar wires it).
  std::function<void()> showMenu;
  engine::Image* buttonIcon = nullptr;
  engine::Text* buttonText = nullptr;
  std::string normalColorSprite, selectedColorSprite;
  bool selected = false;
  void Start() override;
  void SetSelected(bool flag);
};

class CategoryListItem : public engine::Behaviour {
 public:
  engine::Text* nameText = nullptr;
  engine::Image* imageCategory = nullptr;
  bool isSelected = false;
  CategoryInfo* categoryInfo = nullptr;
  std::function<void(CategoryInfo*)> OnCategoryListItemClicked;
  void Setup(CategoryInfo& category);
  void OnClicked();
  void SetSelect(bool flag);
};

class PictureListItem : public engine::Behaviour {
 public:
  float textureAlpha = 0.5f;
  engine::Image* textureImage = nullptr;
  engine::SceneObject* lockedIndicator = nullptr;
  engine::Text* unlockAmountText = nullptr;
  engine::SceneObject* continueIcon = nullptr;
  engine::SceneObject* completedIcon = nullptr;
  PictureInformation* pictureInfo = nullptr;
  bool isCompletedItem = false;
  std::function<void(PictureInformation*)> OnItemClicked, OnItemDeleted;
  int cellIndex = -1;  // the grid cell it stands in
  std::shared_ptr<engine::Texture2D> thumbnail;

  engine::RectTransform* RectT() const;
  void Setup(PictureInformation* picture, bool completedItem);
  void SetupUI();
  void RefreshTexture();
  void OnClicked();
  void OnItemPopupClosed(bool cancelled, const PopupData& outData);
  void OnLockedItemPopupClosed(bool cancelled, const PopupData& outData);
};

// Shows a texture in a raw image, fitted inside its rectangle at the texture's proportions.
void ShowTexture(engine::Image& image, std::shared_ptr<engine::Texture2D> texture, float maxSide);

}  // namespace Quorvale::PixelArt
