/*
 * Reduces an image to a small palette by greedy merging. Quantise snaps the pixels, gathers the
 * cells of equal colours and adds one entry per colour to Palette, which tracks the closest pair
 * as entries arrive. MergeClosest uses up that pair, repairs the entries that pointed at either
 * half and puts the mean back through Add, which finds the next pair. DoWork runs the same routine
 * on the worker's input fields and stores the result.
 */
#include "games/pixel/rules/CreatePictureWorker.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "games/pixel/rules/TextureUtilities.hpp"

namespace Quorvale::PixelArt {

namespace {

struct Entry {
  PaletteItem item;
  int64_t created = 0;
  // Nearest partner: distance, slot, and the order the pair was made in (later wins a tie).
  float headDiff = 0;
  // -1 means no partner is known; -2 stands in during Add until the new entry has its slot.
  int headSlot = -1;
  // Key of the pair: creation number of the newer entry, then slot of the older one. The larger
  // key is the later pair.
  int64_t headKeyA = -1, headKeyB = -1;
};

class Palette {
 public:
  int Count() const { return count_; }

  void Add(PaletteItem item) {
    Entry e;
    e.item = std::move(item);
    e.created = nextCreated_++;
    for (size_t s = 0; s < slots_.size(); ++s) {
      if (!slots_[s]) continue;
      Entry& o = *slots_[s];
      const float d = TextureUtilities::GetColorDiff2(e.item.color, o.item.color);
      const int64_t ka = e.created, kb = static_cast<int64_t>(s);
      if (e.headSlot == -1 || d <= e.headDiff) Head(e, d, static_cast<int>(s), ka, kb);
      if (o.headSlot == -1 || d <= o.headDiff) Head(o, d, -2, ka, kb);  // slot of e set below
    }
    int slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<int>(slots_.size());
      slots_.emplace_back();
    }
    for (auto& o : slots_)
      if (o && o->headSlot == -2) o->headSlot = slot;
    slots_[slot] = std::move(e);
    ++count_;
    if (count_ >= 2) {
      for (size_t s = 0; s < slots_.size(); ++s) {
        if (!slots_[s]) continue;
        // Strictly less: on equal distances the pair already recorded stays, and in a fresh scan
        // the lowest slot wins.
        if (!recorded_ || slots_[s]->headDiff < closestDiff_) {
          recorded_ = true;
          p1_ = static_cast<int>(s);
          p2_ = slots_[s]->headSlot;
          closestDiff_ = slots_[s]->headDiff;
        }
      }
    }
  }

  void MergeClosest() {
    if (!recorded_ || p1_ < 0 || p2_ < 0 || !slots_[p1_] || !slots_[p2_])
      throw std::logic_error("quantiser: no closest pair recorded");
    const int a = p1_, b = p2_;
    // Cleared so that Add picks afresh; the old distance would otherwise shut out the next, larger
    // one.
    recorded_ = false;
    PaletteItem merged = PaletteItem::Merge(slots_[a]->item, slots_[b]->item);
    slots_[a].reset();
    free_.push_back(a);
    slots_[b].reset();
    free_.push_back(b);
    count_ -= 2;
    // Must come before Add: the merged entry reuses slot b, and a head still pointing there would
    // pair the old distance with a new colour.
    for (size_t s = 0; s < slots_.size(); ++s)
      if (slots_[s] && (slots_[s]->headSlot == a || slots_[s]->headSlot == b)) Rescan(static_cast<int>(s));
    Add(std::move(merged));
  }

  float ClosestDiff() const { return closestDiff_; }

  std::vector<PaletteItem> Items() && {
    std::vector<PaletteItem> out;
    for (auto& s : slots_)
      if (s) out.push_back(std::move(s->item));
    return out;
  }

 private:
  static void Head(Entry& e, float d, int slot, int64_t ka, int64_t kb) {
    e.headDiff = d;
    e.headSlot = slot;
    e.headKeyA = ka;
    e.headKeyB = kb;
  }

