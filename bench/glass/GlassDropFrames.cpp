// Glass Drop's rows of the frame bench (bench/frames/SceneRows.hpp).
#include <string>
#include <vector>

#include "bench/frames/SceneRows.hpp"

namespace framebench {
namespace {

// The stored level counts from zero: level 29 opens with SD/LEVEL 28, while SD/LEVELREAL holds 29
// itself. The lambda runs when AllGameRows asks for rows, not at registration.
const GameRows kGlassDropRows("Glass Drop", [] {
  return std::vector<SceneRun>{
      {"Glass Drop, level 1", OpenGame("SD", "", 3)},
      {"Glass Drop, level 29", OpenGame("SD",
                                        "store-set Shardrop 0\nstore-set SD/LEVEL 28\nstore-set SD/UNLOCKED 28\n"
                                        "store-set SD/LEVELREAL 29\n",
                                        3)},
  };
});

}  // namespace
}  // namespace framebench
