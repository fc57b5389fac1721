/*
 * Builds the consent panel and wires its buttons. BuildPrivacyPanel assembles everything under an
 * inactive root, fills in the button references and then activates the root, which leads to
 * OnEnable, where the click handlers are attached.
 */
#include "games/glassdrop/Privacy.hpp"

#include "engine/core/Store.hpp"
#include "engine/device/Device.hpp"
#include "engine/ui/Button.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::Shardrop {

using engine::Color;
using engine::SceneObject;

namespace {
// Replaces the listeners instead of adding to them, since OnEnable runs at each showing and
// handlers would pile up.
void Bind(engine::Ref<engine::Button>& b, std::function<void()> fn) {
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(std::move(fn));
}
}  // namespace

void Privacy::OnEnable() {
  // The link is read at the click, not at binding, so a link changed while the panel is open still
  // takes effect.
  Bind(termsOfServiceBtn, [this] { engine::Url::Open(termsOfServiceLink); });
  Bind(privacyPolicyBtn, [this] { engine::Url::Open(privacyPolicyLink); });
  // The action runs while the panel is still active and the hide comes last, so an action cannot
  // keep the panel open.
  Bind(cancelBtn, [this] {
    if (action2) action2();
    object().SetActive(false);
  });
  Bind(yesBtn, [this] {
    if (action) action();
    object().SetActive(false);
  });
}

SceneObject& BuildPrivacyPanel(SceneObject& canvas) {
  SceneObject& root = UiKit::Fill(canvas, "Privacy");
  root.SetActive(false);  // shown once built, so that it binds its buttons
  UiKit::Dim(root, "Dim", 0.55f);
  auto& frame = UiKit::Image(root, "Panel", "Shardrop/art/panel", {0.5f, 0.5f}, {0, 0}, {900, 1000});
  frame.type = engine::Image::Type::Sliced;
  SceneObject& f = frame.object();
  UiKit::Label(f, "Title", "YOUR PRIVACY", 72, {0.5f, 1}, {0, -100}, {820, 120}, Color::Hex("#2D5BA8"));
  UiKit::Label(f, "Body",
               "We use your data to show you ads that fit you better. You can change your mind at any time in the "
               "settings.",
               40, {0.5f, 0.5f}, {0, 150}, {780, 300}, Color::Hex("#4A5A70"));
  // Added while the root is inactive, because OnEnable would otherwise meet four empty references,
  // and Bind would skip them without a word.
  auto& privacy = root.AddComponent<Privacy>();
  privacy.termsOfServiceBtn =
      &UiKit::TextButton(f, "Terms", "hub/button_blue", "TERMS", 40, {0.5f, 0.5f}, {-200, -60}, {330, 110}, nullptr);
  privacy.privacyPolicyBtn = &UiKit::TextButton(f, "PrivacyPolicy", "hub/button_blue", "POLICY", 40, {0.5f, 0.5f},
                                                {200, -60}, {330, 110}, nullptr);
  privacy.cancelBtn =
      &UiKit::TextButton(f, "Cancel", "hub/button_orange", "NO", 52, {0.5f, 0.5f}, {-200, -300}, {330, 140}, nullptr);
  privacy.yesBtn =
      &UiKit::TextButton(f, "Yes", "hub/button_green", "YES", 52, {0.5f, 0.5f}, {200, -300}, {330, 140}, nullptr);
  // All four references must be set by this point.
  root.SetActive(true);
  return root;
}

}  // namespace Quorvale::Shardrop
