#include "tools/monkey_gen/MonkeyGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"
#include "games/monkey/rules/MonkeyTemplate.hpp"
#include "tools/monkey_gen/MonkeyBot.hpp"
#include "tools/monkey_gen/MonkeyHazardPlacer.hpp"
#include "tools/monkey_gen/MonkeyLevelForm.hpp"
#include "tools/monkey_gen/MonkeyToolGeometry.hpp"
#include "tools/monkey_gen/MonkeyVerifier.hpp"

namespace Quorvale::Monkey {

using namespace geo;
using namespace gen;

namespace {

constexpr int kLateAttempts = 50;

bool Has(const std::vector<Kind>& ks, Kind k) { return std::find(ks.begin(), ks.end(), k) != ks.end(); }

// The post, the end, the target and the bars stay clear of the obstacles, which stay on screen.
bool BaseFits(const Layout& l) {
  for (const Obstacle& o : l.obstacles) {
    for (P2 p : o.points)
      if (std::fabs(p.x) > 5.2f || p.y < -5.6f || p.y > 5.f) return false;
    if (InsideObstacle(o, l.post, 1.2f) || InsideObstacle(o, l.ropeEnd, 0.9f) || InsideObstacle(o, l.target, 1.3f))
      return false;
  }
  return true;
}

std::vector<Kind> PickKinds(const LevelSpec& s, Rng& r, std::optional<Kind> late) {
  std::vector<Kind> ks;
  if (s.maxKinds == 0) return ks;
  const int want = r.I(s.minKinds, s.maxKinds);
  if (s.introduces) ks.push_back(s.fresh);
  std::vector<Kind> rest;
  for (Kind k : s.pool)
    if (!Has(ks, k)) rest.push_back(k);
  while (static_cast<int>(ks.size()) < want && !rest.empty()) {
    const size_t i = static_cast<size_t>(r.I(0, static_cast<int>(rest.size()) - 1));
    ks.push_back(rest[i]);
    rest.erase(rest.begin() + static_cast<long>(i));
  }
  // A late kind takes the last drawn place of a mix of two or more (so the mix keeps its size).
  if (late) {
    if (ks.size() >= (s.introduces ? 3u : 2u)) ks.pop_back();
    ks.push_back(*late);
  }
  // A standing hazard is only a puzzle when the rope can bend around something; a beam needs a block
  // to hide behind; a balloon holds a trapped monkey.
  const bool bends = Has(ks, Kind::Wrap) || Has(ks, Kind::Peg) || Has(ks, Kind::Polygon);
  if ((Has(ks, Kind::Saw) || Has(ks, Kind::Bomb) || Has(ks, Kind::Hole)) && !bends)
    ks.push_back(r.B() && Has(s.pool, Kind::Peg) ? Kind::Peg : Kind::Wrap);
  if (Has(ks, Kind::Laser) && !Has(ks, Kind::Wrap) && !Has(ks, Kind::Polygon))
    ks.push_back(Has(s.pool, Kind::Polygon) && r.B() ? Kind::Polygon : Kind::Wrap);
  if (Has(ks, Kind::Balloon) && !Has(ks, Kind::Trapped)) ks.push_back(Kind::Trapped);
  return ks;
}

// A mixture's two kinds and a block to go round (the last chapters' ropes must), with what each
// kind needs besides.
std::vector<Kind> MixtureKinds(const LevelSpec& s, Rng& r, std::pair<Kind, Kind> mixture) {
  std::vector<Kind> ks = {mixture.first, mixture.second,
                          r.B() && Has(s.pool, Kind::Polygon) ? Kind::Polygon : Kind::Wrap};
  if ((Has(ks, Kind::Bomb) || Has(ks, Kind::Hole)) && Has(s.pool, Kind::Peg) && r.B()) ks.push_back(Kind::Peg);
  if (Has(ks, Kind::Balloon)) ks.push_back(Kind::Trapped);
  return ks;
}

bool Fits(Motif m, const std::vector<Kind>& ks) {
  const bool wrap = Has(ks, Kind::Wrap), poly = Has(ks, Kind::Polygon);
  if (NeedsWrap(m) && !wrap) return false;
  if (NeedsPolygon(m) && !poly) return false;
  if (poly && !NeedsPolygon(m)) return false;
  return (m == Motif::None) == !(wrap || poly);
}

bool PlacePegs(Layout& l, Rng& r, int count) {
  for (int i = 0; i < count; ++i) {
    bool placed = false;
    for (int tries = 0; tries < 30 && !placed; ++tries) {
      const float radius = r.F(0.35f, 0.55f);
      const P2 c = Lerp(l.post, l.target, r.F(0.25f, 0.75f));
      const P2 p{c.x + r.F(-0.8f, 0.8f), c.y + r.F(-0.4f, 0.4f)};
      if (!Free(l, p, radius + 0.6f) || Dist(p, l.post) < 1.5f || Dist(p, l.target) < 1.5f || Dist(p, l.ropeEnd) < 1.3f)
        continue;
      l.pegs.push_back({p, radius});
      placed = true;
    }
    if (!placed) return false;
  }
  return true;
}

// A standing saw on a shorter way (or the straight line) that the intended rope keeps clear of.
bool PlaceSaw(Layout& l, Rng& r, const std::vector<P2>& guard, const std::vector<P2>& intended) {
  for (int tries = 0; tries < 30; ++tries) {
    Saw s;
    s.radius = r.F(0.45f, 0.65f);
    s.a = s.b = Along(guard, r.F(0.3f, 0.7f));
    if (!AwayFromEnds(l, s.a, 1.4f) || !Free(l, s.a, 0.1f)) continue;
    if (PolyDist(s.a, intended) < s.radius + 0.3f + 0.35f) continue;
    l.saws.push_back(s);
    return true;
  }
  return false;
}

// A saw sliding across a long segment of the intended rope.
bool PlaceSlidingSaw(Layout& l, Rng& r, const std::vector<P2>& intended) {
  for (int tries = 0; tries < 30; ++tries) {
    const size_t seg = static_cast<size_t>(r.I(0, static_cast<int>(intended.size()) - 2));
    const P2 p = intended[seg], q = intended[seg + 1];
    const float len = Dist(p, q);
    if (len < 2.f) continue;
    const P2 c = Lerp(p, q, r.F(0.3f, 0.7f));
    if (!AwayFromEnds(l, c, 1.6f)) continue;
    const float turn = r.F(-0.4f, 0.4f);
    const P2 u{(q.x - p.x) / len, (q.y - p.y) / len};
    const P2 dir{-u.y * std::cos(turn) - u.x * std::sin(turn), u.x * std::cos(turn) - u.y * std::sin(turn)};
    Saw s;
    s.radius = r.F(0.45f, 0.6f);
    const float h = r.F(1.3f, 2.f);
    s.a = {c.x - dir.x * h, c.y - dir.y * h};
    s.b = {c.x + dir.x * h, c.y + dir.y * h};
    s.period = r.F(2.2f, 3.4f);
    s.phase = r.F(0, 1);
    if (PolyDist(s.a, intended) < s.radius + 0.5f || PolyDist(s.b, intended) < s.radius + 0.5f) continue;
    if (SegmentDistance(l.post, s.a, s.b) < 1.6f || SegmentDistance(l.target, s.a, s.b) < 1.4f) continue;
    if (std::fabs(s.a.x) > 5.f || std::fabs(s.b.x) > 5.f || !Free(l, s.a, 0.f) || !Free(l, s.b, 0.f)) continue;
    l.saws.push_back(s);
    return true;
  }
  return false;
}

// Trapped monkeys on the intended rope, clear of saws; off the straight line when the rope bends.
bool PlaceTrapped(Layout& l, Rng& r, const std::vector<P2>& intended, int count) {
  const bool bends = intended.size() > 2;
  for (int k = 0; k < count; ++k) {
    bool placed = false;
    for (int tries = 0; tries < 40 && !placed; ++tries) {
      const P2 p = Along(intended, r.F(0.2f, 0.8f));
      bool ok = AwayFromEnds(l, p, 1.5f) && Free(l, p, 0.3f);
      if (bends) ok = ok && SegmentDistance(p, l.post, l.target) > 1.0f;
      for (const Saw& s : l.saws) ok = ok && SegmentDistance(p, s.a, s.b) > s.radius + 1.0f;
      for (P2 t : l.trapped) ok = ok && Dist(p, t) > 1.2f;
      if (ok) {
        l.trapped.push_back(p);
        placed = true;
      }
    }
    if (!placed) return false;
  }
  return true;
}

std::optional<GeneratedLevel> FirstLevel() {
  // One straight drag, kept as it has always been (the script test plays it by its coordinates).
  GeneratedLevel g;
  g.slot = 1;
  g.seed = SeedOf(1);
  g.archetype = "open across";
  Layout& l = g.layout;
  l.post = {-3.6f, 5.6f};
  l.ropeEnd = {-1.6160953044891357f, 4.071246147155762f};
  l.target = {3.224485158920288f, -4.6f};
  l.startBarLeft = -4.7f;
  l.startBarRight = -2.6f;
  l.startBarY = 5.2f;
  l.endBarLeft = 1.6f;
  l.endBarRight = 4.6f;
  l.endBarY = -5.5f;
  g.level = {1, 5, 0, 3, 1};
  g.plan = DragPlan(l, {});
  for (float t : {0.91f, 1.507f, 2.103f, 2.7f, 3.297f}) g.plan.sends.push_back({t, 0.05f});
  g.bestStars = WorstStars(g.level, l, g.plan);
  if (g.bestStars < 1) return std::nullopt;
  g.share = 1;
  g.routes = 1;
  const ReplayResult res = Replay(g.level, l, g.plan, 1, 0);
  g.plan.rope = res.ropeAtFirstSend;
  g.plan.arrived = res.arrived;
  g.plan.died = res.died;
  g.plan.stars = SessionStars(g.level, l, g.plan);
  g.plan.end = res.end;
  g.plan.seeds = {1, 2, 3};
  g.attempts = 1;
  return g;
}

// The intended rope bends where it can; a standing saw guards a shorter way.
size_t PickRoute(const std::vector<Route>& routes, const std::vector<Kind>& kinds, Rng& r) {
  std::vector<size_t> bent;
  for (size_t i = 0; i < routes.size(); ++i)
    if (routes[i].rope.size() > 2) bent.push_back(i);
  size_t pick =
      bent.empty() ? 0 : bent[static_cast<size_t>(r.I(0, std::min<int>(1, static_cast<int>(bent.size()) - 1)))];
  const bool guards =
      Has(kinds, Kind::Saw) || Has(kinds, Kind::Bomb) || Has(kinds, Kind::Hole) || Has(kinds, Kind::Laser);
  if (guards && routes.size() >= 2 && pick == 0)
    pick = static_cast<size_t>(r.I(1, std::min<int>(2, static_cast<int>(routes.size()) - 1)));
  return pick;
}

// The chapter's share, except on the level that brings in trapped friends: it teaches taking them
// along, so it wins with every monkey home, the friends too, and its counter asks for that.
int SlotTarget(int slot, int total) {
  const auto brings = [](const LevelSpec& s) { return s.introduces && s.fresh == Kind::Trapped; };
  if (brings(SpecOf(slot)) && (slot <= 1 || !brings(SpecOf(slot - 1)))) return total;
  return RescueTargetOf(SpecOf(slot).share, total);
}

}  // namespace

uint32_t SeedOf(int slot) { return 1490u + 7919u * static_cast<uint32_t>(slot); }

void MakeBlackHoles(Layout& l) {
  std::vector<Hole> kept;
  for (const Hole& o : l.hazards.holes)
    if (o.hole.x == o.at.x && o.hole.y == o.at.y)
      l.hazards.blackHoles.push_back({o.at, o.radius});
    else
      kept.push_back(o);
  l.hazards.holes = std::move(kept);
}

std::optional<GeneratedLevel> GenerateCandidate(int slot, const std::set<std::string>& avoid) {
  if (slot == 1) return FirstLevel();
  const LevelSpec spec = SpecOf(slot);
  Rng r(SeedOf(slot));
  const std::optional<Kind> late = LateKind(slot);
  const auto mixture = MixtureOf(slot);
  const auto& types = Archetypes();
  for (int attempt = 1; attempt <= 80; ++attempt) {
    GeneratedLevel g;
    g.slot = slot;
    g.seed = SeedOf(slot);
    g.attempts = attempt;
    // A slot that cannot be proven with its late kind goes on without it.
    g.kinds =
        mixture ? MixtureKinds(spec, r, *mixture) : PickKinds(spec, r, attempt <= kLateAttempts ? late : std::nullopt);
    std::vector<size_t> fit;
    for (size_t i = 0; i < types.size(); ++i)
      if (Fits(types[i].motif, g.kinds)) fit.push_back(i);
    const Archetype& a = types[fit[static_cast<size_t>(r.I(0, static_cast<int>(fit.size()) - 1))]];
    g.archetype = a.name;
    g.mirrored = slot >= 3 && r.B();
    Layout l = BuildBase(a, r, g.mirrored);
    if (!BaseFits(l)) continue;
    if (Has(g.kinds, Kind::Peg) && !PlacePegs(l, r, r.I(1, spec.chapter >= 5 ? 3 : 2))) continue;
    Level level;
    level.level = slot;
    level.background = spec.background;
    level.rescueOrigin = spec.monkeys;
    level.rescueTarget = 1;
    const std::vector<Route> routes = PlanRoutes(level, l, 4);
    if (routes.empty()) continue;
    const size_t pick = PickRoute(routes, g.kinds, r);
    const std::vector<P2>& intended = routes[pick].rope;
    const std::vector<P2> guard = pick > 0 ? routes[0].rope : std::vector<P2>{l.post, l.target};
    if (Has(g.kinds, Kind::Saw)) {
      if (!PlaceSaw(l, r, guard, intended)) continue;
      if (spec.chapter >= 5 && r.B() && pick > 0) PlaceSaw(l, r, {l.post, l.target}, intended);
    }
    if (Has(g.kinds, Kind::SlidingSaw)) {
      if (!PlaceSlidingSaw(l, r, intended)) continue;
      if (spec.chapter >= 6 && r.I(0, 2) == 0) PlaceSlidingSaw(l, r, intended);
    }
    if (Has(g.kinds, Kind::Trapped)) {
      const int most = spec.chapter == 1 ? 1 : spec.chapter <= 4 ? 2 : 3;
      if (!PlaceTrapped(l, r, intended, r.I(1, most))) continue;
    }
    bool placed = true;
    for (Kind k : g.kinds)
      if (static_cast<int>(k) > static_cast<int>(Kind::Polygon))
        placed = placed && PlaceHazard(k, l, r, intended, guard);
    if (!placed) continue;
    if (spec.chapter % 2 == 0) MakeBlackHoles(l);
    bool repeats = false;
    for (const float shift : kFormShifts) repeats = repeats || avoid.count(LevelForm(l, shift)) > 0;
    if (repeats) continue;
    const int trapped = static_cast<int>(l.trapped.size());
    level.rescue2 = trapped;
    level.rescueOrigin = std::max(1, spec.monkeys - trapped);
    const int total = level.rescueOrigin + level.rescue2;
    level.rescueTarget = SlotTarget(slot, total);
    if (!Validate(level, kBackgrounds).empty()) continue;
    g.level = level;
    if (ProveFitted(spec, l, g)) return g;
  }
  return std::nullopt;
}

bool ProveFitted(const LevelSpec& spec, const Layout& built, GeneratedLevel& g, const Plan* given, std::string* why) {
  // The bar fitted to the monkeys (the bot's search, then the given plan), else as it was built (a
  // long bar puts the far monkeys late on the rope, which some rhythms cannot take).
  for (const bool fit : {true, false}) {
    g.layout = built;
    if (fit) FitStartBar(g.layout, g.level.rescueOrigin);
    if (std::string e = Validate(g.layout, g.level); !e.empty()) {
      if (why) *why = e;
      continue;
    }
    // On the bar as built a given plan is tried first: it won there with a higher target.
    if (!fit && given && ProveMade(spec, g, why, given)) return true;
    if (ProveMade(spec, g, why)) return true;
    if (fit && given && ProveMade(spec, g, why, given)) return true;
  }
  return false;
}

bool ProveMade(const LevelSpec& spec, GeneratedLevel& g, std::string* why, const Plan* given) {
  std::string unused;
  std::string& reason = why ? *why : unused;
  const BotResult bot = given ? SolveWith(g.level, g.layout, *given) : Solve(g.level, g.layout);
  reason = bot.why;
  if (!bot.ok) return false;
  reason = "a held finger and the straight drag both win";
  if (spec.chapter >= 2 && !bot.holdBeaten && !bot.straightBeaten) return false;
  // The last chapters' ropes must go round: a straight drag falls short there.
  reason = "the straight drag wins a late level";
  if (spec.chapter >= kRoundRopeChapter && !bot.straightBeaten) return false;
  reason = "the plan as stored does not prove";
  // The record keeps the plan to the millisecond: that plan is the one that must hold.
  const auto stored = ReadPlan(WriteRecordWithPlan(g.level, bot.plan));
  if (!stored || !ProvePlan(g.level, g.layout, *stored).empty() ||
      WorstStars(g.level, g.layout, *stored) != bot.bestStars)
    return false;
  g.plan = bot.plan;
  g.share = bot.share;
  g.bestStars = bot.bestStars;
  g.routes = bot.routes;
  g.holdBeaten = bot.holdBeaten;
  g.straightBeaten = bot.straightBeaten;
  reason.clear();
  return true;
}

namespace {

// A shipped level's record read back into what made it (its slot's rules, kinds and level); false
// when the record does not read or is the first, scripted level.
bool FromRecord(const std::string& record, GeneratedLevel& g, std::string& reason) {
  const nlohmann::json j = engine::ParseJsonOrDiscarded(record);
  const auto read = ReadLevel(record);
  if (j.is_discarded() || !read.value) {
    reason = "the record does not read";
    return false;
  }
  g.slot = engine::ReadNumberOr(j, "_slot", 0);
  // The first level is the lesson played by its coordinates: it stays as it is.
  if (g.slot <= 1) {
    reason = "the first level";
    return false;
  }
  g.seed = j.value("_seed", 0u);
  g.archetype = j.value("_archetype", "");
  g.mirrored = j.value("_mirrored", false);
  g.attempts = j.contains("_measure") ? engine::ReadNumberOr(j["_measure"], "attempts", 0) : 0;
  for (const auto& name : j.value("_kinds", nlohmann::json::array()))
    for (int k = 0; k <= static_cast<int>(Kind::SwingBar); ++k)
      if (name == KindName(static_cast<Kind>(k))) g.kinds.push_back(static_cast<Kind>(k));
  g.level = *read.value;
  g.level.level = g.slot;
  return true;
}

}  // namespace

std::optional<GeneratedLevel> Retarget(const std::string& record, const Layout& layout, std::string* why) {
  std::string unused;
  std::string& reason = why ? *why : unused;
  GeneratedLevel g;
  if (!FromRecord(record, g, reason)) return std::nullopt;
  const LevelSpec spec = SpecOf(g.slot);
  g.level.rescueTarget = SlotTarget(g.slot, g.level.rescueOrigin + g.level.rescue2);
  reason = Validate(g.level, kBackgrounds);
  if (!reason.empty()) return std::nullopt;
  // On the fitted bar, then on the old one; the stored plan too (the level plays as it did).
  const auto stored = ReadPlan(record);
  if (ProveFitted(spec, layout, g, stored ? &*stored : nullptr, &reason)) return g;
  return std::nullopt;
}

std::optional<GeneratedLevel> Reprove(const std::string& record, const Layout& layout, std::string* how) {
  std::string unused;
  std::string& said = how ? *how : unused;
  GeneratedLevel g;
  if (!FromRecord(record, g, said)) {
    const nlohmann::json j = engine::ParseJsonOrDiscarded(record);
    if (j.is_discarded() || engine::ReadNumberOr(j, "_slot", 0) != 1) return std::nullopt;
    said = "the first level made again";
    return GenerateCandidate(1);
  }
  const LevelSpec spec = SpecOf(g.slot);
  g.layout = layout;
  const auto stored = ReadPlan(record);
  std::string why, whySearch;
  GeneratedLevel searched = g;
  const bool kept = stored && ProveMade(spec, g, &why, &*stored);
  // The search's plan when it earns more stars in every run; the level plays as it did otherwise.
  if (ProveMade(spec, searched, &whySearch) && (!kept || searched.bestStars > g.bestStars)) {
    said =
        kept ? "the bot's search (more stars than the stored plan)" : "the bot's search (the stored plan: " + why + ")";
    return searched;
  }
  said = "the stored plan";
  if (kept) return g;
  said = "made again from its slot (the stored plan: " + why + "; the search: " + whySearch + ")";
  return GenerateCandidate(g.slot);
}

std::string CandidateRecord(const GeneratedLevel& g) {
  // The figures are those of the plan as stored (to the millisecond), replayed at seed 1; its stars
  // those of every session.
  Plan plan = g.plan;
  if (const auto stored = ReadPlan(WriteRecordWithPlan(g.level, g.plan))) {
    const ReplayResult r = Replay(g.level, g.layout, *stored, 1, 0);
    plan.rope = r.ropeAtFirstSend;
    plan.arrived = r.arrived;
    plan.died = r.died;
    plan.stars = SessionStars(g.level, g.layout, *stored);
    plan.end = r.end;
  }
  nlohmann::json j = engine::ParseJson<nlohmann::json>(WriteRecordWithPlan(g.level, plan));
  auto r3 = [](float v) { return std::round(v * 1000.f) / 1000.f; };
  // What made the level rides along; the game reads none of it.
  j["_seed"] = g.seed;
  j["_slot"] = g.slot;
  j["_archetype"] = g.archetype;
  j["_mirrored"] = g.mirrored;
  nlohmann::json kinds = nlohmann::json::array();
  for (Kind k : g.kinds) kinds.push_back(KindName(k));
  j["_kinds"] = kinds;
  j["_measure"] = {{"share", r3(g.share)}, {"stars", g.bestStars}, {"routes", g.routes}, {"attempts", g.attempts}};
  j["_naive"] = {{"hold", g.holdBeaten ? "beaten" : "wins"}, {"straight", g.straightBeaten ? "beaten" : "wins"}};
  return engine::DumpJson(j, 1);
}

std::string Relabel(const std::string& record, int n) {
  nlohmann::json j = engine::ParseJson<nlohmann::json>(record);
  j["level"] = n;
  return engine::DumpJson(j, 1) + "\n";
}

std::string LayoutText(const GeneratedLevel& g) { return WriteTemplate(g.layout); }

CandidateFigures FiguresOf(const std::string& record) {
  const nlohmann::json j = engine::ParseJsonOrDiscarded<nlohmann::json>(record);
  CandidateFigures f;
  if (j.is_discarded()) return f;
  f.slot = engine::ReadNumberOr(j, "_slot", 0);
  f.segment = SpecOf(std::max(1, f.slot)).segment;
  if (j.contains("_measure")) {
    f.share = engine::ReadNumberOr(j["_measure"], "share", 0.f);
    f.stars = engine::ReadNumberOr(j["_measure"], "stars", 0);
  }
  return f;
}

std::vector<int> Order(const std::vector<CandidateFigures>& figures) {
  std::vector<CandidateFigures> sorted = figures;
  std::stable_sort(sorted.begin(), sorted.end(), [](const CandidateFigures& a, const CandidateFigures& b) {
    if (a.segment != b.segment) return a.segment < b.segment;
    if (a.share != b.share) return a.share > b.share;
    if (a.stars != b.stars) return a.stars > b.stars;
    return a.slot < b.slot;
  });
  std::vector<int> slots;
  for (const CandidateFigures& f : sorted) slots.push_back(f.slot);
  return slots;
}

std::string ChapterTable(const std::string& resources, int count) {
  struct Row {
    int levels = 0, monkeys = 0, trapped = 0, threeStar = 0, hold = 0, straight = 0, twoStar = 0, barFits = 0;
    double need = 0, share = 0, shareFirst = 0, shareLast = 0;
    std::map<std::string, int> kinds;
  };
  std::map<int, Row> rows;
  for (int n = 1; n <= count; ++n) {
    const nlohmann::json j = engine::ParseJsonOrDiscarded<nlohmann::json>(ReadText(RecordPath(resources, n)));
    if (j.is_discarded()) continue;
    Row& row = rows[(n - 1) / kChapterSize + 1];
    const int total = engine::ReadNumberOr(j, "rescueOrigin", 0) + engine::ReadNumberOr(j, "rescue2", 0);
    ++row.levels;
    row.monkeys += total;
    row.trapped += engine::ReadNumberOr(j, "rescue2", 0);
    const int target = engine::ReadNumberOr(j, "rescueTarget", 0), waiting = engine::ReadNumberOr(j, "rescueOrigin", 0);
    row.need += total > 0 ? static_cast<double>(target) / total : 0;
    // A win losing two monkeys earns two stars while fewer than the total less three must arrive.
    if (target < total - 3) ++row.twoStar;
    if (const auto l = ReadShippedLayout(resources, n);
        l.value &&
        l.value->startBarRight - l.value->startBarLeft + 1e-3f >= kStartBarPitch * static_cast<float>(waiting))
      ++row.barFits;
    const double share = j.contains("_measure") ? engine::ReadNumberOr(j["_measure"], "share", 0.0) : 0;
    row.share += share;
    if (j.contains("_measure") && engine::ReadNumberOr(j["_measure"], "stars", 0) == 3) ++row.threeStar;
    if (j.contains("_naive") && j["_naive"].value("hold", "") == "beaten") ++row.hold;
    if (j.contains("_naive") && j["_naive"].value("straight", "") == "beaten") ++row.straight;
    if (j.contains("_kinds"))
      for (const auto& k : j["_kinds"]) ++row.kinds[k.get<std::string>()];
  }
  std::string out =
      "| chapter | levels | monkeys (mean) | trapped | must arrive | two stars on losing two | start bar fits | grid "
      "share winning | 3-star proofs | hold beaten | straight beaten | kinds (levels) "
      "|\n|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (const auto& [c, row] : rows) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "| %d | %d | %.1f | %d | %.0f %% | %d | %d | %.2f | %d | %d | %d | ", c, row.levels,
                  static_cast<double>(row.monkeys) / row.levels, row.trapped, 100 * row.need / row.levels, row.twoStar,
                  row.barFits, row.share / row.levels, row.threeStar, row.hold, row.straight);
    out += buf;
    bool first = true;
    for (const auto& [k, v] : row.kinds) {
      out += (first ? "" : ", ") + k + " " + std::to_string(v);
      first = false;
    }
    out += " |\n";
  }
  return out;
}

}  // namespace Quorvale::Monkey
