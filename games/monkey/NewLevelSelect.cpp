/*
 * Drives a chapter carousel from three reusable pages. Start gives each page its slot and a
 * pointer back to the selector; an arrow press shifts chapterCenter by one and then asks the pages
 * to move one slot. Each page works out its chapter from its new slot and that shared centre, then
 * redraws its level buttons.
 */
#include "games/monkey/NewLevelSelect.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/monkey/LevelSelect.hpp"
#include "games/monkey/Utils.hpp"

namespace Quorvale::Monkey {
using namespace engine;

// The chapter holding the highest open level, at 30 levels a chapter: LEVEL_UNLOCK 29 gives 1, 30
// gives 2 and 349 gives 12.
int NewLevelSelect::GetCurrentPaper() const { return Utils::LEVEL_UNLOCK / 30 + 1; }

// Not a modulo: anything below 1 becomes the last chapter and anything above chapterMax the first,
// which is enough for neighbours one step away.
int NewLevelSelect::Wrap(int chapter) const {
  if (chapter < 1) return chapterMax;
  if (chapter > chapterMax) return 1;
  return chapter;
}

void NewLevelSelect::UpdateChapter() {
  if (chapterName) chapterName->SetText("CHAPTER " + std::to_string(chapterCenter));
}

void NewLevelSelect::Start() {
  chapterCenter = GetCurrentPaper();
  chapterMax = 12;
  UpdateChapter();
  ContentScript* pages[] = {l, c, r};
  for (int i = 0; i < 3; ++i)
    if (pages[i]) {
      pages[i]->index = i;
      pages[i]->levelSelectUI = this;
    }
  // Runs after the loop above because both calls return at once while levelSelectUI is unset.
  for (ContentScript* p : {l, r, c})
    if (p) {
      p->SetChapter();
      p->RenderUI();
    }
  if (Next) {
    Next->onClick.RemoveAllListeners();
    Next->onClick.AddListener([this] { NextChapter(); });
  }
  if (Back) {
    Back->onClick.RemoveAllListeners();
    Back->onClick.AddListener([this] { BackChapter(); });
  }
}

void NewLevelSelect::NextChapter() {
  chapterCenter += 1;
  for (ContentScript* p : {l, r, c})
    if (p) p->UpdateSwipe(false);
}

void NewLevelSelect::BackChapter() {
  chapterCenter -= 1;
  for (ContentScript* p : {l, r, c})
    if (p) p->UpdateSwipe(true);
}

// The slide's completion holds a raw pointer to this object, so the tween must not outlive it.
void ContentScript::OnDestroy() { Tweens::Kill(object().GetComponent<RectTransform>()); }

void ContentScript::SetChapter() {
  if (!levelSelectUI) return;
  const int center = levelSelectUI->chapterCenter;
  chapterCurrent = levelSelectUI->Wrap(index == 0 ? center - 1 : index == 2 ? center + 1 : center);
}

// Indexed by the slot being left: 0 wraps to the right at 932, 1 goes to the left at -932, 2 comes
// to the middle at 0.
int ContentScript::GetNextPositionLeft(int index) {
  static constexpr int kTo[] = {932, -932, 0};
  return index >= 0 && index < 3 ? kTo[index] : 0;
}

int ContentScript::GetNextPositionRight(int index) {
  static constexpr int kTo[] = {0, 932, -932};
  return index >= 0 && index < 3 ? kTo[index] : 0;
}

void ContentScript::UpdateSwipe(bool isLeft) {
  if (!levelSelectUI) return;
  NewLevelSelect& ui = *levelSelectUI;
  // The first page to get here wraps the shared centre for the others: Back from chapter 1 makes
  // it 0, this sets 12, and the remaining pages find it in range. It must precede Move, which
  // prints the centre unwrapped.
  if (isLeft && ui.chapterCenter < 1) ui.chapterCenter = ui.chapterMax;
  if (!isLeft && ui.chapterCenter > ui.chapterMax) ui.chapterCenter = 1;
  Move(isLeft, index);
}

void ContentScript::Move(bool isLeft, int from) {
  const float to = static_cast<float>(isLeft ? GetNextPositionLeft(from) : GetNextPositionRight(from));
  int slot = isLeft ? from - 1 : from + 1;
  const bool wraps = slot < 0 || slot > 2;
  if (slot < 0) slot = 2;
  if (slot > 2) slot = 0;
  index = slot;
  if (wraps) object().SetActive(false);
  SetChapter();
  levelSelectUI->UpdateChapter();
  RenderUI();
  if (RectTransform* rt = object().GetComponent<RectTransform>()) {
    // A quick second press may find the last slide still running; index has already moved on, so
    // the new slide starts from wherever the page is.
    Tweens::Kill(rt);
    SceneObject* self = &object();
    Tweens::AnchorX(*rt, to, 0.3f).OnComplete([self] { self->SetActive(true); });
  } else {
    object().SetActive(true);
  }
}

void ContentScript::RenderUI() {
  if (!levelSelectUI) return;
  const int count = std::min<int>(levelCount, static_cast<int>(levelButtons.size()));
  for (int i = 0; i < count; ++i) {
    LevelButton* b = levelButtons[static_cast<std::size_t>(i)];
    if (!b) continue;
    // Zero-based level number. Chapter 12 starts at 330, so its buttons from i = 20 reach 350 and
    // are hidden.
    const int a = levelCount * (chapterCurrent - 1) + i;
    if (a >= Utils::LEVEL) {
      b->object().SetActive(false);
      continue;
    }
    b->object().SetActive(true);
    // LEVEL_UNLOCK itself is open; only the levels above it are locked and lose their number.
    if (b->textOpened) b->textOpened->SetText(a > Utils::LEVEL_UNLOCK ? "" : std::to_string(a + 1));
    if (b->face) b->face->SetSprite(a > Utils::LEVEL_UNLOCK ? levelSelectUI->onLocked : levelSelectUI->onOpened);
    b->LEVEL = a;
    b->SetLevelButtonClicked(levelSelectUI->lockedPopup);
  }
}

}  // namespace Quorvale::Monkey
