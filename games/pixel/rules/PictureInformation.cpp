/*
 * Parses a colour-by-number picture and keeps the painting done on it. The text goes through
 * ParseCSVLines and the field parsers into a PictureFile, accepted whole or refused with a reason,
 * and Load remembers either outcome. Progress starts as a copy of the number grid in which painted
 * cells become -1, with a count of cells left per colour kept in step. Interpret works out what a
 * tap would paint and Apply carries it out through ColorCell. GetSaveData and LoadSaveData move
 * the state to and from JSON.
 */
#include "games/pixel/rules/PictureInformation.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/json/JsonNumber.hpp"

namespace Quorvale::PixelArt {

namespace {
constexpr const char* kPrefix = "[PictureInformation] ParsePictureFile: Malformed file contents, ";
constexpr int kMaxSide = 256;
// Each palette colour is a swatch on screen (shipped pictures hold 23 at most, the creator makes 50),
// and a price or an award is a number of coins.
constexpr size_t kMaxPalette = 256;
// The messages in ParsePictureFile spell these limits out as text, so both must change together.
constexpr int32_t kMaxCoins = 1000000;

std::string_view Trim(std::string_view s) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

PictureParse Fail(std::string why) { return {std::nullopt, kPrefix + why}; }
}  // namespace

// Line indexes used by callers count non-empty lines. Every line returned has at least one field,
// so index 0 is valid. Only the line's ends are trimmed: "1, 2," gives "1", " 2" and an empty
// third field, and the value parsers trim again.
std::vector<CsvLine> ParseCSVLines(std::string_view text) {
  std::vector<CsvLine> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string piece;
    for (char c : text.substr(start, end - start))
      if (c != '\r') piece += c;
    std::string_view trimmed = Trim(piece);
    if (!trimmed.empty()) {
      CsvLine fields;
      size_t f = 0;
      while (true) {
        size_t comma = trimmed.find(',', f);
        fields.emplace_back(trimmed.substr(f, comma == std::string_view::npos ? std::string_view::npos : comma - f));
        if (comma == std::string_view::npos) break;
        f = comma + 1;
      }
      lines.push_back(std::move(fields));
    }
    start = end + 1;
  }
  return lines;
}

// The whole field must be one int32: "12a", an empty field and an overflowing number all answer
// false with value 0. The plus sign is removed by hand because from_chars does not accept one.
bool ParseInt(const CsvLine& line, size_t index, int32_t& value) {
  value = 0;
  if (index >= line.size()) return false;
  std::string_view s = Trim(line[index]);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || ptr != s.data() + s.size()) {
    value = 0;
    return false;
  }
  return true;
}

bool ParseFloat(const CsvLine& line, size_t index, float& value) {
  value = 0;
  if (index >= line.size()) return false;
  std::string_view s = Trim(line[index]);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  // Plain decimal forms only: no hex, no inf or nan.
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (ec != std::errc() || ptr != s.data() + s.size()) {
    value = 0;
    return false;
  }
  return true;
}

// The result tells whether the field was read, not what it held: "FALSE" answers true and leaves
// value false, while "1" answers false.
bool ParseBool(const CsvLine& line, size_t index, bool& value) {
  value = false;
  if (index >= line.size()) return false;
  std::string s(Trim(line[index]));
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (s == "true") return value = true;
  return s == "false";
}

