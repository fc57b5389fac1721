#include "hub/services/SortBall_Popup.hpp"

#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::SortBall {
using namespace engine;

void SortBall_Popup::OnShow(const std::string& notify, engine::Bound<void()> action) {
  ac = std::move(action);
  if (!notify.empty() && notifyText) notifyText->SetText(notify);
  UiKit::PopIn(object(), content);
}

void SortBall_Popup::OnOKClick() {
  // Cleared before it runs, so an action that opens the popup again keeps the new one.
  auto pending = std::move(ac);
  ac = nullptr;
  pending();
  ScaleOut();
}

void SortBall_Popup::OnClose() { ScaleOut(); }

void SortBall_Popup::ScaleOut() { UiKit::PopOut(object(), content); }

SortBall_Popup& SortBall_Popup::Build(SceneObject& parent) {
  SceneObject& root = UiKit::Fill(parent, "SortBall_Popup");
  auto& popup = root.AddComponent<SortBall_Popup>();
  UiKit::Dim(root);
  auto& panel = UiKit::Image(root, "Panel", "hub/panel", {0.5f, 0.5f}, {0, 0}, {860, 700});
  panel.type = Image::Type::Sliced;
  panel.raycastTarget = true;
  SceneObject& p = panel.object();
  // Four lines fit between the close button's lower edge and OK; a longer message shrinks (best fit) to them.
  auto& text = UiKit::Label(p, "Text", "", 58, {0.5f, 0.5f}, {0, 80}, {740, 300}, Color::Hex("#5b3a1e"));
  SortBall_Popup* self = &popup;
  UiKit::TextButton(p, "OK", "hub/button_green", "OK", 60, {0.5f, 0}, {0, 140}, {420, 140},
                    [self] { self->OnOKClick(); });
  UiKit::Button(p, "Close", "hub/btn_close", {1, 1}, {-40, -40}, {110, 110}, [self] { self->OnClose(); });
  popup.notifyText = &text;
  popup.content = &p.transform();
  root.SetActive(false);
  return popup;
}

}  // namespace Quorvale::SortBall
