#pragma once
// The glass game's level data file "Shardrop/lvlN": the balls the player drops (in the file's order;
// they are played last to first) and the motor settings of the layout's hinge joints.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::Shardrop {

struct Pair {
  float x = 0, y = 0;
};

struct ObjectCanMove {
  int id = 0;
  float x = 0, y = 0, height = 1, width = 1, radius = 0.5f;
  int bodytype = 0;
  int shapetype = 1;  // 1 circle, 2 triangle, anything else a rectangle
  int polygontype = 0;
  std::string colorcode = "FFFFFF";  // RRGGBB, no leading '#'
  int bit = 0;
  bool issensor = false;
};

struct Joint {
  int id = 0, type = 0, bodya = 0, bodyb = 0;
  float lowerrangle = 0, upperangle = 0, motorspeed = 0, angularimpulsea = 0, angularimpulseb = 0, maxmotortorque = 0;
  bool collideconnected = false, enablemotor = false, enablelimit = false;
  Pair anchora, anchorb;
};

struct Body {
  int id = 0;
  std::string type;
  float x = 0, y = 0, height = 0, width = 0, size = 0, radius = 0;
  int bodytype = 0, shapetype = 0, polygontype = 0;
  std::string colorcode;
  int bit = 0;
  bool issensor = false;
  float rotation = 0, friction = 0;
  Pair actionvector;
  std::vector<Pair> vertices;
};

struct Level {
  float maxslash = 0;
  std::vector<Body> bodies;
  std::vector<Joint> joints;
  std::vector<ObjectCanMove> stars;
  std::vector<ObjectCanMove> balls;
};

enum class BallShape { Circle, Rectangle, Triangle };
BallShape ShapeOf(int shapetype);
// The sprite suffix of a shape: "" for a circle, ".1" for a rectangle, ".2" for a triangle.
const char* SpriteSuffix(BallShape shape);
// The template name of a shape in the game's data: "Circle", "Rectangle", "Triangle".
const char* TemplateName(BallShape shape);

// A colour code "RRGGBB" (or "RRGGBBAA") as r, g, b, a in 0..1; none when it is not one.
struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};
std::optional<Rgba> ParseColorCode(std::string_view code);

// Text to a record, or an error naming what is wrong. Never throws.
std::optional<Level> ParseLevel(std::string_view text, std::string* error);
// The most motor settings a level may give (shipped: 1), and the largest motor: the game turns the
// speed 20 times over, and shipped motors stay below 1 and 10.
inline constexpr std::size_t kMaxJoints = 64;
inline constexpr float kMaxMotorSpeed = 100;
inline constexpr float kMaxMotorTorque = 1e6f;
// What makes a parsed level unplayable (empty when it is sound): no balls, more balls than the tray
// holds, a ball size that is not a positive finite number, a bad colour code, more joints than
// kMaxJoints, a motor that is not finite or past the bounds above.
std::string Validate(const Level& level, int trayLength);

}  // namespace Quorvale::Shardrop
