/*
 * Shows the levels a page at a time on a fixed set of buttons, which are renumbered whenever the
 * page changes. The page number lives in chapterCurrent, counted from 0; the arrows change it and
 * RefeshUI redraws from it. A tapped button sets the level in PuzzleManager and then joins the
 * game through its ways.
 */
#include "games/light/LevelSelect.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/light/CanvasSize.hpp"
#include "games/light/PuzzleManager.hpp"
#include "games/light/rules/LightProgress.hpp"

namespace Quorvale::Brenlow::Puzzle::UI {
using namespace engine;

void LevelSelect::ReadPages() {
  // The page size is the number of buttons laid out, so they must be in the list before this runs.
  // With 30 buttons, 250 levels take 9 pages.
  numberLevelPerPage = static_cast<int32_t>(levelButtons.size());
  chapterCurrent = LightProgress::ChapterCurrent(PuzzleManager::lvMax, numberLevelPerPage);
  chapterMax = LightProgress::ChapterMax(MAXLEVEL, numberLevelPerPage);
}

void LevelSelect::Start() {
  ReadPages();
  // Keeps a second Start from adding the listeners again, which would turn two pages per press.
  if (bound_) return;
  bound_ = true;
  if (next)
    next->onClick.AddListener([this] {
      chapterCurrent = LightProgress::NextChapter(chapterCurrent, chapterMax);
      RefeshUI();
    });
  if (previous)
    previous->onClick.AddListener([this] {
      chapterCurrent = LightProgress::PreviousChapter(chapterCurrent, chapterMax);
      RefeshUI();
    });
}

void LevelSelect::OnEnable() {
  // Goes back to the page worked out from lvMax, dropping whichever page was last browsed.
  ReadPages();
  RefeshUI();
}

void LevelSelect::RefeshUI() {
  for (std::size_t i = 0; i < levelButtons.size(); ++i) {
    LevelButton* b = levelButtons[i];
    Transform& t = b->transform();
    // A grow tween left from the previous page would fight the reset to zero scale.
    Tweens::Kill(&t);
    t.SetLocalScale({0, 0, 1});
    const int id = LightProgress::LevelOnPage(numberLevelPerPage, chapterCurrent, static_cast<int>(i));
    b->ID = id;
    // The last page is only partly filled, so its spare buttons are hidden.
    if (id > MAXLEVEL) {
      b->object().SetActive(false);
      continue;
    }
    b->object().SetActive(true);
    b->Init(id, id == PuzzleManager::lvMax, test || id <= PuzzleManager::lvMax);
    Tweens::Scale(t, 1.f, 0.1f).SetEase(Ease::Linear);
  }
  if (pageText) pageText->text = std::to_string(chapterCurrent + 1) + " / " + std::to_string(chapterMax);
}

void LevelSelect::OnShow() {
  shown = true;
  object().SetActive(true);
  if (transformCurrent) Tweens::AnchorX(*transformCurrent, 0.f, 0.25f);
}

void LevelSelect::OnClose() {
  shown = false;
  if (!object().activeSelf()) return;
  const float width = CanvasSize(*this).x;
  if (!transformCurrent) {
    object().SetActive(false);
    return;
  }
  Tweens::AnchorX(*transformCurrent, -width, 0.25f).OnComplete([this, life = object().lifeAsVoid()] {
    // Stays active if the chooser was shown again before the slide ended.
    if (!life.expired() && !shown) object().SetActive(false);
  });
}

// ---- LevelButton ----

void LevelButton::Awake() {
  if (btn) btn->onClick.AddListener([this] { OnLevelClicked(); });
}

void LevelButton::Init(int32_t id, bool current, bool unlocked) {
  ID = id;
  locked = !unlocked;
  if (textLevel) {
    textLevel->text = std::to_string(id);
    textLevel->color = locked ? Color::Hex("#8A95B8") : Color::White();  // locked numbers read as out of reach
  }
  for (SceneObject* o : {lockedGO, unlockedGO, currentGO})
    if (o) o->SetActive(false);
  // Current wins over unlocked, so the newest level shows only its own picture.
  SceneObject* show = current ? currentGO : unlocked ? unlockedGO : lockedGO;
  if (show) show->SetActive(true);
}

void LevelButton::OnLevelClicked() {
  // Copies are taken because a page change within the 0.1 s delay would give this button another
  // ID and lock state.
  const int id = ID;
  const bool wasLocked = locked;
  Tweens::DelayedCall(*this, 0.1f, [this, id, wasLocked] {
    if (wasLocked) {
      Log::Info("LOCKED LEVEL");
      return;
    }
    PuzzleManager::LEVEL(id);
    ways.JoinGame();
  });
}

}  // namespace Quorvale::Brenlow::Puzzle::UI
