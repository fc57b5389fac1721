// The quantiser against a plain reference that keeps every entry's full sorted list of distances, as
// the picture creator's first version did; the edge cases; the worker's flags.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "games/pixel/rules/CreatePictureWorker.hpp"
#include "games/pixel/rules/TextureUtilities.hpp"

namespace Quorvale::PixelArt {
namespace {

// Entries in slots; each holds (distance, partner slot) pairs sorted ascending, a new pair before
// equal ones; the closest pair recorded as the merge steps say.
std::vector<PaletteItem> Reference(const std::vector<Rgb>& px, int w, int h, int maxSize, float minDiff) {
  struct E {
    PaletteItem item;
    std::vector<std::pair<float, int>> diffs;
  };
  std::vector<std::optional<E>> slots;
  std::vector<int> freeSlots;
  bool recorded = false;
  int p1 = -1, p2 = -1;
  float closest = 0;
  auto insert = [](std::vector<std::pair<float, int>>& v, float d, int s) {
    auto it = v.begin();
    while (it != v.end() && it->first < d) ++it;
    v.insert(it, {d, s});
  };
  auto add = [&](PaletteItem item) {
    E e{std::move(item), {}};
    int slot;
    if (!freeSlots.empty()) {
      slot = freeSlots.back();
      freeSlots.pop_back();
    } else {
      slot = static_cast<int>(slots.size());
      slots.emplace_back();
    }
    int count = 0;
    for (size_t s = 0; s < slots.size(); ++s) {
      if (!slots[s]) continue;
      ++count;
      float d = TextureUtilities::GetColorDiff2(e.item.color, slots[s]->item.color);
      insert(e.diffs, d, static_cast<int>(s));
      insert(slots[s]->diffs, d, slot);
    }
    slots[slot] = std::move(e);
    if (count + 1 >= 2)
      for (size_t s = 0; s < slots.size(); ++s)
        if (slots[s] && (!recorded || slots[s]->diffs.front().first < closest)) {
          recorded = true;
          p1 = static_cast<int>(s);
          p2 = slots[s]->diffs.front().second;
          closest = slots[s]->diffs.front().first;
        }
  };
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      Rgb c = CreatePictureWorker::Snap(px[x + y * w]);
      bool found = false;
      for (auto& s : slots)
        if (s && s->item.color == c) {
          s->item.AddCoords(x, y);
          found = true;
          break;
        }
      if (!found) add(PaletteItem(c, x, y));
    }
  auto count = [&] {
    int k = 0;
    for (auto& s : slots) k += s.has_value();
    return k;
  };
  while (true) {
    int k = count();
    bool merge = k >= 2 && (k > maxSize || (minDiff != 0.f && closest < minDiff));
    if (!merge) break;
    recorded = false;
    PaletteItem m = PaletteItem::Merge(slots[p1]->item, slots[p2]->item);
    int a = p1, b = p2;
    slots[a].reset();
    freeSlots.push_back(a);
    slots[b].reset();
    freeSlots.push_back(b);
    for (auto& s : slots)
      if (s) std::erase_if(s->diffs, [&](auto& pr) { return pr.second == a || pr.second == b; });
    add(std::move(m));
  }
  std::vector<PaletteItem> out;
  for (auto& s : slots)
    if (s) out.push_back(s->item);
  return out;
}

void ExpectSame(const std::vector<PaletteItem>& a, const std::vector<PaletteItem>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].color, b[i].color) << i;
    EXPECT_EQ(a[i].xCoords, b[i].xCoords) << i;
    EXPECT_EQ(a[i].yCoords, b[i].yCoords) << i;
  }
}

