// The 50 shipped glass levels: each file's format and what its pieces need of each other, checked on
// the files and once more on the level as the game builds it; five of them won by their stored drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/json/JsonText.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "games/glassdrop/ACup.hpp"
#include "games/glassdrop/GameManager.hpp"
#include "games/glassdrop/Props.hpp"
#include "games/glassdrop/RopeManager.hpp"
#include "games/glassdrop/SD_LevelPlayer.hpp"
#include "games/glassdrop/rules/LevelRecord.hpp"
#include "tests/games/glassdrop/LevelFiles.hpp"
#include "tests/games/glassdrop/game/GlassApp.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/support/WholeAppFixture.hpp"
#include "tools/glass_gen/LevelDraw.hpp"

namespace glassdroptest {
using namespace Quorvale::Shardrop;
using Json = nlohmann::ordered_json;

namespace {
// The layout's objects depth first, as the scene holds them.
void Walk(const Json& node, const std::string& path, const std::function<void(const Json&, const std::string&)>& fn) {
  fn(node, path);
  if (node.contains("children"))
    for (const auto& c : node["children"]) Walk(c, path + "/" + c.value("name", "?"), fn);
}
}  // namespace

TEST(GlassLevelFiles, EveryLayoutAndDataFileIsWholeAndAgrees) {
  std::set<unsigned> seeds;
  for (int level = 1; level <= kShippedLevels; ++level) {
    SCOPED_TRACE(LayoutFile(level).string());
    Json layout = ReadJson(LayoutFile(level));
    ASSERT_FALSE(layout.is_discarded());
    EXPECT_EQ(layout.value("name", ""), "lvl" + std::to_string(level));
    ASSERT_TRUE(layout.contains("_generator") && layout.contains("_solution"));
    EXPECT_TRUE(seeds.insert(layout["_generator"].at("seed").get<unsigned>()).second) << "a seed of its own";
    EXPECT_FALSE(layout["_generator"].at("archetype").get<std::string>().empty());
    const Json& sol = layout["_solution"];
    std::ifstream in(DataFile(level));
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    auto data = ParseLevel(text, &error);
    ASSERT_TRUE(data) << DataFile(level) << ": " << error;
    EXPECT_EQ(Validate(*data, GameManager::kTray), "");
    int balls = static_cast<int>(data->balls.size());
    EXPECT_EQ(balls, sol.at("balls").get<int>());
    EXPECT_LE(balls, GameManager::kTray) << "the tray holds every ball";
    int drops = static_cast<int>(sol.at("drops").size());
    EXPECT_EQ(balls, std::min(6, drops + 2)) << "the fewest drops and two more";
    EXPECT_EQ(sol.at("ballsLeft").get<int>(), balls - drops);
    EXPECT_FALSE(sol.at("replay").empty());

    int glasses = 0, motors = 0, plays = 0;
    std::map<std::string, std::string> portals;  // teleporter -> its partner
    Walk(layout, "", [&](const Json& node, const std::string& path) {
      std::string name = path.empty() ? "" : path.substr(1);
      glasses += node.value("template", "") == "Shardrop/Glass";
      plays += node.value("template", "") == "Shardrop/Play";
      if (!node.contains("components")) return;
      for (const auto& c : node["components"]) {
        std::string type = c.value("type", "");
        if (type == "Shardrop.Element" && c.value("TYPE", "") == "JOINT") {
          ++motors;
          EXPECT_TRUE(node.contains("joints")) << path << ": a motor element with no hinge";
        }
        if (type == "Shardrop.DichChuyen") portals[name] = c.value("nextPosition", "");
        if (type == "Shardrop.RopeManager") {
          EXPECT_GT(c.value("vertexLength", 0.f), 0.f) << path;
        }
      }
    });
    EXPECT_EQ(plays, 1);
    EXPECT_GE(glasses, 1);
    EXPECT_EQ(static_cast<int>(data->joints.size()), motors) << "one joint record per motor element";
    for (const auto& [portal, partner] : portals) {
      auto it = portals.find(partner);
      ASSERT_NE(it, portals.end()) << portal << " has no partner";
      EXPECT_EQ(it->second, portal) << "teleporters come in pairs";
    }
  }
}

// The levels get harder by bands of ten: level 1 is the tutorial (one glass, one drop); glasses rise from
// band to band, and so do the most drops a band's levels need; the winning x window of the proof narrows. Every window
// is at least the 0.15 that the nudges of 0.05 either way need, and no level needs more drops than it has glasses.
// The last levels hold five glasses and need four drops.
TEST(GlassLevelFiles, DifficultyRisesByBands) {
  struct BandSum {
    double glasses = 0, drops = 0, window = 0;
    int levels = 0, mostDrops = 0;
  };
  std::vector<BandSum> bands(5);
  for (int level = 1; level <= kShippedLevels; ++level) {
    SCOPED_TRACE(LayoutFile(level).string());
    Json layout = ReadJson(LayoutFile(level));
    ASSERT_TRUE(layout.is_object() && layout.contains("_solution"));
    int glasses = 0;
    Walk(layout, "",
         [&](const Json& n, const std::string&) { glasses += n.value("template", "") == "Shardrop/Glass"; });
    int drops = static_cast<int>(layout["_solution"].at("drops").size());
    float window = layout["_generator"].at("window").get<float>();
    if (level == 1) {
      EXPECT_EQ(glasses, 1);
      EXPECT_EQ(drops, 1);
    }
    if (level >= glassgen::kLastBandFrom) {
      EXPECT_EQ(glasses, 5);
      EXPECT_EQ(drops, 4);
    }
    EXPECT_LE(drops, glasses) << "a drop breaks one glass at least";
    EXPECT_GE(window, 0.15f - 1e-4f);
    BandSum& b = bands[static_cast<std::size_t>((level - 1) / 10)];
    b.glasses += glasses, b.drops += drops, b.window += window, ++b.levels;
    b.mostDrops = std::max(b.mostDrops, drops);
  }
  for (auto& b : bands) {
    ASSERT_GT(b.levels, 0) << "every band has levels drawn to its targets";
    b.glasses /= b.levels, b.drops /= b.levels, b.window /= b.levels;
  }
  for (std::size_t i = 1; i < bands.size(); ++i) {
    SCOPED_TRACE("band " + std::to_string(i + 1));
    EXPECT_GE(bands[i].glasses, bands[i - 1].glasses);
    EXPECT_GE(bands[i].mostDrops, bands[i - 1].mostDrops);
  }
  EXPECT_GE(bands.back().glasses, bands.front().glasses + 2);
  EXPECT_GE(bands.back().drops, bands.front().drops + 1.5);
  EXPECT_LT(bands.back().window, bands.front().window);
}

// Each shipped level is what the generator draws at the seed and draw it records, so that `generate` of one
// level makes its files again, and a change to the drawing that would redraw levels nobody regenerated shows
// here. The tray is the drawing's last balls, as many as the solution needs.
TEST(GlassLevelFiles, EveryLevelIsTheDrawingOfItsRecordedSeed) {
  for (int level = 1; level <= kShippedLevels; ++level) {
    SCOPED_TRACE(LayoutFile(level).string());
    Json layout = ReadJson(LayoutFile(level)), data = ReadJson(DataFile(level));
    ASSERT_TRUE(layout.is_object() && data.is_object());
    const Json& gen = layout.at("_generator");
    int attempt = gen.at("attempt").get<int>();
    EXPECT_EQ(gen.at("seed").get<unsigned>(), glassgen::SeedOf(level, attempt));
    glassgen::DrawnLevel d = glassgen::DrawAttempt(level, attempt);
    EXPECT_EQ(gen.at("archetype").get<std::string>(), d.archetype);
    EXPECT_EQ(gen.at("props"), Json(d.props));
    EXPECT_EQ(layout.at("children"), d.layout.at("children"));
    EXPECT_EQ(data.at("joints"), d.data.at("joints"));
    const Json& drawn = d.data.at("balls");
    const Json& tray = data.at("balls");
    ASSERT_LE(tray.size(), drawn.size());
    for (std::size_t i = 0; i < tray.size(); ++i) {
      Json ball = drawn[drawn.size() - tray.size() + i];
      ball["id"] = static_cast<int>(i);
      EXPECT_EQ(tray[i], ball) << "ball " << i;
    }
  }
}

namespace {
// A level's pieces as a player sees them: each object placed in the layout, by its kind (template and
// components) and where it stands. The ground is the same in every level and says nothing.
struct Piece {
  std::string kind;
  float x, y;
};
std::vector<Piece> PiecesOf(const Json& layout) {
  std::vector<Piece> pieces;
  Walk(layout, "", [&](const Json& node, const std::string& path) {
    if (path.empty() || !node.contains("transform") || !node["transform"].contains("position")) return;
    if (node.value("template", "") == "Shardrop/Ground") return;
    std::string kind = node.value("template", "");
    std::vector<std::string> types;
    for (const auto& c : node.value("components", Json::array())) types.push_back(c.value("type", ""));
    std::sort(types.begin(), types.end());
    for (const auto& t : types) kind += "|" + t;
    const Json& at = node["transform"]["position"];
    pieces.push_back({kind, at[0].get<float>(), at[1].get<float>()});
  });
  return pieces;
}

// The share of both levels' pieces that pair off, nearest first, with a piece of the same kind in the other
// within `reach`; 0 when one level has a kind the other has not (a prop of its own makes it another level).
double SharedLayout(const std::vector<Piece>& a, const std::vector<Piece>& b, float reach) {
  std::set<std::string> kindsA, kindsB;
  for (const auto& p : a) kindsA.insert(p.kind);
  for (const auto& p : b) kindsB.insert(p.kind);
  if (kindsA != kindsB || a.empty()) return 0;
  struct Pair {
    float d;
    std::size_t i, j;
  };
  std::vector<Pair> pairs;
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j)
      if (a[i].kind == b[j].kind) pairs.push_back({std::hypot(a[i].x - b[j].x, a[i].y - b[j].y), i, j});
  std::sort(pairs.begin(), pairs.end(), [](const Pair& p, const Pair& q) { return p.d < q.d; });
  std::vector<bool> usedA(a.size()), usedB(b.size());
  int matched = 0;
  for (const auto& p : pairs) {
    if (p.d > reach || usedA[p.i] || usedB[p.j]) continue;
    usedA[p.i] = usedB[p.j] = true;
    ++matched;
  }
  return 2.0 * matched / static_cast<double>(a.size() + b.size());
}
}  // namespace

