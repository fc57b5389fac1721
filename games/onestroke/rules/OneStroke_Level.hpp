#pragma once
// A one-stroke level as its file holds it: balls, the edge list in stroke order, colours and the size
// of the design area. Reading and checking are pure functions, so the game, the tools and the fuzzers
// share them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::OneStroke {

// The tables of passes are this many vertices wide.
inline constexpr int kTableSize = 30;
// What one level may hold. A line needs 0 to kMaxRepeat passes (its label shows one digit); the
// lists are bounded so that a hostile file cannot make every frame slow. Shipped levels hold at
// most 4 passes a line, 64 lines and 30 balls.
inline constexpr int32_t kMaxRepeat = 9;
inline constexpr int kMaxEdges = kTableSize * kTableSize;
inline constexpr int kMaxVertices = 4 * kTableSize;
// Positions and the design area, in design units: finite, and the area not negative.
inline constexpr float kMaxCoordinate = 100000;

struct Edge {
  std::string start;
  std::string end;
  int32_t repeat = 1;
  bool locked = false;
  int32_t id = 0;
};

struct Vertice {
  std::string id;
  float x = 0;
  float y = 0;
};

struct Graph {
  float width = 0;
  float height = 0;
};

// Eleven colour texts, hex digits without "#"; only line_tmp is drawn.
struct ColorGame {
  std::string nav_bar_text, line_tmp, hint_circle, line_act, btn_circle, back, vertex, hint_color, nav_bar, line_def,
      hint_text;
};

struct OneStroke_Level {
  std::vector<Edge> edges;
  ColorGame color;
  std::vector<Vertice> vertices;
  Graph graph;
};

struct LevelReadResult {
  std::optional<OneStroke_Level> level;
  std::string error;  // why there is no level
};

// Vertex id to table index: digits and capital letters (A = 0 ... Z = 25) in base ten. Ids that would
// overflow give a value far outside the table.
int32_t ConvertStringToNumber(std::string_view a);

// The JSON text of a level file to its record; no record for text that is not a level.
LevelReadResult ReadLevel(std::string_view text);
// Empty when the record can be built; else the first reason it cannot (an index outside the tables,
// an edge end naming no vertex, a repeat outside 1 to kMaxRepeat, more lines or balls than the
// bounds, a position or size that is not finite or past kMaxCoordinate).
std::string Validate(const OneStroke_Level& level);
// The record as the files hold it, keys in the files' order.
std::string WriteLevel(const OneStroke_Level& level);
// The level as a puzzle, to find repeats: its graph up to the naming and placing of its balls, each
// line with its passes and, one-way, its direction. Two levels whose balls were only moved share it.
std::string CanonicalForm(const OneStroke_Level& level);

}  // namespace Quorvale::OneStroke
