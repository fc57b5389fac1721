#pragma once
// The whole headless app with every built game, entered through the hub's "Light" tile, and helpers
// that play the light game as a finger does: presses at the cells' places on the screen.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Store.hpp"
#include "engine/device/Device.hpp"
#include "engine/json/JsonText.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Text.hpp"
#include "games/light/Cell.hpp"
#include "games/light/PuzzleManager.hpp"
#include "games/light/TimeCounting.hpp"
#include "games/light/rules/LightBoard.hpp"
#include "games/light/rules/LightSolver.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "hub/services/Toast.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace lighttest {

using Quorvale::Brenlow::Puzzle::Cell;
using Quorvale::Brenlow::Puzzle::PuzzleManager;

class LightFixture : public hubtest::WholeAppFixture {
 protected:
  void SetUp() override {
    WholeAppFixture::SetUp();
    engine::Network::Reset();
  }
  void TearDown() override {
    engine::Network::Reset();
    WholeAppFixture::TearDown();
  }

  // A returning player at `level` (written before the game first reads its keys).
  static void Returning(int level) {
    engine::Store::SetInt("Light", 1);
    engine::Store::SetInt("MAX", level);
    engine::Store::SetInt("SOUND", 1);
  }

  // From the splash through the hub's "Light" tile into the game.
  void EnterGame() {
    BootToMenu();
    ReEnter();
  }
  void ReEnter() {
    Tap("Light");
    Seconds(3.f);  // the hub's loading bar, then the template
    ASSERT_NE(PuzzleManager::Instance(), nullptr);
    ASSERT_NE(Find("LightGame"), nullptr);
  }
  void GoHome() {
    Tap("BtnHome");
    Seconds(2.f);
  }

  PuzzleManager& Game() { return *PuzzleManager::Instance(); }
  Quorvale::Brenlow::Puzzle::UI::TimeCounting& Clock() { return *Game().timeCounting; }
  Cell* CellAt(int x, int y) { return Game().CellAt(x, y); }

  void TapCell(int x, int y) {
    engine::Vec3 p = Game().CellPosition(x, y);
    engine::Vec2 screen = Game().cameras.front()->WorldToScreenPoint({p.x, p.y});
    engine::Input::InjectPress(screen);
    Frames(1);
    engine::Input::InjectRelease(screen);
    Frames(1);
  }

  // The board as the game holds it now.
  Quorvale::Brenlow::Puzzle::LightBoard Board() { return Game().board(); }

  // Taps the solver's answer for the board as it stands, giving each turn time to end.
  void PlayToWin() {
    auto r = Quorvale::Brenlow::Puzzle::LightSolver::Solve(Board());
    ASSERT_TRUE(r.solved);
    for (const auto& t : r.taps) {
      TapCell(t.x, t.y);
      Seconds(0.22f);
    }
    ASSERT_TRUE(PuzzleManager::WIN);
  }

  // The taps the level tool stored for `level`.
  static std::vector<Quorvale::Brenlow::Puzzle::Tap> StoredTaps(int level) {
    std::ifstream f(std::string(HUB_TEST_RESOURCES) + "/Light/solutions.json");
    std::stringstream s;
    s << f.rdbuf();
    std::vector<Quorvale::Brenlow::Puzzle::Tap> out;
    const nlohmann::json tree = engine::ParseJson<nlohmann::json>(s.str());
    for (const auto& t : tree.at("levels").at(static_cast<std::size_t>(level)).at("taps"))
      out.push_back({t.at(0).get<int>(), t.at(1).get<int>()});
    return out;
  }

  std::string TextOf(const std::string& name) {
    engine::SceneObject* o = Find(name);
    if (!o) return "<missing " + name + ">";
    auto* t = o->GetComponent<engine::Text>();
    return t ? t->text : "<no text>";
  }
  bool Active(const std::string& name) { return Find(name) != nullptr; }

  static int Events(const std::string& name) {
    int n = 0;
    for (const auto& e : Quorvale::AnalyticsSink::ReadEvents()) n += e.value("name", "") == name;
    return n;
  }
  static int LightPlays(const std::string& clip = "") {
    int n = 0;
    for (const auto& p : engine::Audio::Plays()) n += p.clip.rfind("sounds/light/" + clip, 0) == 0;
    return n;
  }

  // Lets the level's clock run out.
  void RunOutOfTime() {
    // Each second ends on the first frame past it, so a count of n takes a little over n seconds.
    const int start = Clock().TimeCount;
    for (int guard = 0; Clock().TimeCount > 0 && guard < (start + 2) * 70; ++guard) Frames(1);
    ASSERT_EQ(Clock().TimeCount, 0) << "from " << start << ", counting " << Clock().isContinueCounting;
    ASSERT_TRUE(Game().PAUSE);
  }
};

}  // namespace lighttest
