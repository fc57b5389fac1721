// Tesselot's rows of the frame bench (bench/frames/SceneRows.hpp).
#include <string>
#include <vector>

#include "bench/frames/SceneRows.hpp"

namespace framebench {
namespace {

const GameRows kTesselotRows("Tesselot", [] {
  return std::vector<SceneRun>{
      {"Tesselot, level 1", OpenGame("Tesselot", "", 3.5)},
      {"Tesselot, level 200", OpenGame("Tesselot", "store-set TilePuzzle 200\n", 3.5)},
  };
});

}  // namespace
}  // namespace framebench