// A player who meets the same level twice thinks the game is broken: no two levels have the same kinds of
// pieces at nearly the same places (two draws of one mixture may shuffle into the same row).
TEST(GlassLevelFiles, NoTwoLevelsAreNearlyTheSameLayout) {
  constexpr float kReach = 0.5f;   // about a glass's half width
  constexpr double kAlike = 0.85;  // all but a piece or two in the same place
  std::vector<std::vector<Piece>> pieces(kShippedLevels + 1);
  for (int level = 1; level <= kShippedLevels; ++level) {
    Json layout = ReadJson(LayoutFile(level));
    ASSERT_TRUE(layout.is_object()) << LayoutFile(level);
    pieces[static_cast<std::size_t>(level)] = PiecesOf(layout);
    ASSERT_FALSE(pieces[static_cast<std::size_t>(level)].empty()) << LayoutFile(level);
  }
  for (int a = 1; a <= kShippedLevels; ++a)
    for (int b = a + 1; b <= kShippedLevels; ++b) {
      double shared = SharedLayout(pieces[static_cast<std::size_t>(a)], pieces[static_cast<std::size_t>(b)], kReach);
      EXPECT_LT(shared, kAlike) << "levels " << a << " and " << b << " share " << shared * 100
                                << " % of their pieces at nearly the same places";
    }
}

