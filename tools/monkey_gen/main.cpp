// monkey_gen generate RESOURCES FIRST LAST [--jobs N]: makes slots FIRST..LAST in N processes (one
//   world each), orders each whole segment by the bot's measure and writes the levels and the list.
// monkey_gen slots DIR SLOT...: makes those slots into DIR; assemble DIR RESOURCES FIRST LAST writes them.
// monkey_gen regenerate RESOURCES N OUT: makes level N again from the slot its record names, into OUT
//   (drawn past any layout that repeats another level under RESOURCES).
// monkey_gen remake DIR RESOURCES N...: makes each level's slot again into DIR, drawn past any layout that
//   repeats another level, with the rest of its segment as it is; then `assemble` the segment.
// monkey_gen rerecord RESOURCES N...: replays each level's stored plan under today's rules and writes
//   the rope, arrivals, deaths and end it now gives into its record, when the plan still proves with the
//   same arrivals, stars and measure; any other level keeps its files (exit status 1, the level named).
// monkey_gen retarget DIR RESOURCES N...: proves each level again with today's target and start bar
//   (the bot from its slot's rules) into DIR as its slot, else its files as they are; then `assemble`.
// monkey_gen reprove DIR RESOURCES N...: proves each level again as it stands (the stored plan, else
//   the bot's search on its layout, else its slot made again) into DIR as its slot; then `assemble`.
// monkey_gen verify RESOURCES: proves every listed level; exit status 1 on any failure.
// monkey_gen figures RESOURCES: the per-chapter table of the shipped levels.
// monkey_gen script RESOURCES N FILE: level N's plan as a hub script into FILE (`hub --script FILE`
//   enters the game from the hub and plays it; what bench_monkey plays).
// monkey_gen late: the slots whose mix takes a late kind (besides the late kinds' own segments).
// monkey_gen repeats RESOURCES: the groups of shipped levels that repeat one another (MonkeyLevelForm.hpp);
//   exit status 1 when there is one.
// monkey_gen hazards RESOURCES: per band of 35 levels, the levels holding each hazard kind, those mixing
//   two kinds or more, and the pairs of kinds first met together in the band.
// monkey_gen convert RESOURCES [FILE...]: rewrites every listed level (or the given files) as a level
//   template, from the older flat layout or from a template, without generating anything; each one
//   must read back to the very same layout.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"
#include "games/monkey/LevelTemplate.hpp"
#include "games/monkey/rules/MonkeyTemplate.hpp"
#include "tools/common/Args.hpp"
#include "tools/common/LevelRepeats.hpp"
#include "tools/monkey_gen/MonkeyBot.hpp"
#include "tools/monkey_gen/MonkeyGenerator.hpp"
#include "tools/monkey_gen/MonkeyLevelForm.hpp"
#include "tools/monkey_gen/MonkeyPlanScript.hpp"
#include "tools/monkey_gen/MonkeyVerifier.hpp"

using namespace Quorvale::Monkey;
namespace fs = std::filesystem;

namespace {

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return out.good();
}

// Makes each slot not yet made into `tmp` (its record and layout); false when one has no proven level.
bool MakeSlot(const fs::path& tmp, int slot) {
  if (fs::exists(tmp / (std::to_string(slot) + ".lay"))) return true;
  const auto t0 = std::chrono::steady_clock::now();
  const auto g = GenerateCandidate(slot);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (!g) {
    std::fprintf(stderr, "slot %d: no proven level\n", slot);
    return false;
  }
  WriteFile((tmp / (std::to_string(slot) + ".rec")).string(), CandidateRecord(*g));
  WriteFile((tmp / (std::to_string(slot) + ".lay")).string(), LayoutText(*g));
  std::printf("slot %d: %s, %d attempts, %d stars, share %.2f, %.1f s\n", slot, g->archetype.c_str(), g->attempts,
              g->bestStars, g->share, s);
  std::fflush(stdout);
  return true;
}

