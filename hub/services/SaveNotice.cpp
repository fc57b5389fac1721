#include "hub/services/SaveNotice.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale {
using namespace engine;
using State = SaveStatus::State;

namespace {
constexpr float kShownY = -300.f;  // from the top edge: below the bars that hold the wallet and back buttons
}  // namespace

std::string SaveNotice::TextFor(State state) {
  switch (state) {
    case State::Saving:
      return {};
    case State::Retrying:
      return "Your progress is not being saved. It is kept and saved as soon as the disk can be written.";
    case State::DiskFull:
      return "The disk is full. Your progress is kept and saved as soon as there is room.";
    case State::NotSaving:
      return "Your progress cannot be saved: the player's data could not be opened.";
    case State::OtherOwner:
      return "Another hub is using this player's data. What you do here is saved once it has closed.";
  }
  return {};
}

void SaveNotice::Awake() {
  // One notice for the app: a later copy leaves the live one.
  if (!SetInstance()) {
    Destroy(object());
    return;
  }
}

void SaveNotice::Update() {
  // The store takes the folder at its next write once the other hub has closed; asking once a second
  // takes it, and the notice away, when nothing is being written.
  if (SaveStatus::Store() == State::OtherOwner && (sinceAsked_ += Time::unscaledDeltaTime()) >= 1.f) {
    sinceAsked_ = 0;
    engine::Store::Save();
  }
  Follow();
}

bool SaveNotice::showing() const { return panel && panel->activeSelf(); }

void SaveNotice::Follow() {
  const State now = SaveStatus::Current();
  const bool show = now != State::Saving;
  if (now == state_ && show == showing()) return;
  state_ = now;
  if (noticeText) noticeText->SetText(TextFor(now));
  if (!panel) return;
  if (!show) {
    panel->SetActive(false);
    return;
  }
  if (showing()) return;  // the same notice, in other words
  ++raised_;
  panel->SetActive(true);
  // Dropped in from above once, then left still so that it can be read.
  auto* rect = panel->GetComponent<RectTransform>();
  if (!rect) return;
  Tweens::Kill(rect);
  rect->anchoredPosition.y = 120;
  Tweens::AnchorY(*rect, kShownY, 0.25f).SetEase(Ease::OutBack);
}

SaveNotice& SaveNotice::Build(SceneObject& parent) {
  SceneObject& root = UiKit::Fill(parent, "SaveNotice");
  auto& bg = UiKit::Image(root, "Panel", "hub/notice_bg", {0.5f, 1}, {0, kShownY}, {1000, 170});
  bg.raycastTarget = false;  // it informs; the buttons under it still work
  auto& text = UiKit::Label(bg.object(), "Text", "", 40, {0.5f, 0.5f}, {60, 0}, {800, 140}, Color::White(),
                            TextAnchor::MiddleLeft);
  text.raycastTarget = false;
  bg.object().SetActive(false);
  // Added last: its Awake finds the panel built.
  auto& notice = root.AddComponent<SaveNotice>();
  notice.panel = &bg.object();
  notice.noticeText = &text;
  notice.Follow();
  return notice;
}

SaveNotice& SaveNotice::CreatePersistent() {
  SceneObject& canvas = UiKit::Canvas("SaveNoticeCanvas", 2100);
  SceneManager::DontDestroyOnLoad(canvas);
  return Build(canvas);
}

}  // namespace Quorvale
