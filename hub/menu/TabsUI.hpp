#pragma once
// A row of tab buttons (child 0 of the switcher) over their contents (child 1, same order):
// one content shows at a time, and its button is drawn taller, brighter and not pressable.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Button.hpp"

namespace engine {
class Image;
class LayoutElement;
class SceneObject;
}  // namespace engine

namespace Folio::Tabs {

class TabButtonUI : public engine::Behaviour {
 public:
  engine::Button* uiButton = nullptr;
  engine::Image* uiImage = nullptr;
  engine::LayoutElement* uiLayoutElement = nullptr;
  void Awake() override;
};

class TabsUI : public engine::Behaviour {
 public:
  using TabsUIEvent = engine::Event<int>;
  TabsUIEvent OnTabChange;  // the new tab's index, before the switch

  std::vector<TabButtonUI*> tabBtns;
  std::vector<engine::SceneObject*> tabContent;
  int tabBtnsNum = 0;
  int tabContentNum = 0;
  engine::SceneObject* parentBtns = nullptr;
  engine::SceneObject* parentContent = nullptr;
  int current = 0;
  int previous = 0;
  engine::Color tabColorActive = engine::Color::White();
  engine::Color tabColorInactive = engine::Color::White();
  float tabHeightActive = 0;
  float tabHeightInactive = 0;

  void OnTabButtonClicked(int tabIndex);
  void Start() override;

 private:
  void SetLook(int index, bool active);
};

}  // namespace Folio::Tabs