// Orders the made slots FIRST..LAST (whole segments by the bot's measure) and writes the levels.
int Assemble(const fs::path& tmp, const std::string& res, int first, int last) {
  std::map<int, std::string> records, layouts;
  std::vector<CandidateFigures> figures;
  for (int slot = first; slot <= last; ++slot) {
    bool ok = false;
    records[slot] = ReadText((tmp / (std::to_string(slot) + ".rec")).string(), &ok);
    layouts[slot] = ReadText((tmp / (std::to_string(slot) + ".lay")).string());
    if (!ok) {
      std::fprintf(stderr, "slot %d was not made\n", slot);
      return 1;
    }
    figures.push_back(FiguresOf(records[slot]));
  }
  // Whole segments inside the range are ordered; a part of one keeps its slots' places.
  std::vector<int> shown(static_cast<size_t>(last - first + 1));
  for (int slot = first; slot <= last; ++slot) shown[static_cast<size_t>(slot - first)] = slot;
  for (int seg = SpecOf(first).segment; seg <= SpecOf(last).segment; ++seg) {
    const auto [a, b] = SegmentRange(seg);
    if (a < first || b > last) continue;
    std::vector<CandidateFigures> part;
    for (const CandidateFigures& f : figures)
      if (f.slot >= a && f.slot <= b) part.push_back(f);
    const std::vector<int> order = Order(part);
    for (size_t i = 0; i < order.size(); ++i) shown[static_cast<size_t>(a - first) + i] = order[i];
  }
  for (int n = first; n <= last; ++n) {
    const int slot = shown[static_cast<size_t>(n - first)];
    if (!WriteFile(RecordPath(res, n), Relabel(records[slot], n)) || !WriteFile(TemplatePath(res, n), layouts[slot]))
      return 1;
  }
  // The list holds every level from 1 to the highest written.
  nlohmann::json list = engine::ParseJsonOrDiscarded<nlohmann::json>(ReadText(res + "/monkey/DATA_LEVEL.json"));
  if (list.is_discarded() || !list.is_object()) list = nlohmann::json::object();
  int count =
      list.contains("levelJson") && list["levelJson"].is_array() ? static_cast<int>(list["levelJson"].size()) : 0;
  count = std::max(count, last);
  list["listBackground"] = {"monkey/art/bg1", "monkey/art/bg2", "monkey/art/bg3", "monkey/art/bg4"};
  list["movementPrefabs"] = "monkey/Parts/Monkey";
  list["levelJson"] = nlohmann::json::array();
  for (int n = 1; n <= count; ++n) list["levelJson"].push_back("monkey/Data/lvl" + std::to_string(n));
  WriteFile(res + "/monkey/DATA_LEVEL.json", engine::DumpJson(list, 1) + "\n");
  std::fputs(ChapterTable(res, count).c_str(), stdout);
  return 0;
}

// Rewrites one level file as a template; empty, or what went wrong.
std::string ConvertFile(const std::string& path) {
  bool ok = false;
  const std::string text = ReadText(path, &ok);
  if (!ok) return path + ": cannot be read";
  const std::string label = fs::path(path).filename().string();
  Layout layout;
  Tuning tuning;
  if (IsTemplateText(text)) {
    const auto read = ReadTemplateText(text, label);
    if (!read.value) return path + ": " + read.error;
    layout = read.value->layout;
    tuning = read.value->tuning;
  } else {
    const auto read = ReadLayout(text);
    if (!read.value) return path + ": " + read.error;
    layout = *read.value;
  }
  const std::string written = WriteTemplate(layout, tuning);
  const auto back = ReadTemplateText(written, label);
  if (!back.value) return path + ": the written template does not read: " + back.error;
  if (!SameLayout(back.value->layout, layout)) return path + ": the written template reads back to another layout";
  if (!WriteFile(path, written)) return path + ": cannot be written";
  return {};
}

int Convert(const std::string& res, const std::vector<std::string>& files) {
  std::vector<std::string> paths = files;
  if (paths.empty()) {
    const auto list = engine::ParseJsonOrDiscarded<nlohmann::json>(ReadText(res + "/monkey/DATA_LEVEL.json"));
    if (list.is_discarded() || !list.contains("levelJson") || !list["levelJson"].is_array()) {
      std::fprintf(stderr, "monkey/DATA_LEVEL.json: no level list\n");
      return 1;
    }
    for (size_t n = 1; n <= list["levelJson"].size(); ++n) paths.push_back(TemplatePath(res, static_cast<int>(n)));
  }
  int failed = 0;
  for (const std::string& p : paths)
    if (std::string e = ConvertFile(p); !e.empty()) {
      std::fprintf(stderr, "%s\n", e.c_str());
      ++failed;
    }
  std::printf("%zu templates written, %d failed\n", paths.size() - static_cast<size_t>(failed), failed);
  return failed ? 1 : 0;
}

