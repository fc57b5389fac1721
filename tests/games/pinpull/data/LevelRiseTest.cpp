// The shipped levels get harder as they go: more pulls, fewer levels won by one pull, props met in
// mixtures late, and no level that looks like another (measured from the level files; the replays
// at the end prove that each counted pull is needed and that the late orders matter).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../LevelFiles.hpp"
#include "../PinPullWorld.hpp"
#include "engine/json/JsonText.hpp"
#include "tools/pinpull_gen/LevelShape.hpp"

namespace pinpulltest {
namespace {

namespace gen = pinpullgen;

namespace rules = Quorvale::PinPull::Rules;

struct Shipped {
  int number = 0;
  std::vector<gen::Piece> pieces;
  std::vector<std::string> order;
  int pulls = 0;  // the pulls the stored order makes, as the game counts them
};

std::vector<Shipped> Load() {
  std::vector<Shipped> out;
  for (int n : ShippedLevels()) {
    auto j = engine::ParseJsonOrDiscarded<nlohmann::json>(std::ifstream(LevelFile(n)));
    Shipped s;
    s.number = n;
    if (!j.is_discarded()) s.pieces = gen::Pieces(j);
    if (auto record = Record(n); record && record->solution) {
      s.order = record->solution->order;
      s.pulls = rules::CountedPulls(*record, s.order);
    }
    out.push_back(std::move(s));
  }
  return out;
}

double MeanPulls(const std::vector<Shipped>& levels, int first, int last) {
  double sum = 0;
  int count = 0;
  for (const auto& l : levels)
    if (l.number >= first && l.number <= last) sum += l.pulls, ++count;
  return count ? sum / count : 0;
}

class LevelRiseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { levels_ = new std::vector<Shipped>(Load()); }
  static void TearDownTestSuite() {
    delete levels_;
    levels_ = nullptr;
  }
  static const std::vector<Shipped>& Levels() { return *levels_; }
  static std::vector<Shipped>* levels_;
};
std::vector<Shipped>* LevelRiseTest::levels_ = nullptr;

TEST_F(LevelRiseTest, TheLastFifthNeedsMorePullsThanTheFirst) {
  ASSERT_EQ(Levels().size(), 150u);
  const double first = MeanPulls(Levels(), 1, 30), last = MeanPulls(Levels(), 121, 150);
  EXPECT_GE(last, 2.5) << "pulls per level in 121-150";
  EXPECT_GE(last, 1.4 * first) << "pulls per level: " << first << " in 1-30, " << last << " in 121-150";
}

TEST_F(LevelRiseTest, AtMostFiveLevelsOfTheSecondHalfAreWonByOnePull) {
  std::vector<int> onePull;
  for (const auto& l : Levels())
    if (l.number > 75 && l.pulls <= 1) onePull.push_back(l.number);
  EXPECT_LE(onePull.size(), 5u) << ::testing::PrintToString(onePull);
}

TEST_F(LevelRiseTest, TenOfTheLastThirtyMixTwoKindsOfProp) {
  int mixed = 0;
  for (const auto& l : Levels())
    if (l.number > 120 && gen::Props(l.pieces).size() >= 2) ++mixed;
  EXPECT_GE(mixed, 10);
}

TEST_F(LevelRiseTest, NoLevelRepeatsAnotherAndFewLookAlike) {
  std::vector<std::string> repeats;
  std::set<int> twins;
  const auto& v = Levels();
  for (std::size_t i = 0; i < v.size(); ++i)
    for (std::size_t k = i + 1; k < v.size(); ++k) {
      if (gen::Repeats(v[i].pieces, v[k].pieces))
        repeats.push_back(std::to_string(v[i].number) + " = " + std::to_string(v[k].number));
      if (gen::NearTwins(v[i].pieces, v[k].pieces)) twins.insert({v[i].number, v[k].number});
    }
  EXPECT_TRUE(repeats.empty()) << ::testing::PrintToString(repeats);
  EXPECT_LE(twins.size(), 15u) << "levels with a near-twin: " << ::testing::PrintToString(twins);
}

// The measure itself: the same level with its candies recoloured, mirrored, or one candy moved is a
// twin; one with its candies turned grey, or its chambers moved a candy's width, is not.
TEST(LevelShapeTest, TwinsAreTakenUpToColourAndMirrorButNotAcrossKindOrPlace) {
  auto level = engine::ParseJson<nlohmann::json>(std::ifstream(LevelFile(1)));
  const auto pieces = gen::Pieces(level);
  ASSERT_GT(pieces.size(), 10u);
  auto edited = [&](auto&& edit) {
    nlohmann::json copy = level;
    for (auto& c : copy["children"]) edit(c);
    return gen::Pieces(copy);
  };
  auto eachCandy = [](nlohmann::json& c, auto&& f) {
    if (c.contains("children"))
      for (auto& k : c["children"])
        if (k.value("template", "") == "Pin/Parts/Candy") f(k);
  };
  auto recoloured = edited(
      [&](nlohmann::json& c) { eachCandy(c, [](nlohmann::json& k) { k["sprite"]["path"] = "pinpull/candy_blue"; }); });
  auto greyed = edited([&](nlohmann::json& c) {
    eachCandy(c, [](nlohmann::json& k) { k["components"] = {{{"type", "PB_Candy"}, {"isGood", false}}}; });
  });
  auto mirrored = edited([](nlohmann::json& c) {
    if (!c.contains("transform")) return;
    auto& t = c["transform"];
    if (t.contains("position")) t["position"][0] = -t["position"][0].get<float>();
    t["rotation"] = 180.f - t.value("rotation", 0.f);
  });
  // Mirroring the candies too: they sit in groups without a transform of their own.
  mirrored = [&] {
    nlohmann::json copy = level;
    for (auto& c : copy["children"]) {
      if (c.contains("transform")) {
        auto& t = c["transform"];
        if (t.contains("position")) t["position"][0] = -t["position"][0].get<float>();
        t["rotation"] = 180.f - t.value("rotation", 0.f);
      }
      eachCandy(c,
                [](nlohmann::json& k) { k["transform"]["position"][0] = -k["transform"]["position"][0].get<float>(); });
    }
    return gen::Pieces(copy);
  }();
  auto shifted = edited([](nlohmann::json& c) {
    std::string name = c.value("name", "");
    if (name.rfind("Pin", 0) == 0 || name.rfind("Candies", 0) == 0 || name.rfind("Wall 5", 0) == 0 ||
        name.rfind("Wall 6", 0) == 0) {
      if (c.contains("transform")) c["transform"]["position"][1] = c["transform"]["position"][1].get<float>() + 0.5f;
      if (c.contains("children"))
        for (auto& k : c["children"])
          if (k.contains("transform") && k.value("template", "") == "Pin/Parts/Candy")
            k["transform"]["position"][1] = k["transform"]["position"][1].get<float>() + 0.5f;
    }
  });
  EXPECT_TRUE(gen::Repeats(pieces, recoloured));
  EXPECT_TRUE(gen::Repeats(pieces, mirrored));
  EXPECT_FALSE(gen::NearTwins(pieces, greyed));
  EXPECT_FALSE(gen::NearTwins(pieces, shifted));
  EXPECT_EQ(gen::Props(greyed), std::set<std::string>{"Colouring"});
  EXPECT_TRUE(gen::Props(pieces).empty());
}

// Replays through the game: in the last fifth no stored pull can be left out (so the pulls counted above
// are needed), and most stored orders lose when played backwards.
using LevelRiseReplayTest = PinPullWorld;

TEST_F(LevelRiseReplayTest, EveryLatePullIsNeededAndLateOrdersMatter) {
  using Quorvale::PinPull::PB_LevelPlayer;
  int reversedLoses = 0, lastFifth = 0;
  for (int n : ShippedLevels()) {
    if (n <= 120) continue;
    SCOPED_TRACE("Level " + std::to_string(n));
    auto plan = StoredPlan(n);
    ASSERT_TRUE(plan.has_value());
    const std::string path = rules::LevelPath(n);
    const auto leftOut = rules::LeaveOneOut(plan->order);
    for (std::size_t skip = 0; plan->order.size() > 1 && skip < leftOut.size(); ++skip) {
      auto shorter = *plan;
      shorter.order = leftOut[skip];
      PB_LevelPlayer::ResetWorld();
      EXPECT_FALSE(PB_LevelPlayer::Play(path, shorter).won) << "won without " << plan->order[skip];
    }
    ++lastFifth;
    auto reversed = *plan;
    std::reverse(reversed.order.begin(), reversed.order.end());
    PB_LevelPlayer::ResetWorld();
    if (!PB_LevelPlayer::Play(path, reversed).won) ++reversedLoses;
  }
  EXPECT_GE(reversedLoses * 2, lastFifth) << reversedLoses << " of " << lastFifth << " lose played backwards";
}

}  // namespace
}  // namespace pinpulltest
