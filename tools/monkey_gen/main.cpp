// monkey_gen generate RESOURCES FIRST LAST [--jobs N]: makes slots FIRST..LAST in N processes (one
//   world each), orders each whole segment by the bot's measure and writes the levels and the list.
// monkey_gen slots DIR SLOT...: makes those slots into DIR; assemble DIR RESOURCES FIRST LAST writes them.
// monkey_gen regenerate RESOURCES N OUT: makes level N again from the slot its record names, into OUT.
// monkey_gen verify RESOURCES: proves every listed level; exit status 1 on any failure.
// monkey_gen figures RESOURCES: the per-chapter table of the shipped levels.
// monkey_gen script RESOURCES N FILE: level N's plan as a hub script into FILE (`hub --script FILE`
//   enters the game from the hub and plays it; what bench_monkey plays).
// monkey_gen late: the slots whose mix takes a late kind (besides the late kinds' own segments).
// monkey_gen convert RESOURCES [FILE...]: rewrites every listed level (or the given files) as a level
//   template, from the older flat layout or from a template, without generating anything; each one
//   must read back to the very same layout.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "games/monkey/LevelTemplate.hpp"
#include "games/monkey/rules/MonkeyTemplate.hpp"
#include "tools/monkey_gen/MonkeyGenerator.hpp"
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
  nlohmann::json list = nlohmann::json::parse(ReadText(res + "/monkey/DATA_LEVEL.json"), nullptr, false);
  if (list.is_discarded() || !list.is_object()) list = nlohmann::json::object();
  int count =
      list.contains("levelJson") && list["levelJson"].is_array() ? static_cast<int>(list["levelJson"].size()) : 0;
  count = std::max(count, last);
  list["listBackground"] = {"monkey/art/bg1", "monkey/art/bg2", "monkey/art/bg3", "monkey/art/bg4"};
  list["movementPrefabs"] = "monkey/Parts/Monkey";
  list["levelJson"] = nlohmann::json::array();
  for (int n = 1; n <= count; ++n) list["levelJson"].push_back("monkey/Data/lvl" + std::to_string(n));
  WriteFile(res + "/monkey/DATA_LEVEL.json", list.dump(1) + "\n");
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
    const auto list = nlohmann::json::parse(ReadText(res + "/monkey/DATA_LEVEL.json"), nullptr, false);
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

}  // namespace

int main(int argc, char** argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  const auto t0 = std::chrono::steady_clock::now();
  int rc = 0;
  if (cmd == "generate" && argc >= 5) {
    const int first = std::atoi(argv[3]), last = std::atoi(argv[4]);
    int jobs = 1;
    if (argc >= 7 && std::string(argv[5]) == "--jobs") jobs = std::max(1, std::atoi(argv[6]));
    if (first < 1 || last < first || last > kLevelCount) return 2;
    rc = Generate(argv[2], first, last, jobs);
    std::printf("%d levels, %d processes\n", last - first + 1, jobs);
  } else if (cmd == "slots" && argc >= 4) {
    // Makes the listed slots into a folder (kept for `assemble`), e.g. to share a run out by hand.
    fs::create_directories(argv[2]);
    for (int i = 3; i < argc; ++i)
      if (!MakeSlot(argv[2], std::atoi(argv[i]))) rc = 1;
  } else if (cmd == "assemble" && argc >= 6) {
    rc = Assemble(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
  } else if (cmd == "regenerate" && argc >= 5) {
    const int n = std::atoi(argv[3]);
    const CandidateFigures f = FiguresOf(ReadText(RecordPath(argv[2], n)));
    const auto g = GenerateCandidate(f.slot);
    if (!g) return 1;
    fs::create_directories(fs::path(argv[4]) / "monkey/Data");
    if (!WriteFile(RecordPath(argv[4], n), Relabel(CandidateRecord(*g), n)) ||
        !WriteFile(TemplatePath(argv[4], n), LayoutText(*g)))
      return 1;
  } else if (cmd == "verify" && argc >= 3) {
    int count = 0;
    const std::string errors = VerifyResources(argv[2], &count);
    if (!errors.empty()) {
      std::fputs(errors.c_str(), stderr);
      return 1;
    }
    std::printf("%d levels proven\n", count);
  } else if (cmd == "late") {
    for (int slot = 1; slot <= kLevelCount; ++slot)
      if (const auto k = LateKind(slot)) std::printf("%d %s\n", slot, KindName(*k));
  } else if (cmd == "convert" && argc >= 3) {
    rc = Convert(argv[2], std::vector<std::string>(argv + 3, argv + argc));
  } else if (cmd == "script" && argc >= 5) {
    const auto plan = ReadPlan(ReadText(RecordPath(argv[2], std::atoi(argv[3]))));
    if (!plan || !WriteFile(argv[4], WritePlanScript(std::atoi(argv[3]), *plan).text)) return 1;
  } else if (cmd == "figures" && argc >= 3) {
    int count = 0;
    VerifyResources(argv[2], &count);
    std::fputs(ChapterTable(argv[2], count).c_str(), stdout);
  } else {
    std::fprintf(stderr,
                 "usage: monkey_gen generate RESOURCES FIRST LAST [--jobs N] | slots DIR SLOT... | assemble DIR "
                 "RESOURCES FIRST LAST | regenerate RESOURCES N OUT | verify "
                 "RESOURCES | figures RESOURCES | late | convert RESOURCES [FILE...] | script RESOURCES N FILE\n");
    return 2;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%.0f ms\n", ms);
  return rc;
}
