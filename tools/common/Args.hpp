#pragma once
// The tools' one command-line parser: named flags (bare switches, or flags that take one value),
// positional words, a --help text made from what was declared, and a non-zero exit for an unknown
// flag, a missing value or a number that is not one or out of its range.
//
//   toolargs::Parser p("ballsort_gen", "Writes the ball-sort level files.");
//   p.Number("--seed", "N", "generator seed", seed).Text("--out", "DIR", "where the files go", out);
//   if (const auto rc = p.Parse(argc, argv)) return *rc;
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace toolargs {

// Whole text as a number of type T within [lo, hi] (base 10); nothing else is taken.
template <class T>
std::optional<T> ParseNumber(const std::string& text, T lo = std::numeric_limits<T>::lowest(),
                             T hi = std::numeric_limits<T>::max()) {
  T v{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || ptr != end || !(v >= lo && v <= hi)) return std::nullopt;
  return v;
}

class Parser {
 public:
  // Takes the value's text; returns an error message, or "" when it is taken.
  using Take = std::function<std::string(const std::string&)>;

  Parser(std::string program, std::string summary);

  // A flag without a value: sets `out` to true when given.
  Parser& Switch(const std::string& name, const std::string& help, bool& out);
  // A flag with any text value.
  Parser& Text(const std::string& name, const std::string& meta, const std::string& help, std::string& out);
  // A flag with an integer or floating value in [lo, hi].
  template <class T>
  Parser& Number(const std::string& name, const std::string& meta, const std::string& help, T& out,
                 T lo = std::numeric_limits<T>::lowest(), T hi = std::numeric_limits<T>::max()) {
    return Value(name, meta, help, [&out, lo, hi](const std::string& text) -> std::string {
      const std::optional<T> v = ParseNumber<T>(text, lo, hi);
      if (!v) return "takes a number from " + Shown(lo) + " to " + Shown(hi) + ", not \"" + text + "\"";
      out = *v;
      return "";
    });
  }
  // A flag whose value the tool reads itself (a range, a pair); may be given more than once.
  Parser& Value(const std::string& name, const std::string& meta, const std::string& help, Take take);
  // Words that are not flags, in order; fewer than `min` or more than `max` is an error.
  Parser& Positional(const std::string& meta, const std::string& help, std::vector<std::string>& out,
                     std::size_t min = 0, std::size_t max = std::numeric_limits<std::size_t>::max());

  // Nothing when the tool goes on; else the status to exit with (0 after --help or -h, 2 on an error,
  // which is printed with the usage line to stderr).
  // A test of the whole line once every word is taken; returns an error message, or "" when it holds.
  Parser& Check(std::function<std::string()> check);

  std::optional<int> Parse(int argc, const char* const* argv);
  std::optional<int> Parse(const std::vector<std::string>& words);

  std::string Usage() const;
  std::string Help() const;

 private:
  struct Flag {
    std::string name, meta, help;
    Take take;  // empty for a switch
    bool* set = nullptr;
  };

  template <class T>
  static std::string Shown(T v) {
    if constexpr (std::is_floating_point_v<T>) {
      std::string s = std::to_string(v);
      while (s.size() > 1 && s.back() == '0') s.pop_back();
      if (!s.empty() && s.back() == '.') s.pop_back();
      return s;
    } else {
      return std::to_string(v);
    }
  }
  const Flag* Find(const std::string& name) const;
  int Fail(const std::string& message) const;

  std::string program_, summary_;
  std::vector<Flag> flags_;
  std::string positionalMeta_, positionalHelp_;
  std::vector<std::string>* positional_ = nullptr;
  std::size_t minPositional_ = 0, maxPositional_ = 0;
  std::vector<std::function<std::string()>> checks_;
};

// The level generators' shared flags: --seed N --out DIR --first A --last B, and --jobs J when `jobs`
// is set (a count below 1 is taken as 1). Levels run from 1 to `maxLevel`, and A may not pass B.
struct LevelRange {
  std::uint64_t seed = 0;
  std::string out;
  int first = 1;
  int last = 1;
  int jobs = 1;
};
void AddLevelRange(Parser& p, LevelRange& range, int maxLevel, bool jobs);

// The replaying generators' command line: "generate RESOURCES [FIRST LAST]" or "verify RESOURCES [FIRST
// LAST]"; `first` and `last` stay as they are when the range is not given.
struct CommandRange {
  std::string command;
  std::string resources;
  int first = 1;
  int last = 1;
  bool ranged = false;
};
std::optional<int> ParseCommandRange(const std::string& program, const std::string& summary, int argc,
                                     const char* const* argv, CommandRange& out);

}  // namespace toolargs
