// The glass-drop game's ball lists and player record: read and judged whole; a player record that
// reads is written out again.
#include <string>

#include "fuzz/FuzzSupport.hpp"
#include "games/glassdrop/rules/LevelRecord.hpp"
#include "games/glassdrop/rules/PlayerRecord.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvale::Shardrop;
  std::string error;
  if (auto level = ParseLevel(hubfuzz::Text(data, size), &error)) (void)Validate(*level, 6);
  if (auto player = ParsePlayer(hubfuzz::Text(data, size), &error)) {
    std::string again;
    (void)ParsePlayer(WritePlayer(*player), &again);
  }
  return 0;
}
