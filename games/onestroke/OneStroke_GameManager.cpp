#include "games/onestroke/OneStroke_GameManager.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "games/onestroke/OneStroke_BallAgent.hpp"
#include "games/onestroke/OneStroke_Pooling.hpp"
#include "games/onestroke/OneStroke_RepeatBox.hpp"
#include "games/onestroke/OneStroke_SoundManager.hpp"
#include "games/onestroke/OneStroke_UIController.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubServices.hpp"

namespace Quorvale::OneStroke {
using namespace engine;

// ---- statics ----

void OneStroke_GameManager::LevelCurrent(int32_t value) {
  pLevel = value;
  if (value > LevelUnlock) {
    pLevel = std::min(pLevel, AllLevel);
    LevelUnlock = pLevel;
    Store::SetInt(LevelUnlock_KEY, LevelUnlock);
  }
}

void OneStroke_GameManager::HintCount(int32_t value) {
  hintCount = value;
  Store::SetInt(HintCount_KEY, value);
  if (Exists())
    if (auto* gm = Instance(); gm && gm->ui) gm->ui->UpdateHintText(value);
}

void OneStroke_GameManager::ResetStatics() {
  AllLevel = 758;
  pLevel = 1;
  LevelUnlock = 0;
  hintCount = 5;
  GameWinEvent.RemoveAllListeners();
  ResetInstance();
}

// ---- flow ----

void OneStroke_GameManager::Start() {
  LoadData();
  SetUp(false, false);
  HubServices::PushRecentGame(kHubId);
}

void OneStroke_GameManager::LoadData() {
  if (!Store::HasKey(GameName)) {
    Store::SetInt(GameName, 1);
    Store::SetInt(LevelUnlock_KEY, 1);
    Store::SetInt(HintCount_KEY, 1);
  }
  LevelCurrent(Store::GetInt(LevelUnlock_KEY, 1));
  HintCount(Store::GetInt(HintCount_KEY, 1));
}

void OneStroke_GameManager::SetUp(bool ads, bool replay) {
  if (ADSManager::Instance()) {
    ADSManager::Instance()->HideBanner();
    ADSManager::Instance()->ShowBanner(false, true);
  }
  if (auto* pool = OneStroke_Pooling::Instance()) pool->ResetPool();
  if (ui) {
    ui->HideLevelSelect();
    ui->OpenSplashScreen();
  }
  // A hand walk or a pending win popup of the level before ends here.
  StopAllSequences();
  hintWalk_ = {};
  LoadLevel();
  ShowRate();
  GM_Firebase::Firebase_OnPlayingGame(kAnalyticsName, pLevel);
  if (ui && !levelError_.empty()) ui->ShowNotify("Level " + std::to_string(pLevel) + " cannot be loaded.");
  if (pLevel == 1) {
    if (ui) ui->OpenPopupLevel1();
    StartHintWalk();
  } else if (pLevel == 2) {
    StartHintWalk();
  }
  if (ui && pLevel == levelDir) ui->ShowTutorialDir();
  if (ui && pLevel == levelRepeat) ui->ShowTutorialRepeat();
  if (ads && ADSManager::Instance()) ADSManager::Instance()->OpenFullAdsBySeconds();
  if (replay && ADSManager::Instance()) ADSManager::Instance()->OpenFullAdsOnReplay();
}

void OneStroke_GameManager::ShowRate() {
  if (pLevel == 3 && !GM_Utils::SHOWRATEME && ratebox) ratebox->Open();
}

SequenceHandle OneStroke_GameManager::WaitForAction(float delay, std::function<void()> action) {
  return Run([](float d, std::function<void()> a) -> Sequence {
    co_await Wait{d};
    if (a) a();
  }(delay, std::move(action)));
}

// ---- the board ----

bool OneStroke_GameManager::ReadLevel(OneStroke_Level& out) {
  const std::string path = "onestroke/lvl" + std::to_string(pLevel);
  auto fail = [&](const std::string& reason) {
    levelError_ = reason;
    const std::string text = "[OneStroke_GameManager] " + path + ": " + reason;
    Log::Error(text);
    GM_Firebase::LogException(text);
    return false;
  };
  std::optional<std::string> text = Paths::ReadResourceText(path);
  if (!text) return fail("missing level file");
  LevelReadResult read = OneStroke::ReadLevel(*text);
  if (!read.level) {
    Log::Info("Cannot deserialize");
    return fail("unreadable level file: " + read.error);
  }
  if (std::string reason = Validate(*read.level); !reason.empty()) return fail("level refused: " + reason);
  out = std::move(*read.level);
  return true;
}

void OneStroke_GameManager::LoadLevel() {
  board_.Clear();
  levelError_.clear();
  listBalls.clear();
  edges.clear();
  for (auto& row : repeatBoxes) row.fill(nullptr);
  levelMain = {};
  entered_ = nullptr;
  pointer_.reset();
  isClickUI = false;
  IsEndTutorial = true;
  if (handTutorial) handTutorial->object().SetActive(false);
  if (mainLr) mainLr->SetPositionCount(0);
  if (ui) ui->UpdateBackText(0);
  if (!ReadLevel(levelMain)) return;
  board_.Load(levelMain);
  edges = levelMain.edges;
  BuildBoard();
}

void OneStroke_GameManager::BuildBoard() {
  OneStroke_Pooling* pool = OneStroke_Pooling::Instance();
  if (!pool) return;
  const Graph& g = levelMain.graph;
  Vec2 o{-g.width / 2 / 100, -g.height / 2 / 100};
  // Level 4's picture sits one scale unit higher.
  if (pLevel == 4) o.y = -(g.height - 200) / 2 / 100;
  float lowest = 0;
  for (const Vertice& v : levelMain.vertices) lowest = std::min(lowest, o.y + v.y / 100);
  const float k = ScaleAboveButtons(
      0.9f * static_cast<float>(Screen::height()) / static_cast<float>(std::max(1, Screen::width())), lowest);
  for (const Vertice& v : levelMain.vertices) {
    OneStroke_BallAgent* ball = pool->GetBall();
    if (!ball) continue;
    ball->Init(v.id, k * (o.x + v.x / 100), k * (o.y + v.y / 100), GameWinEvent);
    listBalls[v.id] = ball;
  }
  const Color lineColour = Color::Hex(("#" + levelMain.color.line_tmp).c_str());
  // One line, one label and one arrow per pair of balls, however often the file lists it.
  std::array<std::array<bool, kTableSize>, kTableSize> drawn{};
  std::vector<OneWayMark> oneWay;
  std::vector<CountLabel> labels;
  for (const Edge& e : edges) {
    const int32_t s = ConvertStringToNumber(e.start), t = ConvertStringToNumber(e.end);
    Log::Info("Start: " + e.start + "-End: " + e.end + "-ID: " + std::to_string(e.id) +
              "-Repeat: " + std::to_string(e.repeat) + "-Locked:" + (e.locked ? "True" : "False"));
    if (drawn[s][t]) continue;
    drawn[s][t] = drawn[t][s] = true;
    const Vec2 a = listBalls.at(e.start)->GetPosition(), b = listBalls.at(e.end)->GetPosition();
    if (LineRenderer* line = pool->GetLine()) {
      line->SetPositions({{a.x, a.y, 0}, {b.x, b.y, 0}});
      line->SetColor(lineColour);
    }
    const Vec2 mid = Vec2::Lerp(a, b, 0.5f);
    if (board_.Remaining(s, t) > 1)
      if (OneStroke_RepeatBox* box = pool->GetRepeatBox()) {
        box->Init(board_.Remaining(s, t), mid);
        labels.push_back({mid, box, board_.Remaining(s, t), a, b});
        repeatBoxes[s][t] = repeatBoxes[t][s] = box;
      }
    if (e.locked)
      if (SceneObject* arrow = pool->GetArrow()) {
        const float degrees = std::atan2(b.y - a.y, b.x - a.x) * 57.29578f - 90.f;
        arrow->transform().SetLocalEulerAngles({0, 0, degrees});
        const bool counted = repeatBoxes[s][t] != nullptr;
        oneWay.push_back({arrow, a, b, counted ? static_cast<int>(labels.size()) - 1 : -1});
      }
  }
  // A count's label: 84 canvas units square.
  float labelHalf = 0.42f;
  if (Camera* cam = Camera::main()) {
    Canvas* canvas = ui ? ui->object().GetComponent<Canvas>() : nullptr;
    if (canvas && cam->pixelsPerUnit() > 0) labelHalf = 42 * canvas->scaleFactor() / cam->pixelsPerUnit();
  }
  PlaceArrows(oneWay, labels, labelHalf);
}

float OneStroke_GameManager::ScaleAboveButtons(float k, float lowest) const {
  // Replay, Undo and Hint: 170 canvas units tall, their middles 270 up from the foot.
  static constexpr float kButtonsTop = 270 + 85 + 12;
  Camera* cam = Camera::main();
  Canvas* canvas = ui ? ui->object().GetComponent<Canvas>() : nullptr;
  if (!cam || !canvas || canvas->scaleFactor() <= 0 || lowest >= 0) return k;
  const float top = cam->ScreenToWorldPoint({0, kButtonsTop * canvas->scaleFactor()}).y;
  const float room = -top - kBallRadius * 1.15f;  // from the centre down to the lowest ball's middle
  if (room <= 0) return k;
  return std::min(k, room / -lowest);
}

// Each arrow goes on its line where it keeps clear of the balls and of the arrows placed before it:
// the middle when it can, else the first free place out from it, else the clearest place at a size
// that fits there. Lines that cross or run close would otherwise draw their arrows over each other.
void OneStroke_GameManager::PlaceArrows(const std::vector<OneWayMark>& marks, std::vector<CountLabel>& labels,
                                        float labelHalf) {
  std::vector<std::pair<Vec2, float>> placed;  // centre and half side of the box each arrow covers
  for (const OneWayMark& m : marks) {
    auto* sr = m.arrow->GetComponent<SpriteRenderer>();
    const float r = sr && sr->sprite ? sr->sprite->worldSize().x / 2 : 0.4f;
    // A turned arrow covers a larger box on the screen: half its side times |cos| + |sin| of its turn.
    const Vec2 d = m.to - m.from;
    const float half = r * (std::fabs(d.x) + std::fabs(d.y)) / std::max(d.Length(), 1e-4f);
    // How far the arrow's box at `at` could reach before it touches a ball, an arrow placed before or
    // a count; with its own line's count at `own` (and that count's room from the balls) too.
    auto room = [&](Vec2 at, std::optional<Vec2> own) {
      float least = 1e9f, ownLeast = 1e9f;
      auto apart = [](Vec2 p, Vec2 c, float other) {
        return std::max(std::fabs(p.x - c.x), std::fabs(p.y - c.y)) - other;  // boxes: apart along x or y
      };
      for (const auto& [id, ball] : listBalls) {
        least = std::min(least, Vec2::Distance(at, ball->GetPosition()) - kBallRadius);
        if (own) ownLeast = std::min(ownLeast, Vec2::Distance(*own, ball->GetPosition()) - kBallRadius - labelHalf);
      }
      for (const auto& [c, ch] : placed) {
        least = std::min(least, apart(at, c, ch));
        if (own) ownLeast = std::min(ownLeast, apart(*own, c, ch + labelHalf));
      }
      for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
        if (i == m.label) continue;
        least = std::min(least, apart(at, labels[static_cast<size_t>(i)].at, labelHalf));
        if (own) ownLeast = std::min(ownLeast, apart(*own, labels[static_cast<size_t>(i)].at, 2 * labelHalf));
      }
      if (own) least = std::min({least, apart(at, *own, labelHalf), half * 1.05f + ownLeast});
      return least;
    };
    // Alone on its line: the middle when it is clear, else the first clear place out from it. Beside
    // its line's count: the two share the middle, one either side. Else the clearest place found.
    Vec2 best = Vec2::Lerp(m.from, m.to, 0.5f);
    std::optional<Vec2> bestOwn;
    float bestRoom = -1e9f;
    for (int i = 0; i <= 20 && bestRoom < half * 1.05f; ++i) {
      const float side = i % 2 ? 1.f : -1.f, step = static_cast<float>((i + 1) / 2);
      const float t = m.label < 0 ? 0.5f + side * 0.03f * step : 0.5f + side * (0.12f + 0.02f * step);
      const Vec2 at = Vec2::Lerp(m.from, m.to, t);
      std::optional<Vec2> own;
      if (m.label >= 0) own = Vec2::Lerp(m.from, m.to, 1.f - t);
      if (const float here = room(at, own); here > bestRoom) best = at, bestOwn = own, bestRoom = here;
    }
    const float scale = std::clamp(bestRoom / (half * 1.05f), 0.45f, 1.f);
    m.arrow->transform().SetPosition({best.x, best.y, 0});
    m.arrow->transform().SetLocalScale(scale);
    placed.push_back({best, half * scale});
    if (bestOwn) {
      CountLabel& l = labels[static_cast<size_t>(m.label)];
      l.at = *bestOwn;
      l.box->Init(l.count, l.at);
    }
  }
  SpreadLabels(labels, placed, labelHalf);
}