PictureParse ParsePictureFile(std::string_view text) {
  const auto lines = ParseCSVLines(text);
  if (lines.empty()) return Fail("there are no lines in the file.");
  if (lines.size() < 5) return Fail("the header needs five lines.");
  PictureFile f;
  f.id = lines[1][0];
  if (!ParseBool(lines[2], 0, f.isLocked) || !ParseInt(lines[2], 1, f.unlockAmount) ||
      !ParseBool(lines[3], 0, f.awardOnComplete) || !ParseInt(lines[3], 1, f.awardAmount))
    return Fail("could not parse level lock information.");
  if (f.unlockAmount < 0 || f.unlockAmount > kMaxCoins || f.awardAmount < 0 || f.awardAmount > kMaxCoins)
    return Fail("the unlock and award amounts must be from 0 to 1000000.");
  if (!ParseInt(lines[4], 0, f.xCells) || !ParseInt(lines[4], 1, f.yCells))
    return Fail("could not parse xCells and/or yCells.");
  if (f.xCells < 1 || f.yCells < 1 || f.xCells > kMaxSide || f.yCells > kMaxSide)
    return Fail("xCells and yCells must be from 1 to 256.");
  // The palette comes after the grid, so the largest number is remembered and checked once the
  // colours are known.
  int maxNumber = -1;
  int numbered = 0;
  for (int y = 0; y < f.yCells; ++y) {
    if (static_cast<size_t>(5 + y) >= lines.size()) return Fail("no enough lines when parse color numbers.");
    auto& row = f.colorNumbers.emplace_back();
    for (int x = 0; x < f.xCells; ++x) {
      int32_t v = 0;
      if (!ParseInt(lines[5 + y], x, v)) return Fail("could not parse color number.");
      if (v < -1) return Fail("a color number is below -1.");
      if (v == -1)
        f.hasBlankCells = true;
      else
        ++numbered;
      maxNumber = std::max(maxNumber, v);
      row.push_back(v);
    }
  }
  if (lines.size() > 5 + static_cast<size_t>(f.yCells) + kMaxPalette)
    return Fail("the palette holds more than 256 colors.");
  for (size_t i = 5 + f.yCells; i < lines.size(); ++i) {
    Rgb c;
    if (!ParseFloat(lines[i], 0, c.r) || !ParseFloat(lines[i], 1, c.g) || !ParseFloat(lines[i], 2, c.b)) {
      // The line as it stands, fields joined again.
      std::string raw;
      for (size_t k = 0; k < lines[i].size(); ++k) raw += (k ? "," : "") + lines[i][k];
      return Fail("could not parse color information. " + raw);
    }
    for (float v : {c.r, c.g, c.b})
      if (!(v >= 0.f && v <= 1.f)) return Fail("a color channel is outside 0 to 1.");
    f.colors.push_back(c);
  }
  if (maxNumber >= static_cast<int>(f.colors.size())) return Fail("a color number is past the palette.");
  if (numbered == 0) return Fail("there is no numbered cell.");
  return {std::move(f), {}};
}

PictureInformation::PictureInformation(std::string fileContents, std::string sourcePath)
    : fileContents_(std::move(fileContents)), sourcePath_(std::move(sourcePath)) {}

// Answers without a full parse, so a picture whose file is malformed can still have an id. The
// result is cached; with fewer than two lines it is empty.
const std::string& PictureInformation::Id() {
  if (!idLoaded_) {
    if (loaded_) {
      id_ = file_.id;
    } else {
      auto lines = ParseCSVLines(fileContents_);
      id_ = lines.size() > 1 ? lines[1][0] : std::string();
    }
    idLoaded_ = true;
  }
  return id_;
}

// loaded_ and failed_ are never both set, and either one ends later calls early.
bool PictureInformation::Load() {
  if (loaded_) return true;
  if (failed_) return false;
  PictureParse p = ParsePictureFile(fileContents_);
  if (!p.file) {
    failed_ = true;
    error_ = p.error;
    return false;
  }
  file_ = std::move(*p.file);
  loaded_ = true;
  return true;
}

int PictureInformation::NumberedCells() const {
  int n = 0;
  for (const auto& row : file_.colorNumbers)
    for (int v : row) n += v != -1;
  return n;
}

// Replaces any earlier progress. A grid of 0, 0, 1 and a blank with two colours gives counts 2 and
// 1. The parser has checked that numbers fit the palette, so v is a valid index.
void PictureInformation::InitProgress() {
  if (!Load()) return;
  progress_ = file_.colorNumbers;
  colorsLeft_.assign(file_.colors.size(), 0);
  for (const auto& row : file_.colorNumbers)
    for (int v : row)
      if (v != -1) ++colorsLeft_[v];
}

// Asking creates the progress, after which HasProgress is true. If the picture does not load, a
// shared empty grid gives the reference something to refer to.
const std::vector<std::vector<int32_t>>& PictureInformation::Progress() {
  if (!progress_) InitProgress();
  static const std::vector<std::vector<int32_t>> kNone;
  return progress_ ? *progress_ : kNone;
}

