// Ball Sort's rows of the frame bench (bench/frames/SceneRows.hpp).
#include <string>
#include <vector>

#include "bench/frames/SceneRows.hpp"

namespace framebench {
namespace {

const GameRows kBallSortRows("Ball Sort", [] {
  return std::vector<SceneRun>{
      {"Ball Sort, level 1", OpenGame("Sortball", "", 3)},
      {"Ball Sort, level 288", OpenGame("Sortball", "store-set \"Sortball level\" 288\n", 3)},
  };
});

}  // namespace
}  // namespace framebench
