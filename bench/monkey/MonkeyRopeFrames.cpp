// Monkey Rope's rows of the frame bench (bench/frames/SceneRows.hpp).
#include <string>
#include <vector>

#include "bench/frames/SceneRows.hpp"

namespace framebench {
namespace {

const GameRows kMonkeyRopeRows("Monkey Rope", [] {
  return std::vector<SceneRun>{
      // The monkey game's loader (built under the hub's overlay) fills its bar for 3 s before the play
      // scene shows (built behind the full bar).
      {"Monkey Rope, level 1", OpenGame("Monkey", "", 4.5), "", 0, false, false, 2},
      // Level 20: a moving saw.
      {"Monkey Rope, level 20",
       OpenGame("Monkey", "store-set FirstTime-1490 1\nstore-set \"MONKEY LEVEL CURRENT\" 19\n", 4.5), "", 0, false,
       false, 2},
  };
});

}  // namespace
}  // namespace framebench