class GlassLevels : public GlassScene {};

// Built by the game: every glass counted, each motor element's hinge driven by its own record in
// registration order, ropes of two links or more, teleporters paired both ways.
TEST_F(GlassLevels, EveryLevelSetsUpAsItsFilesSay) {
  for (int level = 1; level <= kShippedLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_TRUE(engine::TemplateLoader::Check("Shardrop/Levels/lvl" + std::to_string(level)).empty());
    ASSERT_TRUE(SD_LevelPlayer::StartLevel(level));
    Frames(2);
    GameManager& gm = *GM();
    Json layout = ReadJson(LayoutFile(level));
    int glasses = 0;
    Walk(layout, "",
         [&](const Json& n, const std::string&) { glasses += n.value("template", "") == "Shardrop/Glass"; });
    EXPECT_EQ(gm.numberOfCup, glasses);
    ASSERT_EQ(gm.listJoint.size(), gm.l.joints.size());
    for (std::size_t i = 0; i < gm.listJoint.size(); ++i) {
      ASSERT_TRUE(gm.listJoint[i]);
      EXPECT_TRUE(gm.listJoint[i]->useMotor());
      EXPECT_FLOAT_EQ(gm.listJoint[i]->motor().maxMotorTorque, gm.l.joints[i].maxmotortorque);
      EXPECT_FLOAT_EQ(gm.listJoint[i]->motor().motorSpeed, gm.l.joints[i].motorspeed * -20.f);
    }
    for (auto* rope : engine::SceneManager::FindObjectsOfType<RopeManager>()) EXPECT_GE(rope->countVertex, 2);
    for (auto* p : engine::SceneManager::FindObjectsOfType<DichChuyen>()) {
      ASSERT_TRUE(p->nextPosition);
      EXPECT_EQ(p->nextPosition->nextPosition.get(), p);
    }
  }
}

