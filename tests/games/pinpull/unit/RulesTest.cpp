// The game's rules alone: an attempt's outcome from what happened in it, what the pig's mouth makes of
// what falls in, which taps pull a pin and which pulls count, and the level record.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "games/pinpull/rules/PinAttempt.hpp"
#include "games/pinpull/rules/PinLevel.hpp"

namespace pinpulltest {
namespace {

namespace rules = Quorvale::PinPull::Rules;
using rules::Event;
using rules::Outcome;
using rules::Tap;

// Plays events into an attempt of `total` candies as the game's controller does: a losing event makes
// the lose call. Answers how many lose calls counted.
int Play(rules::Attempt& a, int total, const std::vector<Event>& events) {
  // Must come before the events: adding to the total sets the count of eaten candies back to zero.
  a.AddGems(total);
  int counted = 0;
  // Record tells whether the event loses, and only then is End(false) called, which tells whether
  // that lose call took effect. Three losing events in a row therefore answer 1.
  for (Event e : events)
    if (a.Record(e) && a.End(false)) ++counted;
  return counted;
}

// In these rows one candy may be missing: 9 of 10 or 2 of 3 already reads 100. With 6 candies the
// first one out leaves 5, still enough; the second leaves 4 and the attempt is lost. Percent and
// outcome are separate, so a loss can stand beside 100 or go on rising to 50.
TEST(AttemptRulesTest, TheOutcomeFollowsFromTheCandiesAndTheLosingEvents) {
  const std::vector<Event> nine(9, Event::CandyEaten), eight(8, Event::CandyEaten);
  // Takes its first list by value, so the shared list of nine is not changed by the row that
  // extends it.
  auto with = [](std::vector<Event> v, std::vector<Event> more) {
    v.insert(v.end(), more.begin(), more.end());
    return v;
  };
  struct Case {
    const char* what;
    int total;
    std::vector<Event> events;
    bool winShown;  // the win screen opens after the events
    Outcome outcome;
    int percent;
    int loseCalls;
  } cases[] = {
      {"nothing yet", 10, {}, false, Outcome::Playing, 0, 0},
      {"eight of ten", 10, eight, false, Outcome::Playing, 80, 0},
      {"nine of ten is full", 10, nine, false, Outcome::Full, 100, 0},
      {"full and the win screen up", 10, nine, true, Outcome::Won, 100, 0},
      {"one candy out may be spared", 6, {Event::CandyOut}, false, Outcome::Playing, 0, 0},
      {"two out: 100 is out of reach", 6, {Event::CandyOut, Event::CandyOut}, false, Outcome::Lost, 0, 1},
      {"out after full changes nothing",
       3,
       {Event::CandyEaten, Event::CandyEaten, Event::CandyOut, Event::CandyOut},
       false,
       Outcome::Full,
       100,
       0},
      {"a grey candy eaten", 5, {Event::GreyCandyEaten}, false, Outcome::Lost, 0, 1},
      {"a bomb eaten", 5, {Event::BombEaten}, false, Outcome::Lost, 0, 1},
      {"ice eaten", 5, {Event::IceEaten}, false, Outcome::Lost, 0, 1},
      {"acid eaten", 5, {Event::AcidEaten}, false, Outcome::Lost, 0, 1},
      {"a big candy eaten", 5, {Event::BigCandyEaten}, false, Outcome::Lost, 0, 1},
      {"acid on a candy", 5, {Event::AcidOnCandy}, false, Outcome::Lost, 0, 1},
      {"ice on a candy", 5, {Event::IceOnCandy}, false, Outcome::Lost, 0, 1},
      {"a frozen candy's touch", 5, {Event::FrozenTouch}, false, Outcome::Lost, 0, 1},
      {"a candy on a bomb", 5, {Event::CandyOnBomb}, false, Outcome::Lost, 0, 1},
      {"only the first lose call counts",
       5,
       {Event::BombEaten, Event::GreyCandyEaten, Event::AcidOnCandy},
       false,
       Outcome::Lost,
       0,
       1},
      {"a loss after full still loses", 10, with(nine, {Event::CandyOnBomb}), false, Outcome::Lost, 100, 1},
      {"eating goes on counting after a loss",
       4,
       {Event::IceOnCandy, Event::CandyEaten, Event::CandyEaten},
       false,
       Outcome::Lost,
       50,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rules::Attempt a;
    EXPECT_EQ(Play(a, c.total, c.events), c.loseCalls);
    // Set after the events, because the same nine candies mean Full without the screen and Won
    // with it.
    if (c.winShown) a.winShown = true;
    EXPECT_EQ(a.Decided(), c.outcome);
    EXPECT_EQ(a.GetProcess(), c.percent);
    // Lost() has to agree with Decided() in each row, including those where the percent is above
    // zero.
    EXPECT_EQ(a.Lost(), c.outcome == Outcome::Lost);
  }
}

// Two of three candies make the attempt full, and a full attempt can still be lost, as the table
// above shows. The open win screen is what makes End(false) answer false here.
TEST(AttemptRulesTest, OnceTheWinScreenIsUpNothingLosesAndTheTotalRestartsTheCount) {
  rules::Attempt a;
  EXPECT_EQ(Play(a, 3, {Event::CandyEaten, Event::CandyEaten}), 0);
  a.winShown = true;
  EXPECT_FALSE(a.End(false));
  EXPECT_EQ(a.Decided(), Outcome::Won);
  // A group starting late adds to the total and starts the count again.
  rules::Attempt b;
  Play(b, 4, {Event::CandyEaten, Event::CandyEaten});
  b.AddGems(3);
  // 4 + 3 = 7, and the two candies eaten before the second group no longer count.
  EXPECT_EQ(b.gemsOrigin, 7);
  EXPECT_EQ(b.gemsCount, 0);
}

// The tag picks the event, and for a candy its colour does too. The event then decides two
// separate things: the pig's new state, and whether the mouth takes the object. The bomb changes
// the state but is not taken.
TEST(AttemptRulesTest, WhatTheMouthReceivesAndHowThePigTakesIt) {
  struct Case {
    const char* tag;
    bool coloured;
    std::optional<Event> event;
    const char* state;  // null: the pig keeps its state
    bool taken;
  } cases[] = {
      {"Candy", true, Event::CandyEaten, nullptr, true},
      {"Candy", false, Event::GreyCandyEaten, rules::PigState::ANGRY, true},
      {"Bomb", false, Event::BombEaten, rules::PigState::BOMB, false},
      {"Ice", false, Event::IceEaten, rules::PigState::ICE, true},
      {"Axit", false, Event::AcidEaten, rules::PigState::ANGRY, true},
      {"BigCandy", true, Event::BigCandyEaten, rules::PigState::ANGRY, true},
      {"Stick_Barrie", false, std::nullopt, nullptr, false},
      {"Gum", false, std::nullopt, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.coloured ? " coloured" : ""));
    const auto e = rules::MouthReceives(c.tag, c.coloured);
    // Fatal on purpose: if a row that should have no event got one, or the other way round, the
    // lines below would mean nothing.
    ASSERT_EQ(e, c.event);
    // A barrier or gum gives no event, so there is nothing to ask the next two functions about.
    if (!e) continue;
    // EXPECT_STREQ counts two null pointers as equal and null against text as different, so the
    // coloured candy's row, which keeps the state, is checked as well.
    EXPECT_STREQ(rules::PigStateFor(*e), c.state);
    EXPECT_EQ(rules::MouthTakes(*e), c.taken);
  }
}

// The ended attempt comes first and silences even a marked or already pulled pin. Next the gate
// stops an unmarked pin. What is left is a pull, or Again if the pin was pulled before.
TEST(PullRulesTest, ATapIsAPullARepeatOrNothing) {
  struct Case {
    bool gated, ended, marked, pulled;
    Tap tap;
  } cases[] = {
      {false, false, false, false, Tap::Pull}, {false, false, false, true, Tap::Again},
      {false, false, true, false, Tap::Pull},  {true, false, false, false, Tap::Ignored},
      {true, false, true, false, Tap::Pull},   {false, true, false, false, Tap::Ignored},
      {true, true, true, false, Tap::Ignored}, {false, true, false, true, Tap::Ignored},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "gated " << c.gated << " ended " << c.ended << " marked " << c.marked
                                      << " pulled " << c.pulled);
    rules::Attempt a;
    a.MUSTPINTUTORIAL = c.gated;
    a.isEnd = c.ended;
    EXPECT_EQ(a.Answer(c.marked, c.pulled), c.tap);
  }
}

// A is marked in both forms of the level; the mark matters only while the tutorial gate is up.
rules::Level ThreePins(bool tutorial) {
  rules::Level l;
  l.tutorial = tutorial;
  l.pins = {{"A", true}, {"B", false}, {"C", false}};
  return l;
}

// The same taps go through CountedPulls in one call and through LevelPulls one by one, and both
// must agree. In the last row the first B meets the gate, A opens it, B and C then count, and the
// second A is a repeat: 3 pulls from 5 taps.
TEST(PullRulesTest, OnlyAPinsFirstTakenPullCounts) {
  struct Case {
    const char* what;
    bool tutorial;
    std::vector<std::string> taps;
    int counted;
    std::vector<std::string> order;  // the pins pulled, in turn
  } cases[] = {
      {"each pin once", false, {"B", "A", "C"}, 3, {"B", "A", "C"}},
      {"a pin again is no new pull", false, {"B", "B", "A", "B"}, 2, {"B", "A"}},
      {"names of no pin", false, {"Wall 1", "C", ""}, 1, {"C"}},
      {"the tutorial ignores all but its pin", true, {"B", "C", "A"}, 1, {"A"}},
      {"and takes every pin after it", true, {"B", "A", "B", "C", "A"}, 3, {"A", "B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const rules::Level level = ThreePins(c.tutorial);
    EXPECT_EQ(rules::CountedPulls(level, c.taps), c.counted);
    rules::LevelPulls pulls(level);
    // Find gives nothing for a name that is no pin, such as "Wall 1" or the empty string, so Apply
    // is handed real pins only.
    for (const auto& t : c.taps)
      if (auto i = pulls.Find(t)) pulls.Apply(*i);
    EXPECT_EQ(pulls.Order(), c.order);
    EXPECT_EQ(pulls.Count(), c.counted);
    // The gate stays up until a pull is taken. These rows all pull at least one pin, so it is
    // expected down at the end of each.
    EXPECT_EQ(pulls.Gated(), c.tutorial && c.order.empty());
  }
}

TEST(PullRulesTest, PullOrdersAreEveryOrderThePinsTakeShortestFirst) {
  using Orders = std::vector<std::vector<std::string>>;
  // The second argument is the longest order wanted. Orders of one length follow the level's own
  // pin order.
  EXPECT_EQ(rules::PullOrders(ThreePins(false), 2),
            (Orders{{"A"}, {"B"}, {"C"}, {"A", "B"}, {"A", "C"}, {"B", "A"}, {"B", "C"}, {"C", "A"}, {"C", "B"}}));
  // With the gate up nothing can come before A, so of the nine orders above three remain.
  EXPECT_EQ(rules::PullOrders(ThreePins(true), 2), (Orders{{"A"}, {"A", "B"}, {"A", "C"}}));
  // Three pins give 3 orders of one, 3 * 2 = 6 of two and 3 * 2 * 1 = 6 of three. Asking for up to
  // five adds none, since no pin appears twice in an order.
  EXPECT_EQ(rules::PullOrders(ThreePins(false), 5).size(), 3u + 6u + 6u);
  // Leaves out the first pull, then the second, then the third, with the rest still in their
  // order.
  EXPECT_EQ(rules::LeaveOneOut({"A", "B", "C"}), (Orders{{"B", "C"}, {"A", "C"}, {"A", "B"}}));
}

TEST(LevelRecordTest, TheRecordSaysWhatTheFileSays) {
  std::string error;
  // Pins are picked by template, so the wall is passed over. A path joins the names of the parents
  // below the level with slashes, without the level's own name. The gate is read from the level's
  // controller component, and the mark from a component on the pin itself.
  const auto level = rules::ParseLevel(R"({"name": "Level 9",
    "components": [{"type": "PB_LevelManager"}, {"type": "PB_GameController", "MUSTPINTUTORIAL": true}],
    "children": [
      {"name": "Wall 1", "template": "Pin/Parts/Wall"},
      {"name": "Pin 1", "template": "Pin/Parts/Pin", "children": [{"name": "Tutorial Hand"}]},
      {"name": "Shaft", "children": [{"name": "Pin 2", "template": "Pin/Parts/Pin",
        "components": [{"type": "PB_StickBarrier", "MUSTPINHERE": true}]}]}],
    "_solution": {"order": ["Shaft/Pin 2", "Pin 1"], "firstDelay": 0.8, "gap": 1.25}})",
                                       &error);
  // Stops the test with the parser's reason before the empty result could be dereferenced.
  ASSERT_TRUE(level.has_value()) << error;
  EXPECT_EQ(level->name, "Level 9");
  EXPECT_TRUE(level->tutorial);
  ASSERT_EQ(level->pins.size(), 2u);
  EXPECT_EQ(level->pins[0].path, "Pin 1");
  EXPECT_FALSE(level->pins[0].marked);
  EXPECT_EQ(level->pins[1].path, "Shaft/Pin 2");
  EXPECT_TRUE(level->pins[1].marked);
  ASSERT_TRUE(level->solution.has_value());
  EXPECT_EQ(level->solution->order, (std::vector<std::string>{"Shaft/Pin 2", "Pin 1"}));
  EXPECT_FLOAT_EQ(level->solution->firstDelay, 0.8f);
  EXPECT_FLOAT_EQ(level->solution->gap, 1.25f);
  // Pin 2 is marked, so it opens the gate and Pin 1 counts after it. The other way round Pin 1
  // would be ignored and the answer would be 1.
  EXPECT_EQ(rules::CountedPulls(*level, level->solution->order), 2);
  EXPECT_EQ(rules::LevelPath(9), "Pin/Level/Level 9");
}

TEST(LevelRecordTest, ABadFileIsRefusedWithItsReason) {
  std::string deep;
  // Builds 40 objects, each inside the children of the one before. It is well-formed JSON, so
  // depth is the one reason to refuse it.
  for (int i = 0; i < 40; ++i) deep += R"({"children": [)";
  deep += "{}";
  for (int i = 0; i < 40; ++i) deep += "]}";
  struct Case {
    const char* text;
    // The rows hold plain pointers; the first points into deep, which must stay alive and
    // unchanged while they are used.
    const char* reason;  // a part of the error
  } cases[] = {
      {deep.c_str(), "nested deeper"},
      {"{", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {R"({"children": [{"template": "Pin/Parts/Pin"}]})", "a pin without a name"},
      {R"({"children": [3]})", "not an object"},
      {R"({"_solution": {"gap": 1}})", "no order"},
      {R"({"_solution": {"order": ["Pin 1"], "gap": -1}})", "negative"},
      {R"({"_solution": {"order": ["Pin 1"], "firstDelay": "soon"}})", "firstDelay"},
      {R"({"_solution": {"order": [1]}})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(rules::ParseLevel(c.text, &error).has_value());
    // An empty reason is found in any text, so for the last row the check below, that some error
    // was given, is the one that counts.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_FALSE(error.empty());
  }
  // Without a stored order a level is still a level; a solution's timing defaults to the game's.
  auto bare = rules::ParseLevel(R"({"children": []})", nullptr);
  ASSERT_TRUE(bare.has_value());
  EXPECT_FALSE(bare->solution.has_value());
  // An empty order is accepted as a solution; it is a missing one that was refused above.
  auto untimed = rules::ParseLevel(R"({"_solution": {"order": []}})", nullptr);
  ASSERT_TRUE(untimed && untimed->solution);
  EXPECT_FLOAT_EQ(untimed->solution->firstDelay, 1.f);
  EXPECT_FLOAT_EQ(untimed->solution->gap, 1.5f);
}

// Counts are clamped, not refused: -3 becomes 0, one past kMaxSpawn becomes kMaxSpawn, and the two
// bounds themselves are kept.
TEST(LevelRecordTest, ABigCandysCountIsReadWithinItsBounds) {
  struct Case {
    int asked, kept;
  } cases[] = {{8, 8}, {0, 0}, {-3, 0}, {rules::kMaxSpawn, rules::kMaxSpawn}, {rules::kMaxSpawn + 1, rules::kMaxSpawn}};
  for (const Case& c : cases) EXPECT_EQ(rules::SpawnCount(c.asked), c.kept) << c.asked;
}

}  // namespace
}  // namespace pinpulltest
