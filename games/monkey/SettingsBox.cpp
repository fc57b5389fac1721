/*
 * Connects the settings and privacy panels' buttons to their actions. Each settings button goes
 * through Press, which delays the action until the button has grown; a switch then flips its value
 * in Utils and redraws its own picture from the result. Enabling the settings panel redraws all
 * three pictures and pops the content in.
 */
#include "games/monkey/SettingsBox.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/device/Device.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/monkey/SoundManager.hpp"
#include "games/monkey/Utils.hpp"

namespace Quorvale::Monkey {
using namespace engine;

namespace {
// A missing button, or one without an Image, is passed over.
void Picture(Button* b, const std::string& sprite) {
  if (!b) return;
  if (auto* img = b->object().GetComponent<Image>()) img->SetSprite(sprite);
}
}  // namespace

void Privacy::Awake() {
  if (privacy)
    privacy->onClick.AddListener([this] {
      // The address is read at the press, so text set after Awake still counts.
      if (privacyLink) Url::Open(privacyLink->text);
    });
  if (Ok) Ok->onClick.AddListener([this] { object().SetActive(false); });
}

void SettingsPanel::Awake() {
  // A second Awake would add every listener again.
  if (wired_) return;
  wired_ = true;
  if (Music)
    Music->onClick.AddListener([this] {
      Press(Music, [this] {
        // The flip comes first, as both the mute and the picture below read the new isMusic.
        Utils::ChangeMusic();
        if (SoundManager::Exists()) SoundManager::Instance()->SetMusic(Utils::isMusic);
        Picture(Music, Utils::isMusic ? onMusic : offMusic);
      });
    });
  if (Sound)
    Sound->onClick.AddListener([this] {
      Press(Sound, [this] {
        Utils::ChangeSound();
        Picture(Sound, Utils::isSound ? onSound : offSound);
      });
    });
  if (Vibrate)
    Vibrate->onClick.AddListener([this] {
      Press(Vibrate, [this] {
        Utils::ChangeVibrate();
        Picture(Vibrate, Utils::isVibrate ? onVibrate : offVibrate);
      });
    });
  if (PrivacyButton)
    PrivacyButton->onClick.AddListener([this] {
      Press(PrivacyButton, [this] {
        if (privacyPanel) privacyPanel->object().SetActive(true);
      });
    });
  if (Close)
    Close->onClick.AddListener([this] {
      Press(Close, [this] {
        if (privacyPanel) privacyPanel->object().SetActive(false);
        if (!content) {
          object().SetActive(false);
          return;
        }
        Tweens::Kill(&content->transform());
        // Leaves the content at scale 0, from which PopIn grows it at the next opening.
        Tweens::Scale(content->transform(), 0.f, 0.3f).OnComplete([this] { object().SetActive(false); });
      });
    });
}

void SettingsPanel::OnEnable() {
  Draw();
  PopIn();
}

void SettingsPanel::Draw() {
  Picture(Music, Utils::isMusic ? onMusic : offMusic);
  Picture(Sound, Utils::isSound ? onSound : offSound);
  Picture(Vibrate, Utils::isVibrate ? onVibrate : offVibrate);
}

// Sets no starting scale: content already at 1 shows no growth.
void SettingsPanel::PopIn() {
  if (!content) return;
  Tweens::Kill(&content->transform());
  Tweens::Scale(content->transform(), 1.f, 0.3f);
}

void SettingsPanel::Press(Button* b, std::function<void()> then) {
  if (!b) return;
  Transform& t = b->transform();
  Tweens::Kill(&t);
  // The callback runs after Press has returned, so it owns `then` by move. It holds the button's
  // transform by reference, which must therefore last through both halves of the press.
  Tweens::Scale(t, 1.1f, 0.1f).OnComplete([&t, then = std::move(then)] {
    then();
    Tweens::Scale(t, 1.f, 0.1f);
  });
}

}  // namespace Quorvale::Monkey
