// Unblock's rows of the frame bench (bench/frames/SceneRows.hpp).
#include <string>
#include <vector>

#include "bench/frames/SceneRows.hpp"

namespace framebench {
namespace {

const GameRows kUnblockRows("Unblock", [] {
  return std::vector<SceneRun>{
      {"Unblock, level 1", OpenGame("Unblock", "", 3)},
      {"Unblock, level 300", OpenGame("Unblock", "store-set Unblock-game 1\nstore-set \"Unblock LEVEL\" 300\n", 3)},
  };
});

}  // namespace
}  // namespace framebench
