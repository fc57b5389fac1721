/*
 * Builds the creator's controls as scene objects and hands the controller pointers to those it
 * later reads or toggles. The controller goes on the root, the widgets under the menu. The frame
 * and the two source buttons stay available, while three containers start inactive and are
 * switched by the controller's SetState.
 */
#include "games/pixel/CreatorTemplate.hpp"

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Slider.hpp"
#include "games/pixel/CreatePictureController.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::PixelArt {
using namespace engine;

namespace {
const Color kInk = Color::Hex("#3d2c8d");

// Makes a round button with an icon and, below it, a caption. Neither takes raycasts, so a touch
// on the icon reaches the button behind it.
Button& Labelled(SceneObject& parent, const std::string& name, const std::string& icon, const std::string& caption,
                 Vec2 pos, std::function<void()> onClick) {
  auto& b = UiKit::Button(parent, name, "paint/art/round_btn", {0.5f, 0.5f}, pos, {150, 150}, std::move(onClick));
  UiKit::Image(b.object(), "Icon", icon, {0.5f, 0.5f}, {0, 4}, {90, 90}).raycastTarget = false;
  UiKit::Label(b.object(), "Caption", caption, 36, {0.5f, 0.5f}, {0, -108}, {260, 54}, kInk).raycastTarget = false;
  return b;
}
}  // namespace

void BuildCreator(SceneObject& root, SceneObject& menu) {
  auto& c = root.AddComponent<CreatePictureController>();
  Ref<CreatePictureController> r(c);
  // Turns a controller method into a click handler. The method pointer travels with a Ref, so a
  // click after the controller is gone does nothing.
  auto on = [r](void (CreatePictureController::*fn)()) {
    return [r, fn] {
      if (r) ((*r).*fn)();
    };
  };

  // The preview: a framed square above the controls.
  auto& frame = UiKit::Image(menu, "CameraFrame", "paint/art/item_frame", {0.5f, 1}, {0, -560}, {780, 780});
  frame.type = Image::Type::Sliced;
  // Insets of 30 on each side of the 780 frame leave 720, the size cameraImage starts with; Update
  // then refits it to the shorter side.
  SceneObject& parent = UiKit::Fill(frame.object(), "cameraImageParent", 30, 30, 30, 30);
  c.cameraImageParent = parent.GetComponent<RectTransform>();
  UiKit::Image(parent, "Placeholder", "paint/art/nav_create", {0.5f, 0.5f}, {0, 0}, {300, 300}).raycastTarget = false;
  auto& image = UiKit::Image(parent, "cameraImage", "", {0.5f, 0.5f}, {0, 0}, {720, 720});
  image.raycastTarget = false;
  // Disabled until there is a picture: RedrawPreview enables it once it has made the preview
  // texture.
  image.enabled = false;
  c.cameraImage = &image;

  // Always there: start the camera, or pick a photo.
  Labelled(menu, "CaptureButton", "paint/art/nav_create_on", "Camera", {-330, -470},
           on(&CreatePictureController::StartCapturing));
  Labelled(menu, "PhotoButton", "paint/art/nav_library_on", "Photo", {330, -470},
           on(&CreatePictureController::GetDeviceImage));

  // Capturing: take the shot, switch the camera.
  SceneObject& capturing = UiKit::Rect(menu, "capturingContainer", {0.5f, 0}, {0, 240}, {400, 300});
  // Between the Camera and Photo buttons, clear of both.
  Labelled(capturing, "ShotButton", "paint/art/icon_shutter", "Take", {-110, 20},
           on(&CreatePictureController::Preview));
  // Kept so that Start can hide the button on a device with fewer than two cameras.
  c.switchCameraButton = &Labelled(capturing, "SwitchCameraButton", "paint/art/icon_switch_camera", "Switch", {110, 20},
                                   on(&CreatePictureController::SwitchCamera))
                              .object();
  capturing.SetActive(false);
  c.capturingContainer = &capturing;

  // Previewing: the size slider and the confirm button.
  SceneObject& preview = UiKit::Rect(menu, "previewContainer", {0.5f, 0}, {0, 240}, {440, 320});
  UiKit::Label(preview, "SizeLabel", "Size", 40, {0.5f, 0.5f}, {0, 130}, {400, 60}, kInk);
  auto& track = UiKit::Image(preview, "difficultySlider", "paint/art/progress_back", {0.5f, 0.5f}, {0, 70}, {400, 40});
  track.raycastTarget = true;
  auto& slider = track.object().AddComponent<Slider>();
  SceneObject& fillArea = UiKit::Fill(track.object(), "FillArea");
  auto& fill = UiKit::FillImage(fillArea, "Fill", "paint/art/progress_fill");
  fill.raycastTarget = false;
  slider.fillRect = &fill.rectTransform();
  SceneObject& handleArea = UiKit::Fill(track.object(), "HandleArea");
  auto& handle = UiKit::Image(handleArea, "Handle", "paint/art/round_btn", {0.5f, 0.5f}, {0, 0}, {70, 70});
  handle.raycastTarget = false;  // the track takes the touches, the slider is on it
  slider.handleRect = &handle.rectTransform();
  // Sets the middle without calling listeners; with sizes 50 to 100 that is 75 cells a side.
  // StartCapturing returns the slider here whenever it starts the feed.
  slider.SetValueWithoutNotify(0.5f);
  c.difficultySlider = &slider;
  UiKit::TextButton(preview, "ConfirmButton", "paint/art/btn_green", "Make it!", 50, {0.5f, 0.5f}, {0, -60}, {340, 120},
                    on(&CreatePictureController::Process));
  preview.SetActive(false);
  c.previewContainer = &preview;

  // Processing.
  SceneObject& processing = UiKit::Rect(menu, "processingContainer", {0.5f, 0}, {0, 240}, {700, 200});
  UiKit::Label(processing, "Text", "Making your picture...", 52, {0.5f, 0.5f}, {0, 0}, {700, 120}, kInk);
  // This panel has no button: processing ends by itself when Update finds the worker stopped.
  processing.SetActive(false);
  c.processingContainer = &processing;
}

}  // namespace Quorvale::PixelArt
