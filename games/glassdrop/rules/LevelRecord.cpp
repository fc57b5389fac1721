/*
 * Turns level text into a Level and judges whether it can be played, in two separate steps.
 * ParseLevel settles that the text is a JSON object whose numbers fit and that it reads into the
 * record; Validate then looks at the values. A caller needs both, since a level that parses may
 * still have no balls or a bad colour. The shape helpers lead from a ball's shapetype number to
 * its sprite and template names, and the colour parser doubles as the colour check in Validate.
 */
#include "games/glassdrop/rules/LevelRecord.hpp"

#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"
#include "games/glassdrop/rules/JsonNumbers.hpp"

namespace Quorvale::Shardrop {

HUB_JSON_RECORD(Pair, x, y)
HUB_JSON_RECORD(ObjectCanMove, id, x, y, height, width, radius, bodytype, shapetype, polygontype, colorcode, bit,
                issensor)
HUB_JSON_RECORD(Joint, id, type, bodya, bodyb, lowerrangle, upperangle, motorspeed, angularimpulsea, angularimpulseb,
                maxmotortorque, collideconnected, enablemotor, enablelimit, anchora, anchorb)
HUB_JSON_RECORD(Body, id, type, x, y, height, width, size, radius, bodytype, shapetype, polygontype, colorcode, bit,
                issensor, rotation, friction, actionvector, vertices)
HUB_JSON_RECORD(Level, maxslash, bodies, joints, stars, balls)

BallShape ShapeOf(int shapetype) {
  // Only 1 and 2 are told apart; 0, 3 or a negative number gives a rectangle and is not an error.
  if (shapetype == 1) return BallShape::Circle;
  if (shapetype == 2) return BallShape::Triangle;
  return BallShape::Rectangle;
}

const char* SpriteSuffix(BallShape shape) {
  switch (shape) {
    case BallShape::Circle:
      return "";
    case BallShape::Triangle:
      return ".2";
    default:
      return ".1";
  }
}

const char* TemplateName(BallShape shape) {
  switch (shape) {
    case BallShape::Circle:
      return "Circle";
    case BallShape::Triangle:
      return "Triangle";
    default:
      return "Rectangle";
  }
}

std::optional<Rgba> ParseColorCode(std::string_view code) {
  // Length is checked first: "#FF8000" has seven characters and is refused, while "FF8000" gives
  // 1, 128/255 (about 0.502) and 0.
  if (code.size() != 6 && code.size() != 8) return std::nullopt;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Alpha starts at 1, so a six-digit code, which fills only the first three places, comes out
  // opaque.
  float v[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < code.size() / 2; ++i) {
    int hi = hex(code[2 * i]), lo = hex(code[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    v[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  return Rgba{v[0], v[1], v[2], v[3]};
}

std::optional<Level> ParseLevel(std::string_view text, std::string* error) {
  try {
    nlohmann::json tree = engine::ParseJson<nlohmann::json>(text);
    if (!tree.is_object()) {
      if (error) *error = "the level is not a JSON object";
      return std::nullopt;
    }
    if (!NumbersFit(tree)) {
      if (error) *error = "the level holds a number out of range";
      return std::nullopt;
    }
    Level level = tree.get<Level>();
    // Clears text left by an earlier call, so a returned level goes with an empty error.
    if (error) error->clear();
    return level;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

// Returns at the first fault found, so the message names one problem; ball and joint numbers in it
// count from 0.
std::string Validate(const Level& level, int trayLength) {
  if (level.balls.empty()) return "the level has no balls";
  if (static_cast<int>(level.balls.size()) > trayLength)
    return "the level has " + std::to_string(level.balls.size()) + " balls but the tray holds " +
           std::to_string(trayLength);
  for (std::size_t i = 0; i < level.balls.size(); ++i) {
    const ObjectCanMove& b = level.balls[i];
    // A ball's height is the size judged, above 0 and up to 5 inclusive. Finiteness is asked
    // separately because a NaN would pass both comparisons.
    if (!std::isfinite(b.height) || b.height <= 0 || b.height > 5)
      return "ball " + std::to_string(i) + " has size " + std::to_string(b.height);
    if (!ParseColorCode(b.colorcode)) return "ball " + std::to_string(i) + " has colour code \"" + b.colorcode + "\"";
  }
  if (level.joints.size() > kMaxJoints)
    return "the level has " + std::to_string(level.joints.size()) + " joints, more than the " +
           std::to_string(kMaxJoints) + " a level may hold";
  for (std::size_t i = 0; i < level.joints.size(); ++i) {
    const Joint& j = level.joints[i];
    if (!std::isfinite(j.motorspeed) || !std::isfinite(j.maxmotortorque) || j.maxmotortorque < 0)
      return "joint " + std::to_string(i) + " has a bad motor";
    // The motor may turn either way, so the speed is compared without its sign: -100 passes and
    // -101 fails.
    if (std::fabs(j.motorspeed) > kMaxMotorSpeed || j.maxmotortorque > kMaxMotorTorque)
      return "joint " + std::to_string(i) + " has a bad motor: motorspeed " + std::to_string(j.motorspeed) +
             " or maxmotortorque " + std::to_string(j.maxmotortorque) + " past " + std::to_string(kMaxMotorSpeed) +
             " and " + std::to_string(kMaxMotorTorque);
  }
  return "";
}

}  // namespace Quorvale::Shardrop
