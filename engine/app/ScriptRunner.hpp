#pragma once
// Runs a script of touches and checks, one command a line, across frames. The commands are one table
// (ScriptRunner::Commands): its names, arguments and help drive the parser, the runner and
// `hub --help-script`. Coordinates are screen pixels with the origin at the top left, as in a
// screenshot. Quoted words ("GM COIN") may hold spaces. A # starts a comment.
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
  std::size_t kind = 0;  // index in ScriptRunner::Commands()
};

class ScriptRunner {
 public:
  // What an argument must be; checked for every line when the script is read.
  enum class Arg {
    Seconds,     // a finite number of seconds, 0 to kMaxSeconds
    Frames,      // a whole number of frames, 0 to kMaxFrames
    Coordinate,  // a finite screen coordinate within ±kMaxCoordinate
    Text,        // any word; a name, a key, a file
    StoreValue,  // a whole number within the stored integers' range, or text
    KeyName,     // "back"
    PointerId,   // a finger: a whole number from 0 (the mouse) to kMaxPointerId
    WheelSteps,  // a finite number of wheel steps within ±kMaxWheelSteps; up zooms in
  };
  struct ArgSpec {
    const char* name;  // as --help-script shows it: SECONDS, X, NAME ...
    Arg kind;
  };
  struct CommandSpec {
    const char* name;
    std::vector<ArgSpec> args;  // the arity is their number
    const char* help;
    // Runs the command for one frame; true when it finished and the next may start in this same frame.
    bool (ScriptRunner::*run)(const ScriptCommand&, float dt);
  };
  static constexpr double kMaxSeconds = 3600;  // an hour of game time: longer is a mistake, not a test
  static constexpr long long kMaxFrames = 1'000'000;
  static constexpr double kMaxCoordinate = 100'000;
  static constexpr long long kMaxPointerId = 9;
  static constexpr double kMaxWheelSteps = 100;
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  static const std::vector<CommandSpec>& Commands();
  // The text of `hub --help-script`.
  static std::string HelpText();

  // Parses the text; false with `error` naming the line for an unknown command or a bad argument.
  bool Load(const std::string& text, std::string& error);
  // Reads a regular file of at most kMaxFileBytes; false with `error` when it cannot be read or parsed.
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
  bool Next();

  bool Wait(const ScriptCommand& c, float dt);
  bool Frames(const ScriptCommand& c, float dt);
  bool Tap(const ScriptCommand& c, float dt);
  bool Pointer(const ScriptCommand& c, float dt);
  bool TouchPointer(const ScriptCommand& c, float dt);
  bool Wheel(const ScriptCommand& c, float dt);
  bool Drag(const ScriptCommand& c, float dt);
  bool KeyPress(const ScriptCommand& c, float dt);
  bool Screenshot(const ScriptCommand& c, float dt);
  bool DumpObjects(const ScriptCommand& c, float dt);
  bool StoreSet(const ScriptCommand& c, float dt);
  bool ExpectStore(const ScriptCommand& c, float dt);
  bool ExpectText(const ScriptCommand& c, float dt);
  bool ExpectActive(const ScriptCommand& c, float dt);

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
