// One test of the move path, passed by every game whose rules turn input into a move (interpret) and
// change their state in one place (apply): interpreting changes nothing, apply refuses what the rules
// refuse, and a solver's moves played through the game's real input, with touches injected at the
// views of each move in the headless app, reach the state the rules reach alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Paths.hpp"
#include "engine/core/Store.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/ballsort/SortBall_GameManager.hpp"
#include "games/ballsort/SortBall_TubeAgent.hpp"
#include "games/ballsort/rules/SortBallSolver.hpp"
#include "games/ballsort/rules/SortBallTap.hpp"
#include "games/ballsort/rules/SortBall_LevelGame.hpp"
#include "games/blockfit/BoardManager.hpp"
#include "games/blockfit/InventoryStored.hpp"
#include "games/blockfit/rules/BlockBoard.hpp"
#include "games/blockfit/rules/ShapeDeal.hpp"
#include "games/blockfit/rules/TiledMap.hpp"
#include "games/dotpath/Board.hpp"
#include "games/dotpath/LoadScene.hpp"
#include "games/dotpath/rules/Level.hpp"
#include "games/dotpath/rules/StartSolver.hpp"
#include "games/dotpath/rules/StrokeBoard.hpp"
#include "games/light/PuzzleManager.hpp"
#include "games/light/rules/LightBoard.hpp"
#include "games/light/rules/LightSolver.hpp"
#include "games/numberpath/CN_GameManager.hpp"
#include "games/numberpath/rules/CN_PathRules.hpp"
#include "games/numberpath/rules/CN_Solver.hpp"
#include "games/onestroke/OneStroke_BallAgent.hpp"
#include "games/onestroke/OneStroke_GameManager.hpp"
#include "games/onestroke/rules/OneStroke_Board.hpp"
#include "games/pixel/GameController.hpp"
#include "games/pixel/rules/PictureInformation.hpp"
#include "games/rollball/RB_GameManager.hpp"
#include "games/rollball/RB_Tile.hpp"
#include "games/rollball/rules/RB_Board.hpp"
#include "games/tripletile/Board.hpp"
#include "games/tripletile/Tile.hpp"
#include "games/tripletile/rules/TileLevel.hpp"
#include "games/tripletile/rules/TileRules.hpp"
#include "games/tripletile/rules/TileSolver.hpp"
#include "games/unblock/rules/UnblockBoard.hpp"
#include "games/unblock/rules/UnblockSolver.hpp"
#include "games/unblock/rules/Unblock_Map.hpp"
#include "tests/games/blockfit/game/BlockFitDriver.hpp"
#include "tests/games/unblock/game/UnblockGameFixture.hpp"
#include "tests/support/WholeAppFixture.hpp"
#include "tools/onestroke_gen/OneStrokeSolver.hpp"
#include "tools/rollball_gen/RB_Solver.hpp"

namespace movepathtest {

std::string Resource(const std::string& path) {
  auto text = engine::Paths::ReadResourceText(path);
  EXPECT_TRUE(text.has_value()) << path;
  return text.value_or("");
}

// A press and release at a world point, as a finger gives it, over two frames.
void TapWorld(engine::Camera* cam, engine::Vec2 world) {
  ASSERT_NE(cam, nullptr);
  const engine::Vec2 screen = cam->WorldToScreenPoint(world);
  engine::Input::InjectPress(screen);
  hubtest::Frames(1);
  engine::Input::InjectRelease(screen);
  hubtest::Frames(1);
}

// A finger down at one world point, over to another in three moves, and up there; a frame each.
void DragWorld(engine::Camera* cam, engine::Vec2 from, engine::Vec2 to) {
  ASSERT_NE(cam, nullptr);
  engine::Input::InjectPress(cam->WorldToScreenPoint(from));
  hubtest::Frames(1);
  for (int k = 1; k <= 3; ++k) {
    engine::Input::InjectMove(cam->WorldToScreenPoint(engine::Vec2::Lerp(from, to, static_cast<float>(k) / 3.f)));
    hubtest::Frames(1);
  }
  engine::Input::InjectRelease(cam->WorldToScreenPoint(to));
  hubtest::Frames(1);
}

// ---- the games, each as a traits struct ----
// Rules: the state the scene holds. Input: what a touch names. Move: what interpret makes of it.
// Start(): a shipped level as the rules build it. Inputs(s): every input worth trying in s.
// Solution(s): a solver's answer from s, as inputs. Refused(s): moves apply must refuse in s.
// Key(s): what must agree between the scene and the rules. Prepare (the stored keys before the hub
// boots), Open (the hub's tile), InScene (the scene's rules) and Give (a touch at the views) drive the
// app.

struct TripleTileGame {
  using Rules = Quorvale::Tesselot::TripleGame;
  using Input = Quorvale::Tesselot::Place;
  using Move = Quorvale::Tesselot::TileMove;

  static Rules Start() {
    using namespace Quorvale::Tesselot;
    std::string error;
    auto level = ParseLevel(Resource("Level/40"), &error);
    EXPECT_TRUE(level.has_value()) << error;
    const LevelShape shape = ShapeOf(*level);
    std::mt19937_64 rng(40);
    return Rules(shape, DrawKinds(shape.Tiles(), 40, rng));
  }
  static std::vector<Input> Inputs(const Rules& g) {
    std::vector<Input> out;
    for (int z = -1; z <= g.board().layers(); ++z)
      for (int y = -1; y <= g.board().height(); ++y)
        for (int x = -1; x <= g.board().width(); ++x) out.push_back({z, y, x});
    return out;
  }
  static std::optional<Move> Interpret(const Rules& g, const Input& p) { return g.Interpret(p); }
  static void Apply(Rules& g, const Move& m) { g.Apply(m); }
  static std::vector<Input> Solution(const Rules& g) {
    auto plan = Quorvale::Tesselot::TileSolver::Solve(g);
    EXPECT_TRUE(plan.won);
    return plan.order;
  }
  static std::vector<Move> Refused(const Rules& g) {
    std::vector<Move> out;
    for (const Input& p : Inputs(g))
      if (!g.Interpret(p)) out.push_back({p});
    return out;
  }
  static bool Won(const Rules& g) { return g.won(); }
  static const Rules& Key(const Rules& g) { return g; }

