// Number Connect's rows of the frame bench (bench/frames/SceneRows.hpp).
#include <string>
#include <vector>

#include "bench/frames/SceneRows.hpp"

namespace framebench {
namespace {

const GameRows kNumberConnectRows("Number Connect", [] {
  return std::vector<SceneRun>{
      {"Number Connect, level 1", OpenGame("NumberConnect", "", 3)},
  };
});

}  // namespace
}  // namespace framebench
