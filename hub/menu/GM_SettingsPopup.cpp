/*
 * Shows the three app-wide switches as on or off pictures and flips one when its button is
 * pressed. Build lays out the hidden panel and fills in the button pointers, and Start later draws
 * the stored state and adds the listeners. The values live in GM_Utils: a press passes the
 * opposite value to the setter there, then redraws its button from the same field, so the picture
 * follows what was stored.
 */
#include "hub/menu/GM_SettingsPopup.hpp"

#include "engine/device/Device.hpp"
#include "engine/tween/Tweens.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubSounds.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale {
using namespace engine;

void GM_SettingsPopup::Open() { UiKit::PopIn(object(), rect); }

void GM_SettingsPopup::Hide() { UiKit::PopOut(object(), rect); }

void GM_SettingsPopup::Policy(const std::string& url) { Url::Open(url); }

void GM_SettingsPopup::Draw(Button* button, bool isOn) {
  // A switch that was not built is skipped; the picture swapped is the one on the button's own
  // object.
  if (!button) return;
  if (auto* img = button->object().GetComponent<engine::Image>()) img->SetSprite(isOn ? on : off);
}

void GM_SettingsPopup::DrawAll() {
  Draw(vibrate, GM_Utils::vibrate);
  Draw(music, GM_Utils::music);
  Draw(sfx, GM_Utils::sfx);
}

void GM_SettingsPopup::Start() {
  DrawAll();
  if (vibrate)
    vibrate->onClick.AddListener([this] {
      GM_Utils::VIBRATE(!GM_Utils::vibrate);
      Draw(vibrate, GM_Utils::vibrate);
    });
  if (music)
    music->onClick.AddListener([this] {
      GM_Utils::MUSIC(!GM_Utils::music);
      Draw(music, GM_Utils::music);
      // Comes after the setter, so the refresh already sees the new value.
      HubSounds::RefreshMusic();
    });
  if (sfx)
    sfx->onClick.AddListener([this] {
      GM_Utils::SFX(!GM_Utils::sfx);
      Draw(sfx, GM_Utils::sfx);
    });
}

GM_SettingsPopup& GM_SettingsPopup::Build(SceneObject& parent) {
  const Color ink = Color::Hex("#5b3a1e");
  SceneObject& root = UiKit::Fill(parent, "SettingsPopup");
  auto& popup = root.AddComponent<GM_SettingsPopup>();
  UiKit::Dim(root);
  auto& panel = UiKit::Image(root, "Panel", "hub/panel", {0.5f, 0.5f}, {0, 0}, {860, 980});
  panel.type = Image::Type::Sliced;
  panel.raycastTarget = true;
  SceneObject& p = panel.object();
  UiKit::Label(p, "Title", "SETTINGS", 76, {0.5f, 1}, {0, -110}, {700, 120}, ink);

  // The switches carry no listener of their own: the popup adds them when it starts.
  struct Row {
    const char* name;
    const char* caption;
    // Address of the popup's own pointer, so that one loop can fill three different members.
    Button** field;
  };
  const Row rows[] = {{"MusicToggle", "Music", &popup.music},
                      {"SoundToggle", "Sound", &popup.sfx},
                      {"VibrationToggle", "Vibration", &popup.vibrate}};
  // Rows sit 170 apart: 230, 60 and -110.
  float y = 230;
  for (const Row& r : rows) {
    UiKit::Label(p, std::string(r.name) + "Label", r.caption, 60, {0.5f, 0.5f}, {-160, y}, {420, 110}, ink,
                 TextAnchor::MiddleLeft);
    *r.field = &UiKit::Button(p, r.name, "hub/toggle_on", {0.5f, 0.5f}, {220, y}, {220, 110}, nullptr);
    y -= 170;
  }
  GM_SettingsPopup* s = &popup;
  UiKit::TextButton(p, "PolicyButton", "hub/button_blue", "PRIVACY POLICY", 44, {0.5f, 0}, {0, 150}, {560, 130},
                    [s] { s->Policy(kPolicyUrl); });
  UiKit::Button(p, "CloseButton", "hub/btn_close", {1, 1}, {-40, -40}, {110, 110}, [s] { s->Hide(); });
  // The panel, not the root: the dimming behind it is not scaled when the popup opens.
  popup.rect = &p.transform();
  root.SetActive(false);
  return popup;
}

}  // namespace Quorvale
