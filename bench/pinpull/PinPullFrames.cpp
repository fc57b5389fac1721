// Pin Pull's rows of the frame bench (bench/frames/SceneRows.hpp).
#include <string>
#include <vector>

#include "bench/frames/SceneRows.hpp"

namespace framebench {
namespace {

const GameRows kPinPullRows("Pin Pull", [] {
  return std::vector<SceneRun>{
      {"Pin Pull, level 1", OpenGame("Pin", "", 3)},
      {"Pin Pull, level 63", OpenGame("Pin", "store-set \"PIN Player1\" 1\nstore-set \"Pin/Level\" 63\n", 3)},
  };
});

}  // namespace
}  // namespace framebench
