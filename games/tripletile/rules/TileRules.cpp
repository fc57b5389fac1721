/*
 * Plays the triple-tile game without any view: a board of stacked tiles, a tray that gathers equal
 * kinds, and the rules for winning, losing and undoing. Take moves a free tile from the TileBoard
 * into the tray, clears three alike, and then decides whether the game is over. The tray's kinds
 * and their origins live in two parallel lists that must change together, since Undo uses both to
 * put a tile back. The free functions hold the tray order, the kind ranges and the board scale.
 */
#include "games/tripletile/rules/TileRules.hpp"

#include <algorithm>

namespace Quorvale::Tesselot {

TileBoard::TileBoard(const LevelShape& shape, const std::vector<int>& kinds)
    : width_(shape.width), height_(shape.height), layers_(shape.Layers()) {
  // -1 marks an empty place, while 0 is a real tile: Has tests for >= 0, and tiles beyond the end
  // of `kinds` get 0.
  kind_.assign(static_cast<std::size_t>(width_ * height_ * layers_), -1);
  std::size_t i = 0;
  for (int z = 0; z < layers_; ++z)
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (shape.Has(z, y, x)) kind_[static_cast<std::size_t>(Index({z, y, x}))] = i < kinds.size() ? kinds[i++] : 0;
}

bool TileBoard::IsFree(const Place& p) const {
  if (p.z + 1 >= layers_) return true;
  // For a tile at x 2, y 2 of layer 0 the places (1,1), (2,1), (2,2) and (1,2) of layer 1 are
  // tested, as x, y. Tiles two or more layers up do not count.
  for (int d = FirstDir(p.z); d < FirstDir(p.z) + 4; ++d) {
    int x = p.x + kDirX[d], y = p.y + kDirY[d];
    if (OnBoard(x, y) && Has({p.z + 1, y, x})) return false;
  }
  return true;
}

std::vector<Place> TileBoard::Under(const Place& p) const {
  std::vector<Place> out;
  if (p.z < 1) return out;
  // The layers z - 1 and z + 1 have the same parity, so the offsets that find the covers in IsFree
  // also find the tiles below.
  for (int d = FirstDir(p.z); d < FirstDir(p.z) + 4; ++d) {
    Place q{p.z - 1, p.y + kDirY[d], p.x + kDirX[d]};
    if (OnBoard(q.x, q.y) && Has(q)) out.push_back(q);
  }
  return out;
}

std::vector<Place> TileBoard::Tiles() const {
  std::vector<Place> out;
  for (int z = 0; z < layers_; ++z)
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (Has({z, y, x})) out.push_back({z, y, x});
  return out;
}

int TileBoard::Count() const {
  int n = 0;
  for (int k : kind_) n += k >= 0;
  return n;
}

std::uint64_t TileBoard::PlacesHash() const {
  std::uint64_t h = 0;
  for (std::size_t i = 0; i < kind_.size(); ++i)
    if (kind_[i] >= 0) {
      // Each index is scrambled by itself and joined by XOR, so the order of removals does not
      // matter and a tile put back restores the old hash. Kinds have no influence.
      std::uint64_t x = i * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull;
      x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
      h ^= x ^ (x >> 31);
    }
  return h;
}

// The inverse of Index: on a 4 x 3 board, 17 gives x 1, y 1, z 1, and (1 * 3 + 1) * 4 + 1 is 17
// again. Width and height must not be zero.
Place TileBoard::PlaceOf(int index) const {
  Place p;
  p.x = index % width_;
  p.y = (index / width_) % height_;
  p.z = index / (width_ * height_);
  return p;
}

KindBand BandOf(int level) {
  // The extra + 3 keeps the remainder from being negative: level -1 gives 2, not -1.
  switch (((level % 3) + 3) % 3) {
    case 1:
      return {10, 18};
    case 2:
      return {19, 29};
    default:
      return {1, 9};
  }
}

float BoardScale(float w, float h, float unit, int cols, int rows) {
  if (unit <= 0 || cols <= 0 || rows <= 0) return 1.f;
  const float fit = std::min(w / (unit * static_cast<float>(cols)), h / (unit * static_cast<float>(rows)));
  return std::min(fit * 0.9f, 1.4f);
}

int InsertIndex(const std::vector<int>& tray, int kind) {
  // In 4, 4, 7 a new 4 goes to index 2. A run at the tray's end needs no case, as the size is
  // already the index right after it. Writing i + 1 < size avoids the unsigned underflow of size -
  // 1 on an empty tray.
  for (std::size_t i = 0; i + 1 < tray.size(); ++i)
    if (tray[i] == kind && tray[i + 1] != kind) return static_cast<int>(i + 1);
  return static_cast<int>(tray.size());
}

bool CompletesTriple(const std::vector<int>& tray, int kind) {
  int n = 0;
  for (int k : tray) n += k == kind;
  return n == 2;
}

int FindTriple(const std::vector<int>& tray) {
  for (std::size_t i = 0; i + 2 < tray.size(); ++i)
    if (tray[i] == tray[i + 1] && tray[i + 1] == tray[i + 2]) return static_cast<int>(i);
  return -1;
}

// remaining_ needs the finished board_ and total_ needs remaining_, so the order in which the
// class declares them matters.
TripleGame::TripleGame(const LevelShape& shape, const std::vector<int>& kinds, int slots)
    : board_(shape, kinds), slots_(slots), remaining_(board_.Count()), total_(remaining_) {}

std::vector<Place> TripleGame::FreeTiles() const {
  std::vector<Place> out;
  if (over_) return out;
  // At most the tiles left, so that the list is made once.
  out.reserve(static_cast<std::size_t>(std::max(remaining_, 0)));
  for (int z = 0; z < board_.layers(); ++z)
    for (int y = 0; y < board_.height(); ++y)
      for (int x = 0; x < board_.width(); ++x) {
        const Place p{z, y, x};
        if (board_.Has(p) && board_.IsFree(p)) out.push_back(p);
      }
  return out;
}

std::optional<TileMove> TripleGame::Interpret(const Place& tapped, const std::optional<Place>& guide) const {
  if (!CanTake(tapped) || (guide && !(*guide == tapped))) return std::nullopt;
  return TileMove{tapped};
}

TripleGame::Result TripleGame::Take(const Place& p) {
  if (!CanTake(p)) return Result::Ignored;
  const int kind = board_.KindAt(p);
  board_.Remove(p);
  const int at = InsertIndex(tray_, kind);
  // The left neighbour is read before the inserts, while entries_ still has its old indices.
  last_ = {p, kind, at, at > 0, at > 0 ? entries_[static_cast<std::size_t>(at - 1)].from : Place{}, false};
  tray_.insert(tray_.begin() + at, kind);
  entries_.insert(entries_.begin() + at, Entry{p, takes_++});
  // Merging comes before the full-tray test, so a seventh tile that completes a triple leaves four
  // in the tray instead of losing. remaining_ also counts tiles waiting in the tray and drops only
  // here.
  if (int t = FindTriple(tray_); t >= 0) {
    last_.tripled = true;
    tray_.erase(tray_.begin() + t, tray_.begin() + t + 3);
    entries_.erase(entries_.begin() + t, entries_.begin() + t + 3);
    remaining_ -= 3;
    if (remaining_ <= 0) {
      over_ = won_ = true;
      return Result::Won;
    }
    return Result::Taken;
  }
  if (static_cast<int>(tray_.size()) == slots_) {
    over_ = true;
    return Result::Lost;
  }
  return Result::Taken;
}

// Once the newest take has left in a triple, its number is no longer in entries_, and older takes
// cannot be reached past it.
bool TripleGame::CanUndo() const {
  if (won_ || takes_ == 0) return false;
  for (const Entry& e : entries_)
    if (e.take == takes_ - 1) return true;
  return false;
}

std::optional<Place> TripleGame::Undo() {
  if (!CanUndo()) return std::nullopt;
  std::size_t i = 0;
  while (entries_[i].take != takes_ - 1) ++i;
  const Place p = entries_[i].from;
  // The kind is read from the tray before its entry is erased. remaining_ stays as it is, because
  // the tile was never cleared.
  board_.Put(p, tray_[i]);
  tray_.erase(tray_.begin() + static_cast<std::ptrdiff_t>(i));
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
  --takes_;
  // An undo also revives a lost game, as the tray has a gap again.
  over_ = false;
  return p;
}

bool TripleGame::AddSlot() {
  if (!CanAddSlot()) return false;
  ++slots_;
  // A loss comes from a full tray, so 7 tiles in 8 slots can play on; a won game stays over.
  if (lost()) over_ = false;
  return true;
}

std::vector<Place> TripleGame::TrayPlaces() const {
  std::vector<Place> out;
  out.reserve(entries_.size());
  for (const Entry& e : entries_) out.push_back(e.from);
  return out;
}

bool TripleGame::InTray(const Place& p) const {
  for (const Entry& e : entries_)
    if (e.from == p) return true;
  return false;
}

bool TripleGame::operator==(const TripleGame& o) const {
  // Take numbers, last_ and total_ are left out, so games that reach the same position by
  // different orders can be equal.
  return board_ == o.board_ && tray_ == o.tray_ && TrayPlaces() == o.TrayPlaces() && slots_ == o.slots_ &&
         remaining_ == o.remaining_ && over_ == o.over_ && won_ == o.won_ && CanUndo() == o.CanUndo();
}

}  // namespace Quorvale::Tesselot
