// One test of the move path, passed by every game whose rules turn input into a move (interpret) and
// change their state in one place (apply): interpreting changes nothing, apply refuses what the rules
// refuse, and a solver's moves played through the game's real input, with touches injected at the
// views of each move in the headless app, reach the state the rules reach alone.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Paths.hpp"
#include "engine/core/Store.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "games/ballsort/SortBall_GameManager.hpp"
#include "games/ballsort/SortBall_TubeAgent.hpp"
#include "games/ballsort/rules/SortBallSolver.hpp"
#include "games/ballsort/rules/SortBallTap.hpp"
#include "games/ballsort/rules/SortBall_LevelGame.hpp"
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
#include "games/tripletile/Board.hpp"
#include "games/tripletile/Tile.hpp"
#include "games/tripletile/rules/TileLevel.hpp"
#include "games/tripletile/rules/TileRules.hpp"
#include "games/tripletile/rules/TileSolver.hpp"
#include "games/unblock/rules/UnblockBoard.hpp"
#include "games/unblock/rules/UnblockSolver.hpp"
#include "games/unblock/rules/Unblock_Map.hpp"
#include "tests/games/unblock/game/UnblockGameFixture.hpp"
#include "tests/support/WholeAppFixture.hpp"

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
    return Unblock_GameManager::Instance() ? &Unblock_GameManager::board : nullptr;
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

using Games = ::testing::Types<TripleTileGame, LightGame, BallSortGame, NumberPathGame, UnblockGame, DotPathGame>;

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
    for (const auto& in : G::Inputs(state)) {
      const auto first = G::Interpret(state, in);
      EXPECT_TRUE(G::Key(state) == G::Key(before));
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