int Generate(const std::string& res, int first, int last, int jobs) {
  const fs::path tmp = fs::temp_directory_path() / ("monkey_gen." + std::to_string(getpid()));
  fs::create_directories(tmp);
  std::vector<pid_t> children;
  for (int w = 0; w < jobs; ++w) {
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
      int failed = 0;
      // Each process claims the next slot left (the late, heavy ones first) so that none idles.
      for (int slot = last; slot >= first; --slot) {
        const std::string claim = (tmp / (std::to_string(slot) + ".claim")).string();
        const int fd = open(claim.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
        if (fd < 0) continue;
        close(fd);
        if (!MakeSlot(tmp, slot)) failed = 1;
      }
      _exit(failed);
    }
    children.push_back(pid);
  }
  int failed = 0;
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = 1;
  }
  if (failed) return 1;
  const int rc = Assemble(tmp, res, first, last);
  if (rc == 0) fs::remove_all(tmp);
  return rc;
}

// One command's words after the command (numbers checked), and the --jobs count.
using Words = std::vector<std::string>;

int Number(const std::string& word) { return *toolargs::ParseNumber<int>(word); }

int GenerateCommand(const Words& w, int jobs) {
  const int first = Number(w[1]), last = Number(w[2]);
  const int rc = Generate(w[0], first, last, jobs);
  std::printf("%d levels, %d processes\n", last - first + 1, jobs);
  return rc;
}

// Makes the listed slots into a folder (kept for `assemble`), e.g. to share a run out by hand.
int SlotsCommand(const Words& w, int) {
  fs::create_directories(w[0]);
  int rc = 0;
  for (std::size_t i = 1; i < w.size(); ++i)
    if (!MakeSlot(w[0], Number(w[i]))) rc = 1;
  return rc;
}

int AssembleCommand(const Words& w, int) { return Assemble(w[0], w[1], Number(w[2]), Number(w[3])); }

// The forms of every listed level under `res` but `except`: what a level made again must not repeat.
std::set<std::string> OtherForms(const std::string& res, int except) {
  std::set<std::string> forms;
  for (int n = 1; n <= kLevelCount; ++n)
    if (n != except)
      if (const auto l = ReadShippedLayout(res, n); l.value)
        for (const float shift : kFormShifts) forms.insert(LevelForm(*l.value, shift));
  return forms;
}

int RegenerateCommand(const Words& w, int) {
  const int n = Number(w[1]);
  const CandidateFigures f = FiguresOf(ReadText(RecordPath(w[0], n)));
  const auto g = GenerateCandidate(f.slot, OtherForms(w[0], n));
  if (!g) return 1;
  fs::create_directories(fs::path(w[2]) / "monkey/Data");
  return WriteFile(RecordPath(w[2], n), Relabel(CandidateRecord(*g), n)) &&
                 WriteFile(TemplatePath(w[2], n), LayoutText(*g))
             ? 0
             : 1;
}

// Makes each level's slot again into DIR, drawn past any layout that repeats another shipped level,
// with the other levels of its segment as they are, so that `assemble` writes the segment.
int RemakeCommand(const Words& w, int) {
  fs::create_directories(w[0]);
  std::set<int> remade;
  for (std::size_t i = 2; i < w.size(); ++i) remade.insert(Number(w[i]));
  for (const int n : remade) {
    const CandidateFigures f = FiguresOf(ReadText(RecordPath(w[1], n)));
    const auto [first, last] = SegmentRange(SpecOf(n).segment);
    for (int m = first; m <= last; ++m) {
      if (remade.count(m)) continue;
      const std::string slot = std::to_string(FiguresOf(ReadText(RecordPath(w[1], m))).slot);
      WriteFile((fs::path(w[0]) / (slot + ".rec")).string(), ReadText(RecordPath(w[1], m)));
      WriteFile((fs::path(w[0]) / (slot + ".lay")).string(), ReadText(TemplatePath(w[1], m)));
    }
    const auto g = GenerateCandidate(f.slot, OtherForms(w[1], n));
    if (!g) {
      std::fprintf(stderr, "level %d (slot %d): no proven level that repeats none\n", n, f.slot);
      return 1;
    }
    WriteFile((fs::path(w[0]) / (std::to_string(f.slot) + ".rec")).string(), CandidateRecord(*g));
    WriteFile((fs::path(w[0]) / (std::to_string(f.slot) + ".lay")).string(), LayoutText(*g));
    std::printf("level %d (slot %d, levels %d-%d): %s, %d attempts, %d stars\n", n, f.slot, first, last,
                g->archetype.c_str(), g->attempts, g->bestStars);
  }
  return 0;
}

