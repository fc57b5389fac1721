/*
 * Builds the menu side of the game in code: the bare game screen, the main screen with its four
 * menus, the navigation bar, the top bar and the items of the lists. BuildGameScreen has to run
 * before BuildMenus, which needs its Screen for the screen switcher. BuildMenus puts the
 * controllers on the root, fills UIController with containers, item builders and menu entries, and
 * connects scrolling and buttons to it. RegisterMenuArt sets the borders that the sliced images
 * stretch by.
 */
#include "games/pixel/MenuTemplate.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "games/pixel/CreatorTemplate.hpp"
#include "games/pixel/GameController.hpp"
#include "games/pixel/PictureListItem.hpp"
#include "games/pixel/PopupTemplate.hpp"
#include "games/pixel/ScreenTransitionController.hpp"
#include "games/pixel/SharingController.hpp"
#include "games/pixel/UIController.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::PixelArt {
using namespace engine;

namespace {
const Color kInk = Color::Hex("#3d2c8d");
// The hub's banner strip at the bottom stays clear; the navigation bar sits above it.
constexpr float kBanner = 160, kNav = 190, kTop = 200;

// Icons lie on top of buttons, so they take no touches and leave them to the button below.
Image& Icon(SceneObject& on, const std::string& name, const std::string& sprite, float size, Vec2 pos = {0, 4}) {
  auto& i = UiKit::Image(on, name, sprite, {0.5f, 0.5f}, pos, {size, size});
  i.raycastTarget = false;
  return i;
}

// The shared wallet, as it stands.
class CoinCounter : public Behaviour {
 public:
  Text* text = nullptr;
  // The wallet is polled on each update, but the text is rebuilt only when the amount has changed.
  void Update() override {
    if (text && shown_ != GM_Utils::coin) {
      shown_ = GM_Utils::coin;
      text->SetText(std::to_string(shown_));
    }
  }