  static void Prepare() { engine::Store::SetInt("TilePuzzle", 40); }
  static void Open() {
    hubtest::Tap("Tesselot");
    hubtest::Seconds(3.8f);  // the hub's loading bar, then the layers slide in
  }
  static const Rules* InScene() {
    auto* b = Quorvale::Tesselot::Board::Instance();
    return b ? &b->game() : nullptr;
  }
  static void Give(const Input& p) {
    auto* t = Quorvale::Tesselot::Board::Instance()->TileAt(p);
    ASSERT_NE(t, nullptr);
    hubtest::Tap(t->object().name());
    hubtest::Seconds(0.6f);  // the slide into the tray, and a triple's leaving
  }
};

struct LightGame {
  using Rules = Quorvale::Brenlow::Puzzle::LightBoard;
  using Input = Quorvale::Brenlow::Puzzle::Tap;
  using Move = Quorvale::Brenlow::Puzzle::Tap;
  static constexpr int kLevel = 3;

  static Rules Start() {
    using namespace Quorvale::Brenlow::Puzzle;
    auto catalogue = ReadCatalogue(Resource(kCatalogueResource));
    EXPECT_TRUE(catalogue.catalogue.has_value()) << catalogue.error;
    auto read = ReadLevel(Resource(LevelResourcePath(kLevel)));
    EXPECT_TRUE(read.ok) << read.error;
    return LightBoard::FromLevel(read.level, *catalogue.catalogue);
  }
  static std::vector<Input> Inputs(const Rules& b) {
    std::vector<Input> out;
    for (int y = -1; y <= b.row(); ++y)
      for (int x = -1; x <= b.col(); ++x) out.push_back({x, y});
    return out;
  }
  static std::optional<Move> Interpret(const Rules& b, const Input& t) { return b.Interpret(t.x, t.y); }
  static void Apply(Rules& b, const Move& m) { b.Apply(m); }
  static std::vector<Input> Solution(const Rules& b) {
    auto r = Quorvale::Brenlow::Puzzle::LightSolver::Solve(b);
    EXPECT_TRUE(r.solved);
    return r.taps;
  }
  static std::vector<Move> Refused(const Rules& b) {
    std::vector<Move> out;
    for (const Input& t : Inputs(b))
      if (!b.Interpret(t.x, t.y)) out.push_back(t);
    return out;
  }
  static bool Won(const Rules& b) { return b.IsWon(); }
  static const Rules& Key(const Rules& b) { return b; }

  static void Prepare() {
    engine::Store::SetInt("Light", 1);
    engine::Store::SetInt("MAX", kLevel);
    engine::Store::SetInt("SOUND", 1);
  }
  static void Open() {
    hubtest::Tap("Light");
    hubtest::Seconds(3.5f);
  }
  static const Rules* InScene() {
    auto* pm = Quorvale::Brenlow::Puzzle::PuzzleManager::Instance();
    return pm ? &pm->board() : nullptr;
  }
  static void Give(const Input& t) {
    auto& pm = *Quorvale::Brenlow::Puzzle::PuzzleManager::Instance();
    const engine::Vec3 p = pm.CellPosition(t.x, t.y);
    TapWorld(pm.cameras.empty() ? engine::Camera::main() : pm.cameras.front(), {p.x, p.y});
    hubtest::Seconds(0.22f);  // the turn shows before the next tap
  }
};

// Ball sort: a tap names a tube; what it means depends on the tube already lifted from.
struct BallSortGame {
  struct Rules {
    Quorvale::SortBall::SortBallBoard board;
    std::optional<int> selected;
  };
  using Input = int;
  using Move = Quorvale::SortBall::SortBallTap;
  static constexpr int kLevel = 150;

  static Rules Start() {
    using namespace Quorvale::SortBall;
    auto read = ReadLevel(Resource(LevelResourcePath(kLevel)));
    EXPECT_TRUE(read.ok) << read.error;
    std::string why;
    auto board = SortBallBoard::FromLevel(read.level, &why);
    EXPECT_TRUE(board.has_value()) << why;
    return {board.value_or(SortBallBoard{}), std::nullopt};
  }
  static std::vector<Input> Inputs(const Rules& s) {
    std::vector<Input> out;
    for (int t = -1; t <= s.board.TubeCount(); ++t) out.push_back(t);
    return out;
  }
  static std::optional<Move> Interpret(const Rules& s, Input tube) {
    Move m = Move::Of(s.board, s.selected, tube);
    if (m.kind == Move::Kind::Nothing) return std::nullopt;
    return m;
  }
  static void Apply(Rules& s, const Move& m) {
    switch (m.kind) {
      case Move::Kind::Select:
        s.selected = m.tube;
        break;
      case Move::Kind::Drop:
        s.selected.reset();
        break;
      case Move::Kind::Move:
        if (s.board.Apply(m.move)) s.selected.reset();
        break;
      case Move::Kind::Nothing:
        break;
    }
  }
  static std::vector<Input> Solution(const Rules& s) {
    auto r = Quorvale::SortBall::SortBallSolver::Solve(s.board);
    EXPECT_TRUE(r.solved);
    std::vector<Input> out;
    for (const auto& m : r.moves) {
      out.push_back(m.from);
      out.push_back(m.to);
    }
    return out;
  }
  static std::vector<Move> Refused(const Rules& s) {
    std::vector<Move> out;
    for (int from = 0; from < s.board.TubeCount(); ++from)
      for (int to = 0; to < s.board.TubeCount(); ++to)
        if (s.board.CheckMove({from, to}) != Quorvale::SortBall::MoveCheck::Ok)
          out.push_back({Move::Kind::Move, from, {from, to}});
    return out;
  }
  static bool Won(const Rules& s) { return s.board.IsWon(); }
  static auto Key(const Rules& s) { return std::tuple(s.board.Tubes(), s.board.History().size(), s.selected); }

