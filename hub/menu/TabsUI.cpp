/*
 * Start pairs buttons with contents by position, reads the two looks and shows content 0. After
 * that a click goes through OnTabButtonClicked, which announces the change, swaps the contents and
 * restyles both buttons through SetLook. One index serves tabBtns, tabContent and current alike.
 */
#include "hub/menu/TabsUI.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutElement.hpp"

namespace Folio::Tabs {
using namespace engine;

// References already set are kept; a null one is looked up on the same object.
void TabButtonUI::Awake() {
  if (!uiButton) uiButton = object().GetComponent<Button>();
  if (!uiImage) uiImage = object().GetComponent<Image>();
  if (!uiLayoutElement) uiLayoutElement = object().GetComponent<LayoutElement>();
}

void TabsUI::Start() {
  auto& kids = object().children();
  if (kids.size() < 2) return;
  parentBtns = kids[0].get();
  parentContent = kids[1].get();
  tabBtnsNum = static_cast<int>(parentBtns->children().size());
  tabContentNum = static_cast<int>(parentContent->children().size());
  // Leaving on a mismatch comes before any listener is added, so no click can carry an index
  // without a content.
  if (tabBtnsNum != tabContentNum) {
    Log::Error("!!Number of <b>[Buttons]</b> is not the same as <b>[Contents]</b> (" + std::to_string(tabBtnsNum) +
               " buttons & " + std::to_string(tabContentNum) + " Contents)");
    return;
  }
  tabBtns.clear();
  tabContent.clear();
  for (int i = 0; i < tabBtnsNum; ++i) {
    auto* b = parentBtns->children()[static_cast<std::size_t>(i)]->GetComponent<TabButtonUI>();
    // A null is stored too, or later buttons would slip out of step with their contents.
    tabBtns.push_back(b);
    if (b && b->uiButton) {
      b->uiButton->onClick.RemoveAllListeners();
      b->uiButton->onClick.AddListener([this, i] { OnTabButtonClicked(i); });
    }
    SceneObject* content = parentContent->children()[static_cast<std::size_t>(i)].get();
    content->SetActive(false);
    tabContent.push_back(content);
  }
  current = previous = 0;
  if (tabBtnsNum == 0) return;
  // The two looks come from the first two buttons as they were laid out.
  auto read = [](TabButtonUI* b, Color& color, float& height) {
    if (!b) return;
    if (b->uiImage) color = b->uiImage->color;
    if (b->uiLayoutElement) height = b->uiLayoutElement->preferredHeight;
  };
  // Button 0 must be laid out as active and button 1 as inactive. Later buttons keep their own
  // look until SetLook first touches them.
  read(tabBtns[0], tabColorActive, tabHeightActive);
  if (tabBtnsNum > 1) read(tabBtns[1], tabColorInactive, tabHeightInactive);
  if (tabBtns[0] && tabBtns[0]->uiButton) tabBtns[0]->uiButton->interactable = false;
  tabContent[0]->SetActive(true);
}

void TabsUI::SetLook(int index, bool active) {
  TabButtonUI* b = tabBtns[static_cast<std::size_t>(index)];
  if (!b) return;
  if (b->uiImage) b->uiImage->color = active ? tabColorActive : tabColorInactive;
  if (b->uiLayoutElement) b->uiLayoutElement->preferredHeight = active ? tabHeightActive : tabHeightInactive;
  if (b->uiButton) b->uiButton->interactable = !active;
}

void TabsUI::OnTabButtonClicked(int tabIndex) {
  if (tabIndex == current || tabIndex < 0 || tabIndex >= static_cast<int>(tabContent.size())) return;
  // Going from tab 0 to 2, listeners receive 2 while current is still 0 and content 0 is still
  // showing.
  OnTabChange.Invoke(tabIndex);
  previous = current;
  current = tabIndex;
  tabContent[static_cast<std::size_t>(previous)]->SetActive(false);
  tabContent[static_cast<std::size_t>(current)]->SetActive(true);
  SetLook(previous, false);
  SetLook(current, true);
}

}  // namespace Folio::Tabs