const std::vector<int32_t>& PictureInformation::ColorsLeft() {
  if (!progress_) InitProgress();
  return colorsLeft_;
}

// Leaves completed and unlocked as they are; the next read of Progress or ColorsLeft starts a
// fresh grid.
void PictureInformation::ClearProgress() {
  progress_.reset();
  colorsLeft_.clear();
  reloadGrayscale = true;
}

// Sums cells, not colours: counts of 2, 0 and 1 give 3.
int PictureInformation::GetColorsLeft() {
  int sum = 0;
  for (int v : ColorsLeft()) sum += v;
  return sum;
}

// Does not create progress, so an untouched picture answers false. A palette colour that no cell
// uses counts as complete once progress exists.
bool PictureInformation::IsColorComplete(int colorIndex) const {
  if (!progress_ || colorIndex < 0 || colorIndex >= static_cast<int>(colorsLeft_.size())) return false;
  return colorsLeft_[colorIndex] == 0;
}

bool PictureInformation::IsLevelComplete() const {
  if (!progress_) return false;
  for (int v : colorsLeft_)
    if (v != 0) return false;
  return true;
}

bool PictureInformation::ColorCell(int x, int y, int colorIndex) {
  if (!loaded_ || !InGrid(x, y)) return false;
  if (!progress_) InitProgress();
  int& cell = (*progress_)[y][x];
  // -1 in the progress covers painted and blank cells alike, so past this line colorIndex is a
  // palette number and fits colorsLeft_.
  if (cell == -1 || file_.colorNumbers[y][x] != colorIndex) return false;
  cell = -1;
  --colorsLeft_[colorIndex];
  reloadGrayscale = true;
  return true;
}

std::optional<PaintMove> PictureInformation::Interpret(const PaintTap& tap) const {
  // The order matters: NumberAt does no bounds check, so InGrid must pass first. A colour must be
  // selected even for the bomb and the wand, though neither compares it.
  if (!loaded_ || failed_ || tap.color < 0 || !InGrid(tap.x, tap.y) || NumberAt(tap.x, tap.y) == -1)
    return std::nullopt;
  std::vector<Cell> area;
  if (tap.powerUp == PowerUp::Bomb)
    area = BombArea(file_.xCells, file_.yCells, tap.x, tap.y, tap.bombRadius);
  else if (tap.powerUp == PowerUp::Wand)
    area = WandCluster(*this, tap.x, tap.y);
  else if (NumberAt(tap.x, tap.y) == tap.color)
    area = {{tap.x, tap.y}};
  PaintMove move;
  // The areas take no notice of progress, and the bomb's also covers blanks, so both kinds are
  // dropped here.
  for (Cell c : area)
    if (NumberAt(c.x, c.y) >= 0 && !IsPainted(c.x, c.y)) move.cells.push_back(c);
  if (move.cells.empty()) return std::nullopt;
  return move;
}

std::vector<Cell> PictureInformation::Apply(const PaintMove& move) {
  std::vector<Cell> painted;
  // Checked again because the move may be stale or name a cell twice. Testing before ColorCell
  // matters, since ColorCell can create progress and then refuse.
  for (Cell c : move.cells)
    if (InGrid(c.x, c.y) && NumberAt(c.x, c.y) >= 0 && !IsPainted(c.x, c.y) && ColorCell(c.x, c.y, NumberAt(c.x, c.y)))
      painted.push_back(c);
  return painted;
}

nlohmann::ordered_json PictureInformation::GetSaveData() {
  nlohmann::ordered_json e;
  e["has_progress"] = HasProgress();
  if (HasProgress()) {
    e["progress"] = *progress_;
    e["colors_left"] = colorsLeft_;
  }
  e["id"] = Id();
  e["completed"] = completed;
  e["unlocked"] = unlocked;
  return e;
}

