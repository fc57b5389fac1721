#include "hub/services/GM_Rate.hpp"

#include "engine/core/Store.hpp"
#include "engine/device/Device.hpp"
#include "engine/render/ReadyWhenShown.hpp"
#include "engine/tween/Tweens.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubSounds.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale {
using namespace engine;

void GM_Rate::Open() {
  GM_Utils::SHOWRATEME = true;
  HubSounds::PlayPopup();
  UiKit::PopIn(object(), rect);
}

void GM_Rate::Hide() { UiKit::PopOut(object(), rect); }

void GM_Rate::RateMe() {
  GM_Utils::SHOWRATEME = true;
  Store::SetInt(GM_Utils::RATE, 1);
  Hide();
  Url::Open(AppInfo::StorePageUrl());
}

GM_Rate& GM_Rate::Build(SceneObject& parent) {
  SceneObject& root = UiKit::Fill(parent, "RatePopup");
  auto& rate = root.AddComponent<GM_Rate>();
  UiKit::Dim(root);
  auto& panel = UiKit::Image(root, "Panel", "hub/panel", {0.5f, 0.5f}, {0, 0}, {860, 760});
  panel.type = Image::Type::Sliced;
  panel.raycastTarget = true;
  SceneObject& p = panel.object();
  // Narrow enough to keep its letters clear of the close cross on the panel's corner.
  UiKit::Label(p, "Title", "Enjoying the games?", 54, {0.5f, 1}, {0, -110}, {640, 110}, Color::Hex("#5b3a1e"));
  UiKit::Label(p, "Message", "A rating helps us make more of them.", 44, {0.5f, 1}, {0, -230}, {740, 110},
               Color::Hex("#7a5a3a"));
  for (int i = 0; i < 5; ++i)
    UiKit::Image(p, "Star" + std::to_string(i), "hub/btn_rate", {0.5f, 0.5f},
                 {-260.f + 130.f * static_cast<float>(i), 10}, {120, 120});
  GM_Rate* r = &rate;
  UiKit::TextButton(p, "RateButton", "hub/button_green", "RATE", 56, {0.5f, 0}, {0, 150}, {480, 140},
                    [r] { r->RateMe(); });
  UiKit::Button(p, "CloseButton", "hub/btn_close", {1, 1}, {-40, -40}, {110, 110}, [r] { r->Hide(); });
  rate.rect = &p.transform();
  // It opens only as the menu shows (GM_Controller::Activate), before the warm-up that follows: made ready
  // then, on the visit it is due, not held closed through every other.
  root.AddComponent<ReadyWhenShown>();
  root.SetActive(false);
  return rate;
}

}  // namespace Quorvale
