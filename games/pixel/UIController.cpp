/*
 * Switches between the menu screens and fills two scrolling grids, library and my works, from the
 * game controller's picture records. Filling a grid takes two steps: a setup matches the number of
 * cells to the number of records and scrolls to the top, then at the end of the frame an update
 * works out which rows are in view and places items there. Scrolling repeats just the update,
 * which first takes back the items that left the view. Both grids share the same pools, parked
 * under one inactive object made in Awake, so Awake must run before a list is set up.
 */
#include "games/pixel/UIController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/pixel/GameController.hpp"
#include "games/pixel/PictureListItem.hpp"
#include "games/pixel/Popup.hpp"
#include "games/pixel/ScreenTransitionController.hpp"
#include "games/pixel/SharingController.hpp"
#include "hub/services/ADSManager.hpp"

namespace Quorvale::PixelArt {
using namespace engine;

namespace {
GridLayoutGroup* Grid(RectTransform& c) { return c.object().GetComponent<GridLayoutGroup>(); }

// The callback is taken by value, so the coroutine keeps its own copy while suspended. A reference
// would dangle once the caller's temporary lambda is gone.
Sequence AtEndOfFrame(std::function<void()> fn) {
  co_await EndOfFrame{};
  fn();
}
}  // namespace

void UIController::Awake() {
  SingletonComponent::Awake();
  if (useCategories && (!categoryListItemPrefab || !categoryListItemContainer))
    Log::Error(
        "[UIController] Categories require a \"Category List Item Prefab\" and \"Category List Item Container\" to be "
        "set.");
  // An inactive parent keeps the pooled items and cells out of sight.
  poolRoot_ = &SceneObject::Create("ListItemPool", object());
  poolRoot_->SetActive(false);
  if (ScreenTransitionController::Exists())
    for (MenuScreen& m : menuScreens)
      if (m.screenRect) ScreenTransitionController::Instance()->SetOffScreen(*m.screenRect);
  // Sets activeMenuScreen, which the loop below relies on to spare that screen. Without an entry
  // for the library id it stays null and the loop switches off all the screens.
  ShowMenuScreenById(LibraryMenuScreenId, true);
  for (MenuScreen& m : menuScreens)
    if (m.screenRect && &m != activeMenuScreen) m.screenRect->object().SetActive(false);
}

void UIController::Start() {
  UpdateMyWorksPictureInfos();
  if (useCategories) SetupCategoryItemList();
  Ref<UIController> self(this);
  // Cell sizes are derived from the containers' widths, so they are set at the end of the frame
  // and before the lists are built. The scroll handlers ignore events until isInitialized is set
  // here. The weak reference covers the controller being destroyed during the wait.
  Run(AtEndOfFrame([self] {
    if (!self) return;
    if (self->libraryListContainer) self->SetCellSize(*self->libraryListContainer);
    if (self->myWorksListContainer) self->SetCellSize(*self->myWorksListContainer);
    self->SetupLibraryItemList();
    self->SetupMyWorksItemList();
    self->isInitialized = true;
  }));
  if (ScreenTransitionController::Exists())
    ScreenTransitionController::Instance()->OnShowingScreen = [self](const std::string& id) {
      if (self) self->OnScreenShowing(id);
    };
}

std::string UIController::ActiveMenuId() const { return activeMenuScreen ? activeMenuScreen->id : std::string(); }

void UIController::ShowMenuScreenById(const std::string& screenId, bool animate) {
  for (const MenuScreen& m : menuScreens)
    if (m.id == screenId) {
      ShowMenuScreen(m, animate);
      return;
    }
  Log::Error("[UIController] There is no menu screen with the id: " + screenId);
}

// The argument must be an element of menuScreens itself, not a copy: its address is compared,
// subtracted from the vector's start and kept in activeMenuScreen. For the same reason menuScreens
// must not be resized once a screen is active.
void UIController::ShowMenuScreen(const MenuScreen& menuScreen, bool animate) {
  if (activeMenuScreen == &menuScreen) return;
  // Without camera permission this returns before any state changes, so the previous screen and
  // its button stay selected.
  if (menuScreen.id == CreateMenuScreenId && !NativePlugin::HasCameraPermission()) {
    if (PopupController::Exists()) PopupController::Instance()->Show("permissions_popup", {std::string("Camera")});
    return;
  }
  SetSelectedMenuButton(menuScreen.menuNavButton);
  // Runs while activeMenuScreen still names the outgoing screen, so ActiveMenuId gives the old id
  // inside this call.
  OnScreenShowing(menuScreen.id);
  auto indexOf = [this](const MenuScreen* m) { return m ? static_cast<int>(m - menuScreens.data()) : -1; };
  // The order of menuScreens decides the direction: going from index 2 to index 0 counts as back,
  // 0 to 2 as forward. The first screen shown has no predecessor and counts as forward.
  const bool back = activeMenuScreen && indexOf(&menuScreen) < indexOf(activeMenuScreen);
  if (ScreenTransitionController::Exists())
    ScreenTransitionController::Instance()->TransitionScreens(activeMenuScreen ? activeMenuScreen->screenRect : nullptr,
                                                              menuScreen.screenRect, back, animate);
  activeMenuScreen = &menuScreen;
}

// Compares by pointer, so a null button deselects all of them.
void UIController::SetSelectedMenuButton(MenuNavigationButton* button) {
  for (const MenuScreen& m : menuScreens)
    if (m.menuNavButton) m.menuNavButton->SetSelected(m.menuNavButton == button);
}

void UIController::OnScreenShowing(const std::string& screenId) {
  if (screenId == ScreenTransitionController::MainScreenId) {
    // Forced, because completion or progress may have changed while another screen was up, and an
    // unforced update leaves items already in place as they are. The works records are regrouped
    // before their grid is set up, since the setup takes its cell count from them.
    UpdateLibraryItemList(true);
    UpdateMyWorksPictureInfos();
    SetupMyWorksItemList();
    if (ActiveMenuId() == CreateMenuScreenId) ShowMenuScreenById(MyWorksMenuScreenId, true);
  } else if (screenId == LibraryMenuScreenId) {
    RefreshPictureListItems(libraryListItems);
  } else if (screenId == MyWorksMenuScreenId) {
    RefreshPictureListItems(myWorksListItems);
  }
}

// Only the exact text "true" opens the creator, and ShowMenuScreen then checks the permission
// again for itself. Other text brings the popup back.
void UIController::OnCamerPermissionResponse(const std::string& message) {
  if (message == "true")
    ShowMenuScreenById(CreateMenuScreenId, true);
  else if (PopupController::Exists())
    PopupController::Instance()->Show("permissions_popup", {std::string("Camera")});
}

// Makes the cells square, sized from the container's width. With two columns, a width of 430, side
// paddings of 10 and a spacing of 10, the side is (430 - 20 - 10) / 2 = 200. A column count below
// one is taken as one, which avoids dividing by zero.
void UIController::SetCellSize(RectTransform& container) {
  GridLayoutGroup* g = Grid(container);
  if (!g) return;
  const float cols = static_cast<float>(std::max(1, g->constraintCount));
  const float side = (container.size().x - g->padding.left - g->padding.right - g->spacing.x) / cols;
  g->cellSize = {side, side};
}

// Gives the half-open range of cell indices in view, in whole rows. The end may pass the last
// record, so callers also stop at their own count. A missing grid or parent rect gives an empty
// range.
void UIController::GetStartEndIndices(RectTransform& container, int& start, int& end) const {
  const GridLayoutGroup* g = Grid(container);
  const auto* parent = container.transform().parent();
  const RectTransform* view = parent ? parent->object().GetComponent<RectTransform>() : nullptr;
  if (!g || !view) {
    start = end = 0;
    return;
  }
  const float top = container.anchoredPosition.y, H = view->size().y;
  const float cell = g->cellSize.y, spacing = g->spacing.y, pad = g->padding.top;
  const int cols = std::max(1, g->constraintCount);
  const float R = spacing + cell;
  // With cells of 200, spacing 10, top padding 20, two columns, a view 800 high and a scroll of
  // 500, the row step is 210. The first row is floor(490 / 210) = 2 and the last floor(1280 / 210)
  // = 6, giving indices 4 up to but excluding 14. Adding the spacing drops a row as soon as its
  // lower edge reaches the top of the view, not a gap later.
  const int firstRow = std::max(0, static_cast<int>(std::floor((top + spacing - pad) / R)));
  const int lastRow = std::max(0, static_cast<int>(std::floor((top + H - pad) / R)));
  start = firstRow * cols;
  end = (lastRow + 1) * cols;
}

// Leaves the caller's item list alone: the caller must erase the entry or clear the list, or the
// item would be in use and in the pool at once.
void UIController::ReturnItem(PictureListItem& item) {
  item.object().SetActive(false);
  item.transform().SetParent(&poolRoot_->transform(), false);
  item.cellIndex = -1;
  pictureListItemPool_.push_back(&item);
}

PictureListItem& UIController::TakeItem(SceneObject& cell) {
  PictureListItem* item = nullptr;
  if (!pictureListItemPool_.empty()) {
    item = pictureListItemPool_.back();
    pictureListItemPool_.pop_back();
  } else {
    item = &pictureListItemPrefab(*poolRoot_);
  }
  // Pooled items come back with the pool as parent, so each is moved into its cell and stretched
  // to fill it before it is switched on.
  item->transform().SetParent(&cell.transform(), false);
  auto* rt = item->RectT();
  rt->Stretch();
  item->object().SetActive(true);
  return *item;
}

void UIController::ReturnOffScreenItemsToPool(RectTransform& container, std::vector<PictureListItem*>& items) {
  const GridLayoutGroup* g = Grid(container);
  const auto* parent = container.transform().parent();
  const RectTransform* view = parent ? parent->object().GetComponent<RectTransform>() : nullptr;
  if (!g || !view) return;
  const float top = container.anchoredPosition.y, H = view->size().y;
  const float cell = g->cellSize.y, R = g->spacing.y + cell;
  const int cols = std::max(1, g->constraintCount);
  // Walks backwards so that erasing an entry does not shift those still to be visited.
  for (size_t k = items.size(); k-- > 0;) {
    PictureListItem* item = items[k];
    // The item's top edge, negative going down. With cells of 200, a step of 210, padding 20, a
    // scroll of 500 and a view of 800, row 1 has y = -230 and ends at 430, above 500, so it goes
    // back. Row 7 starts at 1490, below 1300, and goes back too.
    const float y = -(g->padding.top + static_cast<float>(item->cellIndex / cols) * R);
    if (top + H < -y || cell - y < top) {
      ReturnItem(*item);
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
}

void UIController::SetupItemList(RectTransform& container, std::vector<PictureListItem*>& items, int itemCount) {
  // Items sit inside the cells, so they are taken out first. Otherwise a cell moved to the pool
  // below would carry its item along.
  for (PictureListItem* item : items) ReturnItem(*item);
  items.clear();
  Transform& parent = container.transform();
  // Both loops end because creating or reparenting a cell changes childCount. All cells are empty
  // by now, so it does not matter which ones are removed, and a count of zero removes them all.
  while (parent.childCount() < itemCount) {
    SceneObject* cell = nullptr;
    if (!listItemPlaceholdPool_.empty()) {
      cell = listItemPlaceholdPool_.back();
      listItemPlaceholdPool_.pop_back();
      cell->transform().SetParent(&container.transform(), false);
      cell->SetActive(true);
    } else {
      cell = &SceneObject::Create("list_item", container.object());
      cell->AddComponent<RectTransform>();
    }
  }
  while (parent.childCount() > itemCount) {
    SceneObject& first = parent.GetChild(0).object();
    first.SetActive(false);
    first.transform().SetParent(&poolRoot_->transform(), false);
    listItemPlaceholdPool_.push_back(&first);
  }
  container.anchoredPosition = {0, 0};
}

void UIController::PlaceItem(RectTransform& container, std::vector<PictureListItem*>& items, int index,
                             PictureInformation* record, bool completedItem, bool force) {
  if (index >= container.transform().childCount()) return;
  SceneObject& cell = container.transform().GetChild(index).object();
  PictureListItem* item = nullptr;
  for (PictureListItem* i : items)
    if (i->cellIndex == index) item = i;
  // An item already in this cell is kept untouched unless forced. When forced, the same item is
  // set up again with the current record.
  if (item && !force) return;
  if (!item) {
    item = &TakeItem(cell);
    item->cellIndex = index;
    items.push_back(item);
  }
  Ref<UIController> self(this);
  item->OnItemClicked = [self](PictureInformation* p) {
    if (self) self->OnPictureItemClicked(p);
  };
  item->OnItemDeleted = [self](PictureInformation* p) {
    if (self) self->OnPictureItemDeleted(p);
  };
  item->Setup(record, completedItem);
}

void UIController::SetupLibraryItemList() {
  if (!libraryListContainer || !GameController::Exists()) return;
  if (useCategories) {
    if (!activeCategoryInfo) return;
    libraryPictureInfos = activeCategoryInfo->PictureInfos;
  } else {
    libraryPictureInfos = GameController::Instance()->PictureInfos;
  }
  SetupItemList(*libraryListContainer, libraryListItems, static_cast<int>(libraryPictureInfos.size()));
  Ref<UIController> self(this);
  Run(AtEndOfFrame([self] {
    if (self) self->UpdateLibraryItemList(false);
  }));
}

void UIController::UpdateLibraryItemList(bool forceUpdateAll) {
  if (!libraryListContainer) return;
  ReturnOffScreenItemsToPool(*libraryListContainer, libraryListItems);
  int start = 0, end = 0;
  GetStartEndIndices(*libraryListContainer, start, end);
  for (int i = start; i < end && i < static_cast<int>(libraryPictureInfos.size()); ++i) {
    PictureInformation* r = libraryPictureInfos[static_cast<size_t>(i)];
    // A completed picture that has been started again is shown as in progress here.
    PlaceItem(*libraryListContainer, libraryListItems, i, r, r->completed && !r->HasProgress(), forceUpdateAll);
  }
}

void UIController::UpdateMyWorksPictureInfos() {
  progressedPictureInfos.clear();
  completedPictureInfos.clear();
  if (GameController::Exists())
    for (PictureInformation* p : GameController::Instance()->PlayedPictureInfos) {
      // The two tests are independent: a picture both completed and in progress enters both groups
      // and so takes two cells in the works grid.
      if (p->completed) completedPictureInfos.push_back(p);
      if (p->HasProgress()) progressedPictureInfos.push_back(p);
    }
  if (myWorksNoLevelsContainer)
    myWorksNoLevelsContainer->SetActive(progressedPictureInfos.empty() && completedPictureInfos.empty());
}

void UIController::SetupMyWorksItemList() {
  if (!myWorksListContainer) return;
  SetupItemList(*myWorksListContainer, myWorksListItems,
                static_cast<int>(completedPictureInfos.size() + progressedPictureInfos.size()));
  Ref<UIController> self(this);
  Run(AtEndOfFrame([self] {
    if (self) self->UpdateMyWorksItemList();
  }));
}

void UIController::UpdateMyWorksItemList() {
  if (!myWorksListContainer) return;
  ReturnOffScreenItemsToPool(*myWorksListContainer, myWorksListItems);
  int start = 0, end = 0;
  GetStartEndIndices(*myWorksListContainer, start, end);
  const int done = static_cast<int>(completedPictureInfos.size());
  const int total = done + static_cast<int>(progressedPictureInfos.size());
  for (int i = start; i < end && i < total; ++i) {
    const bool completedItem = i < done;
    // Completed pictures come first. With three completed and two in progress, index 3 reads
    // progressed entry 0 and index 4 entry 1.
    PictureInformation* r = completedItem ? completedPictureInfos[static_cast<size_t>(i)]
                                          : progressedPictureInfos[static_cast<size_t>(i - done)];
    PlaceItem(*myWorksListContainer, myWorksListItems, i, r, completedItem, false);
  }
}

void UIController::RefreshPictureListItems(std::vector<PictureListItem*>& items) {
  for (PictureListItem* i : items) i->RefreshTexture();
}

void UIController::SetupCategoryItemList() {
  listCategory.clear();
  if (!GameController::Exists() || !categoryListItemPrefab || !categoryListItemContainer) return;
  Ref<UIController> self(this);
  for (CategoryInfo& c : GameController::Instance()->CategoryInfos) {
    CategoryListItem* item = nullptr;
    if (!categoryListItemPool_.empty()) {
      item = categoryListItemPool_.back();
      categoryListItemPool_.pop_back();
      item->transform().SetParent(&categoryListItemContainer->transform(), false);
      item->object().SetActive(true);
    } else {
      item = &categoryListItemPrefab(*categoryListItemContainer);
    }
    item->object().SetName("category_" + std::to_string(listCategory.size()));
    item->Setup(c);
    item->OnCategoryListItemClicked = [self](CategoryInfo* ci) {
      if (!self) return;
      // Clears the selection on the whole row before the new category is made active.
      self->ResetCategoryBeforeOnClicked();
      self->OnCategoryListItemClicked(ci);
    };
    listCategory.push_back(item);
  }
  if (!listCategory.empty()) {
    // Opens the first category straight away, since the library list stays unfilled while no
    // category is active.
    OnCategoryListItemClicked(listCategory.front()->categoryInfo);
    listCategory.front()->OnClicked();
  }
}

void UIController::ResetCategoryBeforeOnClicked() {
  for (CategoryListItem* c : listCategory) c->SetSelect(false);
}

void UIController::OnCategoryListItemClicked(CategoryInfo* category) {
  activeCategoryInfo = category;
  SetupLibraryItemList();
  ShowMenuScreenById(LibraryMenuScreenId, true);
  for (MenuScreen& m : menuScreens)
    if (m.screenRect && &m != activeMenuScreen) m.screenRect->object().SetActive(false);
}

void UIController::OnPictureItemClicked(PictureInformation* picture) {
  if (ADSManager::Instance()) ADSManager::Instance()->OpenFullAdsBySeconds();
  StartLevel(picture);
}

void UIController::StartLevel(PictureInformation* picture) {
  if (!GameController::Exists()) return;
  GameController::Instance()->StartLevel(picture);
  if (ScreenTransitionController::Exists())
    ScreenTransitionController::Instance()->Show(ScreenTransitionController::GameScreenId, false, true, {}, "");
}

void UIController::OnPictureItemDeleted(PictureInformation* picture) {
  // Progress is deleted first so that the refreshes below read the new state. The library keeps
  // its scroll position, while the works grid is rebuilt from the top because its count may have
  // changed.
  if (GameController::Exists()) GameController::Instance()->DeleteLevelProgress(picture);
  UpdateLibraryItemList(true);
  UpdateMyWorksPictureInfos();
  SetupMyWorksItemList();
}

// Unforced, so scrolling sets up just the items that enter the view.
void UIController::OnLibraryScolled() {
  if (isInitialized) UpdateLibraryItemList(false);
}

void UIController::OnMyWorksScrolled() {
  if (isInitialized) UpdateMyWorksItemList();
}

}  // namespace Quorvale::PixelArt
