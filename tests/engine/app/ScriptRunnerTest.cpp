// Reading scripts: every bad line is an error naming its line, a file that cannot be read is an error,
// and the command table is what --help-script shows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/ScriptRunner.hpp"
#include "engine/core/Store.hpp"
#include "tests/support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

// Loads scripts from strings and from files and checks that bad ones are refused with an error
// that places the fault. Good ones are either just loaded or also run, by calling BeforeFrame once
// per frame until the runner is finished. The store test runs a script against a real store in a
// temporary folder, which has to be open before the first frame and is emptied between cases. File
// tests write their inputs through a fixture that owns such a folder.
struct BadLine {
  std::string script;
  std::string expected;  // a part of the error
};

TEST(ScriptRunnerTest, EveryBadLineIsAnErrorNamingTheLine) {
  const std::vector<BadLine> cases = {
      {"wait 1\njump 3\n", "line 2: unknown command 'jump'"},
      {"frames 99999999999999999999", "line 1: frames N"},
      {"frames 1000001", "line 1: frames N"},
      {"frames -1", "line 1: frames N"},
      {"frames 1.5", "line 1: frames N"},
      {"wait nan", "line 1: wait SECONDS"},
      {"wait inf", "line 1: wait SECONDS"},
      {"wait -inf", "line 1: wait SECONDS"},
      {"wait 1e30", "line 1: wait SECONDS"},
      {"wait -1", "line 1: wait SECONDS"},
      {"wait 1s", "line 1: wait SECONDS"},
      {"\n\nstore-set x 99999999999", "line 3: store-set VALUE"},
      {"store-set x -99999999999", "line 1: store-set VALUE"},
      {"tap-at nan 5", "line 1: tap-at X"},
      {"tap-at 5 1e30", "line 1: tap-at Y"},
      {"drag 0 0 10 10 inf", "line 1: drag SECONDS"},
      {"drag 0 0 10 10", "line 1: drag takes 5 argument(s), got 4"},
      {"key home", "line 1: key back"},
      {"touch-press 10 5 5", "line 1: touch-press ID"},
      {"touch-move -1 5 5", "line 1: touch-move ID"},
      {"touch-release 1.5 5 5", "line 1: touch-release ID"},
      {"touch-press 1 5", "line 1: touch-press takes 3 argument(s), got 2"},
      {"wheel 5 5 nan", "line 1: wheel DELTA"},
      {"wheel 5 5 101", "line 1: wheel DELTA"},
      {"tap", "line 1: tap takes 1 argument(s), got 0"},
      {"tap a b", "line 1: tap takes 1 argument(s), got 2"},
      {"wait 1\r\nfly\r\n", "line 2: unknown command 'fly'"},
      {"wait 1\nstore-set k '{\"a\":1}", "line 2: a word opened with ' is not closed"},
      {"store-set k 'half'way", "line 1: a word opened with ' is not closed"},
      {"tap \"Hub/Play # not a comment", "line 1: a word opened with \" is not closed"},
      // A long or binary word is shown short and printable.
      {std::string("\x01\x02zap") + std::string(500, 'z'), "line 1: unknown command '??zap"},
  };
  for (const BadLine& c : cases) {
    engine::ScriptRunner runner;
    std::string error;
    EXPECT_FALSE(runner.Load(c.script, error)) << c.script;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.expected << " / got: " << error;
    // The last script is a single word of 505 characters, so this bound holds only if the error
    // cuts it short.
    EXPECT_LT(error.size(), 200u) << error;
  }
}

TEST(ScriptRunnerTest, GoodLinesLoadWithAnyLineEnds) {
  // The third script starts with a UTF-8 byte order mark, which must not become part of the first
  // command. In the fourth, 2147483647 and -2147483648 are the ends of a 32-bit int, while
  // 99999999999x is no number at all and so passes as text.
  const std::vector<std::string> scripts = {
      "wait 0.5\nframes 3\ntap \"Hub/Play Button\"\n",
      "wait 0.5\r\nframes 3\r\ntap \"Hub/Play Button\"\r\n",
      "\xEF\xBB\xBFwait 0.5\nframes 3\n# a comment\ntap-at 10 20 # and another\n",
      "store-set \"GM COIN\" 2147483647\nstore-set x -2147483648\nstore-set y 99999999999x\nkey back\n",
      "wait 3600\nframes 1000000\ndrag 0 0 100000 -100000 0\n",
      "touch-press 0 1 2\ntouch-press 9 3 4\ntouch-move 9 5 6\ntouch-release 9 5 6\nwheel 10 20 -2.5\n",
  };
  for (const std::string& s : scripts) {
    engine::ScriptRunner runner;
    std::string error;
    EXPECT_TRUE(runner.Load(s, error)) << s << ": " << error;
    // Loading runs nothing: the commands still wait for BeforeFrame.
    EXPECT_FALSE(runner.finished());
  }
}

TEST(ScriptRunnerTest, AWaitEndsAfterItsGameTime) {
  engine::ScriptRunner runner;
  std::string error;
  ASSERT_TRUE(runner.Load("wait 0.1\r\nframes 2\r\n", error)) << error;
  // The cap of 100 makes a script that never ends fail the count below instead of hanging the
  // test.
  int frames = 0;
  while (runner.BeforeFrame(0.02f) && frames < 100) ++frames;
  EXPECT_TRUE(runner.finished());
  EXPECT_FALSE(runner.failed());
  // 0.1 s at 0.02 s a frame is five frames, then the two of the frames command.
  EXPECT_EQ(frames, 5 + 2);
}