  static void Prepare() {
    engine::Store::SetInt("Sortball", 1);
    engine::Store::SetInt("Sortball level", kLevel);
  }
  static void Open() {
    hubtest::Tap("Sortball");
    hubtest::Seconds(3.f);
    if (engine::ScriptRunner::FindActive("SortBall_Popup/Panel/OK")) {
      hubtest::Tap("SortBall_Popup/Panel/OK");
      hubtest::Seconds(0.4f);
    }
  }
  static const Rules* InScene() {
    static Rules shown;
    auto* gm = Quorvale::SortBall::SortBall_GameManager::Instance();
    if (!gm) return nullptr;
    shown.board = gm->board();
    shown.selected.reset();
    const auto* lifted = Quorvale::SortBall::SortBall_GameManager::previousChoose.get();
    for (std::size_t i = 0; i < gm->listTubes.size(); ++i)
      if (lifted && gm->listTubes[i] == lifted) shown.selected = static_cast<int>(i);
    return &shown;
  }
  static void Give(Input tube) {
    auto& gm = *Quorvale::SortBall::SortBall_GameManager::Instance();
    const auto& t = *gm.listTubes.at(static_cast<std::size_t>(tube));
    TapWorld(engine::Camera::main(), {t.pivotPos.x, t.pivotPos.y + t.GetHeight() / 2 - 0.9f});
    hubtest::Seconds(0.3f);
  }
};

// Number path: a touch names a cell (in file order); the path grows from its end.
struct NumberPathGame {
  using Rules = Quorvale::ChainsNumber::CN_PathRules;
  using Input = int;
  using Move = int;
  static constexpr int kLevel = 40;

  static Quorvale::ChainsNumber::CN_Level Level() {
    using Quorvale::ChainsNumber::CN_LevelFile;
    auto read = CN_LevelFile::Parse(Resource(CN_LevelFile::ResourcePath(kLevel)));
    EXPECT_TRUE(read.ok) << read.error;
    return read.level;
  }
  static Rules Start() {
    Rules r;
    r.Load(Level());
    return r;
  }
  static std::vector<Input> Inputs(const Rules& r) {
    std::vector<Input> out;
    for (int c = -1; c <= static_cast<int>(r.cells.size()); ++c) out.push_back(c);
    return out;
  }
  static std::optional<Move> Interpret(const Rules& r, Input cell) {
    using Quorvale::ChainsNumber::CN_StepKind;
    const CN_StepKind k = r.Test(cell);
    if (k == CN_StepKind::Refused || k == CN_StepKind::GuideFinished) return std::nullopt;
    return cell;
  }
  static void Apply(Rules& r, Move cell) { r.Step(cell); }
  static std::vector<Input> Solution(const Rules& r) {
    auto s = Quorvale::ChainsNumber::CN_Solver::Count(Level(), 1);
    EXPECT_EQ(s.solutions, 1);
    std::vector<Input> out;
    for (std::size_t i = 1; i < s.first.size(); ++i) out.push_back(r.CellAt(s.first[i] % r.col, s.first[i] / r.col));
    return out;
  }
  static std::vector<Move> Refused(const Rules& r) {
    std::vector<Move> out;
    for (Input c : Inputs(r))
      if (!Interpret(r, c) && c >= 0 && c < static_cast<int>(r.cells.size())) out.push_back(c);
    return out;
  }
  static bool Won(const Rules& r) { return r.Won(); }
  static auto Key(const Rules& r) {
    std::vector<int> numbers;
    for (const auto& c : r.cells) numbers.push_back(c.idNumberTemp);
    return std::tuple(numbers, r.stackPoints, r.hashNumber, r.countNumber, r.movements.size());
  }

  static void Prepare() {
    engine::Store::SetInt("NUMBER CONNECT", 1);
    engine::Store::SetInt("MAX NUMBERCONNECT", kLevel);
    engine::Store::SetInt("HINT NUMBERCONNECT", 5);
  }
  static void Open() {
    hubtest::Tap("NumberConnect");
    hubtest::Seconds(3.f);
  }
  static Quorvale::ChainsNumber::CN_GameManager* Game() {
    using Quorvale::ChainsNumber::CN_GameManager;
    return CN_GameManager::Exists() ? CN_GameManager::Instance() : nullptr;
  }
  static const Rules* InScene() { return Game() ? &Game()->rules : nullptr; }
  // One finger from the path's end onto the cell, lifted there: a step of the drag the game reads.
  static void Give(Input cell) {
    auto* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    auto at = [&](int c) {
      const engine::Vec3 w = Game()->CellPosition(c);
      return cam->WorldToScreenPoint({w.x, w.y});
    };
    engine::Input::InjectPress(at(Game()->rules.End()));
    hubtest::Frames(2);
    engine::Input::InjectMove(at(cell));
    hubtest::Frames(2);
    engine::Input::InjectRelease(at(cell));
    hubtest::Frames(1);
  }
};

// Unblock: a drag names a car and how many cells it asks along the car's axis.
struct UnblockGame {
  using Rules = Quorvale::Unblock::UnblockBoard;
  struct Input {
    int car = 0;
    int cells = 0;
  };
  using Move = Quorvale::Unblock::UnblockSlideMove;
  static constexpr int kLevel = 300;

