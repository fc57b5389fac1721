/*
 * Pages through the levels with a fixed set of buttons that are relabelled, not rebuilt, at each
 * stage turn. Enabling the screen works out the stage to open and the stage count, builds the
 * buttons if there are none yet, and refreshes them. Next and previous only move stageCurrent and
 * refresh again.
 */
#include "games/onestroke/OneStroke_LevelSelectedUI.hpp"

#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "games/onestroke/OneStroke_GameManager.hpp"
#include "games/onestroke/OneStroke_LevelButton.hpp"

namespace Quorvale::OneStroke {
using namespace engine;

void OneStroke_LevelSelectedUI::Start() {
  if (nextStageBtn) nextStageBtn->onClick.AddListener([this] { NextStageOnClick(); });
  if (previousStageBtn) previousStageBtn->onClick.AddListener([this] { PreviousStageOnClick(); });
}

void OneStroke_LevelSelectedUI::OnEnable() {
  // Opens on the stage of the highest unlocked level: with 30 a stage, level 30 gives 29 / 30 = 0
  // and level 31 gives 30 / 30 = 1.
  stageCurrent = std::max(0, (OneStroke_GameManager::LevelUnlock - 1) / levelPerStage);
  // 758 levels at 30 a stage give 25 + 1 = 26 stages, the last one partly filled.
  stageMax = OneStroke_GameManager::AllLevel / levelPerStage + 1;
  Init();
}

void OneStroke_LevelSelectedUI::Init() {
  if (listBtn.empty()) GenerateListButton();
  RefreshSelectUI();
}

void OneStroke_LevelSelectedUI::GenerateListButton() {
  if (!btnPrefab || !contentLevel) return;
  for (int i = 0; i < levelPerStage; ++i) listBtn.push_back(&btnPrefab(*contentLevel, i));
}

void OneStroke_LevelSelectedUI::RefreshSelectUI() {
  if (stageName) stageName->text = "Stage " + std::to_string(stageCurrent + 1);
  const int32_t unlocked = OneStroke_GameManager::LevelUnlock;
  for (size_t i = 0; i < listBtn.size(); ++i) {
    OneStroke_LevelButton* b = listBtn[i];
    // Stage index 25 starts at 30 * 25 + 0 + 1 = 751; its ninth button would be 759, past the last
    // level, and stays hidden.
    const int32_t id = levelPerStage * stageCurrent + static_cast<int32_t>(i) + 1;
    b->object().SetActive(false);
    if (id > OneStroke_GameManager::AllLevel) continue;
    b->object().SetActive(true);
    b->Init(id, id == unlocked, id<unlocked, id> unlocked);
  }
}

void OneStroke_LevelSelectedUI::NextStageOnClick() {
  stageCurrent = stageMax > 0 ? (stageCurrent + 1) % stageMax : 0;
  if (flash) flash();
  RefreshSelectUI();
}

void OneStroke_LevelSelectedUI::PreviousStageOnClick() {
  stageCurrent = stageCurrent - 1 < 0 ? stageMax - 1 : stageCurrent - 1;
  if (flash) flash();
  RefreshSelectUI();
}

}  // namespace Quorvale::OneStroke