// Writes each level as its slot into DIR (for `assemble`): proven again with today's target and start
// bar when it holds, else its files as they are.
int RetargetCommand(const Words& w, int) {
  fs::create_directories(w[0]);
  for (std::size_t i = 2; i < w.size(); ++i) {
    const int n = Number(w[i]);
    const std::string record = ReadText(RecordPath(w[1], n)), layoutText = ReadText(TemplatePath(w[1], n));
    const auto layout = ReadShippedLayout(w[1], n);
    const CandidateFigures f = FiguresOf(record);
    if (!layout.value || f.slot < 1) {
      std::fprintf(stderr, "level %d: cannot be read\n", n);
      return 1;
    }
    const auto t0 = std::chrono::steady_clock::now();
    std::string why;
    const auto g = Retarget(record, *layout.value, &why);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const fs::path dir = w[0];
    const std::string slot = std::to_string(f.slot);
    if (g) {
      // The kinds as the record names them (the slot drew them).
      nlohmann::json j = engine::ParseJson(CandidateRecord(*g));
      j["_kinds"] = engine::ParseJson(record)["_kinds"];
      WriteFile((dir / (slot + ".rec")).string(), engine::DumpJson(j, 1));
      WriteFile((dir / (slot + ".lay")).string(), LayoutText(*g));
      std::printf("level %d (slot %d): target %d, bar %.2f, %d stars, share %.2f, %.1f s\n", n, f.slot,
                  g->level.rescueTarget, g->layout.startBarRight - g->layout.startBarLeft, g->bestStars, g->share, s);
    } else {
      WriteFile((dir / (slot + ".rec")).string(), record);
      WriteFile((dir / (slot + ".lay")).string(), layoutText);
      std::printf("level %d (slot %d): kept (%s), %.1f s\n", n, f.slot, why.c_str(), s);
    }
    std::fflush(stdout);
  }
  return 0;
}

// Writes each level as its slot into DIR (for `assemble`), proven again as it stands: its stored plan,
// else the bot's search on its layout, else made again from its slot; a level none proves keeps its
// files (exit status 1, the level named).
int ReproveCommand(const Words& w, int) {
  fs::create_directories(w[0]);
  int rc = 0;
  for (std::size_t i = 2; i < w.size(); ++i) {
    const int n = Number(w[i]);
    const std::string record = ReadText(RecordPath(w[1], n)), layoutText = ReadText(TemplatePath(w[1], n));
    const auto layout = ReadShippedLayout(w[1], n);
    const CandidateFigures f = FiguresOf(record);
    if (!layout.value || f.slot < 1) {
      std::fprintf(stderr, "level %d: cannot be read\n", n);
      return 1;
    }
    const auto t0 = std::chrono::steady_clock::now();
    std::string how;
    const auto g = Reprove(record, *layout.value, &how);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const fs::path dir = w[0];
    const std::string slot = std::to_string(f.slot);
    if (g) {
      WriteFile((dir / (slot + ".rec")).string(), CandidateRecord(*g));
      WriteFile((dir / (slot + ".lay")).string(), LayoutText(*g));
      std::printf("level %d (slot %d): %s, %d stars, share %.2f, %.1f s\n", n, f.slot, how.c_str(), g->plan.stars,
                  g->share, s);
    } else {
      WriteFile((dir / (slot + ".rec")).string(), record);
      WriteFile((dir / (slot + ".lay")).string(), layoutText);
      std::fprintf(stderr, "level %d (slot %d): kept, none proves (%s)\n", n, f.slot, how.c_str());
      rc = 1;
    }
    std::fflush(stdout);
  }
  return rc;
}

