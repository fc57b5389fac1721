/*
 * Runs each tool as a separate process, with the words a user would type, and checks its exit
 * status, its standard output and whether it left a given path on disk. Lines() builds the table,
 * holding rows only for the tools whose path macro the build defines. The single test walks that
 * table: every row gets a TempDir of its own, the shell changes into it, and both output streams
 * go to files there that ReadAll reads back. A new case is normally just a new row.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

// Rows in Lines() fill these fields by position, so a field added or moved here changes the
// meaning of every row.
struct Line {
  const char* binary;
  std::vector<std::string> words;  // "RES" stands for the shipped resources
  int status;
  std::string says;  // a text its standard output holds; "" for none
  std::string path;  // a path below the run's folder, "" for none
  bool pathMade;     // whether the run leaves `path` there
};

// The single quotes make the shell take spaces and special characters literally. The word itself
// must hold no single quote, as that would end the quoting early.
std::string Quoted(const std::string& word) { return "'" + word + "'"; }

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<Line> Lines() {
  std::vector<Line> lines;
#ifdef BLOCKFIT_GEN_BINARY
  // The path checked is the flag itself: taken for the RESOURCES word, "--help" would become a
  // folder of that name.
  lines.push_back({BLOCKFIT_GEN_BINARY, {"--help"}, 0, "usage: blockfit_gen RESOURCES", "--help", false});
  lines.push_back({BLOCKFIT_GEN_BINARY, {"res"}, 0, "wrote", "res/BlockPuzzle/Shapes.json", true});
#endif
#ifdef SFXGEN_BINARY
  lines.push_back({SFXGEN_BINARY, {"--bogus"}, 2, "", "--bogus", false});
#endif
#ifdef ONESTROKE_GEN_BINARY
  lines.push_back({ONESTROKE_GEN_BINARY, {"out", "x"}, 2, "", "out", false});
  lines.push_back({ONESTROKE_GEN_BINARY, {"out", "1", "5"}, 2, "", "out", false});
  // The words 3 and 4 must give two levels and a lvl4.json, so both ends of the range count.
  lines.push_back({ONESTROKE_GEN_BINARY, {"out", "20261218", "3", "4"}, 0, "2 levels", "out/lvl4.json", true});
#endif
#ifdef PAINT_GEN_BINARY
  lines.push_back({PAINT_GEN_BINARY, {"res", "font.ttf", "extra"}, 2, "", "res", false});
#endif
#ifdef MONTAGE_BINARY
  lines.push_back({MONTAGE_BINARY, {"--help"}, 0, "usage: montage OUT.png COLUMNS TILE_WIDTH", "", false});
  lines.push_back({MONTAGE_BINARY, {"out.png", "0", "160", "in.png"}, 2, "", "out.png", false});
#endif
#ifdef GLASS_GEN_BINARY
  lines.push_back({GLASS_GEN_BINARY, {"verify", "RES", "3"}, 2, "", "", false});
  lines.push_back({GLASS_GEN_BINARY, {"play", "RES", "1", "left"}, 2, "", "", false});
  // The same command as the first row of this block, now with both numbers, so it is the lone 3
  // that is refused there.
  lines.push_back({GLASS_GEN_BINARY, {"verify", "RES", "3", "3"}, 0, "level 3: wins", "", false});
#endif
#ifdef MONKEY_GEN_BINARY
  lines.push_back({MONKEY_GEN_BINARY, {"script", "RES", "2", "plan.txt", "extra"}, 2, "", "plan.txt", false});
  lines.push_back({MONKEY_GEN_BINARY, {"--jobs", "2", "script", "RES", "2", "plan.txt"}, 0, "", "plan.txt", true});
#endif
// The other level generators: a word out of range or not a number, next to a place to write.
#ifdef BALLSORT_GEN_BINARY
  lines.push_back({BALLSORT_GEN_BINARY, {"--out", "out", "--first", "0"}, 2, "", "out", false});
#endif
#ifdef DOTPATH_GEN_BINARY
  lines.push_back({DOTPATH_GEN_BINARY, {"--out", "out", "--last", "351"}, 2, "", "out", false});
#endif
#ifdef NUMBERPATH_GEN_BINARY
  lines.push_back({NUMBERPATH_GEN_BINARY, {"--out", "out", "--jobs", "many"}, 2, "", "out", false});
#endif
#ifdef TRIPLETILE_GEN_BINARY
  lines.push_back({TRIPLETILE_GEN_BINARY, {"--out", "out", "--first", "0"}, 2, "", "out", false});
#endif
#ifdef LIGHT_GEN_BINARY
  lines.push_back({LIGHT_GEN_BINARY, {"--out", "out", "--seed", "x"}, 2, "", "out", false});
#endif
#ifdef ROLLBALL_GEN_BINARY
  lines.push_back({ROLLBALL_GEN_BINARY, {"--resources", "res", "--threads", "many"}, 2, "", "res", false});
#endif
#ifdef UNBLOCK_GEN_BINARY
  lines.push_back({UNBLOCK_GEN_BINARY, {"--out", "table.cpp", "--threads", "many"}, 2, "", "table.cpp", false});
#endif
#ifdef PINPULL_GEN_BINARY
  lines.push_back({PINPULL_GEN_BINARY, {"generate", "out", "3"}, 2, "", "out", false});
#endif
#ifdef SHOOTER_GEN_BINARY
  lines.push_back({SHOOTER_GEN_BINARY, {"generate", "out", "9", "3"}, 2, "", "out", false});
#endif
#ifdef EXERCISER_BINARY
  lines.push_back({EXERCISER_BINARY, {"--help"}, 0, "usage: exerciser", "", false});
  lines.push_back({EXERCISER_BINARY, {"--seeds", "4", "--events", "0", "--out", "runs"}, 2, "", "runs", false});
#endif
  return lines;
}

TEST(ToolCommandLines, RefuseBadWordsBeforeWritingAndAnswerHelp) {
  const std::vector<Line> lines = Lines();
  // With no tool macro defined the loop would check nothing and still pass.
  ASSERT_FALSE(lines.empty());
  for (const Line& line : lines) {
    // Made anew for each row, so a file left by one run cannot decide the path check of the next.
    hubtest::TempDir dir("tool-line");
    // Relative words land in the temporary folder because of the cd, and && keeps the tool from
    // running elsewhere if that fails. The binary is looked up after the cd, so its path has to be
    // absolute.
    std::string command = "cd " + Quoted(dir.path().string()) + " && " + Quoted(line.binary);
    std::string shown = fs::path(line.binary).filename().string();
    for (const std::string& word : line.words) {
      command += " " + Quoted(word == "RES" ? std::string(HUB_TEST_RESOURCES) : word);
      shown += " " + word;
    }
    command += " > out.txt 2> err.txt";
    // The result is a wait status, not an exit code; WEXITSTATUS means something only once
    // WIFEXITED holds.
    const int status = std::system(command.c_str());
    const std::string out = ReadAll(dir / "out.txt");
    ASSERT_TRUE(WIFEXITED(status)) << shown;
    EXPECT_EQ(WEXITSTATUS(status), line.status) << shown << "\n" << out << ReadAll(dir / "err.txt");
    if (!line.says.empty()) {
      EXPECT_NE(out.find(line.says), std::string::npos) << shown << "\n" << out;
    }
    if (!line.path.empty()) {
      EXPECT_EQ(fs::exists(dir / line.path), line.pathMade) << shown << ": " << line.path;
    }
  }
}

}  // namespace