// A count still over another count or an arrow (lines that cross near their middles) moves along its
// own line to the first place clear of them and of the balls, else the clearest.
void OneStroke_GameManager::SpreadLabels(std::vector<CountLabel>& labels,
                                         const std::vector<std::pair<Vec2, float>>& arrows, float labelHalf) {
  auto apart = [](Vec2 p, Vec2 c, float other) { return std::max(std::fabs(p.x - c.x), std::fabs(p.y - c.y)) - other; };
  for (size_t i = 0; i < labels.size(); ++i) {
    auto room = [&](Vec2 at) {
      float least = 1e9f;
      for (const auto& [id, ball] : listBalls)
        least = std::min(least, Vec2::Distance(at, ball->GetPosition()) - kBallRadius - labelHalf);
      for (const auto& [c, ch] : arrows) least = std::min(least, apart(at, c, ch + labelHalf));
      for (size_t j = 0; j < labels.size(); ++j)
        if (j != i) least = std::min(least, apart(at, labels[j].at, 2 * labelHalf));
      return least;
    };
    CountLabel& l = labels[i];
    float best = room(l.at);
    Vec2 bestAt = l.at;
    for (int k = 1; k <= 16 && best < 0; ++k) {
      const float t = 0.5f + (k % 2 ? 1.f : -1.f) * 0.025f * static_cast<float>((k + 1) / 2);
      const Vec2 at = Vec2::Lerp(l.from, l.to, t);
      if (const float here = room(at); here > best) best = here, bestAt = at;
    }
    if (bestAt.x != l.at.x || bestAt.y != l.at.y) l.at = bestAt, l.box->Init(l.count, l.at);
    // Nowhere clear on a crowded board: smaller, so that it keeps to its own place (its digit still reads).
    const float scale = best < 0 ? std::max(0.5f, (labelHalf + best) / labelHalf) : 1.f;
    l.box->transform().SetLocalScale(scale);
  }
}