int RerecordCommand(const Words& w, int) {
  int rc = 0;
  for (std::size_t i = 1; i < w.size(); ++i) {
    const int n = Number(w[i]);
    const std::string path = RecordPath(w[0], n), text = ReadText(path);
    const auto level = ReadLevel(text);
    const auto layout = ReadShippedLayout(w[0], n);
    const auto plan = ReadPlan(text);
    nlohmann::json j = engine::ParseJsonOrDiscarded<nlohmann::json>(text);
    if (!level.value || !layout.value || !plan || j.is_discarded()) {
      std::fprintf(stderr, "level %d: cannot be read\n", n);
      rc = 1;
      continue;
    }
    const ReplayResult r = Replay(*level.value, *layout.value, *plan, 1, 0);
    std::string why = ProvePlan(*level.value, *layout.value, *plan);
    if (why.empty() && r.arrived != plan->arrived) why = "the replay brings " + std::to_string(r.arrived) + " home";
    if (why.empty() &&
        WorstStars(*level.value, *layout.value, *plan) != engine::ReadNumberOr(j["_measure"], "stars", 0))
      why = "the least stars over the runs changed";
    if (!why.empty()) {
      std::fprintf(stderr, "level %d kept: %s\n", n, why.c_str());
      rc = 1;
      continue;
    }
    auto r3 = [](float v) { return std::round(v * 1000.f) / 1000.f; };
    nlohmann::json rope = nlohmann::json::array();
    for (P2 q : r.ropeAtFirstSend) rope.push_back({r3(q.x), r3(q.y)});
    nlohmann::json& s = j["_solution"];
    s["rope"] = rope;
    s["died"] = r.died;
    s["end"] = r3(r.end);
    if (!WriteFile(path, engine::DumpJson(j, 1) + "\n")) {
      std::fprintf(stderr, "level %d: %s cannot be written\n", n, path.c_str());
      rc = 1;
      continue;
    }
    std::printf("level %d: rope of %zu points\n", n, r.ropeAtFirstSend.size());
  }
  return rc;
}

int VerifyCommand(const Words& w, int) {
  int count = 0;
  const std::string errors = VerifyResources(w[0], &count);
  if (!errors.empty()) {
    std::fputs(errors.c_str(), stderr);
    return 1;
  }
  std::printf("%d levels proven\n", count);
  return 0;
}

int LateCommand(const Words&, int) {
  for (int slot = 1; slot <= kLevelCount; ++slot)
    if (const auto k = LateKind(slot)) std::printf("%d %s\n", slot, KindName(*k));
  return 0;
}

int ConvertCommand(const Words& w, int) { return Convert(w[0], Words(w.begin() + 1, w.end())); }

int ScriptCommand(const Words& w, int) {
  const int n = Number(w[1]);
  const auto plan = ReadPlan(ReadText(RecordPath(w[0], n)));
  return plan && WriteFile(w[2], WritePlanScript(n, *plan).text) ? 0 : 1;
}

int FiguresCommand(const Words& w, int) {
  int count = 0;
  VerifyResources(w[0], &count);
  std::fputs(ChapterTable(w[0], count).c_str(), stdout);
  return 0;
}

// Every listed level's layout, read as the game reads it (level n at n - 1); false when one does not read.
bool ShippedLayouts(const std::string& res, std::vector<Layout>& out) {
  const auto list = engine::ParseJsonOrDiscarded<nlohmann::json>(ReadText(res + "/monkey/DATA_LEVEL.json"));
  if (list.is_discarded() || !list.contains("levelJson") || !list["levelJson"].is_array()) {
    std::fprintf(stderr, "monkey/DATA_LEVEL.json: no level list\n");
    return false;
  }
  for (int n = 1; n <= static_cast<int>(list["levelJson"].size()); ++n) {
    const auto l = ReadShippedLayout(res, n);
    if (!l.value) {
      std::fprintf(stderr, "level %d: %s\n", n, l.error.c_str());
      return false;
    }
    out.push_back(*l.value);
  }
  return true;
}

int RepeatsCommand(const Words& w, int) {
  std::vector<Layout> layouts;
  if (!ShippedLayouts(w[0], layouts)) return 1;
  int rc = 0;
  for (const float shift : kFormShifts) {
    std::vector<std::pair<int, std::string>> forms;
    for (size_t i = 0; i < layouts.size(); ++i)
      forms.emplace_back(static_cast<int>(i) + 1, LevelForm(layouts[i], shift));
    const auto groups = levelrepeats::FindRepeats(forms);
    std::printf("%zu levels (grid shifted by %.2f), %d repeat another: %s\n", layouts.size(), shift,
                levelrepeats::RepeatCount(groups), groups.empty() ? "none" : levelrepeats::Describe(groups).c_str());
    if (!groups.empty()) rc = 1;
  }
  return rc;
}