  void Rescan(int self) {
    Entry& e = *slots_[self];
    e.headSlot = -1;
    for (size_t s = 0; s < slots_.size(); ++s) {
      if (!slots_[s] || static_cast<int>(s) == self) continue;
      const Entry& o = *slots_[s];
      const bool eNewer = e.created > o.created;
      // Newer colour first, as in Add, so a rescan repeats the same calculation and ties compare
      // equal.
      const float d = eNewer ? TextureUtilities::GetColorDiff2(e.item.color, o.item.color)
                             : TextureUtilities::GetColorDiff2(o.item.color, e.item.color);
      const int64_t ka = eNewer ? e.created : o.created;
      const int64_t kb = eNewer ? static_cast<int64_t>(s) : static_cast<int64_t>(self);
      if (e.headSlot == -1 || d < e.headDiff ||
          (d == e.headDiff && std::tie(ka, kb) > std::tie(e.headKeyA, e.headKeyB)))
        Head(e, d, static_cast<int>(s), ka, kb);
    }
  }

  std::vector<std::optional<Entry>> slots_;
  std::vector<int> free_;
  int count_ = 0;
  int64_t nextCreated_ = 0;
  bool recorded_ = false;
  int p1_ = -1, p2_ = -1;
  float closestDiff_ = 0;
};

}  // namespace

// Clearing the low four bits rounds down to a multiple of 16: 0.5 gives 127, then 112, so 112/255.
// Full white becomes 240/255, and NaN counts as 0.
Rgb CreatePictureWorker::Snap(Rgb c) {
  auto s = [](float v) {
    v = std::clamp(std::isnan(v) ? 0.f : v, 0.f, 1.f);
    return static_cast<float>(static_cast<int>(v * 255.f) & ~15) / 255.f;
  };
  return {s(c.r), s(c.g), s(c.b)};
}

std::vector<PaletteItem> CreatePictureWorker::Quantise(const std::vector<Rgb>& pixels, int width, int height,
                                                       int maxPaletteSize, float minPaletteDiff) {
  if (width < 0 || height < 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    throw std::invalid_argument("quantiser: the texture is smaller than its size");
  Palette palette;
  std::map<std::tuple<float, float, float>, int> firstSlotOfColour;  // only snapped colours, before merging
  std::vector<std::vector<std::pair<int, int>>> pending;
  // Cells of one colour gathered first, so the entry is added once, where the scan first met it.
  std::vector<PaletteItem> items;
  // Column by column; this order sets the order of the entries, and with it their slots and the
  // tie-breaks.
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      const Rgb c = Snap(pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * width]);
      auto key = std::make_tuple(c.r, c.g, c.b);
      auto it = firstSlotOfColour.find(key);
      if (it == firstSlotOfColour.end()) {
        firstSlotOfColour.emplace(key, static_cast<int>(items.size()));
        items.emplace_back(c, x, y);
      } else {
        items[it->second].AddCoords(x, y);
      }
    }
  // Distances depend on colours only, so adding each entry with all its cells gives the same state as
  // adding it at first sight and its cells later.
  for (auto& item : items) palette.Add(std::move(item));
  // The size limit comes first, then the distance limit. With 52 colours and a limit of 50, two
  // merges run before closeness is looked at. Each merge lowers the count by one, so the loop
  // ends, at the latest with a single entry.
  while (true) {
    const int k = palette.Count();
    if (k < 2) break;
    if (k > maxPaletteSize) {
      palette.MergeClosest();
      continue;
    }
    // Zero switches off merging by distance; a pair exactly at the minimum is also left apart.
    if (minPaletteDiff == 0.f) break;
    if (palette.ClosestDiff() < minPaletteDiff) {
      palette.MergeClosest();
      continue;
    }
    break;
  }
  return std::move(palette).Items();
}

void CreatePictureWorker::DoWork() {
  OutPaletteItems = Quantise(InTexture, InTextureWidth, InTextureHeight, MaxPaletteSize, MinPaletteDiff);
  Stop();
}

}  // namespace Quorvale::PixelArt
