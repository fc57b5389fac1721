#pragma once
// Makes the monkey levels. Each slot (1..350) is built from an archetype and the kinds its chapter
// allows, seeded by the slot's number, then decorated with hazards and trapped monkeys where they
// punish the naive plays, and proven by the bot. Within a segment of a chapter the levels are then
// ordered by the bot's measure (easiest first); each record keeps the slot it came from, so one
// level can be made again alone.
#include <cstdint>
#include <optional>
#include <set>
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

// From this chapter on a level's plan must beat the straight drag (the rope must go round).
inline constexpr int kRoundRopeChapter = 11;

uint32_t SeedOf(int slot);
// Each hole that swallows into its own centre (as the placer puts every hole) becomes a black hole:
// the same to the rules, a BlackHole in the template. The even chapters' levels meet them so.
void MakeBlackHoles(Layout& layout);
// A layout whose form (MonkeyLevelForm.hpp) is in `avoid` is drawn again: it would be a level met before.
std::optional<GeneratedLevel> GenerateCandidate(int slot, const std::set<std::string>& avoid = {});
// Has the bot prove g's level and layout as the generator accepts a level (with the given plan, else
// its own search), filling in the plan and its measure; false when no plan holds.
bool ProveMade(const LevelSpec& spec, GeneratedLevel& g, std::string* why = nullptr, const Plan* given = nullptr);
// Proves g's level on the built layout with its start bar fitted to the monkeys (the bot's search,
// then the given plan), else as built (the given plan, then the search); g's layout is the one that
// proved.
bool ProveFitted(const LevelSpec& spec, const Layout& built, GeneratedLevel& g, const Plan* given = nullptr,
                 std::string* why = nullptr);
// A shipped level (its record and layout) with today's target and start bar, proven again by the bot
// from its slot's rules; nothing when it does not prove (or is the first, scripted level), `why` told.
std::optional<GeneratedLevel> Retarget(const std::string& record, const Layout& layout, std::string* why = nullptr);
// A shipped level proven again as it stands (its target and start bar): its stored plan, else the
// bot's search on its layout, else its slot made again; `how` says which (or why none).
std::optional<GeneratedLevel> Reprove(const std::string& record, const Layout& layout, std::string* how = nullptr);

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
