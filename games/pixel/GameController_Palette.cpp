// The palette row and its selection, the power-up buttons, and the game's stored switches and
// power-up counts.
#include <algorithm>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "games/pixel/GameController.hpp"
#include "games/pixel/PaintSounds.hpp"
#include "games/pixel/rules/TextureUtilities.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::PixelArt {
using namespace engine;

namespace {
Color ToColor(const Rgb& c, float a = 1) { return Color(c.r, c.g, c.b, a); }
// Room kept between a shown swatch and the row's ends: its selection ring reaches 6 past it.
constexpr float kPaletteMargin = 12;
}  // namespace

// The comparison is strict: a swatch at exactly 6 keeps dark text.
bool LightSwatchText(const Rgb& swatch) { return TextureUtilities::GetColorDiff({1, 1, 1}, swatch) > 6.f; }

// The two icons exclude each other: at zero the advertisement icon takes the place of the cost
// icon. Any part left null is skipped.
void PowerUpButton::UpdatePower(int value) {
  if (costText) costText->SetText(std::to_string(value));
  if (costIcon) costIcon->SetActive(value != 0);
  if (adIcon) adIcon->SetActive(value == 0);
}

void PowerUpButton::SetSelected(bool selected) {
  if (background) background->SetSprite(selected ? "paint/art/round_btn_on" : "paint/art/round_btn");
}

void Utils::LoadData() {
  if (!Store::HasKey("PlayerPaint")) {
    Store::SetInt("SFX KEY", 1);
    Store::SetInt("MUSIC KEY", 1);
    Store::SetInt("PlayerPaint", 1);
    Store::SetInt("VIBRATE KEY", 1);
  }
  // The switches come from GM_Utils on each call and the stored keys are rewritten to match, so a
  // value stored earlier does not outlast this load.
  sfx = GM_Utils::sfx;
  Store::SetInt("SFX KEY", sfx ? 1 : 0);
  music = GM_Utils::music;
  Store::SetInt("MUSIC KEY", music ? 1 : 0);
  vibrate = GM_Utils::vibrate;
  Store::SetInt("VIBRATE KEY", vibrate ? 1 : 0);
  PaintSounds::UpdateMUSIC();
}

// The arguments bomb and wand are starting counts, used only while the PLAYER key is absent. Later
// calls ignore them and hand back the stored counts through b and w.
void Utils::LoadPowerUp(int bomb, int wand, int& b, int& w) {
  if (!Store::HasKey("PLAYER")) {
    Store::SetInt("PLAYER", 1);
    Store::SetInt("BOMB_KEY", bomb);
    Store::SetInt("WAND_KEY", wand);
  }
  b = Store::GetInt("BOMB_KEY", 0);
  w = Store::GetInt("WAND_KEY", 0);
}

// Needs an active picture and an empty swatches_: swatches are appended in colour order, and the
// other palette methods take the index in that list as the colour index.
void GameController::SetupPalette() {
  const auto& cols = ActivePictureInfo->File().colors;
  const int n = static_cast<int>(cols.size());
  // More than 12 colours split into two rows, the first taking the odd one: 13 colours give 7 and
  // 6. With no colours perRow is 0, but the loop that divides by it does not run.
  const int perRow = n > 12 ? (n + 1) / 2 : n;
  const float size = 84, gap = 4;
  SceneObject& parent = paletteContent ? paletteContent->object() : *colorPaletteList;
  if (paletteContent) {
    // As wide as the longer row; a row narrower than the view stays centred and does not scroll.
    paletteContent->sizeDelta.x = perRow * (size + gap) - gap + 2 * kPaletteMargin;
    paletteContent->anchoredPosition.x = 0;
    if (paletteScroll) paletteScroll->StopMovement();
    ShowSwatch(-1);  // back to the row's start
  }
  for (int i = 0; i < n; ++i) {
    const int row = i / perRow, col = i % perRow;
    // The last row may be shorter and is centred on its own count. With 13 colours the second row
    // holds 6, so its x offsets run from -2.5 * 88 = -220 to 220, and its y is -42 - 10 - 94 =
    // -146.
    const int inRow = std::min(perRow, n - row * perRow);
    SceneObject& o = SceneObject::Create("Color" + std::to_string(i), parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 1};
    rt.sizeDelta = {size, size};
    rt.anchoredPosition = {(col - (inRow - 1) / 2.f) * (size + gap), -size / 2 - 10 - row * (size + 10)};
    auto& img = o.AddComponent<Image>();
    img.SetSprite("paint/art/swatch");
    img.color = ToColor(cols[i]);
    auto& btn = o.AddComponent<Button>();
    btn.targetGraphic = &img;
    // The click handler holds a Ref and tests it, so a click that comes after the controller is
    // gone does nothing.
    Ref<GameController> self(this);
    btn.onClick.AddListener([self, i] {
      if (!self) return;
      PaintSounds::SoundClickButton();
      self->SelectColor(i);
    });
    ColorListItem item;
    item.object = &o;
    item.colorImage = &img;
    SceneObject& ring = SceneObject::Create("Selected", o);
    auto& rr = ring.AddComponent<RectTransform>();
    rr.Stretch(-6, -6, -6, -6);
    auto& ri = ring.AddComponent<Image>();
    ri.SetSprite("paint/art/swatch_ring");
    // The ring, number and checkmark lie over the swatch and take no raycasts, so a tap on them
    // still reaches its button.
    ri.raycastTarget = false;
    ring.SetActive(false);
    item.selectedIndicator = &ring;
    // Light text on dark swatches, dark on light ones.
    const bool light = LightSwatchText(cols[i]);
    SceneObject& num = SceneObject::Create("Number", o);
    num.AddComponent<RectTransform>().Stretch();
    auto& t = num.AddComponent<Text>();
    t.SetText(std::to_string(i + 1));
    t.fontSize = 40;
    t.color = light ? Color::White() : Color(0.1f, 0.1f, 0.1f, 1);
    t.raycastTarget = false;
    item.colorNumberText = &t;
    SceneObject& check = SceneObject::Create("Check", o);
    auto& cr = check.AddComponent<RectTransform>();
    cr.anchorMin = cr.anchorMax = {1, 1};
    cr.sizeDelta = {40, 40};
    cr.anchoredPosition = {-8, -8};
    auto& ci = check.AddComponent<Image>();
    ci.SetSprite("paint/art/checkmark");
    ci.raycastTarget = false;
    item.completedCheckmark = &check;
    swatches_.push_back(item);
  }
  UpdateCompletedMarks();
}

