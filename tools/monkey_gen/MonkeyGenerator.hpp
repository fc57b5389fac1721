#pragma once
// Makes the monkey levels. Each slot (1..350) is built from an archetype and the kinds its chapter
// allows, seeded by the slot's number, then decorated with hazards and trapped monkeys where they
// punish the naive plays, and proven by the bot. Within a segment of a chapter the levels are then
// ordered by the bot's measure (easiest first); each record keeps the slot it came from, so one
// level can be made again alone.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/monkey/rules/MonkeyPlan.hpp"
#include "tools/monkey_gen/MonkeyArchetypes.hpp"

namespace Quorvale::Monkey {

struct GeneratedLevel {
  Level level;
  Layout layout;
  Plan plan;
  uint32_t seed = 0;
  int slot = 0;
  int attempts = 0;
  std::string archetype;
  bool mirrored = false;
  std::vector<Kind> kinds;
  float share = 0;  // of the rhythm grid that wins
  int bestStars = 0;
  int routes = 0;
  bool holdBeaten = false, straightBeaten = false;
};

uint32_t SeedOf(int slot);
std::optional<GeneratedLevel> GenerateCandidate(int slot);

// The record's text for the candidate as slot `slot`'s own level, and the same shown as level n.
std::string CandidateRecord(const GeneratedLevel& g);
std::string Relabel(const std::string& record, int n);
// The level template's text (rules/MonkeyTemplate.hpp).
std::string LayoutText(const GeneratedLevel& g);

struct CandidateFigures {
  int slot = 0, segment = 0;
  float share = 0;
  int stars = 0;
};
CandidateFigures FiguresOf(const std::string& record);
// Which slot each level 1..N shows: within each segment, higher share (then stars) first.
std::vector<int> Order(const std::vector<CandidateFigures>& figures);

// Per-chapter figures of the shipped records, one line per chapter (for the README).
std::string ChapterTable(const std::string& resources, int count);

}  // namespace Quorvale::Monkey
