/*
 * Draws one board cell: its number, wall image and sprite, with a pulse and a touch bounce.
 * InitPoint sets up a pooled cell anew; later SetPoint changes the number of cells that are not
 * shown from the start. Both effects scale the same transform, so CancelEffectHint ends them
 * together.
 */
#include "games/numberpath/CN_Point.hpp"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextRenderer.hpp"
#include "games/numberpath/CN_Data.hpp"

namespace Quorvale::ChainsNumber {
using namespace engine;

void CN_Point::InitPoint(int32_t id, int32_t x, int32_t y, bool shown, bool wall) {
  // A pooled cell may come back mid-pulse or mid-bounce: its tweens end and its size is reset.
  Tweens::Kill(&transform());
  transform().SetLocalScale(1.f);
  idNumber = idNumberTemp = 1;
  show = locked = isShowEffect = isScaling = false;
  if (numberText) numberText->enabled = true;
  if (lockedImage) lockedImage->enabled = false;
  locked = wall;
  idNumber = id;
  ShowNumber(id);
  show = shown;
  X = x;
  Y = y;
  // A hidden cell keeps its real number in idNumber, while -1 in idNumberTemp means that none is
  // displayed.
  if (!show || locked) {
    if (numberText) numberText->enabled = false;
    idNumberTemp = -1;
  }
  if (locked && lockedImage) lockedImage->enabled = true;
  if (show) {
    idNumberTemp = idNumber;  // a wall marked shown carries 0 and the painted sprite
    SetSprite(data ? data->boxPainted : nullptr);
  } else {
    SetSprite(data ? data->boxCanPaint : nullptr);
  }
}

void CN_Point::SetPoint(int32_t v) {
  // Numbers given by the level are fixed, so an undo that reaches such a cell leaves it as it is.
  if (show) return;
  if (v == -1) {
    if (numberText) numberText->enabled = false;
    idNumberTemp = -1;
    SetSprite(data ? data->boxCanPaint : nullptr);
    return;
  }
  if (numberText) {
    ShowNumber(v);
    numberText->enabled = true;
  }
  idNumberTemp = v;
  SetSprite(data ? data->boxPainted : nullptr);
}

namespace {
// Width over height of a number's line as the renderer draws it, measured once per text.
float WidthPerHeight(const std::string& text) {
  static std::map<std::string, float> measured;
  auto it = measured.find(text);
  if (it != measured.end()) return it->second;
  constexpr int kPixels = 64;
  const auto line = Text::RenderLine(text, Fonts::defaultFont, kPixels);
  // Without a rendered line the ratio is estimated at 0.6 per character, so "12" gives 1.2.
  const float r = line ? static_cast<float>(line->width()) / kPixels : 0.6f * static_cast<float>(text.size());
  return measured.emplace(text, r).first->second;
}
}  // namespace

void CN_Point::ShowNumber(int32_t v) {
  if (!numberText) return;
  numberText->text = std::to_string(v);
  const Sprite* cell = spriteRenderer && spriteRenderer->sprite ? spriteRenderer->sprite.get() : nullptr;
  const float room = kNumberWidth * (cell ? cell->worldSize().x : 2.6f);
  // Long numbers shrink to fit the cell: a room of 1.8 and a ratio of 1.2 allow a height of 1.5,
  // unless kNumberHeight is smaller.
  numberText->height = std::min(kNumberHeight, room / std::max(0.01f, WidthPerHeight(numberText->text)));
}

void CN_Point::SetEffectHint() {
  if (!show || isShowEffect) return;
  isShowEffect = true;
  Tweens::Scale(transform(), 1.2f, 0.4f).SetLoops(-1, LoopType::Yoyo);
}

void CN_Point::CancelEffectHint() {
  // Both flags are cleared by hand, so that a bounce cut off here does not block later ones.
  isShowEffect = false;
  isScaling = false;
  Tweens::Kill(&transform());
  transform().SetLocalScale(1.f);
}

void CN_Point::EffectTouch() {
  // Further touches are ignored until the swell and the return, 0.2 seconds each, have finished.
  if (isScaling) return;
  isScaling = true;
  Ref<CN_Point> self(this);
  Tweens::Scale(transform(), 1.2f, 0.2f).OnComplete([self] {
    if (!self) return;
    Tweens::Scale(self->transform(), 1.f, 0.2f).OnComplete([self] {
      if (self) self->isScaling = false;
    });
  });
}

void CN_Point::SetSprite(SpriteRef sprite) {
  // A missing sprite leaves the previous one in place.
  if (spriteRenderer && sprite) spriteRenderer->sprite = std::move(sprite);
}

bool CN_Point::NumberVisible() const { return numberText && numberText->enabled; }

}  // namespace Quorvale::ChainsNumber
