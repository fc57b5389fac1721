// Roll Ball's rows of the frame bench (bench/frames/SceneRows.hpp).
#include <string>
#include <vector>

#include "bench/frames/SceneRows.hpp"

namespace framebench {
namespace {

const GameRows kRollBallRows("Roll Ball", [] {
  return std::vector<SceneRun>{
      {"Roll Ball, level 1", OpenGame("RollBall", "", 3)},
  };
});

}  // namespace
}  // namespace framebench