// Each in a fresh app: the physics world's history (what bodies came and went before) is part of
// what a level plays like, as it is in the program.
class GlassLevelWins : public GlassLevels, public ::testing::WithParamInterface<int> {};

TEST_P(GlassLevelWins, ByItsStoredDrops) {
  int level = GetParam();
  Json sol = ReadJson(LayoutFile(level)).at("_solution");
  std::vector<Drop> drops;
  for (const auto& d : sol.at("drops")) drops.push_back({d.at("x").get<float>(), d.at("at").get<float>()});
  ASSERT_TRUE(SD_LevelPlayer::StartLevel(level));
  PlayResult r = SD_LevelPlayer::Play(drops, drops.back().at + 6.f);
  EXPECT_TRUE(r.won) << r.error << " glasses left " << r.glassesLeft;
  EXPECT_EQ(r.ballsLeft, sol.at("ballsLeft").get<int>());
}

INSTANTIATE_TEST_SUITE_P(FiveLevels, GlassLevelWins, ::testing::Values(1, 13, 26, 38, 50));

// A search learns who wins without waiting for the dialog, and learns when the level ended before its
// last drop: a drop more than the stored ones is never made, and the win is not one of that many drops.
TEST_F(GlassLevels, APlayEndsAtTheLastGlassAndCountsTheDropsMade) {
  int level = 1;
  Json sol = ReadJson(LayoutFile(level)).at("_solution");
  std::vector<Drop> drops;
  for (const auto& d : sol.at("drops")) drops.push_back({d.at("x").get<float>(), d.at("at").get<float>()});
  const int stored = static_cast<int>(drops.size());
  drops.push_back({0.f, drops.back().at + 4.f});

  ASSERT_TRUE(SD_LevelPlayer::StartLevel(level));
  PlayResult whole = SD_LevelPlayer::Play(drops, drops.back().at + 6.f);
  EXPECT_TRUE(whole.won);
  EXPECT_FALSE(whole.cutShort);
  EXPECT_EQ(whole.dropsMade, stored);
  EXPECT_EQ(whole.ballsLeft, sol.at("ballsLeft").get<int>());

  ASSERT_TRUE(SD_LevelPlayer::StartLevel(level));
  PlayResult early = SD_LevelPlayer::Play(drops, drops.back().at + 6.f, PlayOptions{true});
  EXPECT_TRUE(early.won && early.cutShort);
  EXPECT_EQ(early.dropsMade, stored);
  EXPECT_EQ(early.ballsLeft, whole.ballsLeft);
  EXPECT_LT(early.seconds, whole.seconds) << "ended at the last glass, before the dialog";
  EXPECT_FALSE(GM()->WinGame->activeSelf());

  // A drop at the far side from the tutorial's one glass breaks nothing: no early end.
  float glassX = 0;
  const auto layout = ReadJson(LayoutFile(level));  // held: a loop over a temporary's member outlives it
  for (const auto& c : layout.at("children"))
    if (c.value("template", "") == "Shardrop/Glass") glassX = c.at("transform").at("position")[0].get<float>();
  ASSERT_TRUE(SD_LevelPlayer::StartLevel(level));
  PlayResult none = SD_LevelPlayer::Play({{glassX > 0 ? -4.4f : 4.4f, 0.6f}}, 4.f, PlayOptions{true});
  EXPECT_FALSE(none.won || none.cutShort);
  EXPECT_EQ(none.dropsMade, 1);
  EXPECT_GE(none.glassesLeft, 1);
}

