// One Stroke's rows of the frame bench (bench/frames/SceneRows.hpp).
#include <string>
#include <vector>

#include "bench/frames/SceneRows.hpp"

namespace framebench {
namespace {

const GameRows kOneStrokeRows("One Stroke", [] {
  return std::vector<SceneRun>{
      {"One Stroke, level 1", OpenGame("Onestroke", "", 3)},
      {"One Stroke, level 752",
       OpenGame("Onestroke", "store-set OneStroke 752\nstore-set \"OneStroke Unlocked\" 752\n", 3)},
  };
});

}  // namespace
}  // namespace framebench
