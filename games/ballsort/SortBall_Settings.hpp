#pragma once
// The settings panel: the game's own sound switch and the privacy-policy link.
#include <string>

#include "engine/core/Component.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Quorvale::SortBall {

class SortBall_Settings : public engine::Behaviour {
 public:
  engine::Image* musicIcon = nullptr;
  std::string on = "sortball/ui/btn_sound_on";
  std::string off = "sortball/ui/btn_sound_off";
  engine::RectTransform* content = nullptr;
  std::string policyUrl;

  void OnShow();
  void OnClose();
  void OnClickMusicButton();
  void OnClickPolicy();
  void OnEnable() override;

 private:
  void RefreshIcon();
};

}  // namespace Quorvale::SortBall
