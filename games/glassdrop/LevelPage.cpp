/*
 * Fills one fixed set of buttons with whichever page of levels is showing, and sends a press
 * either into the play scene or to the locked notice. SetInformationLevel::Start makes the buttons
 * once, and its SetUp gives them new levels at each page change through LevelButton::SetUp. Levels
 * count from 0 in the code and from 1 on screen, and Controller::level_unlocked is compared at the
 * press to decide whether a level opens.
 */
#include "games/glassdrop/LevelPage.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Templates.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/glassdrop/Controller.hpp"
#include "games/glassdrop/SoundManager.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::Shardrop {

using engine::Color;
using engine::SceneObject;
using engine::Tweens;

// The page count and the hidden slots both come from kLevelCount, so a difference would hide
// shipped levels or offer ones that do not exist.
static_assert(SetInformationLevel::kLevelCount == Controller::kLevels, "one button per shipped level");

namespace {
// Both numbers are stored before the load is asked for: button 0 stores level 0 and layout 1.
void OpenLevel(int level) {
  Controller::LEVEL(level);
  Controller::LEVEL_REAL(level + 1);  // the layout of the same number
  engine::SceneManager::LoadSceneAsync("Shardrop");
}
void ShowLocked(Locked* notice, const std::string& text) {
  if (!notice) return;
  notice->setText(text);
  notice->Show();
}
}  // namespace

// ---- Locked

void Locked::OnEnable() {
  if (!child) return;
  auto* rt = child->GetComponent<engine::RectTransform>();
  if (!rt) return;
  // Stops a slide still running on this panel, so that two tweens do not pull at the same y.
  Tweens::Kill(rt);
  Tweens::AnchorY(*rt, 0.f, 0.3f);
}

void Locked::setText(const std::string& text) {
  if (stringLocked) stringLocked->SetText(text);
}

void Locked::Show() {
  // Switching on an object that is already on would not call OnEnable, so the slide is started
  // directly.
  if (object().activeSelf())
    OnEnable();
  else
    object().SetActive(true);
}

void Locked::ClickDisable() {
  auto* rt = child ? child->GetComponent<engine::RectTransform>() : nullptr;
  if (!rt) {
    object().SetActive(false);
    return;
  }
  Tweens::Kill(rt);
  // The notice goes off after the slide ends, with the panel left at kHiddenY, where the next
  // showing starts from.
  Tweens::AnchorY(*rt, kHiddenY, 0.3f).OnComplete([this] { object().SetActive(false); });
}

// ---- LevelButton

