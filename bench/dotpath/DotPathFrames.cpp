// Dot Path's rows of the frame bench (bench/frames/SceneRows.hpp).
#include <string>
#include <vector>

#include "bench/frames/SceneRows.hpp"

namespace framebench {
namespace {

const GameRows kDotPathRows("Dot Path", [] {
  return std::vector<SceneRun>{
      // The dot game shows its own loading screen for about 5 s before the level.
      {"Dot Path, level 1", OpenGame("TRZ", "", 5.5)},
  };
});

}  // namespace
}  // namespace framebench
