/*
 * Turns JSON text into a Database in two stages: shape and number type first, then the game's
 * limits. ParseDatabase stops at the first fault and puts its text in the result's error, while an
 * empty error is what ok() takes as success. After a failure db may still hold what was read so
 * far, so test ok() before using it.
 */
#include "games/shooter/rules/GW_Records.hpp"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"

namespace Quorvale::Gunwick::Rules {

namespace {
using Json = nlohmann::json;

// Leaves out untouched on failure. A value written as 3.0 is refused like a string or a missing
// key, because the parser stores it as a float.
bool ReadInt(const Json& o, const char* key, int& out, std::string& error, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number_integer()) {
    error = where + ": \"" + key + "\" must be a whole number";
    return false;
  }
  // A number too big for an int would wrap into a small, playable-looking one.
  const auto n = engine::NumberAs<int>(*it);
  if (!n) {
    error = where + ": \"" + key + "\" is out of range";
    return false;
  }
  out = *n;
  return true;
}

// Appends in file order, which background numbers and gun ids depend on. An empty array passes
// here and is refused later by Validate.
bool ReadPaths(const Json& root, const char* key, std::vector<std::string>& out, std::string& error) {
  auto it = root.find(key);
  if (it == root.end() || !it->is_array()) {
    error = std::string("\"") + key + "\" must be a list of sprite paths";
    return false;
  }
  for (const auto& p : *it) {
    if (!p.is_string() || p.get<std::string>().empty()) {
      error = std::string("\"") + key + "\" holds an entry that is not a sprite path";
      return false;
    }
    out.push_back(p.get<std::string>());
  }
  return true;
}
}  // namespace

// Reports only the first fault found. Backgrounds count from 1, so with bgCount 5 the values 1 to
// 5 pass, while 0 and 6 are refused.
std::string ValidateLevel(const Level& l, int bgCount) {
  if (l.bullets < 1 || l.bullets > kMaxBulletIcons)
    return "bullets " + std::to_string(l.bullets) + " outside 1.." + std::to_string(kMaxBulletIcons);
  if (l.enemy < 0) return "enemy " + std::to_string(l.enemy) + " is negative";
  if (l.background < 1 || l.background > bgCount)
    return "background " + std::to_string(l.background) + " outside 1.." + std::to_string(bgCount);
  if (l.challenge != 0 && l.challenge != 1) return "challenge " + std::to_string(l.challenge) + " is not 0 or 1";
  return "";
}

// An empty levelData passes; only the art lists must have entries.
std::string Validate(const Database& db) {
  if (db.bg.empty()) return "no backgrounds";
  if (db.guns.empty()) return "no guns";
  for (std::size_t i = 0; i < db.levelData.size(); ++i) {
    std::string why = ValidateLevel(db.levelData[i], static_cast<int>(db.bg.size()));
    if (!why.empty()) return "record " + std::to_string(i) + " (Level " + std::to_string(i + 1) + "): " + why;
  }
  return "";
}

DatabaseResult ParseDatabase(const std::string& text) {
  DatabaseResult r;
  Json root = engine::ParseJsonOrDiscarded<Json>(text);
  if (root.is_discarded() || !root.is_object()) {
    r.error = "not a JSON object";
    return r;
  }
  // The || stops at the first failure, so a later list cannot overwrite its error.
  if (!ReadPaths(root, "bg", r.db.bg, r.error) || !ReadPaths(root, "guns", r.db.guns, r.error)) return r;
  auto it = root.find("levelData");
  if (it == root.end() || !it->is_array()) {
    r.error = "\"levelData\" must be a list of records";
    return r;
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    const Json& o = (*it)[i];
    std::string where = "record " + std::to_string(i);
    if (!o.is_object()) {
      r.error = where + ": not an object";
      return r;
    }
    Level l;
    if (!ReadInt(o, "challenge", l.challenge, r.error, where) || !ReadInt(o, "bullets", l.bullets, r.error, where) ||
        !ReadInt(o, "background", l.background, r.error, where) || !ReadInt(o, "enemy", l.enemy, r.error, where))
      return r;
    r.db.levelData.push_back(l);
  }
  // Runs last because a background number can be judged only against the full bg list.
  r.error = Validate(r.db);
  return r;
}

}  // namespace Quorvale::Gunwick::Rules