OneStroke_BallAgent* OneStroke_GameManager::current() const {
  const auto& head = board_.current();
  if (!head) return nullptr;
  auto it = listBalls.find(*head);
  return it == listBalls.end() ? nullptr : it->second;
}

// ---- rules ----

void OneStroke_GameManager::Show(const StepOutcome& outcome) {
  if (outcome.accepted && board_.stroke().size() > 1) OneStroke_SoundManager::SlideSound();
  if (outcome.oneWayRefused && ui) ui->ShowTutorialDir();
  SyncLabels();
  if (ui) ui->UpdateBackText(static_cast<int>(board_.undoCount()));
  RedrawStroke();
  if (outcome.won) {
    Log::Info("WIN");
    GameWinEvent.Invoke();
    OneStroke_UIController* controller = ui;
    WaitForAction(kWinPopupDelay, [controller] {
      if (controller) controller->ShowWinPopup();
    });
  }
}

StepOutcome OneStroke_GameManager::Take(const std::optional<StrokeMove>& move) {
  return move ? board_.Apply(*move) : StepOutcome{};
}

bool OneStroke_GameManager::CheckEdge(OneStroke_BallAgent& a, OneStroke_BallAgent& b) {
  const StepOutcome outcome = Take(board_.InterpretStep(a.ID, b.ID));
  Show(outcome);
  return outcome.accepted;
}