void LevelButton::SetUp(bool isCurrent, int level, Locked* notice) {
  ID = level;
  if (levelName) levelName->SetText(std::to_string(level + 1));
  if (!lockedPopup && notice) lockedPopup = notice;
  int n = Controller::GetStar(level);
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->object().SetActive(static_cast<int>(i) < n);
  // A level equal to level_unlocked gets neither picture here; the isCurrent branch below gives it
  // its own.
  if (background) {
    if (level < Controller::level_unlocked) background->SetSprite(unlocked);
    if (level > Controller::level_unlocked) background->SetSprite(locked);
  }
  // Paging sets the same buttons up again: a pulse from an earlier page never stays.
  Tweens::Kill(&transform());
  transform().SetLocalScale(1.f);
  if (isCurrent) {
    if (background) background->SetSprite(current);
    if (levelName) levelName->SetText("");
    Tweens::Scale(transform(), 1.2f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
    for (auto& s : stars)
      if (s) s->object().SetActive(false);
  }
  if (!btn) return;
  // SetUp runs again for the same button at each page change; without this, old listeners would
  // pile up and one press would act several times.
  btn->onClick.RemoveAllListeners();
  btn->onClick.AddListener([this] {
    if (SoundManager::Instance()) SoundManager::Instance()->SoundClickElement();
    if (ID > Controller::level_unlocked)
      ShowLocked(lockedPopup.get(), "Level Locked");
    else
      OpenLevel(ID);
  });
}

// ---- SetInformationLevel

void SetInformationLevel::Start() {
  if (Controller::Instance()) controller = Controller::Instance();
  if (controller) p = controller->getPlayer();
  chapter = PageOf(Controller::level_unlocked);
  chapterMax = kPages;
  const engine::Template* t = engine::Resources::Load(kButtonTemplate);
  if (!t || !content) {
    engine::Log::Error("Shardrop: the level page has no button template or no content");
    return;
  }
  // Index 7, for example, is column 2 of row 1: x is -380 + 380 = 0 and y is 432 - 172 = 260.
  for (int i = 0; i < kPerPage; ++i) {
    SceneObject* o = engine::Instantiate(t, &content->transform());
    auto* b = o ? o->GetComponent<LevelButton>() : nullptr;
    if (!b) continue;
    o->SetName("Slot" + std::to_string(i + 1));
    // Five to a row, from the top left, clear of the back button above and the page arrows below.
    if (auto* rt = o->GetComponent<engine::RectTransform>())
      rt->anchoredPosition = {-380.f + 190.f * static_cast<float>(i % 5), 432.f - 172.f * static_cast<float>(i / 5)};
    listButton.emplace_back(b);
  }
  SetUp();
}

// With chapter at 1, slots 0 to 29 stand for levels 30 to 59; those from 50 up are hidden, and the
// caption reads LEVEL 31 - 50.
void SetInformationLevel::SetUp() {
  for (int i = 0; i < static_cast<int>(listButton.size()); ++i) {
    if (!listButton[i]) continue;
    int level = kPerPage * chapter + i;
    listButton[i]->SetUp(level == Controller::level_unlocked, level, lockedLevelPopup.get());
    listButton[i]->object().SetActive(level < kLevelCount);
  }
  if (nameChapter) {
    int first = kPerPage * chapter + 1;
    int last = std::min(kPerPage * (chapter + 1), kLevelCount);
    nameChapter->SetText("LEVEL " + std::to_string(first) + " - " + std::to_string(last));
  }
}

void SetInformationLevel::Fade() {
  if (!canvasGroup) return;
  canvasGroup->alpha = 0.5f;
  Tweens::Fade(*canvasGroup, 1.f, 0.1f);
}

void SetInformationLevel::ClickNextChapter() {
  Fade();
  // The page turns as the 0.1 s fade ends. With two pages, going on from page 1 gives (1 + 1) % 2
  // = 0.
  Tweens::DelayedCall(*this, 0.1f, [this] {
    chapter = (chapter + 1) % chapterMax;
    SetUp();
  });
}

void SetInformationLevel::ClickBackChapter() {
  Fade();
  Tweens::DelayedCall(*this, 0.1f, [this] {
    chapter = chapter - 1;
    // Going back from page 0 gives -1, which wraps to the last page; % alone would not do, since
    // it keeps the minus sign in C++.
    if (chapter < 0) chapter = chapterMax - 1;
    SetUp();
  });
}

void SetInformationLevel::OnClickToLevel(int level) {
  Tweens::DelayedCall(*this, 0.1f, [this, level] {
    if (level <= Controller::level_unlocked) {
      engine::Log::Info("Click Level: " + std::to_string(level));
      if (controller) controller->currentLevel = level + 1;
      OpenLevel(level);
    } else {
      engine::Log::Info("Warning! Level Lock " + std::to_string(p.listLevel.size()) +
                        " Level Click: " + std::to_string(level));
      ShowLocked(lockedLevelPopup.get(), "Level Locked");
    }
  });
}

void RegisterLevelButtonTemplate() {
  engine::Templates::Register(SetInformationLevel::kButtonTemplate, [](SceneObject& root) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.sizeDelta = {156, 156};
    auto& bg = root.AddComponent<engine::Image>();
    bg.SetSprite("Shardrop/art/level_unlocked");
    auto& btn = root.AddComponent<engine::Button>();
    btn.targetGraphic = &bg;
    auto& lb = root.AddComponent<LevelButton>();
    lb.btn = &btn;
    lb.background = &bg;
    // Left of the lock a locked slot's picture carries in its top right corner.
    lb.levelName = &UiKit::Label(root, "Number", "1", 54, {0.5f, 0.5f}, {-6, 12}, {130, 86}, Color::White());
    lb.levelName->outlineColor = Color::Hex("#1D3F73");
    // Added from left to right, because LevelButton::SetUp shows the first n of them: with 2 stars
    // the right one is switched off.
    for (int i = 0; i < 3; ++i) {
      float x = -40.f + 40.f * static_cast<float>(i);
      float y = i == 1 ? -46.f : -40.f;
      lb.stars.emplace_back(
          UiKit::Image(root, "Star" + std::to_string(i), "Shardrop/art/star_on", {0.5f, 0.5f}, {x, y}, {42, 42}));
    }
  });
}

}  // namespace Quorvale::Shardrop
