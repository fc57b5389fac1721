/*
 * Builds, checks, reads and writes block shapes held as rows of flags. ParseStoredShape puts each
 * shape through ValidateShape before keeping it, and one bad shape refuses the whole catalogue.
 * WriteStoredShape gives text in the layout the parser reads, but does not validate. W and H must
 * be set before CreateNewBoard, which sizes the rows from them.
 */
#include "games/blockfit/rules/ShapeData.hpp"

#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"

namespace Quorvale::BlockFit {

void ShapeData::CreateNewBoard() {
  // A negative H or W counts as 0; cast straight to std::size_t it would become an enormous size.
  board.assign(static_cast<std::size_t>(std::max(H, 0)), Row{});
  for (Row& r : board) r.CreateRow(std::max(W, 0));
}

void ShapeData::Clear() {
  for (Row& r : board) r.ClearRow();
}

// The limits come from the rows actually stored, not from W and H, so a board that disagrees with
// them can still be asked.
bool ShapeData::At(int i, int j) const {
  if (i < 0 || i >= static_cast<int>(board.size())) return false;
  const Row& r = board[static_cast<std::size_t>(i)];
  return j >= 0 && j < static_cast<int>(r.column.size()) && r.column[static_cast<std::size_t>(j)];
}

int ShapeData::TileCount() const {
  int n = 0;
  for (const Row& r : board)
    for (bool b : r.column) n += b ? 1 : 0;
  return n;
}

std::string ShapeData::PrintData() const {
  std::string out;
  for (const Row& r : board) {
    for (bool b : r.column) out += b ? "True-" : "False-";
    out += "\n";
  }
  return out;
}

std::string ValidateShape(const ShapeData& s) {
  // Sizes are settled before the tiles are looked at. The edge scan walks W and H through At,
  // which answers false for absent cells, so a short board would otherwise be reported as a loose
  // box.
  if (s.W < 1 || s.H < 1) return "W and H must be at least 1";
  if (s.W > 5 || s.H > 5) return "larger than 5 x 5";
  if (static_cast<int>(s.board.size()) != s.H)
    return "board has " + std::to_string(s.board.size()) + " rows, H is " + std::to_string(s.H);
  for (std::size_t i = 0; i < s.board.size(); ++i) {
    const ShapeData::Row& r = s.board[i];
    if (r.size != s.W || static_cast<int>(r.column.size()) != s.W)
      return "row " + std::to_string(i) + " is not " + std::to_string(s.W) + " columns";
  }
  if (s.TileCount() == 0) return "no tiles";
  bool top = false, bottom = false, left = false, right = false;
  // Each flag is set by any tile on that edge. For {"X.", "X."} top, bottom and left become true,
  // but column 1 is empty, so right stays false and the shape is refused.
  for (int j = 0; j < s.W; ++j) top |= s.At(0, j), bottom |= s.At(s.H - 1, j);
  for (int i = 0; i < s.H; ++i) left |= s.At(i, 0), right |= s.At(i, s.W - 1);
  if (!top || !bottom || !left || !right) return "the box is not tight (an outer row or column is empty)";
  return "";
}

namespace {
// nlohmann converts a fraction, or a number past int's range, into an int unsoundly; such a field is
// refused as the wrong type instead.
int WholeNumber(const nlohmann::json& v, const char* key) {
  if (!v.is_number()) return v.get<int>();  // nlohmann's own type error
  // A fraction such as 2.5 takes the nullopt branch and throws below; the catch in
  // ParseStoredShape turns that into its error text.
  const auto n = v.is_number_integer() ? engine::NumberAs<int>(v) : std::nullopt;
  if (!n) throw std::runtime_error(std::string("\"") + key + "\" is not a whole number within range");
  return *n;
}
}  // namespace

StoredShapeResult ParseStoredShape(std::string_view text) {
  StoredShapeResult out;
  nlohmann::json j = engine::ParseJsonOrDiscarded<nlohmann::json>(text);
  if (j.is_discarded()) return {false, {}, "not valid JSON"};
  if (!j.is_object() || !j.contains("datas") || !j["datas"].is_array()) return {false, {}, "no list \"datas\""};
  try {
    for (const auto& d : j["datas"]) {
      ShapeData s;
      s.W = WholeNumber(d.at("W"), "W");
      s.H = WholeNumber(d.at("H"), "H");
      for (const auto& r : d.at("board")) {
        ShapeData::Row row;
        row.column = r.at("column").get<std::vector<bool>>();
        row.size = WholeNumber(r.at("size"), "size");
        s.board.push_back(std::move(row));
      }
      // The number of shapes kept so far is also the index of the one being read, since the first
      // failure returns. The catch below relies on the same count.
      if (std::string e = ValidateShape(s); !e.empty())
        return {false, {}, "shape " + std::to_string(out.stored.datas.size()) + ": " + e};
      out.stored.datas.push_back(std::move(s));
    }
  } catch (const std::exception& e) {
    // A missing key lands here too, because at() throws for it.
    return {false, {}, "shape " + std::to_string(out.stored.datas.size()) + ": " + e.what()};
  }
  if (out.stored.datas.empty()) return {false, {}, "no shapes"};
  out.ok = true;
  return out;
}

std::string WriteStoredShape(const StoredShape& stored) {
  // One shape per line, so that the shipped file diffs well.
  std::string out = "{\"datas\": [\n";
  for (std::size_t k = 0; k < stored.datas.size(); ++k) {
    const ShapeData& s = stored.datas[k];
    nlohmann::ordered_json j;
    j["W"] = s.W;
    j["H"] = s.H;
    j["board"] = nlohmann::ordered_json::array();
    for (const auto& r : s.board) j["board"].push_back({{"column", r.column}, {"size", r.size}});
    // JSON allows no comma after the last element, so the last shape ends in a bare newline.
    out += "  " + engine::DumpJson(j) + (k + 1 < stored.datas.size() ? ",\n" : "\n");
  }
  return out + "]}\n";
}

ShapeData ShapeFromRows(const std::vector<std::string>& rows) {
  ShapeData s;
  s.H = static_cast<int>(rows.size());
  // The first row alone sets the width. A shorter row is filled up with empty cells and a longer
  // one is cut: {"XX", "X"} gives a second row of true, false, while {"X", "XX"} keeps one column.
  // Characters other than a capital X leave the cell empty, and the result is not validated here.
  s.W = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  s.CreateNewBoard();
  for (int i = 0; i < s.H; ++i)
    for (int j = 0; j < s.W && j < static_cast<int>(rows[static_cast<std::size_t>(i)].size()); ++j)
      s.board[static_cast<std::size_t>(i)].column[static_cast<std::size_t>(j)] =
          rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] == 'X';
  return s;
}

}  // namespace Quorvale::BlockFit