// A value written from a script reaches the store exactly as the script spells it, and the same
// spelling checks it back.
TEST(ScriptRunnerTest, QuotedStoreValuesAreWrittenAndCheckedAsSpelt) {
  // Inside double quotes a backslash escapes a quote or another backslash. An apostrophe within a
  // word, as in it's or Ann's, neither opens nor closes anything.
  const struct {
    std::string word;
    std::string stored;
  } cases[] = {
      {R"('{"levelUnlock":2,"music":true,"listLevel":[{"level":1,"star":3}]}')",
       R"({"levelUnlock":2,"music":true,"listLevel":[{"level":1,"star":3}]})"},
      {R"('{"name":"Ann's", "colour":"#ff0000"}')", R"({"name":"Ann's", "colour":"#ff0000"})"},
      {R"("{\"a\": \"b\\c\"}")", R"({"a": "b\c"})"},
      {R"("C:\path\to")", R"(C:\path\to)"},  // a backslash before anything else stays
      {"'two  spaces'", "two  spaces"},
      {"''", ""},
      {"it's", "it's"},
  };
  hubtest::TempDir temp("script-store");
  ASSERT_TRUE(engine::Store::Open(temp.path() / "store.db"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    // Without this, the value left by the case before could hide a write that never happened.
    engine::Store::DeleteAll();
    engine::ScriptRunner runner;
    std::string error;
    // The comment after the quoted word shows that # counts again once the quote has closed,
    // though "#ff0000" inside one is kept.
    ASSERT_TRUE(runner.Load("store-set k " + c.word + " # a comment\nexpect-store k " + c.word + "\n", error)) << error;
    for (int frame = 0; frame < 10 && !runner.finished(); ++frame) runner.BeforeFrame(1.f / 60.f);
    EXPECT_TRUE(runner.finished());
    // Finishing is not enough: a mismatch in expect-store has to show up here.
    EXPECT_FALSE(runner.failed());
    // The fallback "(none)" tells a missing key from the stored empty string of the '' case.
    EXPECT_EQ(engine::Store::GetString("k", "(none)"), c.stored);
  }
  engine::Store::Close();
}

class ScriptFileTest : public testing::Test {
 protected:
  // The stream is a temporary, so the file is flushed and closed before the path is returned.
  // Binary mode keeps "\r\n" as written.
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }
  hubtest::TempDir temp_{"script-test"};
  // Refers into temp_, so it must stay declared after it: members are initialised in the order of
  // declaration.
  const fs::path& dir_ = temp_.path();
};

TEST_F(ScriptFileTest, AScriptThatCannotBeReadIsAnError) {
  fs::path locked = Write("locked.txt", "wait 1\n");
  fs::permissions(locked, fs::perms::none);
  // A plain open of a pipe for reading waits for a writer, and none comes here, so the file's kind
  // has to be found out without such an open.
  fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string file;
    std::string expected;
  };
  // /dev/zero would never reach an end. On Linux /proc/self/mem passes for a regular file, but a
  // read at its start fails, which reaches the read error rather than the kind check. The last
  // entry shows that a fault in the text also carries the file's name.
  std::vector<Case> cases = {
      {dir_.string(), "is a folder"},
      {(dir_ / "missing.txt").string(), "no such file"},
      {"/dev/zero", "is not a regular file"},
      {fifo.string(), "is not a regular file"},
      {"/proc/self/mem", "cannot be read"},
      {Write("big.txt", std::string(engine::ScriptRunner::kMaxFileBytes + 1, '\n')).string(), "larger than 1 MiB"},
      {Write("bad.txt", "wait 1\nwait forever\n").string(), "line 2: wait SECONDS"},
  };
  // Permissions do not stop the superuser.
  if (::geteuid() != 0) cases.push_back({locked.string(), "cannot be opened"});
  for (const Case& c : cases) {
    engine::ScriptRunner runner;
    std::string error;
    EXPECT_FALSE(runner.LoadFile(c.file, error)) << c.file;
    EXPECT_NE(error.find("script " + c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.expected << " / got: " << error;
  }
  // One runner loads both files, so a second load must work after a first.
  engine::ScriptRunner runner;
  std::string error;
  // Exactly the limit is accepted, one byte less than big.txt. It holds only newlines, so a script
  // without commands is no error.
  EXPECT_TRUE(runner.LoadFile(Write("ok.txt", std::string(engine::ScriptRunner::kMaxFileBytes, '\n')), error)) << error;
  EXPECT_TRUE(runner.LoadFile(Write("crlf.txt", "wait 1\r\nframes 2\r\n"), error)) << error;
}

TEST(ScriptRunnerTest, HelpShowsEveryCommandWithItsArguments) {
  std::string help = engine::ScriptRunner::HelpText();
  for (const auto& c : engine::ScriptRunner::Commands()) {
    // Rebuilds the usage from the table, such as "tap-at X Y", so a command added there without
    // help text fails here.
    std::string usage = c.name;
    for (const auto& a : c.args) usage += std::string(" ") + a.name;
    EXPECT_NE(help.find("  " + usage + " "), std::string::npos) << usage;
  }
}

}  // namespace
