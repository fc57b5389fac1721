#pragma once
// The interface controller of the main screen: its menu screens chosen by the navigation bar
// (categories, library, works, creator), and the picture lists in them. The grids hold a list item
// only in the cells in view; every other cell is an empty placeholder of the same size, so a long
// list keeps its full height while only a few items exist.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SingletonComponent.hpp"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Quorvale::PixelArt {

struct CategoryInfo;
class PictureInformation;
class MenuNavigationButton;
class CategoryListItem;
class PictureListItem;

class UIController : public engine::SingletonComponent<UIController> {
 public:
  static constexpr const char* CategoriesMenuScreenId = "categories";
  static constexpr const char* LibraryMenuScreenId = "library";
  static constexpr const char* MyWorksMenuScreenId = "my_works";
  static constexpr const char* CreateMenuScreenId = "create";

  struct MenuScreen {
    std::string id;
    engine::RectTransform* screenRect = nullptr;
    MenuNavigationButton* menuNavButton = nullptr;
  };

  // Scene data.
  std::function<PictureListItem&(engine::SceneObject& parent)> pictureListItemPrefab;
  engine::RectTransform* libraryListContainer = nullptr;
  engine::RectTransform* myWorksListContainer = nullptr;
  engine::SceneObject* myWorksNoLevelsContainer = nullptr;
  bool useCategories = true;
  std::function<CategoryListItem&(engine::SceneObject& parent)> categoryListItemPrefab;
  engine::SceneObject* categoryListItemContainer = nullptr;
  std::vector<MenuScreen> menuScreens;

  // State.
  const MenuScreen* activeMenuScreen = nullptr;
  bool isInitialized = false;
  std::vector<PictureInformation*> libraryPictureInfos, progressedPictureInfos, completedPictureInfos;
  std::vector<PictureListItem*> libraryListItems, myWorksListItems;
  CategoryInfo* activeCategoryInfo = nullptr;
  std::vector<CategoryListItem*> listCategory;

  void Awake() override;
  void Start() override;

  // Menu side.
  void ShowMenuScreenById(const std::string& screenId, bool animate = true);
  void ShowMenuScreen(const MenuScreen& menuScreen, bool animate);
  void SetSelectedMenuButton(MenuNavigationButton* button);
  void OnScreenShowing(const std::string& screenId);
  void OnCamerPermissionResponse(const std::string& message);
  std::string ActiveMenuId() const;

  // Lists.
  void SetupCategoryItemList();
  void SetupLibraryItemList();
  void SetupMyWorksItemList();
  void UpdateLibraryItemList(bool forceUpdateAll);
  void UpdateMyWorksItemList();
  void UpdateMyWorksPictureInfos();
  void SetCellSize(engine::RectTransform& container);
  void SetupItemList(engine::RectTransform& container, std::vector<PictureListItem*>& items, int itemCount);
  void ReturnOffScreenItemsToPool(engine::RectTransform& container, std::vector<PictureListItem*>& items);
  void GetStartEndIndices(engine::RectTransform& container, int& start, int& end) const;
  void RefreshPictureListItems(std::vector<PictureListItem*>& items);
  void ResetCategoryBeforeOnClicked();
  void OnCategoryListItemClicked(CategoryInfo* category);
  void OnPictureItemClicked(PictureInformation* picture);
  void OnPictureItemDeleted(PictureInformation* picture);
  void StartLevel(PictureInformation* picture);
  void OnLibraryScolled();
  void OnMyWorksScrolled();

 private:
  PictureListItem& TakeItem(engine::SceneObject& cell);
  void ReturnItem(PictureListItem& item);
  void PlaceItem(engine::RectTransform& container, std::vector<PictureListItem*>& items, int index,
                 PictureInformation* record, bool completedItem, bool force);
  engine::SceneObject* poolRoot_ = nullptr;
  std::vector<PictureListItem*> pictureListItemPool_;
  std::vector<engine::SceneObject*> listItemPlaceholdPool_;
  std::vector<CategoryListItem*> categoryListItemPool_;
};

}  // namespace Quorvale::PixelArt