namespace {
// The prop components of the glass game and the fewest levels each is in. A pad's and a glove's spring come
// with them and planks carry the wood's sound; the others are the kinds of prop a level is made of, and
// those marked come back, after the levels that teach them, in a later level beside another kind.
struct PropFigure {
  const char* type;
  int levels;
  bool comesBack;
};
const PropFigure kProps[] = {
    {"Shardrop.DichChuyen", 3, true},  {"Shardrop.Fan", 3, true},
    {"Shardrop.Factory", 3, true},     {"Shardrop.FollowPos", 3, true},
    {"Shardrop.Spring", 3, false},     {"Shardrop.Punch", 3, true},
    {"Shardrop.Move2Points", 3, true}, {"Shardrop.MoveHorizontal", 3, true},
    {"Shardrop.Pendulum", 3, true},    {"Shardrop.Platform", 3, true},
    {"Shardrop.RopeManager", 3, true}, {"Shardrop.Rotate", 3, true},
    {"Shardrop.SoundWood", 3, false},  {"Shardrop.ThuocNo", 3, true},
};
bool IsKind(const std::string& prop) { return prop != "Shardrop.Spring" && prop != "Shardrop.SoundWood"; }

bool HasExplosive(const Json& node) {
  for (const auto& c : node.value("components", Json::array()))
    if (c.value("type", "") == "Shardrop.ThuocNo") return true;
  return false;
}
}  // namespace

// The props as the game builds each level: each is in its fewest levels; a kind marked comes back after the
// levels that teach it in a later level beside another kind; the last ten levels use six kinds at least.
TEST_F(GlassLevels, EveryPropComesBackAndTheLastLevelsMixThem) {
  std::vector<std::set<std::string>> props(kShippedLevels + 1), kinds(kShippedLevels + 1);
  for (int level = 1; level <= kShippedLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_TRUE(SD_LevelPlayer::StartLevel(level));
    engine::SceneObject* root = engine::SceneManager::Find("lvl" + std::to_string(level));
    ASSERT_NE(root, nullptr);
    for (auto* b : root->GetComponentsInChildren<engine::Behaviour>(true)) {
      std::string type = b->TypeName();
      if (std::none_of(std::begin(kProps), std::end(kProps), [&](const PropFigure& p) { return type == p.type; }))
        continue;
      props[static_cast<std::size_t>(level)].insert(type);
      if (IsKind(type)) kinds[static_cast<std::size_t>(level)].insert(type);
    }
  }
  auto has = [&](int level, const std::string& p) { return props[static_cast<std::size_t>(level)].count(p) > 0; };
  for (const PropFigure& figure : kProps) {
    const std::string p = figure.type;
    int levels = 0;
    for (int level = 1; level <= kShippedLevels; ++level) levels += has(level, p);
    EXPECT_GE(levels, figure.levels) << p;
    if (!figure.comesBack) continue;
    int first = 1;
    while (first <= kShippedLevels && !has(first, p)) ++first;
    int taught = first;
    while (taught < kShippedLevels && has(taught + 1, p)) ++taught;
    bool back = false;
    for (int level = taught + 1; level <= kShippedLevels; ++level)
      back = back || (has(level, p) && kinds[static_cast<std::size_t>(level)].size() >= 2);
    EXPECT_TRUE(back) << p << " is taught from level " << first << " to " << taught << " and mixed in no later level";
  }
  std::map<std::string, int> late;
  for (int level = 41; level <= kShippedLevels; ++level)
    for (const auto& k : kinds[static_cast<std::size_t>(level)]) ++late[k];
  std::string list;
  for (const auto& [k, n] : late) list += " " + k + " " + std::to_string(n);
  EXPECT_GE(late.size(), 6u) << "kinds of levels 41-50:" << list;
  // Mixed to the end: the kinds that come back in four of the last ten levels or more.
  const auto recurring = std::count_if(late.begin(), late.end(), [](const auto& k) { return k.second >= 4; });
  EXPECT_GE(recurring, 6) << "kinds of levels 41-50:" << list;
}