  static Rules Start() {
    Rules b;
    b.Place(Quorvale::Unblock::Unblock_Map().getLevel(kLevel));
    return b;
  }
  static std::vector<Input> Inputs(const Rules& b) {
    std::vector<Input> out;
    for (int car = -1; car <= static_cast<int>(b.CarCount()); ++car)
      for (int cells = -6; cells <= 6; ++cells) out.push_back({car, cells});
    return out;
  }
  static std::optional<Move> Interpret(const Rules& b, const Input& in) {
    if (in.car < 0) return std::nullopt;
    return b.Interpret(static_cast<std::size_t>(in.car), in.cells);
  }
  static void Apply(Rules& b, const Move& m) { b.Apply(m); }
  static int Along(const Rules& b, int car, int x, int y) {
    const auto& c = b.Car(static_cast<std::size_t>(car));
    using Quorvale::Unblock::UnblockCarShape;
    return UnblockCarShape::AxisOf(c.pType) == Quorvale::Unblock::UnblockAxis::HORIZONTAL ? x - c.x : y - c.y;
  }
  static std::vector<Input> Solution(const Rules& b) {
    Quorvale::Unblock::Unblock_CarMap map;
    map.pieces = b.Cars();
    Quorvale::Unblock::UnblockSolver solver;
    auto path = solver.SolvePath(map);
    EXPECT_TRUE(path.has_value());
    std::vector<Input> out;
    Rules s = b;
    for (const auto& m : path.value_or(std::vector<Quorvale::Unblock::UnblockMove>{})) {
      out.push_back({m.car, Along(s, m.car, m.x, m.y)});
      s.Slide(static_cast<std::size_t>(m.car), out.back().cells);
    }
    return out;
  }
  static std::vector<Move> Refused(const Rules& b) {
    std::vector<Move> out;
    for (const Input& in : Inputs(b))
      if (in.car >= 0 && in.car < static_cast<int>(b.CarCount()) && !Interpret(b, in))
        out.push_back({static_cast<std::size_t>(in.car), in.cells});
    return out;
  }
  static bool Won(const Rules& b) { return b.IsSolved(); }
  static auto Key(const Rules& b) { return std::tuple(b.Cars(), b.matrix()); }

  static void Prepare() {
    engine::Store::SetInt(Quorvale::Unblock::Unblock_GameManager::GameKEY, 1);
    engine::Store::SetInt(Quorvale::Unblock::Unblock_GameManager::LevelKEY, kLevel);
  }
  static void Open() {
    hubtest::Tap("Unblock");
    hubtest::Seconds(3.7f);  // the hub's loading bar, then the cars fly in
  }
  static const Rules* InScene() {
    using Quorvale::Unblock::Unblock_GameManager;
    return Unblock_GameManager::Instance() ? &Unblock_GameManager::Instance()->Board() : nullptr;
  }
  static void Give(const Input& in) {
    auto* gm = Quorvale::Unblock::Unblock_GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    unblocktest::DragCells(*gm->listCars.at(static_cast<std::size_t>(in.car)), in.cells);
    hubtest::Seconds(0.25f);
  }
};

// Dot path: the finger names a cell next to the stroke's end; the stroke grows onto it.
struct DotPathGame {
  using Rules = Trazel::StrokeBoard;
  using Input = Trazel::Cell;
  using Move = Trazel::Cell;
  static constexpr int kLevel = 30;

  static Trazel::Level Level() {
    auto read = Trazel::ReadLevel(Resource(Trazel::LevelResourcePath(kLevel)));
    EXPECT_TRUE(read.ok) << read.error;
    return read.level;
  }
  static Rules Start() {
    Rules b;
    const Trazel::Level level = Level();
    b.Load(level);
    Trazel::Cell start;
    EXPECT_TRUE(Rules::FindStart(level, &start));
    b.SetFirstPoint(start);
    return b;
  }
  static std::vector<Input> Inputs(const Rules& b) {
    std::vector<Input> out;
    for (int y = -1; y <= b.rows(); ++y)
      for (int x = -1; x <= b.cols(); ++x) out.push_back({x, y});
    return out;
  }
  static std::optional<Move> Interpret(const Rules& b, const Input& c) {
    if (!b.CanAdd(c)) return std::nullopt;
    return c;
  }
  static void Apply(Rules& b, const Move& c) { b.Add(c); }
  static std::vector<Input> Solution(const Rules& b) {
    auto r = Trazel::StartSolver::Solve(b.Columns(), b.current());
    EXPECT_TRUE(r.found);
    return r.stroke.empty() ? r.stroke : std::vector<Input>(r.stroke.begin() + 1, r.stroke.end());
  }
  static std::vector<Move> Refused(const Rules& b) {
    std::vector<Move> out;
    for (const Input& c : Inputs(b))
      if (!b.CanAdd(c)) out.push_back(c);
    return out;
  }
  static bool Won(const Rules& b) { return b.AllCovered(); }
  static auto Key(const Rules& b) { return std::tuple(b.stroke(), b.Columns()); }

  static void Prepare() {
    engine::Store::SetInt("Trazel", 0);
    engine::Store::SetInt("C", kLevel);
    engine::Store::SetInt("COIN", 0);
  }
  static void Open() {
    hubtest::Tap("TRZ");
    hubtest::Seconds(2.5f + Trazel::LoadScene::kSeconds + 0.2f);  // the hub's overlay, then the game's
  }
  static const Rules* InScene() {
    auto* b = Trazel::Board::Instance();
    return b ? &b->state : nullptr;
  }
  // The finger down on the stroke's end, over to the cell, and up.
  static void Give(const Input& c) {
    auto& board = *Trazel::Board::Instance();
    auto at = [&](Trazel::Cell cell) {
      const engine::Vec3 p = board.board.at(cell.x).at(cell.y)->transform().position();
      return engine::Camera::main()->WorldToScreenPoint({p.x, p.y});
    };
    engine::Input::InjectPress(at(board.state.current()));
    hubtest::Frames(1);
    engine::Input::InjectMove(at(c));
    hubtest::Frames(1);
    engine::Input::InjectRelease(at(c));
    hubtest::Frames(1);
  }
};

// One stroke: a press on a ball starts the stroke; a drag from the head onto a ball steps along an edge.
struct OneStrokeGame {
  using Rules = Quorvale::OneStroke::OneStroke_Board;
  using Input = Quorvale::OneStroke::BallTouch;
  using Move = Quorvale::OneStroke::StrokeMove;
  static constexpr int kLevel = 45;  // passes and one-way edges

