/*
 * Builds the game's popups as objects on the canvas and enters each in the PopupController under
 * its id. For each one, Base makes the dimmed background, the panel and the title, the small
 * helpers add buttons, pictures and notifications, and the parts that change later are stored in
 * the popup's fields. Clicks go through On, which holds the popup by Ref. Positions are mostly
 * offsets from the panel's centre, with y growing upwards. BuildPopups has to run before ShowPopup
 * can find anything.
 */
#include "games/pixel/PopupTemplate.hpp"

#include <functional>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "games/pixel/EntryPopups.hpp"
#include "games/pixel/LevelCompletePopup.hpp"
#include "games/pixel/Popup.hpp"
#include "hub/services/HubServices.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::PixelArt {
using namespace engine;

namespace {
const Color kInk = Color::Hex("#3d2c8d");

// Makes the popup with its dimmed background and panel, and a heading only if the title is not
// empty. The heading is 80 narrower than the panel, so a 940 panel gets one 860 wide. The dim
// colour starts with alpha 0, because Popup::Show fades it in.
template <typename P>
P& Base(SceneObject& canvas, const std::string& id, Vec2 size, const std::string& title) {
  std::optional<UiKit::PopupLabel> heading;
  if (!title.empty()) heading = UiKit::PopupLabel{"Title", title, 72, {0.5f, 1}, {0, -90}, {size.x - 80, 110}, kInk};
  auto parts = UiKit::MessagePopup<P>(canvas,
                                      {.name = id,
                                       .dim = Color(0.08f, 0.04f, 0.2f, 0),
                                       .panelName = "Panel",
                                       .sprite = "paint/art/popup_panel",
                                       .pos = {0, 60},
                                       .size = size,
                                       .title = heading},
                                      {}, {});
  // Popup::Show and Hide animate exactly these two; left null, the popup would appear and vanish
  // without its fade or scale. PanelOf also needs uiContainer.
  parts.popup.background = &parts.dim;
  parts.popup.uiContainer = &parts.panel.rectTransform();
  return parts.popup;
}

// A click action: `fn` of the popup, with `args`, while the popup is there.
template <typename P, typename Fn, typename... Args>
std::function<void()> On(P& popup, Fn fn, Args... args) {
  Ref<P> r(popup);
  // std::invoke takes a member function as well as a lambda that receives the popup, so buttons
  // can pass either. The arguments are copied into the action and reused on each click.
  return [r, fn, args...] {
    if (r) std::invoke(fn, *r, args...);
  };
}

// Valid only for a popup that came from Base, since uiContainer is dereferenced unchecked.
SceneObject& PanelOf(Popup& p) { return p.uiContainer->object(); }

// A large captioned button. At a width of 300, two of them centred at -150 and 150 meet in the
// middle and fill 600 together, as Restart and Delete do.
Button& Wide(SceneObject& panel, const std::string& name, const std::string& sprite, const std::string& caption,
             Vec2 pos, std::function<void()> onClick, float width = 560) {
  return UiKit::TextButton(panel, name, sprite, caption, 54, {0.5f, 0.5f}, pos, {width, 130}, std::move(onClick));
}

Button& Round(SceneObject& panel, const std::string& name, const std::string& icon, Vec2 pos,
              std::function<void()> onClick, float size = 140) {
  auto& b = UiKit::Button(panel, name, "paint/art/round_btn", {0.5f, 0.5f}, pos, {size, size}, std::move(onClick));
  // The icon takes 60% of the button, 84 of the usual 140, and sits 4 above its centre. It is no
  // raycast target, so touches are left to the button.
  UiKit::Image(b.object(), "Icon", icon, {0.5f, 0.5f}, {0, 4}, {size * 0.6f, size * 0.6f}).raycastTarget = false;
  return b;
}

// Puts the button 40 in from the top right corner. On a 940 by 1300 panel that is (430, 610);
// being 110 wide, the button reaches 485 and so sticks out 15 past the panel's edge at 470. It
// closes with cancelled true, unlike the buttons that accept.
void Close(SceneObject& panel, Popup& p, Vec2 panelSize) {
  Round(panel, "CloseButton", "paint/art/icon_close", {panelSize.x / 2 - 40, panelSize.y / 2 - 40},
        On(p, [](Popup& x) { x.Hide(true); }), 110);
}

Image& Picture(SceneObject& panel, const std::string& name, Vec2 pos, float side) {
  // The frame is made before the picture so that the picture is drawn over it. It is 40 larger,
  // which leaves a border of 20 on each side: a picture of 520 gets a frame of 560.
  UiKit::Image(panel, name + "Frame", "paint/art/item_frame", {0.5f, 0.5f}, pos, {side + 40, side + 40}).type =
      Image::Type::Sliced;
  auto& img = UiKit::Image(panel, name, "", {0.5f, 0.5f}, pos, {side, side});
  img.raycastTarget = false;
  return img;
}

void AddNotification(SceneObject& panel, Notification& n, float y) {
  auto& box = UiKit::Image(panel, "notification", "paint/art/toast", {0.5f, 0.5f}, {0, y}, {760, 110});
  box.type = Image::Type::Sliced;
  box.raycastTarget = false;
  // The group's alpha hides box and text together, so the message starts invisible. With
  // blocksRaycasts off it does not catch touches meant for what lies under it, even while it is
  // shown.
  auto& group = box.object().AddComponent<CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  n.notificationContainer = &group;
  n.notificationText = &UiKit::Label(box.object(), "Text", "", 44, {0.5f, 0.5f}, {0, 0}, {720, 90});
}

// Buttons stand 200 apart. With the screenshot button they sit at -300, -100, 100 and 300; without
// it the save button moves from 300 to 100, so no gap is left in the row.
void ShareRow(SceneObject& panel, SharePicturePopup& p, float y, bool screenShot) {
  Round(panel, "TwitterButton", "paint/art/icon_bird", {-300, y}, On(p, &SharePicturePopup::OnTwitterButtonClicked));
  Round(panel, "InstagramButton", "paint/art/icon_camera", {-100, y},
        On(p, &SharePicturePopup::OnInstagramButtonClicked));
  if (screenShot)
    Round(panel, "ScreenShotShareButton", "paint/art/icon_screen", {100, y},
          On(p, &SharePicturePopup::OnFacebookButtonClicked));
  Round(panel, "SaveToDeviceButton", "paint/art/icon_save", {screenShot ? 300.f : 100.f, y},
        On(p, &SharePicturePopup::OnSaveToDevice));
}
}  // namespace