// An explosive is a means where its level records it: the stored drops lose once the explosives are taken
// out of the layout. Three levels at least are won that way.
TEST_F(GlassLevels, ExplosivesBreakGlassesTheDropsAloneDoNot) {
  std::map<std::string, std::string> bare;
  std::vector<int> needed;
  for (int level = 1; level <= kShippedLevels; ++level) {
    Json layout = ReadJson(LayoutFile(level));
    bool recorded = layout.at("_solution").value("explosivesNeeded", false);
    Json without = layout;
    without["children"] = Json::array();
    for (const auto& c : layout.at("children"))
      if (!HasExplosive(c)) without["children"].push_back(c);
    EXPECT_TRUE(!recorded || without["children"].size() < layout["children"].size())
        << "level " << level << " records explosives it does not have";
    if (!recorded) continue;
    needed.push_back(level);
    bare["Shardrop/Levels/lvl" + std::to_string(level) + ".json"] = engine::DumpJson(without);
  }
  EXPECT_GE(needed.size(), 3u);
  hubtest::TempDir dir("glass-bare");
  engine::Paths::SetResourceDir(OverlayResources(dir.path(), bare));
  engine::TemplateLoader::ClearCache();
  for (int level : needed) {
    SCOPED_TRACE("level " + std::to_string(level));
    Solution sol = SolutionOf(level);
    ASSERT_TRUE(SD_LevelPlayer::StartLevel(level));
    EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<ThuocNo>(true).empty());
    PlayResult r = SD_LevelPlayer::Play(sol.drops, sol.drops.back().at + 6.f);
    EXPECT_FALSE(r.won) << "won with " << r.ballsLeft << " balls left";
    EXPECT_GE(r.glassesLeft, 1);
  }
  engine::Paths::SetResourceDir(Resources());
  engine::TemplateLoader::ClearCache();
}

// A level whose layout is not there shows the notice and its way home, as a bad data file does.
TEST_F(GlassLevels, AMissingLayoutShowsTheNoticeWithItsWayHome) {
  hubtest::TempDir dir("glass-overlay");
  engine::Paths::SetResourceDir(OverlayResources(dir.path(), {{"Shardrop/Levels/lvl9.json", ""}}));
  engine::TemplateLoader::ClearCache();
  engine::Log::StartCapture();
  EXPECT_FALSE(SD_LevelPlayer::StartLevel(9));
  EXPECT_TRUE(engine::Log::Contains("Shardrop/Levels/lvl9"));
  engine::Log::StopCapture();
  EXPECT_NE(Find("CommingSoon"), nullptr);
  EXPECT_TRUE(SD_LevelPlayer::StartLevel(10)) << "the others still play";
  engine::Paths::SetResourceDir(Resources());
  engine::TemplateLoader::ClearCache();
}

}  // namespace glassdroptest