// A finished colour shows its checkmark instead of its number. Without an active picture every
// colour counts as unfinished.
void GameController::UpdateCompletedMarks() {
  for (size_t i = 0; i < swatches_.size(); ++i) {
    const bool done = ActivePictureInfo && ActivePictureInfo->IsColorComplete(static_cast<int>(i));
    SceneObject* check = swatches_[i].completedCheckmark;
    // The mark pops only when its colour becomes complete, not when the marks are refreshed.
    if (done && !check->activeSelf()) {
      check->SetActive(true);
      // The scale drops to zero first, so the tween grows the mark from nothing.
      check->transform().SetLocalScale(0.f);
      Tweens::Scale(check->transform(), 1.f, 0.6f).SetEase(Ease::InOutBounce);
    } else if (!done) {
      check->SetActive(false);
    }
    swatches_[i].colorNumberText->object().SetActive(!done);
  }
}

// An index that matches no swatch, such as -1, clears the selection: every ring goes off, the row
// returns to its start and the overlay is hidden.
void GameController::SelectColor(int colorIndex) {
  if (!ActivePictureInfo) return;
  selectedColorIndex = colorIndex;
  for (size_t i = 0; i < swatches_.size(); ++i)
    swatches_[i].selectedIndicator->SetActive(static_cast<int>(i) == colorIndex);
  ShowSwatch(colorIndex);
  RefreshSelection();
}

void GameController::ShowSwatch(int i) {
  if (!paletteContent || !paletteScroll) return;
  const float view = paletteScroll->viewRect().rect().width;
  // Half the width by which the content exceeds the view, and so the furthest it may shift either
  // way. Content of 636 in a view of 500 gives 68; content that fits gives 0, which pins it to the
  // centre.
  const float room = std::max(0.f, (paletteContent->rect().width - view) / 2);
  float x = paletteContent->anchoredPosition.x;
  if (i >= 0 && i < static_cast<int>(swatches_.size())) {
    // Swatches sit about the content's centre, as the content sits about the view's.
    const auto* rt = swatches_[static_cast<size_t>(i)].object->GetComponent<RectTransform>();
    const float centre = rt->anchoredPosition.x, half = rt->sizeDelta.x / 2 + kPaletteMargin;
    // The bounds are the shifts that put the swatch against the view's left and right edges, so
    // one already inside does not move the row. With a view of 500, a swatch at 264 and half 54,
    // they are -460 and -68, and a row at 68 moves to -68. The max keeps the bounds in order, as
    // std::clamp requires, when the view is narrower than the swatch and its margins.
    x = std::clamp(x, -view / 2 + half - centre, std::max(-view / 2 + half - centre, view / 2 - half - centre));
  } else {
    x = room;  // none: the row's start
  }
  x = std::clamp(x, -room, room);
  // An unchanged position returns before StopMovement, so a scroll in progress is interrupted only
  // when the row has to move.
  if (x == paletteContent->anchoredPosition.x) return;
  paletteScroll->StopMovement();
  paletteContent->anchoredPosition.x = x;
}

void GameController::RefreshSelection() {
  if (!selectionImage || !ActivePictureInfo) return;
  // The overlay of the selected colour's cells; coloured cells hide it under their colour.
  const bool has = selectedColorIndex >= 0 && selectedColorIndex < static_cast<int>(selections_.size());
  selectionImage->sprite =
      has ? Sprites::FromTexture(selections_[static_cast<size_t>(selectedColorIndex)], "paint_selection") : nullptr;
  selectionImage->enabled = has;
  if (magnifyingSelectionImage) {
    // The magnifier shares the main view's sprite, so both show the same selection.
    magnifyingSelectionImage->sprite = selectionImage->sprite;
    magnifyingSelectionImage->enabled = has;
  }
}

}  // namespace Quorvale::PixelArt
