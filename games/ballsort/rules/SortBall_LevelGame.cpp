/*
 * Converts level records to and from JSON text. ReadLevel parses, checks the form of the fields
 * and only then converts the tree, turning exceptions into an error text. WriteLevel lays out the
 * outer object by hand and sends one piece at a time through the ordered writer, which fixes the
 * key order.
 */
#include "games/ballsort/rules/SortBall_LevelGame.hpp"

#include <exception>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"

namespace Quorvale::SortBall {

// The plain readers and writers, here rather than in the header: only this file converts records.
HUB_JSON_RECORD(SortBall_LevelGame::Ball, id, type, tube, possition)
HUB_JSON_RECORD(SortBall_LevelGame, tube, max, pieces)

namespace {

// The reader would quietly truncate 2.5 to 2 or take true as 1; the files hold integers only.
std::string NonIntegerField(const nlohmann::json& object, std::initializer_list<const char*> keys,
                            const std::string& where) {
  // A missing key passes this check; only a value that is present and not an integer is reported,
  // and the first one found ends the search.
  for (const char* key : keys) {
    auto it = object.find(key);
    if (it != object.end() && !it->is_number_integer()) return where + "field '" + key + "' is not an integer";
  }
  return {};
}

}  // namespace

void to_json(nlohmann::ordered_json& j, const SortBall_LevelGame::Ball& ball) {
  j = nlohmann::ordered_json::object();
  j["id"] = ball.id;
  j["type"] = ball.type;
  j["tube"] = ball.tube;
  j["possition"] = ball.possition;
}

void to_json(nlohmann::ordered_json& j, const SortBall_LevelGame& level) {
  j = nlohmann::ordered_json::object();
  j["tube"] = level.tube;
  j["max"] = level.max;
  j["pieces"] = nlohmann::ordered_json::array();
  for (const SortBall_LevelGame::Ball& ball : level.pieces) {
    // The ball is written into an ordered object of its own, so its keys stay in the order id,
    // type, tube, possition.
    nlohmann::ordered_json piece;
    to_json(piece, ball);
    j["pieces"].push_back(std::move(piece));
  }
}

LevelReadResult ReadLevel(std::string_view text) {
  LevelReadResult result;
  try {
    nlohmann::json tree = engine::ParseJson<nlohmann::json>(text);
    if (!tree.is_object()) {
      result.error = "a level file holds one JSON object";
      return result;
    }
    result.error = NonIntegerField(tree, {"tube", "max"}, "");
    auto pieces = tree.find("pieces");
    if (result.error.empty() && pieces != tree.end()) {
      if (!pieces->is_array()) {
        result.error = "field 'pieces' is not an array";
      } else {
        // Stops at the first faulty piece. The index counts from 0, so a bad second piece is
        // reported as "piece 1: ...".
        for (size_t i = 0; i < pieces->size() && result.error.empty(); ++i) {
          const nlohmann::json& piece = (*pieces)[i];
          std::string where = "piece " + std::to_string(i) + ": ";
          result.error = piece.is_object() ? NonIntegerField(piece, {"id", "type", "tube", "possition"}, where)
                                           : where + "not an object";
        }
      }
    }
    if (!result.error.empty()) return result;
    // The conversion runs only after the checks above, and ok is set last, so an exception thrown
    // here leaves ok false.
    result.level = tree.get<SortBall_LevelGame>();
    result.ok = true;
  } catch (const std::exception& e) {
    result.error = e.what();
  } catch (...) {
    result.error = "unknown error while reading a level";
  }
  return result;
}

std::string WriteLevel(const SortBall_LevelGame& level) {
  std::string out = "{\n  \"tube\": " + std::to_string(level.tube) + ",\n  \"max\": " + std::to_string(level.max) +
                    ",\n  \"pieces\": [";
  for (size_t i = 0; i < level.pieces.size(); ++i) {
    nlohmann::ordered_json piece;
    to_json(piece, level.pieces[i]);
    out += (i == 0 ? "\n    " : ",\n    ") + engine::DumpJson(piece);
  }
  // An empty list closes on the same line as "pieces": []; otherwise the bracket gets its own
  // indented line.
  out += level.pieces.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

std::string LevelResourcePath(int level) { return "sortball/lvl" + std::to_string(level); }

}  // namespace Quorvale::SortBall
