/*
 * Fills the picture popups from the data they are shown with and passes their share and save
 * buttons on to SharingController. In the two sharing popups OnShowing stores the texture in
 * shown, and the share and save handlers read it from there, so showing has to come first.
 * Outcomes come back as a fading notification or, for a failed save, as the permissions popup.
 */
#include "games/pixel/EntryPopups.hpp"

#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/pixel/PictureListItem.hpp"
#include "games/pixel/SharingController.hpp"
#include "games/pixel/Tween.hpp"

namespace Quorvale::PixelArt {
using namespace engine;

// Gives null for an index past the end or an entry of another type, where a plain std::get would
// throw.
std::shared_ptr<Texture2D> TextureOf(const PopupData& data, size_t i) {
  if (i >= data.size()) return nullptr;
  if (auto* t = std::get_if<std::shared_ptr<Texture2D>>(&data[i])) return *t;
  return nullptr;
}

namespace {
Sequence WaitThenHideNotification(CanvasGroup* group) {
  co_await Wait{1.f};
  // The fade starts from the alpha of this moment, which another message may have changed during
  // the wait.
  Tween::CanvasGroupAlpha(group, Tween::TweenStyle::EaseOut, group->alpha, 0, 350);
}
}  // namespace

void Notification::ShowNotification(Behaviour& owner, const std::string& message) {
  if (!notificationContainer) return;
  if (notificationText) notificationText->SetText(message);
  // Dropping to 0 first makes a message shown over an earlier one fade in anew.
  notificationContainer->alpha = 0;
  Tween::CanvasGroupAlpha(notificationContainer, Tween::TweenStyle::EaseOut, 0, 1, 350);
  owner.Run(WaitThenHideNotification(notificationContainer));
}

void SharePicturePopup::OnSaveToDevice() {
  if (!SharingController::Exists()) return;
  // The answer may come after the popup is gone; the Ref then drops it.
  Ref<SharePicturePopup> self(this);
  SharingController::Instance()->SaveImageToPhotos(shown, [self](bool ok) {
    if (self) self->OnSaveToPhotosResponse(ok);
  });
}

void SharePicturePopup::OnSaveToPhotosResponse(bool success) {
  if (success)
    ShowNotification("Picture save to device!");
  else if (PopupController::Exists())
    PopupController::Instance()->Show("permissions_popup", {std::string("Storage")});
}

void SharePicturePopup::OnTwitterButtonClicked() {
  if (SharingController::Exists() && !SharingController::Instance()->ShareToTwitter(shown))
    ShowNotification("Twitter is not installed");
}

void SharePicturePopup::OnInstagramButtonClicked() {
  if (SharingController::Exists() && !SharingController::Instance()->ShareToInstagram(shown))
    ShowNotification("Instagram is not installed");
}

void SharePicturePopup::OnFacebookButtonClicked() {
  if (SharingController::Exists()) SharingController::Instance()->ShareToFacebook(shown);
}

void SharePicturePopup::OnShareOtherButtonClicked() {
  if (SharingController::Exists()) SharingController::Instance()->ShareToOther(shown);
}

void ContinueLevelPopup::OnShowing(const PopupData& inData) {
  shown = TextureOf(inData, 0);
  if (grayscaleImage) ShowTexture(*grayscaleImage, shown, 520);
}

void CompletedLevelPopup::OnShowing(const PopupData& inData) {
  shown = TextureOf(inData, 0);
  if (completedImage) ShowTexture(*completedImage, shown, 520);
}

void LevelLockedPopup::OnShowing(const PopupData& inData) {
  if (grayscaleImage) ShowTexture(*grayscaleImage, TextureOf(inData, 0), 420);
  // Entry 1 has to hold an int; with another type the text keeps what it had.
  if (unlockAmountText && inData.size() > 1)
    if (auto* n = std::get_if<int>(&inData[1])) unlockAmountText->SetText(std::to_string(*n));
}

}  // namespace Quorvale::PixelArt
