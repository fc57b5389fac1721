// Light's rows of the frame bench (bench/frames/SceneRows.hpp).
#include <string>
#include <vector>

#include "bench/frames/SceneRows.hpp"

namespace framebench {
namespace {

const GameRows kLightRows("Light", [] {
  return std::vector<SceneRun>{
      {"Light, level 1", OpenGame("Light", "", 3)},
      // The last level (levels 0 to 250).
      {"Light, level 250", OpenGame("Light", "store-set Light 1\nstore-set MAX 250\n", 3)},
  };
});

}  // namespace
}  // namespace framebench
