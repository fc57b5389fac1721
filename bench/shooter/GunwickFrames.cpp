// Gunwick's rows of the frame bench (bench/frames/SceneRows.hpp).
#include <string>
#include <vector>

#include "bench/frames/SceneRows.hpp"

namespace framebench {
namespace {

const GameRows kGunwickRows("Gunwick", [] {
  return std::vector<SceneRun>{
      {"Gunwick, level 1", OpenGame("Bullet", "", 3)},
  };
});

}  // namespace
}  // namespace framebench