// The flags are set before the progress is checked, so they hold even when the progress is
// refused; a missing or non-boolean flag reads as false.
std::string PictureInformation::LoadSaveData(const nlohmann::json& node) {
  if (!node.is_object()) return "the entry is not an object";
  auto flag = [&](const char* key) {
    auto it = node.find(key);
    return it != node.end() && it->is_boolean() && it->get<bool>();
  };
  completed = flag("completed");
  unlocked = flag("unlocked");
  if (!flag("has_progress")) return {};
  if (!Load()) return "the picture does not parse";
  auto p = node.find("progress");
  auto c = node.find("colors_left");
  if (p == node.end() || c == node.end() || !p->is_array() || !c->is_array()) return "progress is missing";
  if (p->size() != static_cast<size_t>(file_.yCells) || c->size() != file_.colors.size())
    return "progress does not fit the picture";
  // Built aside and moved in at the end, so a refused entry leaves the current progress as it was.
  std::vector<std::vector<int32_t>> rows;
  std::vector<int32_t> left(file_.colors.size(), 0);
  for (int y = 0; y < file_.yCells; ++y) {
    const auto& row = (*p)[y];
    if (!row.is_array() || row.size() != static_cast<size_t>(file_.xCells)) return "progress does not fit the picture";
    auto& out = rows.emplace_back();
    for (int x = 0; x < file_.xCells; ++x) {
      const auto cell = row[x].is_number_integer() ? engine::NumberAs<int>(row[x]) : std::nullopt;
      if (!cell) return "progress holds a value that is not a number";
      const int v = *cell;
      // A cell is still to paint (its own number) or done (-1); a blank cell is always -1.
      if (v != -1 && v != file_.colorNumbers[y][x]) return "progress disagrees with the picture";
      if (v != -1) ++left[v];
      out.push_back(v);
    }
  }
  // The counts are worked out from the cells and the saved ones must match: for numbers 0, 0, 1
  // with the first cell painted, colors_left has to be 1, 1.
  for (size_t i = 0; i < left.size(); ++i)
    if (!(*c)[i].is_number_integer() || engine::NumberAs<int>((*c)[i]) != left[i])
      return "colors_left disagrees with progress";
  progress_ = std::move(rows);
  colorsLeft_ = std::move(left);
  return {};
}

// Radius 0 gives nothing. Radius 1 gives just the centre (0 + 0.5), since a neighbour needs 1.5.
// Radius 2 gives the 3 by 3 block, its corners at about 1.91.
std::vector<Cell> BombArea(int xCells, int yCells, int x, int y, int radius) {
  std::vector<Cell> cells;
  for (int i = std::max(x - radius, 0); i <= std::min(x + radius, xCells - 1); ++i)
    for (int j = std::max(y - radius, 0); j <= std::min(y + radius, yCells - 1); ++j) {
      float d = std::sqrt(static_cast<float>((i - x) * (i - x) + (j - y) * (j - y)));
      if (d + 0.5f <= static_cast<float>(radius)) cells.push_back({i, j});
    }
  return cells;
}

// Flood fill with its own stack, so a large cluster does not deepen the call stack. It reads the
// file's numbers, not the progress.
std::vector<Cell> WandCluster(const PictureInformation& picture, int x, int y) {
  std::vector<Cell> out;
  if (!picture.InGrid(x, y)) return out;
  const int n = picture.NumberAt(x, y);
  if (n == -1) return out;
  const int w = picture.XCells(), h = picture.YCells();
  std::vector<char> seen(static_cast<size_t>(w) * h, 0);
  std::vector<Cell> stack{{x, y}};
  seen[static_cast<size_t>(y) * w + x] = 1;
  while (!stack.empty()) {
    Cell c = stack.back();
    stack.pop_back();
    out.push_back(c);
    const Cell next[4] = {{c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, c.y - 1}, {c.x, c.y + 1}};
    for (Cell m : next) {
      if (!picture.InGrid(m.x, m.y) || picture.NumberAt(m.x, m.y) != n) continue;
      char& s = seen[static_cast<size_t>(m.y) * w + m.x];
      if (s) continue;
      // Marked when pushed, not when popped, so a cell reached from two sides is not stacked
      // twice.
      s = 1;
      stack.push_back(m);
    }
  }
  return out;
}

}  // namespace Quorvale::PixelArt