  static Quorvale::OneStroke::OneStroke_Level Level() {
    using namespace Quorvale::OneStroke;
    LevelReadResult read = ReadLevel(Resource("onestroke/lvl" + std::to_string(kLevel)));
    EXPECT_TRUE(read.level.has_value()) << read.error;
    EXPECT_EQ(Validate(read.level.value_or(OneStroke_Level{})), "");
    return read.level.value_or(OneStroke_Level{});
  }
  static Rules Start() {
    Rules b;
    b.Load(Level());
    return b;
  }
  static std::vector<std::string> Balls(const Rules& b) {
    std::vector<std::string> out;
    for (const auto& e : b.edges())
      for (const std::string& id : {e.start, e.end})
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    return out;
  }
  static std::vector<Input> Inputs(const Rules& b) {
    std::vector<Input> out;
    for (const std::string& id : Balls(b))
      for (bool press : {true, false}) out.push_back({id, press});
    return out;
  }
  static std::optional<Move> Interpret(const Rules& b, const Input& t) { return b.Interpret(t); }
  static void Apply(Rules& b, const Move& m) { b.Apply(m); }
  // The search's stroke: a press on its first ball, then a drag onto each next one.
  static std::vector<Input> Solution(const Rules&) {
    auto r = Quorvale::OneStroke::OneStrokeSolver().Solve(Level());
    EXPECT_TRUE(r.solved);
    std::vector<Input> out;
    for (std::size_t i = 0; i < r.balls.size(); ++i) out.push_back({r.balls[i], i == 0});
    return out;
  }
  // Every move named on the level that the board cannot take now: a first ball while the stroke has a
  // head, a step not from the head or over a pair with no pass left, a one-way refusal on a two-way
  // edge or not from the edge's end; everything once won.
  static std::vector<Move> Refused(const Rules& b) {
    using K = Move::Kind;
    using Quorvale::OneStroke::ConvertStringToNumber;
    std::vector<Move> candidates, out;
    for (const std::string& id : Balls(b)) candidates.push_back({K::FirstBall, id, 0});
    for (std::size_t i = 0; i < b.edges().size(); ++i) {
      const auto& e = b.edges()[i];
      candidates.push_back({K::Forward, e.end, i});
      candidates.push_back({K::Backward, e.start, i});
      candidates.push_back({K::OneWayBack, e.start, i});
    }
    const auto& head = b.current();
    for (const Move& m : candidates) {
      bool refused = b.IsWin();
      if (m.kind == K::FirstBall) {
        refused |= head.has_value();
      } else {
        const auto& e = b.edges()[m.edge];
        const bool passLeft = b.Remaining(ConvertStringToNumber(e.start), ConvertStringToNumber(e.end)) > 0;
        const std::string& from = m.kind == K::Forward ? e.start : e.end;
        refused |= !head || *head != from;
        if (m.kind != K::OneWayBack) refused |= !passLeft;
        if (m.kind == K::Backward) refused |= e.locked;
        if (m.kind == K::OneWayBack) refused |= !e.locked;
      }
      if (refused) out.push_back(m);
    }
    return out;
  }
  static bool Won(const Rules& b) { return b.IsWin(); }
  static auto Key(const Rules& b) { return std::tuple(b.table(), b.stroke(), b.current(), b.undoCount(), b.IsWin()); }

  static void Prepare() {
    engine::Store::SetInt(Quorvale::OneStroke::OneStroke_GameManager::GameName, 1);
    engine::Store::SetInt(Quorvale::OneStroke::OneStroke_GameManager::LevelUnlock_KEY, kLevel);
    engine::Store::SetInt(Quorvale::OneStroke::OneStroke_GameManager::HintCount_KEY, 1);
  }
  static void Open() {
    hubtest::Tap("Onestroke");
    hubtest::Seconds(3.f);
  }
  static Quorvale::OneStroke::OneStroke_GameManager* Game() {
    using Quorvale::OneStroke::OneStroke_GameManager;
    return OneStroke_GameManager::Exists() ? OneStroke_GameManager::Instance() : nullptr;
  }
  static const Rules* InScene() { return Game() ? &Game()->board() : nullptr; }
  static engine::Vec2 At(const std::string& ball) { return Game()->listBalls.at(ball)->GetPosition(); }
  // A press is a tap on the ball; a step, one drag from the head's ball onto it.
  static void Give(const Input& t) {
    ASSERT_NE(Game(), nullptr);
    const auto& head = Game()->board().current();
    if (t.press || !head)
      TapWorld(engine::Camera::main(), At(t.ball));
    else
      DragWorld(engine::Camera::main(), At(*head), At(t.ball));
  }
};

// Roll ball: a drag on a tile names a direction to slide it, a tap a quarter turn.
struct RollBallGame {
  using Rules = Quorvale::RollBall::RB_Board;
  using Input = Quorvale::RollBall::RB_Touch;
  using Move = Quorvale::RollBall::RB_Move;
  static constexpr int kLevel = 68;  // slides and turns

