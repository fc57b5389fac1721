// `hub --check-layout --data-dir DIR` walks from the player's data in DIR but leaves DIR as it was:
// the walk spends coins, plays levels and opens screens, all of it in a copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tests/support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Everything in the folder: each entry's kind, bytes (or link target) and time of change.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(e.path(), dir).string();
    const auto status = e.symlink_status();
    std::string what;
    if (fs::is_symlink(status))
      what = "link to " + fs::read_symlink(e.path()).string();
    else if (fs::is_regular_file(status))
      what = "file " + std::to_string(fs::last_write_time(e.path()).time_since_epoch().count()) + " " +
             FileBytes(e.path());
    else
      what = "other " + std::to_string(static_cast<int>(status.type()));
    entries[name] = what;
  }
  return entries;
}

int RunHub(const std::string& args, const fs::path& out) {
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + HUB_BINARY + "\" " + args +
                          " > \"" + out.string() + "\" 2>&1";
  return std::system(cmd.c_str());
}

TEST(LayoutCheckDataTest, ACheckFromAPlayersFolderLeavesEveryFileInItAsItWas) {
  hubtest::TempDir work("hub-layout-data");
  const fs::path data = work / "data";
  // A player some way in: coins, Ball Sort at level 57, Monkey Rope at level 4, a colouring save.
  std::ofstream(work / "earlier.txt") << "wait 6\n"
                                      << "store-set \"GM COIN\" 4242\n"
                                      << "store-set \"Sortball level\" 57\n"
                                      << "store-set \"MONKEY LEVEL CURRENT\" 3\n";
  ASSERT_EQ(
      RunHub("--headless --data-dir \"" + data.string() + "\" --script \"" + (work / "earlier.txt").string() + "\"",
             work / "earlier.out"),
      0)
      << FileBytes(work / "earlier.out");
  std::ofstream(data / "save.json") << "{ \"picture_infos\": [], \"currency_amount\": 77 }\n";
  const auto before = Snapshot(data);
  ASSERT_TRUE(before.count("store.db")) << "the player's store";

  const int status = RunHub("--check-layout --data-dir \"" + data.string() + "\"", work / "check.out");
  const std::string out = FileBytes(work / "check.out");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << status << out;
  EXPECT_NE(out.find("layout check at 540x960:"), std::string::npos) << "the walk ran to its end: " << out;
  EXPECT_NE(out.find("from a copy of the player's data in " + data.string()), std::string::npos) << out;

  const auto after = Snapshot(data);
  for (const auto& [name, what] : before) {
    auto it = after.find(name);
    if (it == after.end())
      ADD_FAILURE() << name << " is gone";
    else
      EXPECT_TRUE(it->second == what) << name << " changed";
  }
  for (const auto& [name, what] : after)
    if (!before.count(name)) ADD_FAILURE() << name << " was added";
}

}  // namespace
