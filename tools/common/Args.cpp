/*
 * Implements the declare-then-parse flow of the tools' command lines. Declaring calls record
 * flags, one group of positional words and whole-line checks, most of them holding references to
 * the caller's variables. Parse then goes through the words once, stores flag values as it meets
 * them, hands over the positional words and runs the checks last. AddLevelRange and
 * ParseCommandRange are ready-made sets of declarations on top of this.
 */
#include "tools/common/Args.hpp"

#include <cstdio>
#include <utility>

namespace toolargs {

Parser::Parser(std::string program, std::string summary) : program_(std::move(program)), summary_(std::move(summary)) {}

// Keeps the address of `out`, which must therefore live until Parse is done. A non-null `set` is
// what marks a flag as taking no value.
Parser& Parser::Switch(const std::string& name, const std::string& help, bool& out) {
  flags_.push_back(Flag{name, "", help, {}, &out});
  return *this;
}

Parser& Parser::Text(const std::string& name, const std::string& meta, const std::string& help, std::string& out) {
  return Value(name, meta, help, [&out](const std::string& text) {
    out = text;
    return std::string();
  });
}

Parser& Parser::Value(const std::string& name, const std::string& meta, const std::string& help, Take take) {
  flags_.push_back(Flag{name, meta, help, std::move(take), nullptr});
  return *this;
}

// There is one positional group to a parser; a second call replaces the first.
Parser& Parser::Positional(const std::string& meta, const std::string& help, std::vector<std::string>& out,
                           std::size_t min, std::size_t max) {
  positionalMeta_ = meta;
  positionalHelp_ = help;
  positional_ = &out;
  minPositional_ = min;
  maxPositional_ = max;
  return *this;
}

Parser& Parser::Check(std::function<std::string()> check) {
  checks_.push_back(std::move(check));
  return *this;
}

// The first flag declared under a name wins. The pointer goes into flags_, so declaring another
// flag may invalidate it.
const Parser::Flag* Parser::Find(const std::string& name) const {
  for (const Flag& f : flags_)
    if (f.name == name) return &f;
  return nullptr;
}

int Parser::Fail(const std::string& message) const {
  std::fprintf(stderr, "%s: %s\n%s", program_.c_str(), message.c_str(), Usage().c_str());
  return 2;
}

std::optional<int> Parser::Parse(int argc, const char* const* argv) {
  // Skips the program's name, and gives an empty list when argc is 0.
  return Parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0)));
}

// Values are stored as they are read, so a later error can leave some of the caller's variables
// changed; a returned status means stop.
std::optional<int> Parser::Parse(const std::vector<std::string>& words) {
  std::vector<std::string> loose;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    // Answered as soon as it is reached, before the word count and the checks, so help works
    // without the required words. An error in an earlier word still comes first.
    if (w == "--help" || w == "-h") {
      std::fputs(Help().c_str(), stdout);
      return 0;
    }
    // A negative number such as "-5" and a lone "-" count as positional words, not flags.
    const bool looksLikeFlag = w.size() > 1 && w[0] == '-' && !ParseNumber<double>(w);
    if (!looksLikeFlag) {
      loose.push_back(w);
      continue;
    }
    const Flag* f = Find(w);
    if (!f) return Fail("unknown flag " + w);
    if (f->set) {
      *f->set = true;
      continue;
    }
    if (i + 1 >= words.size()) return Fail(w + " takes a value " + f->meta);
    // The next word is taken whatever it looks like, so "--seed -5" passes "-5" on to the flag's
    // own reader.
    const std::string error = f->take(words[++i]);
    if (!error.empty()) return Fail(w + " " + error);
  }
  if (!positional_ && !loose.empty()) return Fail("unexpected \"" + loose.front() + "\"");
  if (positional_) {
    if (loose.size() < minPositional_) return Fail("missing " + positionalMeta_);
    if (loose.size() > maxPositional_) return Fail("too many words: \"" + loose[maxPositional_] + "\"");
    *positional_ = std::move(loose);
  }
  // Runs after the positional words are handed over, because a check may read them, as the one in
  // ParseCommandRange does.
  for (const auto& check : checks_) {
    const std::string error = check();
    if (!error.empty()) return Fail(error);
  }
  return std::nullopt;
}

std::string Parser::Usage() const {
  std::string s = "usage: " + program_;
  for (const Flag& f : flags_) s += " [" + f.name + (f.meta.empty() ? "" : " " + f.meta) + "]";
  if (positional_) s += " " + positionalMeta_;
  return s + "\n";
}

std::string Parser::Help() const {
  std::string s = Usage();
  if (!summary_.empty()) s += summary_ + "\n";
  auto line = [&s](const std::string& left, const std::string& help) {
    s += "  " + left;
    // Help texts start in column 24: "--seed N" has 8 characters and gets 14 spaces. A left part
    // of 22 or more puts its help on a line of its own.
    s += left.size() < 22 ? std::string(22 - left.size(), ' ') : std::string("\n") + std::string(24, ' ');
    s += help + "\n";
  };
  for (const Flag& f : flags_) line(f.name + (f.meta.empty() ? "" : " " + f.meta), f.help);
  if (positional_ && !positionalHelp_.empty()) line(positionalMeta_, positionalHelp_);
  line("--help", "this text");
  return s;
}

void AddLevelRange(Parser& p, LevelRange& range, int maxLevel, bool jobs) {
  p.Number("--seed", "N", "the generator's seed", range.seed)
      .Text("--out", "DIR", "the folder the level files go to", range.out)
      .Number("--first", "A", "the first level to make", range.first, 1, maxLevel)
      .Number("--last", "B", "the last level to make", range.last, 1, maxLevel);
  if (jobs) {
    // Uses Value instead of Number because a count below 1 is raised to 1 here, not refused.
    p.Value("--jobs", "J", "levels made at once", [&range](const std::string& text) -> std::string {
      const std::optional<int> v = ParseNumber<int>(text);
      if (!v) return "takes a count, not \"" + text + "\"";
      range.jobs = *v < 1 ? 1 : *v;
      return "";
    });
  }
  // Compares the final values, so one flag can clash with a default: with `last` at 1, "--first 5"
  // alone is refused.
  p.Check([&range]() -> std::string {
    return range.first <= range.last
               ? ""
               : "--first " + std::to_string(range.first) + " is past --last " + std::to_string(range.last);
  });
}

std::optional<int> ParseCommandRange(const std::string& program, const std::string& summary, int argc,
                                     const char* const* argv, CommandRange& out) {
  std::vector<std::string> words;
  Parser p(program, summary);
  p.Positional("generate|verify RESOURCES [FIRST LAST]", "", words, 2, 4);
  // Parse has already made sure of two to four words, so the first two can be read at once. Three
  // would be a FIRST without its LAST.
  p.Check([&]() -> std::string {
    if (words[0] != "generate" && words[0] != "verify") return "no command \"" + words[0] + "\"";
    if (words.size() == 3) return "FIRST comes with LAST";
    out.command = words[0];
    out.resources = words[1];
    if (words.size() < 4) return "";
    // Only the lower bound of 1 is tested; `ranged` tells the caller that a range was given.
    const std::optional<int> first = ParseNumber<int>(words[2], 1), last = ParseNumber<int>(words[3], 1);
    if (!first || !last || *first > *last) return "FIRST and LAST are level numbers from 1, FIRST not past LAST";
    out.first = *first;
    out.last = *last;
    out.ranged = true;
    return "";
  });
  return p.Parse(argc, argv);
}

}  // namespace toolargs