  static Rules Start() {
    using namespace Quorvale::RollBall;
    std::string error;
    auto catalogue = RB_TileCatalogue::Parse(Resource(Quorvale::RollBall::RB_GameManager::kCatalogue), &error);
    EXPECT_TRUE(catalogue.has_value()) << error;
    auto level = RB_LevelFile::Parse(Resource(RB_LevelFile::ResourcePath(kLevel)), &error);
    EXPECT_TRUE(level.has_value()) << error;
    if (!catalogue || !level) return Rules{};
    return RB_Board::Build(*level, *catalogue);
  }
  static std::vector<std::optional<Quorvale::RollBall::DraggedDirection>> Gestures() {
    using Quorvale::RollBall::DraggedDirection;
    return {std::nullopt, DraggedDirection::Left, DraggedDirection::Right, DraggedDirection::Up,
            DraggedDirection::Down};
  }
  static std::vector<Input> Inputs(const Rules& b) {
    std::vector<Input> out;
    for (int t = -1; t <= static_cast<int>(b.tiles.size()); ++t)
      for (const auto& g : Gestures()) out.push_back({t, g});
    return out;
  }
  static std::optional<Move> Interpret(const Rules& b, const Input& t) { return b.Interpret(t); }
  static void Apply(Rules& b, const Move& m) { b.Apply(m); }
  // The breadth-first solver's steps, each as the touch on the tile that stands on its cell then.
  static std::vector<Input> Solution(const Rules& b) {
    auto r = Quorvale::RollBall::RB_Solver::Solve(b);
    EXPECT_TRUE(r.solved);
    std::vector<Input> out;
    Rules s = b;
    for (const auto& step : r.steps) {
      auto touch = s.TouchOf(step, s.HEIGHT);
      EXPECT_TRUE(touch.has_value()) << step.x << "," << step.y << " " << step.move;
      if (!touch) break;
      out.push_back(*touch);
      EXPECT_TRUE(s.ApplyStep(step, s.HEIGHT));
    }
    return out;
  }
  // Slides of locked tiles or into a cell that is taken or off the board, turns of tiles that do not
  // turn, and either on no tile.
  static std::vector<Move> Refused(const Rules& b) {
    using K = Move::Kind;
    using namespace Quorvale::RollBall;
    std::vector<Move> out;
    for (int i = -1; i <= static_cast<int>(b.tiles.size()); ++i) {
      const bool onTile = i >= 0 && i < static_cast<int>(b.tiles.size());
      const RB_TileState* t = onTile ? &b.tiles[static_cast<std::size_t>(i)] : nullptr;
      if (!t || !t->canRotate) out.push_back({K::Turn, i, DraggedDirection::Left});
      for (int side = 0; side < 4; ++side) {
        const DraggedDirection d = RB_Board::DirectionOfSide(side);
        if (!t || t->locked ||
            !b.IsEmptyTile(t->X + deltaX[static_cast<std::size_t>(side)],
                           t->Y + deltaY[static_cast<std::size_t>(side)]))
          out.push_back({K::Slide, i, d});
      }
    }
    return out;
  }
  static bool Won(const Rules& b) { return b.Solved(); }
  static auto Key(const Rules& b) {
    std::vector<int> cells;
    for (int y = 0; y < b.HEIGHT; ++y)
      for (int x = 0; x < b.WIDTH; ++x) cells.push_back(b.TileAt(x, y));
    return std::tuple(b.tiles, b.listMovements, cells);
  }

  static void Prepare() {
    engine::Store::SetInt(Quorvale::RollBall::RB_GameManager::kFirstRunKey, 1);
    engine::Store::SetInt(Quorvale::RollBall::RB_GameManager::kLevelKey, kLevel);
  }
  static void Open() {
    hubtest::Tap("RollBall");
    hubtest::Seconds(3.5f);  // the hub's loading bar, the doors and the opening
  }
  static Quorvale::RollBall::RB_GameManager* Game() {
    using Quorvale::RollBall::RB_GameManager;
    return RB_GameManager::Exists() ? RB_GameManager::Instance() : nullptr;
  }
  static const Rules* InScene() { return Game() ? &Game()->rules : nullptr; }
  static void Give(const Input& t) {
    ASSERT_NE(Game(), nullptr);
    const auto& tile = *Game()->tiles.at(static_cast<std::size_t>(t.tile));
    const engine::Vec2 centre = Quorvale::RollBall::RB_Tile::CellCentre(tile.X, tile.Y);
    if (!t.drag) {
      TapWorld(engine::Camera::main(), centre);
    } else {
      const int side = Quorvale::RollBall::RB_Board::SideOf(*t.drag);
      const engine::Vec2 way{0.8f * static_cast<float>(Quorvale::RollBall::deltaX[static_cast<std::size_t>(side)]),
                             0.8f * static_cast<float>(Quorvale::RollBall::deltaY[static_cast<std::size_t>(side)])};
      DragWorld(engine::Camera::main(), centre, centre + way);
    }
    hubtest::Seconds(0.25f);  // the slide or the turn shows before the next touch
  }
};

// Block fit: a drag names a waiting shape and the cell its anchor is dropped over; a line a drop fills
// is cleared (the scene's sweep is over 0.18 s after the drop) and scores.
struct BlockFitGame {
  struct Rules {
    Quorvale::BlockFit::BlockBoard board;
    int score = 0;
    std::vector<std::optional<Quorvale::BlockFit::ShapeData>> waiting;  // the deal's shapes; none once placed
  };
  struct Input {
    int shape = 0;
    Quorvale::BlockFit::Anchor at;
  };
  struct Move {
    int shape = 0;
    Quorvale::BlockFit::BlockMove drop;
    friend bool operator==(const Move&, const Move&) = default;
  };
  using Board = Quorvale::BlockFit::BlockBoard;

