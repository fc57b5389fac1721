/*
 * Shows a finished picture turning from grey to its colours, then brings in the award badge and
 * the buttons. OnShowing reads the picture and the award from the popup data, stores the original
 * texels in colors and greys its own copy of the texture; only then may it run ColorTexture, which
 * reads both. That sequence restores one row at a time and ends by scaling up the parts that
 * ZeroScales had shrunk to nothing. OnDisable shrinks them again and stops their tweens, so the
 * next showing starts from the same state.
 */
#include "games/pixel/LevelCompletePopup.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/pixel/PictureListItem.hpp"
#include "games/pixel/ScreenTransitionController.hpp"
#include "games/pixel/UIController.hpp"
#include "hub/services/GM_Firebase.hpp"

namespace Quorvale::PixelArt {
using namespace engine;

void LevelCompletePopup::ZeroScales() {
  for (RectTransform* r : {markObj, ShareObj, groups})
    if (r) r->transform().SetLocalScale(Vec3(0, 0, 0));
}

void LevelCompletePopup::OnShowing(const PopupData& inData) {
  ZeroScales();
  GM_Firebase::Firebase_OnWinGame("Paint_Color", 0);
  const std::shared_ptr<Texture2D> source = TextureOf(inData, 0);
  int award = 0;
  // A missing second entry, or one that is not an int, leaves the award at 0 and its container
  // hidden.
  if (inData.size() > 1)
    if (auto* n = std::get_if<int>(&inData[1])) award = *n;
  if (awardAmountContainer) awardAmountContainer->SetActive(award > 0);
  if (awardAmountText) awardAmountText->SetText("+" + std::to_string(award));
  if (!source) return;
  // The popup's own copy, through PNG as the picture would be stored.
  textureOrigin = Texture2D::LoadFromMemory(source->EncodeToPNG());
  if (!textureOrigin) return;
  textureOrigin->filterPoint = true;
  const int w = textureOrigin->width(), h = textureOrigin->height();
  colors.assign(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) colors[static_cast<size_t>(y) * w + x] = source->GetPixelRGBA(x, y);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color c = source->GetPixel(x, y);
      if (c.a == 0) continue;
      // Weighted brightness as the eye sees it: pure red gives a grey of 0.299, pure green 0.587.
      // Fully clear texels are skipped so that the background stays clear.
      const float v = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
      textureOrigin->SetPixel(x, y, Color(v, v, v, 1));
    }
  textureOrigin->Apply();
  shown = textureOrigin;
  rowsColoured = 0;
  // At the size the popup gives it, clear of the title, the badge and the buttons.
  if (completedImage) ShowTexture(*completedImage, textureOrigin, 0);
  Run(ColorTexture());
}

Sequence LevelCompletePopup::ColorTexture() {
  // The local shared pointer keeps the texture alive across the waits, even if textureOrigin is
  // given another one.
  std::shared_ptr<Texture2D> tex = textureOrigin;
  co_await Wait{0.1f};
  const int w = tex->width(), h = tex->height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = colors[static_cast<size_t>(y) * w + x];
      // The top byte is the alpha, so clear texels are left alone here too.
      if ((c >> 24) != 0) tex->SetPixelRGBA(x, y, c);
    }
    rowsColoured = y + 1;
    // The waits set the pace: 50 rows take at least half a second. A row shows only after the
    // Apply that follows its wait.
    co_await Wait{0.01f};
    tex->Apply();
  }
  for (RectTransform* r : {groups, ShareObj, markObj})
    if (r) {
      auto t = Tweens::Scale(r->transform(), Vec3(1, 1, 1), 0.3f).SetEase(Ease::InOutBounce);
      if (r == ShareObj) {
        Transform* share = &r->transform();
        // The share button pulses between 1 and 1.1 without end, so only the Kill in OnDisable
        // stops it.
        t.OnComplete([share] { Tweens::Scale(*share, Vec3(1.1f, 1.1f, 1.1f), 0.3f).SetLoops(-1, LoopType::Yoyo); });
      }
    }
}

void LevelCompletePopup::OnDisable() {
  ZeroScales();
  // Only this popup's animations: other tweens of the app (the hub's return among them) go on.
  for (RectTransform* r : {markObj, ShareObj, groups})
    if (r) Tweens::Kill(&r->transform());
}

void LevelCompletePopup::OnContinueClicked() {
  // The works menu is chosen before the transition starts, so that it is the one on the main
  // screen. The popup hides even when neither controller exists.
  if (UIController::Exists()) UIController::Instance()->ShowMenuScreenById(UIController::MyWorksMenuScreenId, false);
  if (ScreenTransitionController::Exists())
    ScreenTransitionController::Instance()->Show(ScreenTransitionController::MainScreenId, true, true, {}, "");
  Hide(false);
}

}  // namespace Quorvale::PixelArt
