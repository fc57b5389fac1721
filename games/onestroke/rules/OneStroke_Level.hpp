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
// an edge end naming no vertex, a negative repeat).
std::string Validate(const OneStroke_Level& level);
// The record as the files hold it, keys in the files' order.
std::string WriteLevel(const OneStroke_Level& level);

}  // namespace Quorvale::OneStroke