  // The tutorial's board and bar, then a deal of three drawn with a fixed seed.
  static Rules Start() {
    using namespace Quorvale::BlockFit;
    Rules r;
    auto map = ParseTiledMap(Resource(BoardManager::TutorialMapPath(1)), Board::kW * Board::kH);
    EXPECT_TRUE(map.ok) << map.error;
    for (auto [x, y] : TutorialCells(map.map, Board::kW, Board::kH)) r.board.SetTaken({x, y}, true);
    auto tutorial = ParseTutorial(Resource(BoardManager::kTutorialRecordPath));
    EXPECT_TRUE(tutorial.ok && !tutorial.tutorial.data.empty()) << tutorial.error;
    if (tutorial.ok && !tutorial.tutorial.data.empty()) r.waiting.push_back(tutorial.tutorial.data.front());
    auto stored = ParseStoredShape(Resource(BoardManager::kShapesPath));
    EXPECT_TRUE(stored.ok) << stored.error;
    std::mt19937 rng(7);
    for (int i = 0; i < 3 && stored.ok; ++i)
      r.waiting.push_back(
          stored.stored.datas.at(static_cast<std::size_t>(DrawShape(stored.stored, r.board, rng).index)));
    return r;
  }
  static std::vector<Input> Inputs(const Rules& r) {
    std::vector<Input> out;
    for (int i = -1; i <= static_cast<int>(r.waiting.size()); ++i)
      for (int top = -1; top <= Board::kH; ++top)
        for (int left = -1; left <= Board::kW; ++left) out.push_back({i, {top, left}});
    return out;
  }
  static std::optional<Move> Interpret(const Rules& r, const Input& in) {
    if (in.shape < 0 || in.shape >= static_cast<int>(r.waiting.size())) return std::nullopt;
    const auto& shape = r.waiting[static_cast<std::size_t>(in.shape)];
    if (!shape) return std::nullopt;
    auto drop = r.board.Interpret(*shape, in.at);
    if (!drop) return std::nullopt;
    return Move{in.shape, *drop};
  }
  static void Apply(Rules& r, const Move& m) {
    if (m.shape < 0 || m.shape >= static_cast<int>(r.waiting.size())) return;
    auto placed = r.board.Apply(m.drop);
    if (!placed) return;
    r.score += placed->points;
    for (int y : placed->rows)
      for (auto s : Board::RowSquares(y)) r.board.ClearStep(s);
    for (int x : placed->columns)
      for (auto s : Board::ColumnSquares(x)) r.board.ClearStep(s);
    r.waiting[static_cast<std::size_t>(m.shape)].reset();
  }
  // A greedy player: each waiting shape in turn where it scores most, the first such place from the
  // top left.
  static std::vector<Input> Solution(const Rules& start) {
    Rules r = start;
    std::vector<Input> out;
    for (int i = 0; i < static_cast<int>(r.waiting.size()); ++i) {
      std::optional<Input> best;
      int bestPoints = -1;
      for (int top = Board::kH - 1; top >= 0; --top)
        for (int left = 0; left < Board::kW; ++left)
          if (auto m = Interpret(r, {i, {top, left}})) {
            Board after = r.board;
            const int points = after.Apply(m->drop).value_or(Quorvale::BlockFit::Placement{}).points;
            if (points > bestPoints) bestPoints = points, best = Input{i, {top, left}};
          }
      EXPECT_TRUE(best.has_value()) << "shape " << i << " fits nowhere";
      if (!best) break;
      out.push_back(*best);
      Apply(r, *Interpret(r, *best));
    }
    return out;
  }
  // Every drop of a waiting shape over a square that is taken or off the board.
  static std::vector<Move> Refused(const Rules& r) {
    std::vector<Move> out;
    for (const Input& in : Inputs(r))
      if (in.shape >= 0 && in.shape < static_cast<int>(r.waiting.size()) &&
          r.waiting[static_cast<std::size_t>(in.shape)] && !Interpret(r, in))
        out.push_back({in.shape, {in.at, Board::Cover(*r.waiting[static_cast<std::size_t>(in.shape)], in.at)}});
    return out;
  }
  static bool Won(const Rules& r) {
    return std::none_of(r.waiting.begin(), r.waiting.end(), [](const auto& s) { return s.has_value(); });
  }
  // The squares and the score; the scene deals anew once its deal is used, which the rules cannot know.
  static auto Key(const Rules& r) {
    std::vector<bool> taken;
    for (int y = 0; y < Board::kH; ++y)
      for (int x = 0; x < Board::kW; ++x) taken.push_back(r.board.Taken({x, y}));
    return std::tuple(taken, r.score);
  }

  static void Prepare() {}  // a first run: the tutorial's board and bar
  static void Open() {
    hubtest::Tap("Jewel");
    hubtest::Seconds(3.f);
  }
  static const Rules* InScene() {
    static Rules shown;
    auto* bm = Quorvale::BlockFit::BoardManager::Instance();
    if (!bm || !bm->inventoryStored) return nullptr;
    shown.board = bm->board;
    shown.score = bm->SCORE();
    shown.waiting.clear();
    for (const auto& s : bm->inventoryStored->listShapesCurrent)
      if (s && s->object().activeInHierarchy() && !s->isRelease)
        shown.waiting.push_back(s->shapeData);
      else
        shown.waiting.push_back(std::nullopt);
    return &shown;
  }
  // The shape pressed in its slot and dragged so that its anchor is over the cell; the clearing's end.
  static void Give(const Input& in) {
    auto* bm = Quorvale::BlockFit::BoardManager::Instance();
    ASSERT_NE(bm, nullptr);
    auto* shape = bm->inventoryStored->listShapesCurrent.at(static_cast<std::size_t>(in.shape)).get();
    ASSERT_NE(shape, nullptr);
    blockfittest::BlockFitDriver([](int n) { hubtest::Frames(n); }).DropAt(*shape, in.at);
    hubtest::Seconds(0.4f);
  }
};

// Pixel paint: a tap names a cell, the colour selected and the power-up armed; the cells it paints
// take their own numbers.
struct PixelPaintGame {
  using Rules = Quorvale::PixelArt::PictureInformation;
  using Input = Quorvale::PixelArt::PaintTap;
  using Move = Quorvale::PixelArt::PaintMove;
  static constexpr const char* kPicture = "paint/pictures/cat.csv";  // the first of the first category

  static Rules Start() {
    Rules p(Resource(kPicture), kPicture);
    EXPECT_TRUE(p.Load()) << p.LoadError();
    return p;
  }
  static int Colours(const Rules& p) { return static_cast<int>(p.File().colors.size()); }
  // Every cell and the ring around the grid with its own number; every other one with the next number;
  // no colour, the bomb and the wand at every ninth.
  static std::vector<Input> Inputs(const Rules& p) {
    using Quorvale::PixelArt::PowerUp;
    std::vector<Input> out;
    for (int y = -1; y <= p.YCells(); ++y)
      for (int x = -1; x <= p.XCells(); ++x) {
        const int n = std::max(p.InGrid(x, y) ? p.NumberAt(x, y) : 0, 0);
        out.push_back({x, y, n, PowerUp::None, 0});
        if ((x + y) % 2 == 0) out.push_back({x, y, (n + 1) % Colours(p), PowerUp::None, 0});
        if ((x + 2 * y) % 9 != 0) continue;
        out.push_back({x, y, -1, PowerUp::None, 0});
        out.push_back({x, y, n, PowerUp::Bomb, 5});
        out.push_back({x, y, n, PowerUp::Wand, 0});
      }
    return out;
  }
  static std::optional<Move> Interpret(const Rules& p, const Input& t) { return p.Interpret(t); }
  static void Apply(Rules& p, const Move& m) { p.Apply(m); }
  // Each cell its number, a colour at a time: the palette moves on by itself as a colour completes.
  static std::vector<Input> Solution(const Rules& p) {
    std::vector<Input> out;
    for (int c = 0; c < Colours(p); ++c)
      for (int y = 0; y < p.YCells(); ++y)
        for (int x = 0; x < p.XCells(); ++x)
          if (p.NumberAt(x, y) == c && !p.IsPainted(x, y)) out.push_back({x, y, c});
    return out;
  }
  // Cells painted already, blank ones and one off the grid.
  static std::vector<Move> Refused(const Rules& p) {
    std::vector<Move> out{{{{-1, 0}}}, {{{p.XCells(), 0}}}};
    for (int y = 0; y < p.YCells(); ++y)
      for (int x = 0; x < p.XCells(); ++x)
        if (p.NumberAt(x, y) == -1 || p.IsPainted(x, y)) out.push_back({{{x, y}}});
    return out;
  }
  static bool Won(const Rules& p) { return p.IsLevelComplete(); }
  // A finished picture: the scene marks it completed and drops its progress, so only that counts.
  static auto Key(const Rules& p) {
    const bool done = p.completed || p.IsLevelComplete();
    std::vector<bool> painted, complete;
    for (int y = 0; y < p.YCells() && !done; ++y)
      for (int x = 0; x < p.XCells(); ++x) painted.push_back(p.NumberAt(x, y) >= 0 && p.IsPainted(x, y));
    for (int c = 0; c < Colours(p) && !done; ++c) complete.push_back(p.IsColorComplete(c));
    return std::tuple(done, painted, complete);
  }

