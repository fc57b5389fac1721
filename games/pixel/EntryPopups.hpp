#pragma once
// The popups a picture of a list may open before it starts: a finished work (play again, delete,
// share, save), a picture in progress (continue, restart, delete, share, save) and a locked picture
// (unlock with coins); and the short notification they show.
#include <memory>
#include <string>

#include "games/pixel/Popup.hpp"

namespace engine {
class CanvasGroup;
class Image;
class Text;
class Texture2D;
}  // namespace engine

namespace Quorvale::PixelArt {

// A message that fades in, stays a second of game time and fades out. Earlier ones are not stopped:
// the first one's fade-out also hides a second shown within its second.
struct Notification {
  engine::CanvasGroup* notificationContainer = nullptr;
  engine::Text* notificationText = nullptr;
  void ShowNotification(engine::Behaviour& owner, const std::string& message);
};

// Shared by the popups that show a picture and offer to share or save it.
class SharePicturePopup : public Popup {
 public:
  Notification notification;
  std::shared_ptr<engine::Texture2D> shown;
  void OnSaveToDevice();
  void OnSaveToPhotosResponse(bool success);
  void OnTwitterButtonClicked();
  void OnInstagramButtonClicked();
  void OnFacebookButtonClicked();
  void OnShareOtherButtonClicked();
  void ShowNotification(const std::string& message) { notification.ShowNotification(*this, message); }
};

class ContinueLevelPopup : public SharePicturePopup {
 public:
  engine::Image* grayscaleImage = nullptr;
  void OnShowing(const PopupData& inData) override;
  void OnContinueClicked() { Close("continue"); }
  void OnRestartClicked() { Close("restart"); }
  void OnDeleteClicked() { Close("delete"); }
  void SaveToDevice() { OnSaveToDevice(); }
  void Share() { OnFacebookButtonClicked(); }
  void Close(const std::string& action) { Hide(false, {action}); }
};

class CompletedLevelPopup : public SharePicturePopup {
 public:
  engine::Image* completedImage = nullptr;
  void OnShowing(const PopupData& inData) override;
  void OnPlayAgain() { Close("restart"); }
  void OnDeleteClicked() { Close("delete"); }
  void OnDelete() { Close("delete"); }
  void Close(const std::string& action) { Hide(false, {action}); }
};

class LevelLockedPopup : public Popup {
 public:
  engine::Image* grayscaleImage = nullptr;
  engine::Text* unlockAmountText = nullptr;
  void OnShowing(const PopupData& inData) override;
};

std::shared_ptr<engine::Texture2D> TextureOf(const PopupData& data, size_t i);

}  // namespace Quorvale::PixelArt
