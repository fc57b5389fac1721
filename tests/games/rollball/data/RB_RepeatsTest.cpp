// No shipped level repeats another, the board turned or mirrored: a tile is its openings turned with
// the board, its arrows likewise, and whether it turns, is bolted, starts or finishes the path.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/games/rollball/RB_TestBoards.hpp"
#include "tests/support/NoRepeats.hpp"

namespace rbtest {
namespace {

// Sides as the catalogue numbers them (0 left, 1 up toward row y - 1, 2 right, 3 down), as steps.
constexpr std::array<std::pair<int, int>, 4> kSides = {{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};

// Where side s points once the board is turned by t.
int TurnSide(const levelrepeats::GridTurn& t, int s) {
  auto [dx, dy] = kSides[static_cast<size_t>(s)];
  if (t.code & 4) std::swap(dx, dy);
  if (t.code & 1) dx = -dx;
  if (t.code & 2) dy = -dy;
  for (int k = 0; k < 4; ++k)
    if (kSides[static_cast<size_t>(k)] == std::make_pair(dx, dy)) return k;
  return s;
}

// The file's arrow (1 left, 2 right, 3 down, 4 up) as a side, and back.
constexpr std::array<int, 5> kArrowSide = {-1, 0, 2, 3, 1};
constexpr std::array<int, 4> kSideArrow = {1, 4, 2, 3};

std::string TileToken(const Grid& g, const levelrepeats::GridTurn& t) {
  Openings open{0, 0, 0, 0};
  bool turns = false;
  if (g.start || g.finish) {
    const int side = RB_TileCatalogue::EndTemplateIndex(g.type);
    if (side >= 0) open[static_cast<size_t>(side)] = 1;
  } else if (const RB_TileKind* kind = Catalogue().Kind(g.type)) {
    open = kind->open;
    turns = kind->turn;
  }
  std::string token = g.start ? "S" : g.finish ? "F" : turns ? "T" : "t";
  Openings turned{0, 0, 0, 0};
  for (int s = 0; s < 4; ++s) turned[static_cast<size_t>(TurnSide(t, s))] = open[static_cast<size_t>(s)];
  for (int s = 0; s < 4; ++s)
    if (turned[static_cast<size_t>(s)]) token += "LURD"[s];
  if (g.locked) token += "#";
  if (g.diretion >= 1 && g.diretion <= 4)
    token +=
        "a" + std::to_string(kSideArrow[static_cast<size_t>(TurnSide(t, kArrowSide[static_cast<size_t>(g.diretion)]))]);
  return token;
}

std::string RollBallForm(const Level& level) {
  return levelrepeats::SmallestImage(level.col, level.row, levelrepeats::GridTurns::kAll,
                                     [&](const levelrepeats::GridTurn& t) {
                                       std::vector<std::string> cells(static_cast<size_t>(level.col * level.row), ".");
                                       for (const Grid& g : level.grid) {
                                         if (g.x < 0 || g.y < 0 || g.x >= level.col || g.y >= level.row) continue;
                                         const auto [tx, ty] = t.Map(g.x, g.y);
                                         cells[static_cast<size_t>(ty * t.w + tx)] = TileToken(g, t);
                                       }
                                       std::string text = std::to_string(t.w) + "x" + std::to_string(t.h) + ":";
                                       for (const std::string& c : cells) text += c + ",";
                                       return text;
                                     });
}

Level ReadLevel(int n) {
  std::string error;
  auto level = RB_LevelFile::Parse(ReadResource(RB_LevelFile::ResourcePath(n) + ".json"), &error);
  if (!level) throw std::runtime_error(RB_LevelFile::ResourcePath(n) + ": " + error);
  return *level;
}

// Level `level` turned by t as the player would lay it out again: every tile moved and replaced by the
// catalogue's kind with the turned openings; none when the catalogue lacks one.
std::optional<Level> Turned(const Level& level, const levelrepeats::GridTurn& t) {
  Level out;
  out.col = t.w;
  out.row = t.h;
  for (Grid g : level.grid) {
    std::tie(g.x, g.y) = t.Map(g.x, g.y);
    if (g.diretion >= 1 && g.diretion <= 4)
      g.diretion = kSideArrow[static_cast<size_t>(TurnSide(t, kArrowSide[static_cast<size_t>(g.diretion)]))];
    if (g.start || g.finish) {
      g.type = 7 + TurnSide(t, RB_TileCatalogue::EndTemplateIndex(g.type));
    } else {
      const RB_TileKind* kind = Catalogue().Kind(g.type);
      if (!kind) return std::nullopt;
      Openings want{0, 0, 0, 0};
      for (int s = 0; s < 4; ++s) want[static_cast<size_t>(TurnSide(t, s))] = kind->open[static_cast<size_t>(s)];
      const auto same = std::find_if(Catalogue().kinds.begin(), Catalogue().kinds.end(), [&](const RB_TileKind& k) {
        return k.open == want && k.turn == kind->turn && k.arrows == kind->arrows;
      });
      if (same == Catalogue().kinds.end()) return std::nullopt;
      g.type = same->type;
    }
    out.grid.push_back(g);
  }
  return out;
}

// The form sees through the board's turns and mirrors, and still tells a board with one tile moved.
TEST(RollBallLevelForms, ALevelTurnedOrMirroredHasItsFormAndAMovedTileDoesNot) {
  const Level level = ReadLevel(200);
  const std::string form = RollBallForm(level);
  int checked = 0;
  for (const levelrepeats::GridTurn& t : levelrepeats::Turns(level.col, level.row, levelrepeats::GridTurns::kAll)) {
    const std::optional<Level> turned = Turned(level, t);
    if (!turned) continue;
    ++checked;
    EXPECT_EQ(RollBallForm(*turned), form) << "turn " << t.code;
  }
  EXPECT_GE(checked, 4);
  Level moved = level;
  for (Grid& g : moved.grid)
    if (!g.start && !g.finish && !g.locked) {
      g.x = (g.x + 1) % level.col;
      break;
    }
  EXPECT_NE(RollBallForm(moved), form);
}

TEST(RollBallLevelForms, NoLevelRepeatsAnotherTurnedOrMirrored) {
  std::vector<std::pair<int, std::string>> forms;
  for (int n = 1; n <= RB_LevelFile::kLastLevel; ++n) {
    forms.emplace_back(n, RollBallForm(ReadLevel(n)));
  }
  levelrepeats::ExpectNone(forms);
}

}  // namespace
}  // namespace rbtest
