#pragma once
// The covering rule, the drawing of kinds and the tray of the triple-tile game, as plain rules.
// Tiles of odd layers sit half a place right of and below the even layers' grid, so a tile meets
// four places of each neighbouring layer; only the layer directly above can cover it.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "games/tripletile/rules/TileLevel.hpp"

namespace Quorvale::Tesselot {

// The covering offsets: entries 0 to 3 for a tile of an even layer, 4 to 7 for an odd one. From a
// tile of layer z they name the places of layer z + 1 over it and of layer z - 1 under it.
inline constexpr int kDirX[8] = {-1, 0, 0, -1, 1, 0, 1, 0};
inline constexpr int kDirY[8] = {-1, -1, 0, 0, 0, 0, 1, 1};
inline constexpr int FirstDir(int z) { return z % 2 == 0 ? 0 : 4; }

struct Place {
  int z = 0, y = 0, x = 0;
  bool operator==(const Place&) const = default;
};

// A built board: which places still hold a tile, and the kind of each.
class TileBoard {
 public:
  TileBoard() = default;
  // Every place of the shape holds a tile of the kind given in placement order (layer from the
  // bottom, row from the top, column from the left).
  TileBoard(const LevelShape& shape, const std::vector<int>& kinds);

  int width() const { return width_; }
  int height() const { return height_; }
  int layers() const { return layers_; }
  bool OnBoard(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
  bool Has(const Place& p) const { return p.z >= 0 && p.z < layers_ && OnBoard(p.x, p.y) && kind_[Index(p)] >= 0; }
  int KindAt(const Place& p) const { return Has(p) ? kind_[Index(p)] : -1; }
  // Free: on the top layer, or no tile of the layer directly above overlaps it.
  bool IsFree(const Place& p) const;
  void Remove(const Place& p) { kind_[Index(p)] = -1; }
  void Put(const Place& p, int kind) { kind_[Index(p)] = kind; }
  // The tiles under `p` (layer z - 1) that it overlaps.
  std::vector<Place> Under(const Place& p) const;
  // Every tile still on the board, in placement order.
  std::vector<Place> Tiles() const;
  int Count() const;
  // A hash of which places still hold a tile.
  std::uint64_t PlacesHash() const;
  int Index(const Place& p) const { return (p.z * height_ + p.y) * width_ + p.x; }
  Place PlaceOf(int index) const;
  bool operator==(const TileBoard&) const = default;

 private:
  int width_ = 0, height_ = 0, layers_ = 0;
  std::vector<int> kind_;  // -1 where no tile is
};

// The kinds a level draws from, by its number: 1 to 8, 10 to 17, 19 to 28 for remainders 0, 1, 2.
struct KindBand {
  int min = 1, maxExclusive = 9;
};
KindBand BandOf(int level);

// The engine's integer draw: [min, maxExclusive), min when the range is empty.
template <class Rng>
int RangeDraw(Rng& rng, int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(rng);
}

// n kinds in groups of three written at random entries; leftovers past a multiple of three keep 0.
template <class Rng>
std::vector<int> DrawKinds(int n, int level, Rng& rng) {
  std::vector<int> kinds(static_cast<std::size_t>(std::max(n, 0)), 0);
  if (n < 3) return kinds;
  const KindBand band = BandOf(level);
  for (int g = 0; g < n / 3; ++g) {
    const int kind = RangeDraw(rng, band.min, band.maxExclusive);
    for (int k = 0; k < 3; ++k) {
      std::size_t at;
      do at = static_cast<std::size_t>(RangeDraw(rng, 0, n));
      while (kinds[at] != 0);
      kinds[at] = kind;
    }
  }
  return kinds;
}

// The tiles' scale on a board area: the smaller fit of the columns and rows at `unit` pitch, times
// 0.9, at most 1.4.
float BoardScale(float areaWidth, float areaHeight, float unit, int cols, int rows);

// The tray's order: a new tile joins the leftmost run of its kind (right after it), else the end.
int InsertIndex(const std::vector<int>& tray, int kind);
// True when exactly two tiles of the kind wait in the tray.
bool CompletesTriple(const std::vector<int>& tray, int kind);
// The first slot that starts three alike, or -1.
int FindTriple(const std::vector<int>& tray);

// A tap on the board as the rules read it: the place of a tile the tray can take.
struct TileMove {
  Place place;
  bool operator==(const TileMove&) const = default;
};

// A level as the rules play it: the game's scene holds one, and the solver, the generator and the
// tests play it alone. Input becomes a move by Interpret (pure); Take is the one place that changes
// the board and the tray, decides the win and the loss, and keeps what Undo takes back.
class TripleGame {
 public:
  enum class Result { Ignored, Taken, Won, Lost };
  // The tray's slots at a level's start: the one number the game, its tray on screen, its solver, its
  // levels' proofs and their tests read.
  static constexpr int kSlots = 7;
  static constexpr int kMaxSlots = kSlots + 1;  // one extra slot, paid for with an advertisement

  // What the last take did, for the views: the tile's kind, the slot it joined before a triple left,
  // the tray entry it was put after, and whether it completed a triple.
  struct Taken {
    Place from;
    int kind = 0;
    int slot = 0;
    bool after = false;  // `left` names the entry it was put after
    Place left;
    bool tripled = false;
  };

  TripleGame() = default;
  TripleGame(const LevelShape& shape, const std::vector<int>& kinds, int slots = kSlots);

  // The tap on the tile at `tapped` as a move, or none: the tile must be free and the tray open.
  // While `guide` is given only the tile there can be taken.
  std::optional<TileMove> Interpret(const Place& tapped, const std::optional<Place>& guide = std::nullopt) const;
  // Takes a free tile into the tray, merges a triple, then tells whether the level ended.
  Result Take(const Place& p);
  Result Apply(const TileMove& m) { return Take(m.place); }
  bool CanTake(const Place& p) const {
    return !over_ && board_.Has(p) && board_.IsFree(p) && static_cast<int>(tray_.size()) < slots_;
  }
  // The last take can be taken back while its tile still waits in the tray.
  bool CanUndo() const;
  // Puts the last take back on its place; its place, or none when it cannot.
  std::optional<Place> Undo();
  // One more slot, up to kMaxSlots; a full tray without a triple plays on.
  bool AddSlot();
  bool CanAddSlot() const { return slots_ < kMaxSlots; }

  std::vector<Place> FreeTiles() const;
  const TileBoard& board() const { return board_; }
  const std::vector<int>& tray() const { return tray_; }
  // Where each tray entry was taken from, slot 0 first.
  std::vector<Place> TrayPlaces() const;
  bool InTray(const Place& p) const;
  const Taken& last() const { return last_; }
  int slots() const { return slots_; }
  bool won() const { return won_; }
  bool lost() const { return over_ && !won_; }
  int remaining() const { return remaining_; }
  int total() const { return total_; }
  bool operator==(const TripleGame&) const;

 private:
  struct Entry {
    Place from;
    int take = 0;  // its number on the stack of takes that can still be taken back
  };
  TileBoard board_;
  std::vector<int> tray_;
  std::vector<Entry> entries_;  // beside tray_, entry by entry
  int slots_ = kSlots;
  int remaining_ = 0, total_ = 0;
  int takes_ = 0;
  bool over_ = false, won_ = false;
  Taken last_;
};

}  // namespace Quorvale::Tesselot
