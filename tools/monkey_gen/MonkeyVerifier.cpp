/*
 * Checks that shipped levels can be won as their records claim. VerifyResources walks the level
 * list and, for each level, reads the record, the template and the plan, then hands them to
 * ProvePlan, which replays the plan under varied seeds, time shifts and tornado branches before
 * comparing session stars. Failures travel as text, an empty string meaning success, so one bad
 * level does not stop the others from being checked.
 */
#include "tools/monkey_gen/MonkeyVerifier.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/json/JsonText.hpp"
#include "games/monkey/LevelTemplate.hpp"

namespace Quorvale::Monkey {

std::string RecordPath(const std::string& r, int n) { return r + "/monkey/Data/lvl" + std::to_string(n) + ".json"; }
std::string TemplatePath(const std::string& r, int n) { return r + "/Level " + std::to_string(n) + ".json"; }

// A file that cannot be opened gives empty text, so a caller that must tell it from an empty file
// has to pass `ok`.
std::string ReadText(const std::string& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  if (ok) *ok = static_cast<bool>(in);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

ReadResult<Layout> ReadShippedLayout(const std::string& resources, int n) {
  bool ok = false;
  const std::string text = ReadText(TemplatePath(resources, n), &ok);
  if (!ok) return {std::nullopt, TemplatePath(resources, n) + ": missing"};
  auto read = ReadTemplateText(text, "Level " + std::to_string(n) + ".json");
  if (!read.value) return {std::nullopt, read.error};
  return {read.value->layout, {}};
}

std::string ProvePlan(const Level& level, const Layout& layout, const Plan& plan) {
  // A tornado comes in by chance: the plan must hold both ways.
  const std::vector<int> branches = layout.hazards.tornadoes.empty() ? std::vector<int>{-1} : std::vector<int>{0, 1};
  // Without tornadoes this makes 9 replays, 3 seeds by 3 shifts; with them 18, each case run with
  // the tornado out (0) and in (1). The first failure ends the proof.
  for (int branch : branches) {
    for (int seed = 1; seed <= 3; ++seed) {
      for (float shift : {-0.3f, 0.f, 0.3f}) {
        const ReplayResult r =
            Replay(level, layout, plan, static_cast<uint32_t>(seed), shift, 1.f / 60.f, 45.f, branch);
        // A run still undecided when the replay stops fails just as a lost one does.
        if (r.outcome != Outcome::Win || r.stars < 1) {
          std::ostringstream o;
          o << "seed " << seed << " shift " << shift;
          if (branch >= 0) o << (branch ? " tornado in" : " tornado out");
          o << ": " << (r.outcome == Outcome::Lose ? "lost" : "undecided") << " (" << r.arrived << " arrived, "
            << r.died << " died)";
          return o.str();
        }
      }
    }
  }
  // The stars the record states are those of every session, whichever seed it draws.
  SessionRun run;
  // The match must be exact: sessions earning 3 stars against a stated 2 fail too. SessionStars
  // fills `run` with the seed and lateness the message names.
  if (const int stars = SessionStars(level, layout, plan, &run); stars != plan.stars) {
    std::ostringstream o;
    o << "session seed " << run.seed << ", " << run.late << " frames late: " << stars << " stars, the record says "
      << plan.stars;
    return o.str();
  }
  return {};
}

std::string VerifyResources(const std::string& resources, int* count) {
  bool ok = false;
  const std::string listText = ReadText(resources + "/monkey/DATA_LEVEL.json", &ok);
  const auto list = engine::ParseJsonOrDiscarded<nlohmann::json>(listText);
  // The order matters: `list` is const, and its operator[] may not be used on a key that is
  // absent, so contains comes first.
  if (!ok || list.is_discarded() || !list.contains("levelJson") || !list["levelJson"].is_array())
    return "monkey/DATA_LEVEL.json: no level list\n";
  std::string out;
  const int n = static_cast<int>(list["levelJson"].size());
  // Set only once the list has proved readable; on the early return above the caller's value stays
  // as it was.
  if (count) *count = n;
  for (int i = 1; i <= n; ++i) {
    const std::string name = "level " + std::to_string(i) + ": ";
    // Files are found by number, not through the list, so entry i - 1 must name level i: the third
    // entry has to be "monkey/Data/lvl3".
    if (list["levelJson"][static_cast<size_t>(i - 1)] != "monkey/Data/lvl" + std::to_string(i)) {
      out += name + "listed under another name\n";
      continue;
    }
    const std::string text = ReadText(RecordPath(resources, i), &ok);
    const auto level = ReadLevel(text);
    if (!ok || !level.value) {
      out += name + "record: " + level.error + "\n";
      continue;
    }
    if (std::string e = Validate(*level.value, kBackgrounds); !e.empty()) {
      out += name + e + "\n";
      continue;
    }
    const std::string templateText = ReadText(TemplatePath(resources, i), &ok);
    // Parses only a template that could be opened, so an absent file is reported as missing rather
    // than as a parse error.
    const auto read = ok ? ReadTemplateText(templateText, "Level " + std::to_string(i) + ".json")
                         : ReadResult<TemplateLevel>{std::nullopt, "missing"};
    if (!read.value) {
      out += name + "template: " + read.error + "\n";
      continue;
    }
    const auto layout = std::optional<Layout>(read.value->layout);
    // The plans are proven with the rules' own tuning: the template must carry the same.
    const Tuning& t = read.value->tuning;
    const Tuning proven;
    // Replay is given no tuning, so a template with other values would play differently from its
    // proof. Any difference in these three fails the level.
    if (t.endSpeed != proven.endSpeed || t.endRadius != proven.endRadius || t.timeBtwClick != proven.timeBtwClick) {
      out += name + "template: its RinkMovement or GameController values differ from those the plan was proven with\n";
      continue;
    }
    if (std::string e = Validate(*layout, *level.value); !e.empty()) {
      out += name + e + "\n";
      continue;
    }
    std::string planError;
    const auto plan = ReadPlan(text, &planError);
    if (!plan) {
      out += name + planError + "\n";
      continue;
    }
    // Reached only when every earlier check passed, since each of those continues on failure; a
    // level therefore adds at most one message.
    if (std::string e = ProvePlan(*level.value, *layout, *plan); !e.empty()) out += name + e + "\n";
  }
  return out;
}

}  // namespace Quorvale::Monkey
