/*
 * Reads and writes the player's saved progress and holds the arithmetic for unlocking levels and
 * paying out wins. The rules work only on their arguments, so storing the results is left to the
 * caller.
 */
#include "games/glassdrop/rules/PlayerRecord.hpp"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"
#include "games/glassdrop/rules/JsonNumbers.hpp"

namespace Quorvale::Shardrop {

HUB_JSON_RECORD(LevelGame, level, star)
HUB_JSON_RECORD(Player, levelUnlock, coin, starSum, sound, music, listLevel)

std::string WritePlayer(const Player& p) {
  // An ordered tree keeps members as they are inserted here; the plain json type would sort them
  // by name.
  nlohmann::ordered_json j;
  j["levelUnlock"] = p.levelUnlock;
  j["coin"] = p.coin;
  j["starSum"] = p.starSum;
  j["sound"] = p.sound;
  j["music"] = p.music;
  j["listLevel"] = nlohmann::ordered_json::array();
  for (const LevelGame& l : p.listLevel) {
    nlohmann::ordered_json e;
    e["level"] = l.level;
    e["star"] = l.star;
    j["listLevel"].push_back(e);
  }
  return engine::DumpJson(j);
}

std::optional<Player> ParsePlayer(std::string_view text, std::string* error) {
  try {
    nlohmann::json tree = engine::ParseJson<nlohmann::json>(text);
    if (!tree.is_object()) {
      if (error) *error = "the record is not a JSON object";
      return std::nullopt;
    }
    if (!NumbersFit(tree)) {
      if (error) *error = "the record holds a number out of range";
      return std::nullopt;
    }
    return tree.get<Player>();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

void ClampPlayer(Player& p, int levelMax) {
  if (p.levelUnlock > levelMax) p.levelUnlock = levelMax;
  // The test for 1 keeps the erased index from going negative. With levelMax 5 and 8 entries,
  // index 4 goes and 7 entries remain.
  if (levelMax >= 1 && static_cast<int>(p.listLevel.size()) > levelMax)
    p.listLevel.erase(p.listLevel.begin() + (levelMax - 1));
}

WinReward RewardFor(int ballsLeft) {
  if (ballsLeft <= 0) return {1, 10};
  if (ballsLeft == 1) return {2, 15};
  return {3, 20};
}

LevelStep StepLevel(int value, int unlocked, int levelMax) {
  // With 3 unlocked and levelMax 10, value 2 gives {2, false}, 4 gives {4, true}, and 10 falls
  // back to {9, true}.
  if (value <= unlocked) return {value, false};
  if (value < levelMax) return {value, true};
  int last = levelMax - 1;
  return {last, last > unlocked};
}

}  // namespace Quorvale::Shardrop