bool OneStroke_GameManager::CheckWin() { return board_.CheckWin(); }

void OneStroke_GameManager::UndoMovement() {
  // A won level keeps its stroke: the popup opens and pays for what was drawn.
  if (board_.IsWin()) return;
  if (!board_.UndoMovement()) {
    if (ui) ui->ShowNotify(kUndoRefused);
    Log::Info("Cannot move back");
    return;
  }
  Show({});
}

void OneStroke_GameManager::SyncLabels() {
  for (int32_t s = 0; s < kTableSize; ++s)
    for (int32_t e = s + 1; e < kTableSize; ++e)
      if (OneStroke_RepeatBox* box = repeatBoxes[s][e]) box->UpdateText(board_.Remaining(s, e));
}

void OneStroke_GameManager::RedrawStroke() {
  if (!mainLr) return;
  std::vector<Vec3> points;
  for (const std::string& id : board_.stroke()) {
    auto it = listBalls.find(id);
    if (it == listBalls.end()) continue;
    const Vec2 p = it->second->GetPosition();
    points.push_back({p.x, p.y, 0});
  }
  if (!points.empty() && pointer_ && !isClickUI) points.push_back({pointer_->x, pointer_->y, 0});
  mainLr->SetPositions(std::move(points));
}

}  // namespace Quorvale::OneStroke