int HazardsCommand(const Words& w, int) {
  std::vector<Layout> layouts;
  if (!ShippedLayouts(w[0], layouts)) return 1;
  std::vector<std::set<std::string>> kinds;
  for (const Layout& l : layouts) kinds.push_back(HazardKindsIn(l));
  std::set<std::string> before;
  for (const HazardBand& b : HazardBands(kinds, 35)) {
    std::printf("%d-%d: %zu kinds, %d levels mix two or more;", b.first, b.last, b.levelsWith.size(), b.mixing);
    for (const std::string& k : EveryHazardKind())
      if (b.levelsWith.count(k)) std::printf(" %s %d", k.c_str(), b.levelsWith.at(k));
    int fresh = 0;
    for (const std::string& p : b.pairs) fresh += before.insert(p).second ? 1 : 0;
    std::printf("; pairs %zu, first met %d\n", b.pairs.size(), fresh);
  }
  return 0;
}

// Each command with its words: FIRST, LAST, N and SLOT are level numbers; "X..." is one or more,
// "[X...]" any number.
struct Command {
  const char* name;
  const char* words;
  int (*run)(const Words&, int jobs);
};
constexpr Command kCommands[] = {
    {"generate", "RESOURCES FIRST LAST", GenerateCommand},
    {"slots", "DIR SLOT...", SlotsCommand},
    {"assemble", "DIR RESOURCES FIRST LAST", AssembleCommand},
    {"regenerate", "RESOURCES N OUT", RegenerateCommand},
    {"remake", "DIR RESOURCES N...", RemakeCommand},
    {"retarget", "DIR RESOURCES N...", RetargetCommand},
    {"rerecord", "RESOURCES N...", RerecordCommand},
    {"reprove", "DIR RESOURCES N...", ReproveCommand},
    {"verify", "RESOURCES", VerifyCommand},
    {"figures", "RESOURCES", FiguresCommand},
    {"late", "", LateCommand},
    {"repeats", "RESOURCES", RepeatsCommand},
    {"hazards", "RESOURCES", HazardsCommand},
    {"convert", "RESOURCES [FILE...]", ConvertCommand},
    {"script", "RESOURCES N FILE", ScriptCommand},
};

// Holds the words after the command to the command's own; an error message, or "".
std::string CheckWords(const Command& c, const Words& w) {
  std::istringstream pattern(c.words);
  std::string kind;
  std::size_t i = 0;
  const std::string usage = std::string(c.name) + " " + c.words;
  while (pattern >> kind) {
    const bool optional = kind.front() == '[', repeated = kind.find("...") != std::string::npos;
    if (optional) kind = kind.substr(1, kind.size() - 2);
    if (repeated) kind = kind.substr(0, kind.find("..."));
    if (i >= w.size() && !optional) return "missing " + kind + ": " + usage;
    for (bool first = true; i < w.size() && (first || repeated); ++i, first = false) {
      const bool level = kind == "FIRST" || kind == "LAST" || kind == "N" || kind == "SLOT";
      if (level && !toolargs::ParseNumber<int>(w[i], 1, kLevelCount))
        return kind + " is a level from 1 to " + std::to_string(kLevelCount) + ", not \"" + w[i] + "\"";
    }
  }
  if (i < w.size()) return "too many words: \"" + w[i] + "\"; " + usage;
  const std::string words = c.words;
  const auto first = words.find("FIRST");
  if (first != std::string::npos) {
    const std::size_t at = static_cast<std::size_t>(std::count(words.begin(), words.begin() + first, ' '));
    if (Number(w[at]) > Number(w[at + 1])) return "FIRST is past LAST";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  Words words;
  int jobs = 1;
  const Command* command = nullptr;
  std::string usage;
  for (const Command& c : kCommands) usage += (usage.empty() ? "" : " | ") + std::string(c.name) + " " + c.words;
  toolargs::Parser parser("monkey_gen", "Makes, proves and rewrites the monkey rope levels.");
  parser.Number("--jobs", "N", "processes `generate` makes the slots in", jobs, 0, 1024)
      .Positional("COMMAND ...", usage, words, 1)
      .Check([&]() -> std::string {
        for (const Command& c : kCommands)
          if (words[0] == c.name) command = &c;
        return command ? CheckWords(*command, Words(words.begin() + 1, words.end()))
                       : "no command \"" + words[0] + "\"";
      });
  if (const auto rc = parser.Parse(argc, argv)) return *rc;
  const auto t0 = std::chrono::steady_clock::now();
  const int rc = command->run(Words(words.begin() + 1, words.end()), std::max(1, jobs));
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%.0f ms\n", ms);
  return rc;
}