  static void Prepare() {}
  static Quorvale::PixelArt::GameController* Game() {
    using Quorvale::PixelArt::GameController;
    return GameController::Exists() ? GameController::Instance() : nullptr;
  }
  static void Open() {
    hubtest::Tap("Paint");
    hubtest::Seconds(5.5f);  // the hub's overlay, then the game's own loading
    ASSERT_NE(Game(), nullptr);
    hubtest::Tap("item_" + Game()->CategoryInfos.at(0).PictureInfos.at(0)->Id());
    hubtest::Seconds(0.5f);  // the colouring screen slides in
  }
  static const Rules* InScene() { return Game() ? Game()->ActivePictureInfo : nullptr; }
  // The colour's swatch when another is selected, then a tap at the cell's centre.
  static void Give(const Input& t) {
    auto& gc = *Game();
    if (gc.selectedColorIndex != t.color) hubtest::Tap("Color" + std::to_string(t.color));
    ASSERT_EQ(gc.selectedColorIndex, t.color);
    const auto c = gc.pictureContentArea->GetWorldCorners();  // lower left, upper left, upper right, lower right
    const float w = static_cast<float>(gc.ActivePictureInfo->XCells());
    const float h = static_cast<float>(gc.ActivePictureInfo->YCells());
    const engine::Vec2 at{c[0].x + (static_cast<float>(t.x) + 0.5f) / w * (c[2].x - c[0].x),
                          c[0].y + (static_cast<float>(t.y) + 0.5f) / h * (c[2].y - c[0].y)};
    engine::Input::InjectPress(at);
    hubtest::Frames(1);
    engine::Input::InjectRelease(at);
    hubtest::Frames(1);
  }
};

using Games = ::testing::Types<TripleTileGame, LightGame, BallSortGame, NumberPathGame, UnblockGame, DotPathGame,
                               OneStrokeGame, RollBallGame, BlockFitGame, PixelPaintGame>;

template <class G>
class MovePath : public hubtest::WholeAppFixture {
 public:
  using Rules = typename G::Rules;
  // The states along the solver's line from the level's start, the start and the end included.
  static std::vector<Rules> Line() {
    Rules s = G::Start();
    std::vector<Rules> out{s};
    for (const auto& in : G::Solution(s)) {
      auto m = G::Interpret(s, in);
      EXPECT_TRUE(m.has_value()) << "a solver's move is refused by the game's input";
      if (!m) break;
      G::Apply(s, *m);
      out.push_back(s);
    }
    EXPECT_TRUE(G::Won(out.back()));
    return out;
  }
};
TYPED_TEST_SUITE(MovePath, Games);

TYPED_TEST(MovePath, InterpretChangesNothingAndAnswersTheSameTwice) {
  using G = TypeParam;
  for (const auto& state : TestFixture::Line()) {
    const auto before = state;
    const auto beforeKey = G::Key(before);
    for (const auto& in : G::Inputs(state)) {
      const auto first = G::Interpret(state, in);
      EXPECT_TRUE(G::Key(state) == beforeKey);
      EXPECT_EQ(first.has_value(), G::Interpret(before, in).has_value());
      if (first) {
        EXPECT_TRUE(*first == *G::Interpret(before, in));
      }
    }
  }
}

TYPED_TEST(MovePath, ApplyRefusesWhatTheRulesRefuseAndMovesTheLevelToItsEnd) {
  using G = TypeParam;
  const auto line = TestFixture::Line();
  ASSERT_GT(line.size(), 1u);
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    for (const auto& m : G::Refused(line[i])) {
      auto s = line[i];
      G::Apply(s, m);
      EXPECT_TRUE(G::Key(s) == G::Key(line[i])) << "step " << i;
    }
    EXPECT_FALSE(G::Key(line[i]) == G::Key(line[i + 1])) << "a move that changes nothing, step " << i;
  }
}

TYPED_TEST(MovePath, ASolversMovesThroughTheScenesInputReachTheRulesState) {
  using G = TypeParam;
  G::Prepare();
  this->BootToMenu();
  G::Open();
  const auto* scene = G::InScene();
  ASSERT_NE(scene, nullptr);
  typename G::Rules rules = *scene;  // the level as the scene drew it
  const auto solution = G::Solution(rules);
  ASSERT_FALSE(solution.empty());
  for (std::size_t i = 0; i < solution.size(); ++i) {
    auto m = G::Interpret(rules, solution[i]);
    ASSERT_TRUE(m.has_value()) << "step " << i;
    G::Apply(rules, *m);
    G::Give(solution[i]);
    scene = G::InScene();
    ASSERT_NE(scene, nullptr) << "step " << i;
    ASSERT_TRUE(G::Key(*scene) == G::Key(rules)) << "the scene and the rules part at step " << i;
  }
  EXPECT_TRUE(G::Won(rules));
}

}  // namespace movepathtest
