// BlockFit's part of the move-path walk (tests/movepath/MovePath.hpp): its rules, input and moves,
// a shipped level, a solver's line and how the app is opened and touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

#include "games/blockfit/BoardManager.hpp"
#include "games/blockfit/InventoryStored.hpp"
#include "games/blockfit/rules/BlockBoard.hpp"
#include "games/blockfit/rules/ShapeDeal.hpp"
#include "games/blockfit/rules/TiledMap.hpp"
#include "tests/games/blockfit/game/BlockFitDriver.hpp"
#include "tests/movepath/MovePath.hpp"

namespace movepathtest {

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

INSTANTIATE_TYPED_TEST_SUITE_P(BlockFit, MovePath, BlockFitGame);

}  // namespace movepathtest