 private:
  // Starting at -1 makes the first Update write the text even for an empty wallet of 0 coins.
  int shown_ = -1;
};

// Serves as the prefab of the picture lists: given a parent, it builds one item and fills in the
// pointers of its PictureListItem. The frame is the only part that takes touches; the thumbnail,
// badges and price have theirs off, so a tap anywhere on the item reaches the one button.
PictureListItem& BuildPictureItem(SceneObject& parent) {
  SceneObject& o = UiKit::Rect(parent, "item", {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto& frame = UiKit::FillImage(o, "Frame", "paint/art/item_frame");
  frame.type = Image::Type::Sliced;
  auto& item = o.AddComponent<PictureListItem>();
  PictureListItem* it = &item;
  frame.raycastTarget = true;
  o.AddComponent<ButtonFeedback>();  // before the button, as the interface kit puts it
  auto& button = o.AddComponent<Button>();
  button.targetGraphic = &frame;
  // The listener holds a plain pointer, which works because the item and the button are components
  // of the same object.
  button.onClick.AddListener([it] { it->OnClicked(); });
  auto& thumb = UiKit::FillImage(o, "Thumbnail", "");
  thumb.rectTransform().Stretch(44, 44, 44, 44);
  thumb.raycastTarget = false;
  item.textureImage = &thumb;
  auto& lock = UiKit::Image(o, "LockBadge", "paint/art/lock_badge", {0.5f, 0}, {0, 46}, {210, 76});
  lock.raycastTarget = false;
  item.lockedIndicator = &lock.object();
  item.unlockAmountText = &UiKit::Label(lock.object(), "Price", "100", 40, {0.5f, 0.5f}, {28, 2}, {130, 60});
  item.unlockAmountText->raycastTarget = false;
  auto& cont = UiKit::Image(o, "ContinueBadge", "paint/art/badge_continue", {1, 1}, {-44, -44}, {72, 72});
  cont.raycastTarget = false;
  item.continueIcon = &cont.object();
  // This badge has the same corner, offset and size as the continue badge, so the two would cover
  // each other if both were active.
  auto& done = UiKit::Image(o, "CompletedBadge", "paint/art/badge_done", {1, 1}, {-44, -44}, {72, 72});
  done.raycastTarget = false;
  item.completedIcon = &done.object();
  return item;
}

// The tab image is at once the button's target and the item's imageCategory, so a change made to
// it through the item shows on the button itself.
CategoryListItem& BuildCategoryItem(SceneObject& parent) {
  SceneObject& o = UiKit::Rect(parent, "category", {0.5f, 0.5f}, {0, 0}, {880, 200});
  auto& img = UiKit::FillImage(o, "Tab", "paint/art/tab_animals_off");
  img.type = Image::Type::Sliced;
  img.raycastTarget = true;
  auto& item = o.AddComponent<CategoryListItem>();
  CategoryListItem* it = &item;
  o.AddComponent<ButtonFeedback>();
  auto& button = o.AddComponent<Button>();
  button.targetGraphic = &img;
  button.onClick.AddListener([it] { it->OnClicked(); });
  item.imageCategory = &img;
  item.nameText = &UiKit::Label(o, "Name", "", 72, {0.5f, 0.5f}, {0, 0}, {820, 140});
  item.nameText->raycastTarget = false;
  return item;
}

// A scroll view with a two-column grid that grows with its cells.
RectTransform& BuildGrid(SceneObject& menu, const std::string& name, float topInset) {
  // The view is named after the list with "View" added, and BuildMenus finds its ScrollRect by
  // that name. What is returned is the inner content, where the items go, and not the view.
  SceneObject& view = UiKit::Fill(menu, name + "View", 0, 0, 0, topInset);
  auto& viewImg = view.AddComponent<Image>();
  // The image is fully clear yet takes touches, so a drag that starts in a gap between cells still
  // scrolls.
  viewImg.color = Color(1, 1, 1, 0);
  viewImg.raycastTarget = true;
  view.AddComponent<Mask>();
  SceneObject& content = UiKit::Rect(view, name, {0.5f, 1}, {0, 0}, {1080, 100});
  auto* rt = content.GetComponent<RectTransform>();
  // Anchored across the top edge with its pivot there, the content follows the view's width and
  // grows downwards. The height of 100 holds only until the size fitter replaces it with the
  // grid's own height.
  rt->SetAnchors({0, 1}, {1, 1});
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {0, 100};
  auto& grid = content.AddComponent<GridLayoutGroup>();
  grid.padding.left = grid.padding.right = 50;
  grid.padding.top = 30;
  grid.padding.bottom = 60;
  grid.spacing = {40, 40};
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 2;
  // Two cells fill the design width exactly: 50 + 470 + 40 + 470 + 50 = 1080. Change the padding,
  // spacing and cell size together.
  grid.cellSize = {470, 470};
  auto& fit = content.AddComponent<ContentSizeFitter>();
  fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.content = *rt;
  scroll.horizontal = false;
  return *rt;
}

SceneObject& Menu(SceneObject& area, const std::string& id) {
  SceneObject& m = UiKit::Fill(area, "menu_" + id);
  return m;
}

Image& Header(SceneObject& menu, const std::string& title) {
  auto& bar = UiKit::Image(menu, "Header", "paint/art/menu_header", {0.5f, 1}, {0, -70}, {1000, 120});
  bar.type = Image::Type::Sliced;
  UiKit::Label(bar.object(), "Title", title, 60, {0.5f, 0.5f}, {0, 0}, {940, 100}, kInk);
  return bar;
}
}  // namespace

// The borders keep the corners of these sprites at their own size while the middle stretches.
// Without them a sliced image has no fixed corners.
void RegisterMenuArt() {
  for (const char* s : {"paint/art/item_frame", "paint/art/menu_header", "paint/art/nav_bar"})
    Sprites::SetBorder(s, 24, 24, 24, 24);
  Sprites::SetBorder("paint/art/popup_panel", 36, 36, 36, 36);
  for (const char* s : {"paint/art/btn_green", "paint/art/btn_blue", "paint/art/btn_red", "paint/art/toast"})
    Sprites::SetBorder(s, 30, 30, 30, 30);
}

SceneObject& BuildGameScreen(SceneObject& canvas) {
  SceneObject& screen = UiKit::Fill(canvas, "GameScreen");
  // BuildMenus fetches this component from the object it is given, so it has to be added here.
  screen.AddComponent<Screen>().id = ScreenTransitionController::GameScreenId;
  return screen;
}

// root carries the controllers, canvas the visible screens. gameScreen must come from
// BuildGameScreen, and a GameController should already be on root.
void BuildMenus(SceneObject& root, SceneObject& canvas, SceneObject& gameScreen) {
  auto& switcher = root.AddComponent<ScreenTransitionController>();
  root.AddComponent<PopupController>();
  root.AddComponent<SharingController>();

  SceneObject& mainScreen = UiKit::Fill(canvas, "MainScreen");
  auto& main = mainScreen.AddComponent<Screen>();
  main.id = ScreenTransitionController::MainScreenId;
  switcher.screens = {&main, gameScreen.GetComponent<Screen>()};
  UiKit::FillImage(mainScreen, "Background", "paint/art/menu_bg");

  // The menus between the top bar and the navigation bar, clipped so a sliding menu stays inside.
  SceneObject& area = UiKit::Fill(mainScreen, "MenuArea", 0, kBanner + kNav, 0, kTop);
  // The area is inset by 160 + 190 = 350 at the bottom and by 200 at the top, which is just the
  // room the two bars take.
  area.AddComponent<RectMask2D>();

  auto& ui = root.AddComponent<UIController>();
  // The flag is set only if the GameController is on root by now; one added later would miss it.
  if (auto* gc = root.GetComponent<GameController>()) gc->menusOpenPictures = true;
  ui.pictureListItemPrefab = BuildPictureItem;
  ui.categoryListItemPrefab = BuildCategoryItem;

  SceneObject& cats = Menu(area, UIController::CategoriesMenuScreenId);
  Header(cats, "Categories");
  SceneObject& catList = UiKit::Fill(cats, "categoryList", 0, 0, 0, 160);
  auto& v = catList.AddComponent<VerticalLayoutGroup>();
  v.spacing = 36;
  v.padding.top = 20;
  v.childAlignment = TextAnchor::UpperCenter;
  v.childForceExpandWidth = v.childForceExpandHeight = false;
  ui.categoryListItemContainer = &catList;

  SceneObject& lib = Menu(area, UIController::LibraryMenuScreenId);
  // The library has no header, so its inset is 0. My works has one and keeps 160 free above its
  // grid.
  ui.libraryListContainer = &BuildGrid(lib, "libraryList", 0);
  Ref<UIController> uiRef(ui);
  // Each step of this chain is used without a check, so the name must match what BuildGrid made:
  // "libraryList" plus "View". Renaming the list in one place only would break the start of the
  // menus.
  lib.transform()
      .Find("libraryListView")
      ->object()
      .GetComponent<ScrollRect>()
      ->onValueChanged.AddListener([uiRef](Vec2) {
        // The listener goes through a Ref and tests it, so a scroll event after the controller is
        // gone does nothing.
        if (uiRef) uiRef->OnLibraryScolled();
      });

  SceneObject& works = Menu(area, UIController::MyWorksMenuScreenId);
  Header(works, "My works");
  ui.myWorksListContainer = &BuildGrid(works, "myWorksList", 160);
  works.transform()
      .Find("myWorksListView")
      ->object()
      .GetComponent<ScrollRect>()
      ->onValueChanged.AddListener([uiRef](Vec2) {
        if (uiRef) uiRef->OnMyWorksScrolled();
      });
  SceneObject& none = UiKit::Rect(works, "myWorksNoLevels", {0.5f, 0.5f}, {0, 80}, {800, 700});
  UiKit::Image(none, "Art", "paint/art/no_works", {0.5f, 0.5f}, {0, 100}, {420, 420}).raycastTarget = false;
  UiKit::Label(none, "Text", "No works yet.\nPick a picture and start colouring!", 52, {0.5f, 0.5f}, {0, -230},
               {800, 180}, kInk);
  ui.myWorksNoLevelsContainer = &none;

  SceneObject& create = Menu(area, UIController::CreateMenuScreenId);
  Header(create, "Create");
  BuildCreator(root, create);

  // The navigation bar.
  auto& nav =
      UiKit::Image(mainScreen, "NavigationBar", "paint/art/nav_bar", {0.5f, 0}, {0, kBanner + kNav / 2}, {1080, kNav});
  nav.type = Image::Type::Sliced;
  struct NavDef {
    const char* id;
    const char* icon;
    const char* label;
    SceneObject* menu;
  };
  const NavDef defs[] = {{UIController::CategoriesMenuScreenId, "nav_categories", "Categories", &cats},
                         {UIController::LibraryMenuScreenId, "nav_library", "Library", &lib},
                         {UIController::MyWorksMenuScreenId, "nav_works", "My works", &works},
                         {UIController::CreateMenuScreenId, "nav_create", "Create", &create}};
  // Slots are 250 wide and 270 apart, at -405, -135, 135 and 405. That leaves gaps of 20 and fills
  // -530 to 530 of a bar that reaches from -540 to 540; a fifth entry would need new numbers.
  float x = -405;
  for (const NavDef& d : defs) {
    auto& b = UiKit::Button(nav.object(), std::string("nav_") + d.id, "paint/art/nav_slot", {0.5f, 0.5f}, {x, 0},
                            {250, kNav - 10}, {});
    auto& navButton = b.object().AddComponent<MenuNavigationButton>();
    navButton.menuScreenId = d.id;
    // The id is copied into a string owned by the callback, which is called long after the local
    // table of entries has gone.
    navButton.showMenu = [uiRef, id = std::string(d.id)] {
      if (uiRef) uiRef->ShowMenuScreenById(id, true);
    };
    navButton.normalColorSprite = std::string("paint/art/") + d.icon;
    // Each icon needs a second sprite with "_on" at the end of its name for the selected state.
    navButton.selectedColorSprite = std::string("paint/art/") + d.icon + "_on";
    navButton.buttonIcon = &Icon(b.object(), "Icon", navButton.normalColorSprite, 96, {0, 26});
    navButton.buttonText = &UiKit::Label(b.object(), "Label", d.label, 34, {0.5f, 0.5f}, {0, -56}, {240, 50}, kInk);
    navButton.buttonText->raycastTarget = false;
    // Ties the id to its menu and its button, in the order of the bar from left to right.
    ui.menuScreens.push_back({d.id, d.menu->GetComponent<RectTransform>(), &navButton});
    x += 270;
  }

  // The top bar: home, the title, the coins, settings and rating.
  auto& top = UiKit::Image(mainScreen, "MainTopBar", "paint/art/top_bar", {0.5f, 1}, {0, -kTop / 2}, {1080, kTop});
  SceneObject& t = top.object();
  // The controller is looked up at the tap and not while building, so the button does nothing if
  // there is none.
  auto& home = UiKit::Button(t, "HomeButton", "paint/art/round_btn", {0, 0.5f}, {100, -6}, {140, 140}, [] {
    if (GameController::Exists()) GameController::Instance()->OnBackHome();
  });
  Icon(home.object(), "Icon", "paint/art/icon_home", 84);
  // Home, the coins, the title and the star side by side with a gap between each: the badge holds seven
  // digits near their full size, the title shrinks to the room that is left.
  auto& coins = UiKit::Image(t, "Coins", "paint/art/toast", {0, 0.5f}, {332, -6}, {284, 84});
  coins.type = Image::Type::Sliced;
  coins.raycastTarget = false;
  UiKit::Image(coins.object(), "Icon", "paint/art/icon_coin", {0, 0.5f}, {32, 0}, {56, 56}).raycastTarget = false;
  coins.object().AddComponent<CoinCounter>().text =
      &UiKit::Label(coins.object(), "CoinText", "0", 44, {0.5f, 0.5f}, {28, 0}, {212, 70});
  // On the bar of 1080 the title covers 495 to 745. The coin badge ends at 474 and the star button
  // starts at 765, so about 20 stays free on both sides; a wider title or badge has to take its
  // room from a neighbour.
  UiKit::Label(t, "Title", "Pixel Paint", 60, {0.5f, 0.5f}, {80, -6}, {250, 110}).wrap = false;
  auto& rate = UiKit::Button(t, "RateButton", "paint/art/round_btn", {1, 0.5f}, {-250, -6}, {130, 130},
                             [] { ShowPopup("rate_box"); });
  Icon(rate.object(), "Icon", "paint/art/icon_star", 80);
  // Like the star button, this names its popup only when tapped, so the popups may be built after
  // the bar.
  auto& settings = UiKit::Button(t, "SettingsButton", "paint/art/round_btn", {1, 0.5f}, {-100, -6}, {130, 130},
                                 [] { ShowPopup("settings_popup"); });
  Icon(settings.object(), "Icon", "paint/art/icon_settings", 80);

  BuildPopups(root, canvas);
}

}  // namespace Quorvale::PixelArt