void ShowPopup(const std::string& id) {
  // Does nothing when there is no controller, so callers need not check for one first.
  if (PopupController::Exists()) PopupController::Instance()->Show(id);
}

void BuildPopups(SceneObject& root, SceneObject& canvas) {
  // The root must already carry a PopupController, as the result is dereferenced at once.
  PopupController& reg = *root.GetComponent<PopupController>();
  // The registry keeps plain pointers, so a popup has to stay alive as long as its entry can be
  // looked up.
  auto add = [&reg](const std::string& id, Popup& p) { reg.popupInfos.push_back({id, &p}); };

  {  // A picture in progress.
    const Vec2 size{940, 1300};
    auto& p = Base<ContinueLevelPopup>(canvas, "continue_level_popup", size, "Keep colouring?");
    SceneObject& panel = PanelOf(p);
    p.grayscaleImage = &Picture(panel, "Thumbnail", {0, 230}, 520);
    Wide(panel, "ContinueButton", "paint/art/btn_green", "Continue", {0, -170},
         On(p, &ContinueLevelPopup::OnContinueClicked));
    Wide(panel, "RestartButton", "paint/art/btn_blue", "Restart", {-150, -330},
         On(p, &ContinueLevelPopup::OnRestartClicked), 300);
    Wide(panel, "DeleteButton", "paint/art/btn_red", "Delete", {150, -330}, On(p, &ContinueLevelPopup::OnDeleteClicked),
         300);
    Round(panel, "ShareButton", "paint/art/icon_screen", {-100, -500}, On(p, &ContinueLevelPopup::Share));
    Round(panel, "SaveToDeviceButton", "paint/art/icon_save", {100, -500}, On(p, &ContinueLevelPopup::SaveToDevice));
    AddNotification(panel, p.notification, -650);
    Close(panel, p, size);
    add("continue_level_popup", p);
  }
  {  // A finished work.
    const Vec2 size{940, 1300};
    auto& p = Base<CompletedLevelPopup>(canvas, "completed_level_popup", size, "Finished!");
    SceneObject& panel = PanelOf(p);
    p.completedImage = &Picture(panel, "Thumbnail", {0, 230}, 520);
    Wide(panel, "PlayAgainButton", "paint/art/btn_green", "Replay", {-150, -170},
         On(p, &CompletedLevelPopup::OnPlayAgain), 300);
    Wide(panel, "DeleteButton", "paint/art/btn_red", "Delete", {150, -170},
         On(p, &CompletedLevelPopup::OnDeleteClicked), 300);
    ShareRow(panel, p, -340, true);
    Wide(panel, "ShareOtherButton", "paint/art/btn_blue", "Share", {0, -500},
         On(p, &CompletedLevelPopup::OnShareOtherButtonClicked));
    AddNotification(panel, p.notification, -650);
    Close(panel, p, size);
    add("completed_level_popup", p);
  }
  {  // A locked picture.
    const Vec2 size{900, 1080};
    auto& p = Base<LevelLockedPopup>(canvas, "level_locked_popup", size, "Unlock picture");
    SceneObject& panel = PanelOf(p);
    p.grayscaleImage = &Picture(panel, "Thumbnail", {0, 150}, 420);
    // The caption is left empty because a coin and the price take its place. A click closes with
    // cancelled false, which lets the opener's callback tell it from the close button's true.
    auto& unlock =
        Wide(panel, "UnlockButton", "paint/art/btn_green", "", {0, -300}, On(p, [](Popup& x) { x.Hide(false); }));
    UiKit::Image(unlock.object(), "Coin", "paint/art/icon_coin", {0.5f, 0.5f}, {-90, 0}, {80, 80}).raycastTarget =
        false;
    p.unlockAmountText = &UiKit::Label(unlock.object(), "Price", "100", 60, {0.5f, 0.5f}, {40, 0}, {200, 100});
    p.unlockAmountText->raycastTarget = false;
    Close(panel, p, size);
    add("level_locked_popup", p);
  }
  {  // Too few coins.
    const Vec2 size{900, 800};
    // The plain base class is enough here: the popup shows nothing that depends on data, and
    // OnGet100Coins belongs to Popup. That click does not hide the popup.
    auto& p = Base<Popup>(canvas, "not_enough_coins", size, "Not enough coins");
    SceneObject& panel = PanelOf(p);
    UiKit::Image(panel, "Coins", "paint/art/icon_coin", {0.5f, 0.5f}, {0, 120}, {180, 180}).raycastTarget = false;
    auto& get =
        Wide(panel, "Get100CoinsButton", "paint/art/btn_green", "+100 coins", {0, -150}, On(p, &Popup::OnGet100Coins));
    // Anchored to the button's own top right corner, not its centre, so it stays there if the
    // width changes.
    UiKit::Image(get.object(), "AdIcon", "paint/art/icon_ad", {1, 1}, {-20, -20}, {64, 64}).raycastTarget = false;
    Close(panel, p, size);
    add("not_enough_coins", p);
  }
  {  // A picture just finished.
    const Vec2 size{980, 1500};
    auto& p = Base<LevelCompletePopup>(canvas, "level_complete_popup", size, "Well done!");
    SceneObject& panel = PanelOf(p);
    p.completedImage = &Picture(panel, "completedImage", {0, 290}, 460);
    // The frame around the 460 picture ends at 250, and this mark, 170 wide around 355, starts at
    // 270, so the two do not overlap.
    auto& mark = UiKit::Image(panel, "FinishMark", "paint/art/finish_mark", {0.5f, 0.5f}, {355, 450}, {170, 170});
    mark.raycastTarget = false;
    p.markObj = &mark.rectTransform();
    // The badge ends short of the picture's frame; its amount starts past its coin.
    auto& award = UiKit::Image(panel, "AwardBadge", "paint/art/award_badge", {0.5f, 0.5f}, {-370, 450}, {220, 110});
    award.raycastTarget = false;
    p.awardAmountContainer = &award.object();
    p.awardAmountText = &UiKit::Label(award.object(), "awardAmountText", "+0", 50, {0.5f, 0.5f}, {40, 0}, {150, 90});
    // A common parent for the share row and Continue, so that both can be moved or scaled through
    // one RectTransform. Positions inside count from its centre: the row at 120 lies at -300 on
    // the panel.
    SceneObject& groups = UiKit::Rect(panel, "Buttons", {0.5f, 0.5f}, {0, -420}, {900, 500});
    p.groups = groups.GetComponent<RectTransform>();
    ShareRow(groups, p, 120, true);
    Wide(groups, "ContinueButton", "paint/art/btn_green", "Continue", {0, -130},
         On(p, &LevelCompletePopup::OnContinueClicked));
    auto& share = Wide(panel, "ShareOtherButton", "paint/art/btn_blue", "Share", {0, -60},
                       On(p, &LevelCompletePopup::OnShareOtherButtonClicked), 420);
    p.ShareObj = share.object().GetComponent<RectTransform>();
    // This panel is 1500 tall, with its lower edge at -750, so the box at -675 lies wholly inside
    // it. On the 1300 panels -650 is the edge itself, and the box hangs half below.
    AddNotification(panel, p.notification, -675);
    add("level_complete_popup", p);
  }
  {  // A missing permission.
    const Vec2 size{920, 900};
    auto& p = Base<PermissionsPopup>(canvas, "permissions_popup", size, "Permission needed");
    SceneObject& panel = PanelOf(p);
    // Left empty here; OnShowing writes the message with the permission's name each time the popup
    // opens.
    p.messageText = &UiKit::Label(panel, "Message", "", 44, {0.5f, 0.5f}, {0, 40}, {820, 460}, kInk);
    Wide(panel, "OkButton", "paint/art/btn_green", "OK", {0, -320}, On(p, [](Popup& x) { x.Hide(false); }));
    add("permissions_popup", p);
  }
  {  // Settings.
    const Vec2 size{900, 1100};
    auto& p = Base<SettingsPopup>(canvas, "settings_popup", size, "Settings");
    p.urlPolicy = HubServices::kPolicyUrl;
    SceneObject& panel = PanelOf(p);
    struct T {
      const char* name;
      const char* label;
      ToggleButton::ButtonType type;
    };
    // Rows go down in steps of 170: 230, 60 and -110, which leaves the policy button at -330 free.
    float y = 230;
    for (const T& t : {T{"MusicToggle", "Music", ToggleButton::ButtonType::MUSIC},
                       T{"SoundToggle", "Sound", ToggleButton::ButtonType::SOUND},
                       T{"VibrateToggle", "Vibration", ToggleButton::ButtonType::VIBRATE}}) {
      UiKit::Label(panel, std::string(t.name) + "Label", t.label, 60, {0.5f, 0.5f}, {-160, y}, {420, 110}, kInk,
                   TextAnchor::MiddleLeft);
      // No click action is given, because ToggleButton::Start adds its own listener to btn. The
      // sprite is only a first picture, until Register shows the real state.
      auto& b = UiKit::Button(panel, t.name, "paint/art/toggle_on", {0.5f, 0.5f}, {250, y}, {200, 100}, {});
      auto& toggle = b.object().AddComponent<ToggleButton>();
      toggle.btn = &b;
      toggle.type = t.type;
      // The cast is unchecked: it relies on the button's target graphic being its Image.
      toggle.image = static_cast<Image*>(b.targetGraphic);
      // SettingsPopup::Start registers the toggles in this list; one left out would keep its first
      // picture, whatever its setting.
      p.toggleButtons.push_back(&toggle);
      y -= 170;
    }
    Wide(panel, "PolicyButton", "paint/art/btn_blue", "Privacy policy", {0, -330},
         On(p, &SettingsPopup::OnClickShowPolicy));
    Close(panel, p, size);
    add("settings_popup", p);
  }
  {  // Rating.
    const Vec2 size{900, 800};
    auto& p = Base<RateBox>(canvas, "rate_box", size, "Enjoying Pixel Paint?");
    SceneObject& panel = PanelOf(p);
    UiKit::Image(panel, "Stars", "paint/art/stars", {0.5f, 0.5f}, {0, 100}, {600, 120}).raycastTarget = false;
    // There is no close button in this popup; either answer hides it.
    Wide(panel, "RateNowButton", "paint/art/btn_green", "Rate now", {0, -120}, On(p, &RateBox::Rate));
    Wide(panel, "LaterButton", "paint/art/btn_blue", "Later", {0, -280}, On(p, &RateBox::Later));
    add("rate_box", p);
  }
}

}  // namespace Quorvale::PixelArt
