/*
 * Runs command lines through the toolargs parsers and checks both what they answer and what they
 * leave in the bound values. The answer is empty when the tool should go on, 0 after help and 2
 * after a refused line. ParseLine serves the general cases, with one parser whose results, output
 * and errors end up in a Seen; the later cases build their own parsers for word counts, level
 * ranges and the command form. Standard error is captured around the parse, so that a refusal's
 * message can be compared too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/common/Args.hpp"

namespace {

// What one run of a generator-like command line leaves behind.
struct Seen {
  // These starting values are what a line that does not name the flag must leave in place; an
  // empty line is checked to keep seed 7 and "default".
  std::uint64_t seed = 7;
  int first = 1;
  double gap = 0.5;
  std::string out = "default";
  bool art = false;
  std::vector<std::string> ranges;
  std::vector<std::string> words;
  std::optional<int> rc;
  std::string err, text;
};

Seen ParseLine(const std::vector<std::string>& words) {
  // The parser writes straight into the fields of s, and the --range callback holds a reference to
  // it, so s has to exist before the parser and outlive the parse.
  Seen s;
  toolargs::Parser p("gen", "Writes levels.");
  p.Number("--seed", "N", "generator seed", s.seed)
      .Number("--first", "A", "first level", s.first, 1, 300)
      .Number("--gap", "S", "seconds between", s.gap, 0.0, 10.0)
      .Text("--out", "DIR", "where the files go", s.out)
      .Switch("--art", "draw the art too", s.art)
      .Value("--range", "A:B", "a range, again and again",
             [&s](const std::string& v) -> std::string {
               // A text returned here refuses the value and becomes the end of the message, as in
               // "--range takes A:B"; an empty one accepts it.
               if (v.find(':') == std::string::npos) return "takes A:B";
               s.ranges.push_back(v);
               return "";
             })
      .Positional("FILE...", "inputs", s.words, 0, 2);
  // Both captures are ended right after the parse, since googletest allows one capture per stream
  // at a time and the next call starts its own.
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  s.rc = p.Parse(words);
  s.text = testing::internal::GetCapturedStdout();
  s.err = testing::internal::GetCapturedStderr();
  return s;
}

struct Case {
  std::vector<std::string> words;
  std::optional<int> rc;
  std::string errorNames;  // a text the error must hold; "" when there is no error
};

TEST(ToolArgs, TableOfCommandLines) {
  // The rows sit on both sides of each limit: 18446744073709551615 is the largest 64-bit seed and
  // one more is refused, as 300 passes for --first and 301 does not. "-dir-" is taken although it
  // begins with a dash, because it follows a flag that wants a value. "-h" before "--frist"
  // answers 0, so help wins over the unknown flag after it.
  const Case cases[] = {
      {{}, std::nullopt, ""},
      {{"--seed", "18446744073709551615", "--first", "300"}, std::nullopt, ""},
      {{"--out", "-dir-", "--gap", "2.25", "a", "b"}, std::nullopt, ""},
      {{"--first", "-3"}, 2, "--first takes a number from 1 to 300"},
      {{"--first", "301"}, 2, "not \"301\""},
      {{"--first", "12x"}, 2, "not \"12x\""},
      {{"--first", ""}, 2, "not \"\""},
      {{"--seed", "-1"}, 2, "--seed"},
      {{"--seed", "18446744073709551616"}, 2, "--seed"},
      {{"--gap", "10.5"}, 2, "--gap takes a number from 0 to 10"},
      {{"--gap", "nan"}, 2, "--gap"},
      {{"--first"}, 2, "--first takes a value A"},
      {{"--frist", "3"}, 2, "unknown flag --frist"},
      {{"-x"}, 2, "unknown flag -x"},
      {{"a", "b", "c"}, 2, "too many words: \"c\""},
      {{"--range", "1-4"}, 2, "--range takes A:B"},
      {{"--help"}, 0, ""},
      {{"-h", "--frist"}, 0, ""},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& w : c.words) line += w + " ";
    SCOPED_TRACE(line);
    const Seen s = ParseLine(c.words);
    EXPECT_EQ(s.rc, c.rc);
    // An empty text would be found in any error, so these rows need their own check that nothing
    // was written; it covers the help rows too, whose text goes to standard output.
    if (c.errorNames.empty()) {
      EXPECT_EQ(s.err, "");
    } else {
      EXPECT_NE(s.err.find(c.errorNames), std::string::npos) << s.err;
      EXPECT_NE(s.err.find("usage: gen "), std::string::npos) << s.err;
    }
  }
}

TEST(ToolArgs, ValuesLandWhereDeclared) {
  // Words and flags are mixed on purpose: the order of the words and of the repeated --range
  // values must survive. "-0" passes the lower limit of 0.0 because negative zero compares equal
  // to zero.
  const Seen s = ParseLine({"in.txt", "--art", "--seed", "42", "--range", "1:4", "--first", "12", "--range", "5:9",
                            "--gap", "-0", "--out", "x y", "-5"});
  ASSERT_EQ(s.rc, std::nullopt) << s.err;
  EXPECT_EQ(s.seed, 42u);
  EXPECT_EQ(s.first, 12);
  EXPECT_EQ(s.gap, 0.0);
  EXPECT_EQ(s.out, "x y");
  EXPECT_TRUE(s.art);
  EXPECT_EQ(s.ranges, (std::vector<std::string>{"1:4", "5:9"}));
  EXPECT_EQ(s.words, (std::vector<std::string>{"in.txt", "-5"}));  // a negative number is a word, not a flag

  const Seen none = ParseLine({});
  EXPECT_EQ(none.seed, 7u);
  EXPECT_EQ(none.out, "default");
  EXPECT_FALSE(none.art);
}

TEST(ToolArgs, HelpNamesEveryFlagAndTheSummary) {
  const Seen s = ParseLine({"--help"});
  // rfind with position 0 can match only at the start, so this demands that the help opens with
  // exactly this usage line.
  EXPECT_EQ(s.text.rfind("usage: gen [--seed N] [--first A] [--gap S] [--out DIR] [--art] [--range A:B] FILE...\n", 0),
            0u)
      << s.text;
  for (const char* text :
       {"Writes levels.", "--seed N", "generator seed", "--art", "draw the art too", "FILE...", "inputs", "--help"})
    EXPECT_NE(s.text.find(text), std::string::npos) << text;
}

TEST(ToolArgs, TooFewWordsAndWordsWhereNoneAreTaken) {
  std::vector<std::string> words;
  toolargs::Parser needs("tool", "");
  // At least two words are asked for and one is given, so the parse must fail although no flag is
  // wrong.
  needs.Positional("OUT IN...", "", words, 2);
  testing::internal::CaptureStderr();
  EXPECT_EQ(needs.Parse({"out"}), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("missing OUT IN..."), std::string::npos);

  // No positional is declared here, so a single word is already refused, with another message than
  // the "too many words" of a parser that takes some.
  toolargs::Parser flagsOnly("tool", "");
  testing::internal::CaptureStderr();
  EXPECT_EQ(flagsOnly.Parse({"stray"}), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("unexpected \"stray\""), std::string::npos);
}

}  // namespace

namespace {

TEST(ToolArgs, LevelRangeFlagsOfTheGenerators) {
  struct RangeCase {
    std::vector<std::string> words;
    std::optional<int> rc;
    int first, last, jobs;
  };
  // The last three columns are what the range holds afterwards, also on refusal. Job counts below
  // 1 are raised to 1, so 0 and -2 pass. "--first 5 --last 4" leaves 5 and 4 behind, as each is
  // valid alone and only the pair is refused, while 51 is over the limit of 50 and leaves the old
  // value.
  const RangeCase cases[] = {
      {{}, std::nullopt, 1, 50, 3},
      {{"--first", "4", "--last", "4", "--jobs", "0"}, std::nullopt, 4, 4, 1},
      {{"--jobs", "-2", "--last", "9"}, std::nullopt, 1, 9, 1},
      {{"--first", "5", "--last", "4"}, 2, 5, 4, 3},
      {{"--last", "51"}, 2, 1, 50, 3},
      {{"--first", "0"}, 2, 1, 50, 3},
      {{"--jobs", "many"}, 2, 1, 50, 3},
  };
  for (const RangeCase& c : cases) {
    // Made anew for each row, since a refused line can leave changed values behind that would
    // spoil the next row's expectations.
    toolargs::LevelRange range{9, "out", 1, 50, 3};
    toolargs::Parser p("gen", "");
    toolargs::AddLevelRange(p, range, 50, true);
    testing::internal::CaptureStderr();
    const std::optional<int> rc = p.Parse(c.words);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, c.rc) << err;
    EXPECT_EQ(range.first, c.first);
    EXPECT_EQ(range.last, c.last);
    EXPECT_EQ(range.jobs, c.jobs);
  }
  toolargs::LevelRange range{9, "out", 1, 50, 3};
  toolargs::Parser noJobs("gen", "");
  // With false as the last argument the --jobs flag is not declared at all, so it is reported as
  // unknown instead of being ignored.
  toolargs::AddLevelRange(noJobs, range, 50, false);
  testing::internal::CaptureStderr();
  EXPECT_EQ(noJobs.Parse({"--jobs", "2"}), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("unknown flag --jobs"), std::string::npos);
  range.seed = 9;
  EXPECT_EQ(noJobs.Parse({"--seed", "77", "--out", "there"}), std::nullopt);
  EXPECT_EQ(range.seed, 77u);
  EXPECT_EQ(range.out, "there");
}

}  // namespace

namespace {

TEST(ToolArgs, CommandAndRangeOfTheReplayingGenerators) {
  struct CommandCase {
    std::vector<const char*> argv;
    std::optional<int> rc;
    bool ranged;
    int first, last;
  };
  // Unlike the flag form above, a refused range leaves nothing behind: "9 3" still reads as 1 to 1
  // and not ranged. Giving only one end of the range is refused too.
  const CommandCase cases[] = {
      {{"gen", "verify", "res"}, std::nullopt, false, 1, 1},
      {{"gen", "generate", "res", "3", "9"}, std::nullopt, true, 3, 9},
      {{"gen", "generate", "res", "3"}, 2, false, 1, 1},
      {{"gen", "generate", "res", "9", "3"}, 2, false, 1, 1},
      {{"gen", "generate", "res", "0", "3"}, 2, false, 1, 1},
      {{"gen", "generate", "res", "x", "3"}, 2, false, 1, 1},
      {{"gen", "make", "res"}, 2, false, 1, 1},
      {{"gen", "verify"}, 2, false, 1, 1},
  };
  for (const CommandCase& c : cases) {
    toolargs::CommandRange out;
    testing::internal::CaptureStderr();
    const std::optional<int> rc =
        toolargs::ParseCommandRange("gen", "", static_cast<int>(c.argv.size()), c.argv.data(), out);
    const std::string err = testing::internal::GetCapturedStderr();
    // The row without a resources folder still has a command, but the size is checked before
    // argv[1] is read, so a row holding the program name alone would also work.
    SCOPED_TRACE(c.argv.size() > 1 ? c.argv[1] : "");
    EXPECT_EQ(rc, c.rc) << err;
    EXPECT_EQ(out.ranged, c.ranged);
    EXPECT_EQ(out.first, c.first);
    EXPECT_EQ(out.last, c.last);
    // The resources folder is compared only for accepted lines; what a refused one leaves there is
    // not laid down.
    if (!rc) {
      EXPECT_EQ(out.resources, "res");
    }
  }
}

}  // namespace
