/*
 * Fills the menu items and turns their clicks into callbacks. A picture item takes its badges and
 * thumbnail from its picture record, and a click either reports the picture at once or opens a
 * popup whose answer comes back to the item. Items keep plain pointers to their category or
 * picture, so those records must outlive them.
 */
#include "games/pixel/PictureListItem.hpp"

#include <algorithm>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/pixel/GameController.hpp"
#include "games/pixel/TextureController.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::PixelArt {
using namespace engine;

// A null texture hides the image instead of leaving the previous picture on show.
void ShowTexture(Image& image, std::shared_ptr<Texture2D> texture, float maxSide) {
  if (!texture) {
    image.enabled = false;
    return;
  }
  image.enabled = true;
  image.preserveAspect = true;
  // The size is read before the move below, which leaves the pointer empty.
  const int w = texture->width(), h = texture->height();
  image.sprite = Sprites::FromTexture(std::move(texture), "paint_thumb");
  if (maxSide <= 0) return;  // the rectangle's own size, at the texture's proportions
  // The longer side becomes maxSide: a 40 x 20 texture with maxSide 200 gives k = 5 and a
  // rectangle of 200 x 100.
  const float k = maxSide / static_cast<float>(std::max(w, h));
  image.rectTransform().sizeDelta = {w * k, h * k};
}

void MenuNavigationButton::Start() {
  auto* b = object().GetComponent<Button>();
  if (!b) return;
  // The reference is tested at the time of the click, so the listener does not touch a component
  // that is gone.
  Ref<MenuNavigationButton> self(this);
  b->onClick.AddListener([self] {
    if (self && self->showMenu) self->showMenu();
  });
}

void MenuNavigationButton::SetSelected(bool flag) {
  selected = flag;
  if (buttonIcon) buttonIcon->SetSprite(flag ? selectedColorSprite : normalColorSprite);
}

void CategoryListItem::Setup(CategoryInfo& category) {
  categoryInfo = &category;
  if (imageCategory) imageCategory->SetSprite(category.offSprite);
  if (nameText) nameText->SetText(category.displayName);
}

// The handler runs before the item selects itself, so a handler that deselects the whole row does
// not undo this choice. Without a handler the look stays unchanged.
void CategoryListItem::OnClicked() {
  if (!OnCategoryListItemClicked) return;
  OnCategoryListItemClicked(categoryInfo);
  SetSelect(true);
}

void CategoryListItem::SetSelect(bool flag) {
  isSelected = flag;
  if (nameText) nameText->color = flag ? Color::White() : Color::Hex("#3d2c8d");
  if (imageCategory && categoryInfo) imageCategory->SetSprite(flag ? categoryInfo->onSprite : categoryInfo->offSprite);
}

RectTransform* PictureListItem::RectT() const { return object().GetComponent<RectTransform>(); }

void PictureListItem::Setup(PictureInformation* picture, bool completedItem) {
  pictureInfo = picture;
  isCompletedItem = completedItem;
  object().SetName("item_" + picture->Id());
  SetupUI();
  RefreshTexture();
  if (completedIcon) completedIcon->SetActive(completedItem);
  // The two badges exclude each other: a finished item never shows the in-progress one, even if
  // its record still holds progress.
  if (continueIcon) continueIcon->SetActive(!completedItem && picture->HasProgress());
}

void PictureListItem::SetupUI() {
  if (!pictureInfo) return;
  if (lockedIndicator) lockedIndicator->SetActive(pictureInfo->IsLocked());
  if (unlockAmountText) unlockAmountText->SetText(std::to_string(pictureInfo->File().unlockAmount));
}

void PictureListItem::RefreshTexture() {
  if (!pictureInfo || !textureImage) return;
  if (!TextureController::Exists()) return;
  TextureController& textures = *TextureController::Instance();
  thumbnail = isCompletedItem ? textures.LoadCompletedTexture(*pictureInfo)
                              : textures.LoadGrayscale(*pictureInfo, textureAlpha);
  ShowTexture(*textureImage, thumbnail, 0);
}

// The first case that fits wins: finished, locked, in progress, then untouched. Only an untouched
// picture is reported without a popup. The callbacks hold a Ref because the item may be gone by
// the time its popup closes.
void PictureListItem::OnClicked() {
  if (!pictureInfo || !PopupController::Exists()) return;
  PopupController& popups = *PopupController::Instance();
  Ref<PictureListItem> self(this);
  auto itemClosed = [self](bool cancelled, const PopupData& out) {
    if (self) self->OnItemPopupClosed(cancelled, out);
  };
  if (isCompletedItem) {
    popups.Show("completed_level_popup", {thumbnail}, itemClosed);
  } else if (pictureInfo->IsLocked()) {
    popups.Show("level_locked_popup", {thumbnail, static_cast<int>(pictureInfo->File().unlockAmount)},
                [self](bool cancelled, const PopupData& out) {
                  if (self) self->OnLockedItemPopupClosed(cancelled, out);
                });
  } else if (pictureInfo->HasProgress()) {
    popups.Show("continue_level_popup", {thumbnail}, itemClosed);
  } else if (OnItemClicked) {
    OnItemClicked(pictureInfo);
  }
}

// The popup answers with a string in the first slot: continue, restart or delete. A cancelled
// popup, an empty answer or another type changes nothing.
void PictureListItem::OnItemPopupClosed(bool cancelled, const PopupData& outData) {
  if (cancelled || outData.empty()) return;
  const auto* action = std::get_if<std::string>(&outData[0]);
  if (!action) return;
  PictureInformation* picture = pictureInfo;
  if (*action == "continue") {
    if (OnItemClicked) OnItemClicked(picture);
  } else if (*action == "restart") {
    // Progress is cleared before the picture is reported, so the handler receives it as a fresh
    // start.
    picture->ClearProgress();
    if (OnItemClicked) OnItemClicked(picture);
  } else if (*action == "delete") {
    if (OnItemDeleted) OnItemDeleted(picture);
  }
}

void PictureListItem::OnLockedItemPopupClosed(bool cancelled, const PopupData&) {
  if (cancelled || !pictureInfo) return;
  // A balance equal to the price is enough: 100 coins pass for a price of 100, while 99 open the
  // other popup and leave the picture locked.
  if (GM_Utils::coin < pictureInfo->File().unlockAmount) {
    if (PopupController::Exists()) PopupController::Instance()->Show("not_enough_coins");
    return;
  }
  if (GameController::Exists()) GameController::Instance()->UnlockLevel(pictureInfo);
  // Reads the lock state again, so the item's indicator follows the unlock before the picture
  // opens.
  SetupUI();
  if (OnItemClicked) OnItemClicked(pictureInfo);
}

}  // namespace Quorvale::PixelArt
