// The seam game's rows of the frame bench (bench/frames/SceneRows.hpp): listed with the test games' rows,
// as the shipped program is built without it.
#include <vector>

#include "bench/frames/SceneRows.hpp"

namespace framebench {
namespace {

const GameRows kSeamGameRows(
    "Seam Test",
    [] {
      return std::vector<SceneRun>{{"Seam Test, its lamps", OpenGame("SeamTest", "", 3)}};
    },
    Built::TestOnly);

}  // namespace
}  // namespace framebench