TEST(Quantiser, MatchesTheSortedListReferenceOnRandomAndTiedPictures) {
  std::mt19937 rng(7);
  for (int round = 0; round < 40; ++round) {
    const int w = 4 + round % 9, h = 3 + round % 7;
    // Few levels per channel makes many equal distances, which is where the tie rules matter.
    const int levels = round % 2 ? 3 : 16;
    std::uniform_int_distribution<int> pick(0, levels - 1);
    std::vector<Rgb> px(w * h);
    for (auto& c : px)
      c = {pick(rng) / float(levels - 1), pick(rng) / float(levels - 1), pick(rng) / float(levels - 1)};
    const int maxSize = 2 + round % 6;
    const float minDiff = round % 3 == 0 ? 0.f : 0.3f;
    SCOPED_TRACE(round);
    ExpectSame(CreatePictureWorker::Quantise(px, w, h, maxSize, minDiff), Reference(px, w, h, maxSize, minDiff));
  }
}

TEST(Quantiser, EdgeCases) {
  // One flat colour: one entry with every cell.
  auto flat = CreatePictureWorker::Quantise(std::vector<Rgb>(9, Rgb{0.5f, 0.2f, 0.9f}), 3, 3, 50, 0.1f);
  ASSERT_EQ(flat.size(), 1u);
  EXPECT_EQ(flat[0].xCoords.size(), 9u);
  // Closer than a grid step in every channel: the same entry.
  EXPECT_EQ(CreatePictureWorker::Quantise({{0.6f, 0.6f, 0.6f}, {0.615f, 0.61f, 0.605f}}, 2, 1, 50, 0.1f).size(), 1u);
  const float step = 16.f / 255.f;
  // One step in one or two channels is merged; in all three it is not.
  EXPECT_EQ(CreatePictureWorker::Quantise({{0, 0, 0}, {step, 0, 0}}, 2, 1, 50, 0.1f).size(), 1u);
  EXPECT_EQ(CreatePictureWorker::Quantise({{0, 0, 0}, {step, step, 0}}, 2, 1, 50, 0.1f).size(), 1u);
  EXPECT_EQ(CreatePictureWorker::Quantise({{0, 0, 0}, {step, step, step}}, 2, 1, 50, 0.1f).size(), 2u);
  // Three black and one (snapped) white, forced to one colour: a weighted mean, black cells first.
  auto m = CreatePictureWorker::Quantise({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, 4, 1, 1, 0.f);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NEAR(m[0].color.r, 240.f / 255.f / 4.f, 1e-6);  // white snaps to 240/255
  EXPECT_EQ(m[0].xCoords, (std::vector<int>{0, 1, 2, 3}));
  // Input is read at x + y * width: a wide picture keeps its columns apart.
  auto wide =
      CreatePictureWorker::Quantise({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, 3, 2, 50, 0.1f);
  ASSERT_EQ(wide.size(), 2u);
  EXPECT_EQ(wide[1].yCoords, (std::vector<int>{1, 1, 1}));
  // More than the palette size: merged at least down to it, whatever the distances.
  std::vector<Rgb> many;
  for (int i = 0; i < 64; ++i) many.push_back({(i % 4) / 3.f, (i / 4 % 4) / 3.f, (i / 16) / 3.f});
  EXPECT_LE(CreatePictureWorker::Quantise(many, 8, 8, 50, 0.1f).size(), 50u);
  EXPECT_TRUE(CreatePictureWorker::Quantise({}, 0, 0, 50, 0.1f).empty());
}

TEST(Quantiser, WorkerRunsOnItsThreadAndStopsAlsoAfterAFailure) {
  CreatePictureWorker job;
  job.InTexture = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
  job.InTextureWidth = job.InTextureHeight = 2;
  job.Start();
  job.Join();
  EXPECT_TRUE(job.Stopped());
  EXPECT_EQ(job.OutPaletteItems.size(), 4u);

  CreatePictureWorker broken;
  broken.InTextureWidth = broken.InTextureHeight = 8;  // no pixels: the step throws
  bool notified = false;
  broken.OnStopped = [&] { notified = true; };
  broken.Start();
  broken.Join();
  EXPECT_TRUE(broken.Stopped());
  EXPECT_TRUE(notified);
  EXPECT_TRUE(broken.OutPaletteItems.empty());
}

}  // namespace
}  // namespace Quorvale::PixelArt
