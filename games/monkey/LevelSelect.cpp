/*
 * Fills and drives the level select page. The menu works out the chapter from the unlocked level,
 * gives each button of the page its level index and look, and has the button set its stars and
 * click handler. A click then opens the locked popup or starts the play scene. The same buttons
 * serve all chapters, so each fill must undo what the last one left.
 */
#include "games/monkey/LevelSelect.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/monkey/CutScene.hpp"
#include "games/monkey/SoundManager.hpp"
#include "games/monkey/Utils.hpp"

namespace Quorvale::Monkey {
using namespace engine;

void LevelLockedPopup::OpenPopupLevelLocked() {
  object().SetActive(true);
  if (!content) return;
  // Stops a shrink still running from an earlier close, which would work against the growth below.
  Tweens::Kill(&content->transform());
  content->transform().SetLocalScale(0.f);
  Tweens::Scale(content->transform(), 1.f, 0.15f);
}

// With content, the popup goes inactive about 0.2 s after the call: a 0.1 s wait, then a 0.1 s
// shrink.
void LevelLockedPopup::OnDisablePopUp() {
  Tweens::DelayedCall(*this, 0.1f, [this] {
    if (!content) {
      object().SetActive(false);
      return;
    }
    Tweens::Scale(content->transform(), 0.f, 0.1f).SetEase(Ease::InBounce).OnComplete([this] {
      object().SetActive(false);
    });
  });
}

void LevelButton::Awake() {
  if (!button) button = object().GetComponent<Button>();
}

void LevelButton::SetLevelButtonClicked(LevelLockedPopup* lockedPopup) {
  if (!button) button = object().GetComponent<Button>();
  if (!button) return;
  // Each page fill comes through here again; without this a click would run one handler per fill.
  button->onClick.RemoveAllListeners();
  for (Image* s : stars)
    if (s) s->transform().SetLocalScale(0.f);
  const std::string key = "MONKEY LEVEL" + std::to_string(LEVEL);
  if (Store::HasKey(key)) {
    const int won = Store::GetInt(key);
    // With 2 stars won out of three, slots 0 and 1 get starVang and slot 2 starDen. A level with
    // no stored result keeps its stars at scale 0.
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
      Image* s = stars[static_cast<std::size_t>(i)];
      if (!s) continue;
      s->transform().SetLocalScale(1.f);
      s->SetSprite(i < won ? starVang : starDen);
    }
  }
  const int level = LEVEL;
  button->onClick.AddListener([level, lockedPopup] {
    if (Utils::LEVEL_UNLOCK < level) {
      if (lockedPopup) lockedPopup->OpenPopupLevelLocked();
      Log::Info("LEVEL LOCKED");
      return;
    }
    Utils::SetLevelIndexCurrent(level);
    Log::Info("[LevelButton] level index " + std::to_string(level));
    LoadSceneBtwScene::nextScene = "Main_Play";
    SceneManager::LoadSceneAsync(Utils::PLAYSCENE);
  });
}

// LEVEL_UNLOCK counts from 0: with 30 levels a page, 29 gives chapter 1 and 30 gives chapter 2.
int LevelSelectedMenu::GetCurrentPaper() const { return levelCount > 0 ? Utils::LEVEL_UNLOCK / levelCount + 1 : 1; }
// Utils::LEVEL is a count, hence the minus one: 360 levels give 12 chapters, 361 give 13.
int LevelSelectedMenu::GetMaxPaper() const { return levelCount > 0 ? (Utils::LEVEL - 1) / levelCount + 1 : 1; }

void LevelSelectedMenu::Start() {
  // Must come before Activate, which reads the unlocked level.
  Utils::LoadData();
  Activate();
}

void LevelSelectedMenu::OnEnable() { Activate(); }

void LevelSelectedMenu::Activate() {
  currentPaper = GetCurrentPaper();
  maxPaper = GetMaxPaper();
  FillPage();
  if (NextButton) {
    NextButton->onClick.RemoveAllListeners();
    NextButton->onClick.AddListener([this] { Next(); });
  }
  if (BackButton) {
    BackButton->onClick.RemoveAllListeners();
    BackButton->onClick.AddListener([this] { Back(); });
  }
}

void LevelSelectedMenu::Next() {
  currentPaper = currentPaper + 1 > maxPaper ? 1 : currentPaper + 1;
  FillPage();
}

void LevelSelectedMenu::Back() {
  currentPaper = currentPaper - 1 < 1 ? maxPaper : currentPaper - 1;
  FillPage();
}

void LevelSelectedMenu::FillPage() {
  if (paperName) paperName->SetText("CHAPTER " + std::to_string(currentPaper));
  const int count = std::min<int>(levelCount, static_cast<int>(listLevelButton.size()));
  for (int i = 0; i < count; ++i) {
    LevelButton* b = listLevelButton[static_cast<std::size_t>(i)];
    if (!b) continue;
    Transform& t = b->transform();
    // The newest level's pulse never ends by itself, so it is stopped before the button shows
    // another level.
    Tweens::Kill(&t);
    t.SetLocalScale(1.f);
    // Chapter 2's first button gets index 30 and shows 31.
    const int a = levelCount * (currentPaper - 1) + i;
    if (a >= Utils::LEVEL) {
      b->object().SetActive(false);
      continue;
    }
    b->object().SetActive(true);
    if (b->textOpened) b->textOpened->SetText(std::to_string(a + 1));
    if (a > Utils::LEVEL_UNLOCK) {
      if (b->face) b->face->SetSprite(locked);
    } else {
      if (b->textLocked) b->textLocked->SetText("");
      if (b->face) b->face->SetSprite(opened);
    }
    if (b->imageLocked) b->imageLocked->object().SetActive(false);
    if (a == Utils::LEVEL_UNLOCK) {
      // The newest level: no number, its own picture, and a pulse.
      if (b->textOpened) b->textOpened->SetText("");
      if (b->textLocked) b->textLocked->SetText("");
      if (b->face) b->face->SetSprite(current);
      Tweens::Scale(t, 1.2f, 0.4f).SetLoops(-1, LoopType::Yoyo);
    }
    // Must precede the call below, which builds the store key and the click handler from LEVEL.
    b->LEVEL = a;
    b->SetLevelButtonClicked(lockedLevel);
  }
}

void LevelSelectedMenu::BackToMenu() {
  Tweens::DelayedCall(*this, 0.1f, [] {
    if (SoundManager::Exists()) SoundManager::Instance()->Delete();
    SceneManager::LoadSceneAsync("MENUGAME");
  });
}

void LevelSelectedMenu::FadeCanvasGroup() {
  if (!canvasGroup) return;
  // Drops to half opacity at once, then returns to full in 0.1 s.
  canvasGroup->alpha = 0.5f;
  Tweens::Fade(*canvasGroup, 1.f, 0.1f);
}

}  // namespace Quorvale::Monkey
