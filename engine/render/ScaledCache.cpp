#include "engine/render/ScaledCache.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/Renderer.hpp"

namespace engine {
namespace {

// By serial, not address: a texture freed and another made at its address must not find its copies.
// A part of a copy is keyed by its corner and size after the copy's own; the whole copy by zeros there.
// Last, whether the renderer made it (its own stretch) rather than the area filter here.
using Key =
    std::tuple<std::uint64_t, unsigned, unsigned long long, int, int, int, int, int, int, int, int, int, int, bool>;
struct Entry {
  std::shared_ptr<Texture2D> scaled;
  long long lastUsed = 0;
  bool prepared = false;  // made ready ahead: kept until it lapses, whatever other sizes are made
  bool held = false;      // made ready for a closed panel: does not lapse
  long long heldAt = 0;   // the frame of the warm-up that held it
  bool lasting = false;   // held for a scene hidden under another: through the other's warm-ups too
  bool pinned = false;    // made ready for what shows again and again over the run (SetPinning)
};
// A picture whose pixels were read to make a copy: let go again once no copy has been made of it for
// a while (slices and fills are scaled anew whenever their size changes, so not at once).
struct Source {
  std::weak_ptr<const Texture2D> texture;
  long long lastRead = 0;
};
// The part last shown of a picture drawn at one size, and whether another has been shown since.
struct Shown {
  ScaledCache::Part part;
  long long frame = 0;
  bool movesAcross = false, movesUpDown = false;
};
// A picture region by serial and corner and size in its texture.
using Region = std::tuple<std::uint64_t, int, int, int, int>;
struct State {
  std::map<Key, Entry> entries;
  // Copies let go as the steps of a change of size, by when; and the regions whose copies were made
  // again soon after (a picture pulsing in size goes through the same sizes again and again), by when
  // that last happened: their copies are not let go as steps.
  std::map<Key, long long> stepped;
  std::map<Region, long long> pulsing;
  std::map<Key, Shown> shown;
  std::map<std::uint64_t, Source> sources;
  std::weak_ptr<const Texture2D> read;  // the large picture a warm-up read for copies of it (LetGoReadPixels)
  long long frame = 0;
  // The frame in which MakeRoom found every copy drawn in that frame already (none to let go): until
  // the frame ends none can become older, since every copy made or used is marked with the frame, so
  // a full cache answers at once instead of walking all its copies for each picture it turns away.
  long long noneOlderIn = -1;
  std::size_t bytes = 0;
  bool preparing = false;
  bool holding = false;
  bool lasting = false;
  bool pinning = false;
};
State& S() {
  static State s;
  return s;
}

constexpr std::size_t kMaxBytes = 32u << 20;

// Held by the warm-up under way; one that lasts keeps that when a passing warm-up holds it too.
void HoldEntry(Entry& e) {
  e.held = true;
  e.heldAt = S().frame;
  e.lasting = e.lasting || S().lasting;
}
constexpr long long kKeepFrames = 90;
constexpr long long kPulseFrames = 120;

std::uint32_t Channel(float sum, float a) { return static_cast<std::uint32_t>(std::clamp(sum / a, 0.f, 255.f) + 0.5f); }

// The pixel of sums of colours weighted by alpha and weight, of alphas weighted and of weights. Its
// values are passed, not referred to: the sums stay in registers through the loops that make them.
std::uint32_t Averaged(float r, float g, float b, float a, float wsum) {
  if (!(a > 0 && wsum > 0)) return 0;
  const auto alpha = static_cast<std::uint32_t>(std::clamp(a / wsum, 0.f, 1.f) * 255.f + 0.5f);
  return Channel(r, a) | (Channel(g, a) << 8) | (Channel(b, a) << 16) | (alpha << 24);
}

// Area-weighted average with alpha weighting, so transparent pixels do not darken edges. Only `part` of
// the w x h result is made.
std::shared_ptr<Texture2D> Scale(const Texture2D& t, int sx, int sy, int sw, int sh, int w, int h,
                                 const ScaledCache::Part& part) {
  const std::vector<std::uint32_t>* pixels = t.pixelsForUpload();
  if (!pixels) return nullptr;
  const auto& src = *pixels;
  auto out = std::make_shared<Texture2D>(part.w, part.h);
  auto& dst = out->mutablePixels();
  const int tw = t.width(), th = t.height();
  float fx = static_cast<float>(sw) / static_cast<float>(w), fy = static_cast<float>(sh) / static_cast<float>(h);
  // The source columns each result column averages, and their weights, are the same in every row:
  // worked out once (with the same arithmetic as in the loop, so the pixels are the same).
  struct Column {
    int index;
    float weight;
  };
  std::vector<Column> columns;
  std::vector<std::size_t> starts;
  starts.reserve(static_cast<std::size_t>(part.w) + 1);
  for (int x = part.x; x < part.x + part.w; ++x) {
    starts.push_back(columns.size());
    float x0 = sx + x * fx, x1 = x0 + std::max(fx, 1.f);
    int ix0 = static_cast<int>(x0), ix1 = std::min(static_cast<int>(std::ceil(x1)), sx + sw);
    for (int xx = ix0; xx < ix1; ++xx) {
      float wx = std::min(x1, xx + 1.f) - std::max(x0, static_cast<float>(xx));
      if (wx > 0) columns.push_back({std::clamp(xx, 0, tw - 1), wx});
    }
  }
  starts.push_back(columns.size());
  // The rows each result row averages, and their weights, are the same for every pixel of the row.
  struct Tap {
    const std::uint32_t* row;
    float weight;
  };
  std::vector<Tap> taps;
  for (int y = part.y; y < part.y + part.h; ++y) {
    float y0 = sy + y * fy, y1 = y0 + std::max(fy, 1.f);
    int iy0 = static_cast<int>(y0), iy1 = std::min(static_cast<int>(std::ceil(y1)), sy + sh);
    taps.clear();
    for (int yy = iy0; yy < iy1; ++yy) {
      float wy = std::min(y1, yy + 1.f) - std::max(y0, static_cast<float>(yy));
      if (wy > 0) taps.push_back({src.data() + static_cast<std::size_t>(std::clamp(yy, 0, th - 1)) * tw, wy});
    }
    std::uint32_t* to = dst.data() + static_cast<std::size_t>(y - part.y) * part.w;
    for (int x = 0; x < part.w; ++x) {
      const Column* first = columns.data() + starts[static_cast<std::size_t>(x)];
      const Column* last = columns.data() + starts[static_cast<std::size_t>(x) + 1];
      float r = 0, g = 0, b = 0, a = 0, wsum = 0;
      for (const Tap& tap : taps)
        for (const Column* c = first; c != last; ++c) {
          const std::uint32_t p = tap.row[c->index];
          const float pa = static_cast<float>(p >> 24) / 255.f, wgt = c->weight * tap.weight;
          r += static_cast<float>(p & 0xff) * pa * wgt;
          g += static_cast<float>((p >> 8) & 0xff) * pa * wgt;
          b += static_cast<float>((p >> 16) & 0xff) * pa * wgt;
          a += pa * wgt;
          wsum += wgt;
        }
      to[x] = Averaged(r, g, b, a, wsum);
    }
  }
  out->filterPoint = true;
  out->Apply();
  return out;
}

}  // namespace

bool ScaledCache::Takes(const Texture2D& t, int sw, int sh, int w, int h) {
  // Only for shrinking or slight growth: large upscales are rare and the renderer filters them fine.
  return w > 0 && h > 0 && sw > 0 && sh > 0 && !t.filterPoint && w <= sw * 2 && h <= sh * 2 &&
         static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 <= kMaxBytes / 2;
}

namespace {
bool IsSvg(const std::string& file) { return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0; }

Key KeyOf(const Texture2D& t, int sx, int sy, int sw, int sh, int w, int h, const ScaledCache::Part& part = {},
          bool made = false) {
  return {t.serial(), t.version(), Renderer::generation(), sx, sy, sw, sh, w, h, part.x, part.y, part.w, part.h, made};
}

// The first key of the region's copies (of the picture as it is now), at any size or only at w x h.
constexpr int kLow = std::numeric_limits<int>::min();
Key LowestKeyOf(const Texture2D& t, int sx, int sy, int sw, int sh, int w = kLow, int h = kLow) {
  return {t.serial(), t.version(), Renderer::generation(), sx, sy, sw, sh, w, h, kLow, kLow, kLow, kLow, false};
}

// Room for `size` more bytes: when full, the copies used longest ago go, but never one drawn in this
// frame; false when that is not room enough.
bool MakeRoom(std::size_t size) {
  auto& s = S();
  if (s.bytes + size <= kMaxBytes) return true;
  if (s.noneOlderIn == s.frame) return false;
  std::vector<std::pair<long long, Key>> old;
  for (const auto& [k, e] : s.entries)
    if (e.lastUsed < s.frame) old.push_back({e.lastUsed, k});
  std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::size_t gone = 0;
  for (const auto& [used, k] : old) {
    if (s.bytes + size <= kMaxBytes) break;
    auto e = s.entries.find(k);
    s.bytes -=
        static_cast<std::size_t>(e->second.scaled->width()) * static_cast<std::size_t>(e->second.scaled->height()) * 4;
    s.entries.erase(e);
    ++gone;
  }
  if (gone == old.size()) s.noneOlderIn = s.frame;
  return s.bytes + size <= kMaxBytes;
}

void DropSteps(const Texture2D& t, int sx, int sy, int sw, int sh, int w, int h, bool pulses) {
  auto& s = S();
  // Copies of the same picture at other sizes (or other parts of it) not drawn in this frame were the
  // steps of a change of size (a picture scaled in by a tween) or of a move: they would only fill the
  // cache. Not for a picture that pulses: it comes back to them; nor a size a pixel apart, the other way
  // a moving picture's edges round to: it comes back too.
  const Key first = LowestKeyOf(t, sx, sy, sw, sh);
  for (auto it = s.entries.lower_bound(first); it != s.entries.end() && std::get<0>(it->first) == t.serial() &&
                                               std::get<3>(it->first) == sx && std::get<4>(it->first) == sy &&
                                               std::get<5>(it->first) == sw && std::get<6>(it->first) == sh;) {
    const bool rounding = std::abs(std::get<7>(it->first) - w) <= 1 && std::abs(std::get<8>(it->first) - h) <= 1 &&
                          std::get<11>(it->first) == 0 && std::get<12>(it->first) == 0;
    // Nor a whole copy on the screen now in a part of the frame not drawn again (a face shown at rest
    // elsewhere); a part gives way to the whole copy at its size all the same.
    const bool shown = std::get<11>(it->first) == 0 &&
                       Renderer::DrawnNow(t, sx, sy, sw, sh, std::get<7>(it->first), std::get<8>(it->first));
    if (pulses || it->second.lastUsed >= s.frame || it->second.prepared || it->second.held || it->second.pinned ||
        rounding || shown || std::get<1>(it->first) != t.version() ||
        std::get<2>(it->first) != Renderer::generation()) {
      ++it;
      continue;
    }
    s.bytes -= static_cast<std::size_t>(it->second.scaled->width()) *
               static_cast<std::size_t>(it->second.scaled->height()) * 4;
    s.stepped[it->first] = s.frame;
    it = s.entries.erase(it);
  }
}

using Maker = std::function<std::shared_ptr<Texture2D>()>;

// The level of w x h among the halvings of the whole picture (1 for half of it, 2 for a quarter ...),
// each side halved and rounded down as the halvings are counted; 0 when it is none of them.
int HalvingLevel(const Texture2D& t, int w, int h) {
  for (int k = 1; (t.width() >> k) > 0 && (t.height() >> k) > 0; ++k)
    if ((t.width() >> k) == w && (t.height() >> k) == h) return k;
  return 0;
}

// The whole picture's halving at `level` with its pixels: the copy held, or made for the moment (not
// held) from the one above it, the first from the picture's own pixels when it is small enough to be
// held at its own size, else rasterised at that size.
std::shared_ptr<Texture2D> HalvingPixels(const Texture2D& t, int level) {
  const int w = t.width() >> level, h = t.height() >> level;
  if (auto it = S().entries.find(KeyOf(t, 0, 0, t.width(), t.height(), w, h)); it != S().entries.end()) {
    if (it->second.scaled->pixelsAtHand()) return it->second.scaled;
    // Held uploaded only: read back for the moment rather than rasterised again.
    std::vector<std::uint32_t> pixels;
    if (Renderer::ReadUploaded(*it->second.scaled, pixels)) {
      auto read = std::make_shared<Texture2D>(w, h);
      read->mutablePixels().swap(pixels);
      return read;
    }
  }
  if (level == 1 && t.width() * t.height() > ScaledCache::kOwnSizeArea)
    return Texture2D::LoadSvgSized(t.reloadFile(), w, h);
  if (level == 1) {
    const bool held = t.pixelsInMemory();
    auto half = Scale(t, 0, 0, t.width(), t.height(), w, h, ScaledCache::Part{0, 0, w, h});
    if (!held) const_cast<Texture2D&>(t).ReleaseUploadedPixels();
    return half;
  }
  auto above = HalvingPixels(t, level - 1);
  return above ? Scale(*above, 0, 0, above->width(), above->height(), w, h, ScaledCache::Part{0, 0, w, h}) : nullptr;
}

// A whole SVG picture at one of its halvings, averaged from the halving above it (an area average of
// an area average is the same average), the first halving of a small one from its own pixels: one
// rasterisation serves a chain of halvings, and a copy comes out the same whichever of its sizes was
// made first (a popup made ready at once, or growing through them unprepared). None when w x h is not
// one of them (or is the first of a large picture, rasterised at that size).
std::shared_ptr<Texture2D> AveragedHalving(const Texture2D& t, int w, int h, const ScaledCache::Part& part) {
  const int level = HalvingLevel(t, w, h);
  if (level == 1 && t.width() * t.height() <= ScaledCache::kOwnSizeArea) {
    const bool held = t.pixelsInMemory();
    auto half = Scale(t, 0, 0, t.width(), t.height(), w, h, part);
    if (!held) const_cast<Texture2D&>(t).ReleaseUploadedPixels();
    return half;
  }
  if (level > 1)
    if (auto above = HalvingPixels(t, level - 1))
      return Scale(*above, 0, 0, above->width(), above->height(), w, h, part);
  return nullptr;
}

// A whole SVG picture shrunk out of its proportions (a backdrop stretched to another screen), which
// the rasteriser cannot draw so, averaged from the picture rasterised at the smallest size of its own
// proportions that covers the drawn one, not from its pixels at its own size, read and held; none
// when it is drawn larger.
std::shared_ptr<Texture2D> FromCoveringSize(const Texture2D& t, int w, int h, const ScaledCache::Part& part) {
  const double cover = std::max(static_cast<double>(w) / t.width(), static_cast<double>(h) / t.height());
  if (cover >= 1.0) return nullptr;
  auto base = Texture2D::LoadSvgSized(t.reloadFile(), static_cast<int>(std::ceil(t.width() * cover)),
                                      static_cast<int>(std::ceil(t.height() * cover)));
  return base ? Scale(*base, 0, 0, base->width(), base->height(), w, h, part) : nullptr;
}

// The copy of the region at w x h, or its `part` (all of it: the whole copy); made by `make` when
// there is one.
std::shared_ptr<Texture2D> Make(const Texture2D& t, int sx, int sy, int sw, int sh, int w, int h, bool keepPixels,
                                const ScaledCache::Part& part, const Maker* make = nullptr) {
  auto& s = S();
  const bool whole = part == ScaledCache::Part{0, 0, w, h};
  const Key key = KeyOf(t, sx, sy, sw, sh, w, h, whole ? ScaledCache::Part{} : part, make != nullptr);
  auto it = s.entries.find(key);
  if (it != s.entries.end()) {
    it->second.lastUsed = s.frame;
    it->second.prepared = it->second.prepared || s.preparing;
    it->second.pinned = it->second.pinned || s.pinning;
    if (s.holding) HoldEntry(it->second);
    return it->second.scaled;
  }
  std::size_t size = static_cast<std::size_t>(part.w) * static_cast<std::size_t>(part.h) * 4;
  if (!MakeRoom(size)) return nullptr;
  std::shared_ptr<Texture2D> scaled;
  if (make && !(scaled = (*make)())) return nullptr;
  const std::string& file = t.reloadFile();
  const bool all = sx == 0 && sy == 0 && sw == t.width() && sh == t.height();
  if (!scaled && all && IsSvg(file)) scaled = AveragedHalving(t, w, h, part);
  // A whole SVG picture is rasterised again at the drawn size: sharper than scaling its pixels, and
  // its own pixels need not be read back into memory.
  if (!scaled && all && IsSvg(file))
    if ((scaled = Texture2D::LoadSvgSized(file, w, h, part.x, part.y, part.w, part.h))) {
      scaled->filterPoint = true;
      scaled->Apply();
      // Its pixels at its own size are needed only if it is drawn so; they can be read again then.
      const_cast<Texture2D&>(t).ReleaseUploadedPixels();
    }
  if (!scaled) {
    // A large shrink is made from the region halved (itself cached, made the same way), not from all
    // its pixels: the halvings are what a picture shrinking or growing over frames is stretched from,
    // so they exist already, and an area average of an area average is the same average.
    int k = 0, mw = sw, mh = sh;
    while (mw / 2 >= w && mh / 2 >= h && mw / 2 > 0 && mh / 2 > 0) mw /= 2, mh /= 2, ++k;
    // A region of an SVG picture is cut from the whole picture rasterised at the halved size: its
    // pixels at full size (slow to rasterise, large to hold) are never needed.
    const bool wholeRegion = sx == 0 && sy == 0 && sw == t.width() && sh == t.height();
    if (k > 0 && !wholeRegion && IsSvg(file))
      if (auto base = ScaledCache::Get(t, 0, 0, t.width(), t.height(), t.width() >> k, t.height() >> k, true))
        if (base->pixelsAtHand() || !base->reloadFile().empty())
          scaled = Scale(*base, sx >> k, sy >> k, std::max(1, sw >> k), std::max(1, sh >> k), w, h, part);
  }
  if (!scaled) {
    int k = 0, mw = sw, mh = sh;
    while (mw / 2 >= w && mh / 2 >= h && mw / 2 > 0 && mh / 2 > 0) mw /= 2, mh /= 2, ++k;
    if (k > 0 && mw == w && mh == h) mw = sw >> (k - 1), mh = sh >> (k - 1), --k;
    if (k > 0)
      if (auto near = ScaledCache::Get(t, sx, sy, sw, sh, mw, mh, true);
          near && (near->pixelsAtHand() || !near->reloadFile().empty()))
        scaled = Scale(*near, 0, 0, mw, mh, w, h, part);
  }
  if (!scaled && all && IsSvg(file) && !t.pixelsInMemory()) scaled = FromCoveringSize(t, w, h, part);
  if (!scaled) {
    // In a warm-up, the pixels of a picture too large to hold at its own size, read for its copies, go
    // once the picture is made ready (its slices too: LetGoReadPixels), or another such is read: the
    // warm-up makes many pictures' copies, and would hold them all at its end.
    const bool large = s.preparing && t.width() * t.height() > ScaledCache::kOwnSizeArea;
    if (large && s.read.lock().get() != &t) ScaledCache::LetGoReadPixels();
    if (large && !t.pixelsInMemory()) s.read = t.weak_from_this();
    if (!(scaled = Scale(t, sx, sy, sw, sh, w, h, part))) return nullptr;
    if (!large && !t.reloadFile().empty()) s.sources[t.serial()] = Source{t.weak_from_this(), s.frame};
  }
  if (!keepPixels) scaled->SetUploadOnly();
  const Region region{t.serial(), sx, sy, sw, sh};
  if (auto again = s.stepped.find(key); again != s.stepped.end()) {
    s.pulsing[region] = s.frame;
    s.stepped.erase(again);
  }
  const auto pulse = s.pulsing.find(region);
  const bool pulses = pulse != s.pulsing.end() && s.frame - pulse->second < kPulseFrames;
  DropSteps(t, sx, sy, sw, sh, w, h, pulses);
  s.bytes += size;
  s.entries.emplace(key, Entry{scaled, s.frame, s.preparing, s.holding, s.frame, s.holding && s.lasting, s.pinning});
  return scaled;
}
}  // namespace

std::shared_ptr<Texture2D> ScaledCache::Get(const Texture2D& t, int sx, int sy, int sw, int sh, int w, int h,
                                            bool keepPixels) {
  if (!Takes(t, sw, sh, w, h)) return nullptr;
  return Make(t, sx, sy, sw, sh, w, h, keepPixels, Part{0, 0, w, h});
}

namespace {
// Where the part to show is noted; the part to make (once the picture moves, all of the copy along the
// way it moves) is left in `part`.
void Note(const Texture2D& t, int sx, int sy, int sw, int sh, int w, int h, ScaledCache::Part& part) {
  part.x = std::clamp(part.x, 0, w);
  part.y = std::clamp(part.y, 0, h);
  part.w = std::clamp(part.w, 0, w - part.x);
  part.h = std::clamp(part.h, 0, h - part.y);
  auto& s = S();
  Shown& shown = s.shown[KeyOf(t, sx, sy, sw, sh, w, h)];
  // A picture that moves at this size would need a new part at every step: it is held whole along the
  // way it moves (doors that slide across the screen, taller than it, are held as tall as it).
  if (shown.frame > 0) {
    shown.movesAcross = shown.movesAcross || part.x != shown.part.x || part.w != shown.part.w;
    shown.movesUpDown = shown.movesUpDown || part.y != shown.part.y || part.h != shown.part.h;
  }
  shown.part = part;
  shown.frame = s.frame + 1;
  if (part.w == 0 || part.h == 0) {
    part = ScaledCache::Part{0, 0, w, h};
    return;
  }
  if (shown.movesAcross) part.x = 0, part.w = w;
  if (shown.movesUpDown) part.y = 0, part.h = h;
}
}  // namespace

std::shared_ptr<Texture2D> ScaledCache::GetPart(const Texture2D& t, int sx, int sy, int sw, int sh, int w, int h,
                                                Part& part) {
  if (!Takes(t, sw, sh, w, h)) return nullptr;
  Note(t, sx, sy, sw, sh, w, h, part);
  // A copy held already that holds the part (the whole copy, or one whole along the way the picture
  // moved, made ready for a picture that moves in) serves it, however long ago it was last seen moving.
  auto& s = S();
  for (auto it = s.entries.lower_bound(LowestKeyOf(t, sx, sy, sw, sh, w, h));
       it != s.entries.end() && std::get<0>(it->first) == t.serial() && std::get<3>(it->first) == sx &&
       std::get<4>(it->first) == sy && std::get<5>(it->first) == sw && std::get<6>(it->first) == sh &&
       std::get<7>(it->first) == w && std::get<8>(it->first) == h;
       ++it) {
    if (std::get<1>(it->first) != t.version() || std::get<2>(it->first) != Renderer::generation() ||
        std::get<13>(it->first))
      continue;
    Part held{std::get<9>(it->first), std::get<10>(it->first), std::get<11>(it->first), std::get<12>(it->first)};
    if (held.w == 0 && held.h == 0) held = Part{0, 0, w, h};
    if (held.x <= part.x && held.y <= part.y && held.x + held.w >= part.x + part.w &&
        held.y + held.h >= part.y + part.h) {
      part = held;
      break;
    }
  }
  return Make(t, sx, sy, sw, sh, w, h, false, part);
}

void ScaledCache::NotePart(const Texture2D& t, int sx, int sy, int sw, int sh, int w, int h, Part part) {
  if (Takes(t, sw, sh, w, h)) Note(t, sx, sy, sw, sh, w, h, part);
}

namespace {
// Calls `f` with each copy of the region (of the picture as it is now), at w x h (or at any size when
// w is kLow), until it returns true; whether one did.
template <class F>
bool AnyCopyOf(const Texture2D& t, int sx, int sy, int sw, int sh, int w, int h, F f) {
  auto& s = S();
  for (auto it = s.entries.lower_bound(LowestKeyOf(t, sx, sy, sw, sh, w, h));
       it != s.entries.end() && std::get<0>(it->first) == t.serial() && std::get<1>(it->first) == t.version() &&
       std::get<2>(it->first) == Renderer::generation() && std::get<3>(it->first) == sx &&
       std::get<4>(it->first) == sy && std::get<5>(it->first) == sw && std::get<6>(it->first) == sh &&
       (w == kLow || (std::get<7>(it->first) == w && std::get<8>(it->first) == h));
       ++it)
    if (f(it->second)) return true;
  return false;
}
}  // namespace

bool ScaledCache::Prepared(const Texture2D& t, int sx, int sy, int sw, int sh, int w, int h) {
  return AnyCopyOf(t, sx, sy, sw, sh, w, h, [](const Entry& e) { return e.prepared; });
}

bool ScaledCache::PreparedAtAnySize(const Texture2D& t, int sx, int sy, int sw, int sh) {
  return AnyCopyOf(t, sx, sy, sw, sh, kLow, kLow, [](const Entry& e) { return e.prepared || e.held; });
}

bool ScaledCache::TakesMade(int w, int h) {
  return w > 0 && h > 0 && static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 <= kMaxBytes / 2;
}

std::shared_ptr<Texture2D> ScaledCache::GetMade(const Texture2D& t, int sx, int sy, int sw, int sh, int w, int h,
                                                const Maker& make) {
  if (!TakesMade(w, h)) return nullptr;
  return Make(t, sx, sy, sw, sh, w, h, false, Part{0, 0, w, h}, &make);
}

void ScaledCache::SetPreparing(bool on) {
  S().preparing = on;
  if (!on) LetGoReadPixels();
}
void ScaledCache::LetGoReadPixels() {
  if (auto t = S().read.lock()) const_cast<Texture2D&>(*t).ReleaseUploadedPixels();
  S().read.reset();
}
void ScaledCache::SetHolding(bool on) { S().holding = on; }
bool ScaledCache::holding() { return S().holding; }
void ScaledCache::SetLasting(bool on) { S().lasting = on; }
void ScaledCache::SetPinning(bool on) { S().pinning = on; }

void ScaledCache::LetGoHeld() {
  // A scene warmed up over several calls in one frame (behind its cover) holds what any of them held.
  for (auto& [k, e] : S().entries)
    if (e.heldAt < S().frame && (!e.lasting || S().lasting)) e.held = e.lasting = false;
}

void ScaledCache::LetGoLasting() {
  for (auto& [k, e] : S().entries)
    if (e.lasting) e.held = e.lasting = false;
}

void ScaledCache::Hold(const Texture2D& t, int sx, int sy, int sw, int sh, int w, int h) {
  auto& s = S();
  if (!s.holding) return;
  AnyCopyOf(t, sx, sy, sw, sh, w, h, [](Entry& e) {
    HoldEntry(e);
    return false;
  });
}

std::shared_ptr<Texture2D> ScaledCache::Find(const Texture2D& t, int sx, int sy, int sw, int sh, int w, int h) {
  auto& s = S();
  auto it = s.entries.find(KeyOf(t, sx, sy, sw, sh, w, h));
  if (it == s.entries.end()) return nullptr;
  it->second.lastUsed = s.frame;
  return it->second.scaled;
}

std::shared_ptr<Texture2D> ScaledCache::FindNearest(const Texture2D& t, int sx, int sy, int sw, int sh, int w, int h) {
  auto& s = S();
  std::shared_ptr<Texture2D> above, below;
  for (auto it = s.entries.lower_bound(LowestKeyOf(t, sx, sy, sw, sh));
       it != s.entries.end() && std::get<0>(it->first) == t.serial() && std::get<3>(it->first) == sx &&
       std::get<4>(it->first) == sy && std::get<5>(it->first) == sw && std::get<6>(it->first) == sh;
       ++it) {
    const auto& [serial, version, generation, x, y, rw, rh, cw, ch, px, py, pw, ph, made] = it->first;
    if (version != t.version() || generation != Renderer::generation() || pw != 0 || ph != 0 || made) continue;
    const auto& copy = it->second.scaled;
    if (cw >= w && ch >= h) {
      if (!above || cw * ch < above->width() * above->height()) above = copy;
    } else if (!below || cw * ch > below->width() * below->height()) {
      below = copy;
    }
  }
  const auto& nearest = above ? above : below;
  if (nearest) Keep(t, sx, sy, sw, sh, nearest->width(), nearest->height());
  return nearest;
}

void ScaledCache::Keep(const Texture2D& t, int sx, int sy, int sw, int sh, int w, int h) {
  auto& s = S();
  const Key whole = KeyOf(t, sx, sy, sw, sh, w, h);
  if (auto it = s.entries.find(whole); it != s.entries.end()) it->second.lastUsed = s.frame;
  if (auto it = s.entries.find(KeyOf(t, sx, sy, sw, sh, w, h, {}, true)); it != s.entries.end())
    it->second.lastUsed = s.frame;
  // A picture that holds only the part the screen shows is kept by that part.
  if (auto shown = s.shown.find(whole); shown != s.shown.end()) {
    shown->second.frame = s.frame + 1;
    if (auto it = s.entries.find(KeyOf(t, sx, sy, sw, sh, w, h, shown->second.part)); it != s.entries.end())
      it->second.lastUsed = s.frame;
  }
}

void ScaledCache::KeepNear(const Texture2D& t, int sx, int sy, int sw, int sh, int w, int h) {
  auto& s = S();
  for (auto it = s.entries.lower_bound(LowestKeyOf(t, sx, sy, sw, sh, w - 1, kLow));
       it != s.entries.end() && std::get<0>(it->first) == t.serial() && std::get<1>(it->first) == t.version() &&
       std::get<2>(it->first) == Renderer::generation() && std::get<3>(it->first) == sx &&
       std::get<4>(it->first) == sy && std::get<5>(it->first) == sw && std::get<6>(it->first) == sh &&
       std::get<7>(it->first) <= w + 1;
       ++it)
    if (std::abs(std::get<8>(it->first) - h) <= 1) it->second.lastUsed = s.frame;
}

void ScaledCache::EndFrame() {
  auto& s = S();
  ++s.frame;
  for (auto it = s.sources.begin(); it != s.sources.end();) {
    if (s.frame - it->second.lastRead <= kKeepFrames) {
      ++it;
      continue;
    }
    if (auto t = it->second.texture.lock()) const_cast<Texture2D&>(*t).ReleaseUploadedPixels();
    it = s.sources.erase(it);
  }
  for (auto it = s.shown.begin(); it != s.shown.end();)
    it = s.frame - it->second.frame > kKeepFrames ? s.shown.erase(it) : std::next(it);
  for (auto it = s.stepped.begin(); it != s.stepped.end();)
    it = s.frame - it->second >= kPulseFrames ? s.stepped.erase(it) : std::next(it);
  for (auto it = s.pulsing.begin(); it != s.pulsing.end();)
    it = s.frame - it->second >= kPulseFrames ? s.pulsing.erase(it) : std::next(it);
  for (auto it = s.entries.begin(); it != s.entries.end();) {
    // A packed copy not drawn in the last frame holds no pixels; one not drawn for a while no uploaded
    // copy either.
    if (it->second.lastUsed < s.frame - 1)
      it->second.scaled->LetGoToPacked(s.frame - it->second.lastUsed > kKeepFrames);
    if (s.frame - it->second.lastUsed > kKeepFrames && !it->second.held && !it->second.pinned) {
      s.bytes -= static_cast<std::size_t>(it->second.scaled->width()) *
                 static_cast<std::size_t>(it->second.scaled->height()) * 4;
      it = s.entries.erase(it);
    } else {
      ++it;
    }
  }
}

void ScaledCache::Clear() {
  S().entries.clear();
  S().stepped.clear();
  S().pulsing.clear();
  S().shown.clear();
  S().sources.clear();
  S().bytes = 0;
}

std::size_t ScaledCache::bytes() { return S().bytes; }

std::size_t ScaledCache::uploadedBytes() {
  std::size_t n = 0;
  for (const auto& [k, e] : S().entries)
    if (e.scaled->gpuHandle && e.scaled->gpuGeneration == Renderer::generation())
      n += static_cast<std::size_t>(e.scaled->width()) * static_cast<std::size_t>(e.scaled->height()) * 4;
  return n;
}

}  // namespace engine
