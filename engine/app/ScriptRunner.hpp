#pragma once
// Runs a script of touches and checks, one command a line, across frames:
//   wait SECONDS | frames N | tap NAME | tap-at X Y | press X Y | move X Y | release X Y
//   drag X1 Y1 X2 Y2 SECONDS | key back | screenshot FILE.png | dump FILE.json
//   store-set KEY VALUE | expect-store KEY VALUE | expect-text NAME TEXT | expect-active NAME | expect-inactive NAME
// Coordinates are screen pixels with the origin at the top left, as in a screenshot.
// Quoted words ("GM COIN") may hold spaces. A # starts a comment.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class SceneObject;

struct ScriptCommand {
  int line = 0;
  std::string name;
  std::vector<std::string> args;
};

class ScriptRunner {
 public:
  // Parses the text; false with `error` naming the line for an unknown command or wrong arguments.
  bool Load(const std::string& text, std::string& error);
  bool LoadFile(const std::string& file, std::string& error);
  // Called once before each frame: queues input and runs checks. Answers false when the script is done.
  bool BeforeFrame(float dt);
  bool finished() const { return done_; }
  bool failed() const { return failed_; }
  const std::string& failure() const { return failure_; }
  // Draws the current frame off screen and saves it; set by the app.
  std::function<bool(const std::string& file)> screenshot;

  // Shared with tests and the dump: the active object by name or path suffix, and its screen centre.
  static SceneObject* FindActive(const std::string& nameOrPath);
  static std::optional<Vec2> ScreenCenter(SceneObject& object);
  static bool Dump(const std::string& file);

 private:
  bool Fail(const ScriptCommand& c, const std::string& why);
  bool Step(float dt);

  std::vector<ScriptCommand> commands_;
  std::size_t pc_ = 0;
  bool done_ = false, failed_ = false;
  std::string failure_;
  // The command under way.
  double elapsed_ = 0;
  long long framesLeft_ = 0;
  int phase_ = 0;
  Vec2 from_{}, to_{};
  float duration_ = 0;
};

// Screen pixels with the origin at the top left (scripts) to the engine's y-up pixels.
Vec2 ScriptToScreen(Vec2 p);
Vec2 ScreenToScript(Vec2 p);

}  // namespace engine
