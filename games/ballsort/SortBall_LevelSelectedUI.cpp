/*
 * Shows the levels one stage at a time as a grid of numbered buttons and starts the level that is
 * tapped. The buttons are built while the list is empty; turning the page only renumbers and
 * restyles them. Locked, passed and current follow from comparing a button's number with the
 * manager's levelUnlocked, and a tap checks that value again before it sets the level and runs the
 * manager's set-up.
 */
#include "games/ballsort/SortBall_LevelSelectedUI.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/ballsort/SortBall_AnimationButton.hpp"
#include "games/ballsort/SortBall_GameManager.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::SortBall {

void SortBall_LevelButton::Init(int id, bool current, bool passed, bool locked) {
  ID = id;
  for (engine::Text* t : {levelPassed, levelCurrent, levelLocked})
    if (t) t->SetText(std::to_string(id));
  const SortBall_Data& d = SortBall_Data::Catalogue();
  auto only = [this](engine::Text* shown, const std::string& face) {
    for (engine::Text* t : {levelPassed, levelCurrent, levelLocked})
      if (t) t->object().SetActive(t == shown);
    if (buttonBackground) buttonBackground->SetSprite(face);
  };
  // The cases run in the order locked, passed, current, and a later one overwrites an earlier, so
  // current wins if several flags are set.
  if (locked) only(levelLocked, d.btnLockedSprite);
  if (lockIcon) lockIcon->SetActive(locked && !passed && !current);
  if (passed) only(levelPassed, d.btnPassedSprite);
  if (current) only(levelCurrent, d.btnCurrentSprite);
  if (button) {
    // Init runs again at every refresh, so the old listener goes first; otherwise one tap would
    // start the level several times.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { LevelButtonOnClicked(); });
  }
}

void SortBall_LevelButton::LevelButtonOnClicked() {
  if (SortBall_GameManager::levelUnlocked < ID) {
    engine::Log::Debug("Level Locked");
    return;
  }
  // Set before SetUp, which is given no level number.
  SortBall_GameManager::LevelCurrent(ID);
  if (select && select->flash) select->flash();
  if (SortBall_GameManager::Instance()) SortBall_GameManager::Instance()->SetUp(true, false);
  if (select && select->close) select->close();
}

void SortBall_LevelSelectedUI::Awake() {
  if (nextStageBtn) nextStageBtn->onClick.AddListener([this] { NextStageOnClick(); });
  if (previousStageBtn) previousStageBtn->onClick.AddListener([this] { PreviousStageOnClick(); });
}

void SortBall_LevelSelectedUI::OnEnable() {
  // Opens on the stage that holds the newest unlocked level: with 30 per stage, level 30 gives
  // stage 0 and level 31 stage 1.
  stageCurrent = (SortBall_GameManager::levelUnlocked - 1) / levelPerStage;
  // Rounds up so that a partly filled last stage counts: 300 levels give 299 / 30 + 1 = 10.
  stageMax = (SortBall_GameManager::AllLevel - 1) / levelPerStage + 1;
  Init();
}

void SortBall_LevelSelectedUI::Init() {
  if (listBtn.empty()) GenerateListButton();
  RefreshSelectUI();
}

void SortBall_LevelSelectedUI::GenerateListButton() {
  if (!contentLevel) return;
  for (int i = 0; i < levelPerStage; ++i) {
    // Five to a row, 180 apart: i = 7 is column 2 of row 1, at x = 0, y = -270.
    engine::Vec2 pos{-360.f + 180.f * static_cast<float>(i % 5), -90.f - 180.f * static_cast<float>(i / 5)};
    engine::Button& button = UiKit::Button<SortBall_AnimationButton>(
        *contentLevel, "Level" + std::to_string(i + 1), "sortball/ui/lvl_locked", {0.5f, 1}, pos, {160, 160}, {});
    auto& face = *button.object().GetComponent<engine::Image>();
    auto& b = face.object().AddComponent<SortBall_LevelButton>();
    b.button = &button;
    b.select = this;
    b.buttonBackground = &face;
    engine::Color colours[] = {engine::Color::Hex("#1E7A3F"), engine::Color::Hex("#B84F00"),
                               engine::Color::Hex("#4A505B")};
    engine::Text** texts[] = {&b.levelPassed, &b.levelCurrent, &b.levelLocked};
    for (int k = 0; k < 3; ++k)
      *texts[k] = &UiKit::Label(face.object(), "Text", "", 56, {0.5f, 0.5f}, {0, 0}, {150, 100}, colours[k]);
    // On the corner, below the number's letters: two- and three-digit numbers reach into the face's corners.
    b.lockIcon = &UiKit::Image(face.object(), "Lock", "sortball/ui/icon_lock", {1, 0}, {-18, 18}, {56, 56}).object();
    listBtn.push_back(&b);
  }
}

void SortBall_LevelSelectedUI::RefreshSelectUI() {
  if (stageName) stageName->SetText("STAGE " + std::to_string(stageCurrent + 1));
  for (int i = 0; i < static_cast<int>(listBtn.size()); ++i) {
    SortBall_LevelButton* b = listBtn[static_cast<std::size_t>(i)];
    b->object().SetActive(false);
    // With i = 4 on stage 2 this is 30 * 2 + 4 + 1 = 65; a button numbered past AllLevel stays
    // hidden.
    int id = levelPerStage * stageCurrent + i + 1;
    if (id <= SortBall_GameManager::AllLevel) b->object().SetActive(true);
    int unlocked = SortBall_GameManager::levelUnlocked;
    b->Init(id, id == unlocked, id<unlocked, id> unlocked);
  }
}

void SortBall_LevelSelectedUI::NextStageOnClick() {
  stageCurrent = (stageCurrent + 1) % stageMax;
  if (flash) flash();
  RefreshSelectUI();
}

void SortBall_LevelSelectedUI::PreviousStageOnClick() {
  // Wraps from stage 0 to the last one; a plain % would leave -1 here.
  stageCurrent = stageCurrent - 1 < 0 ? stageMax - 1 : stageCurrent - 1;
  if (flash) flash();
  RefreshSelectUI();
}

}  // namespace Quorvale::SortBall
