#pragma once
// One attempt at a pin-pull level as far as it is decided without the physics world: the candies eaten
// against the level's total, the two flags of the attempt (not lost, ended), the tutorial gate of the
// taps and the pulls made. What the world reports (a candy in the pig's mouth, a candy out of the level,
// a hazard touching a candy) comes in as an event, and the attempt answers whether it is the lose call.
// The game's controller is this state with the sounds and screens around it.
#include <optional>
#include <string_view>

namespace Quorvale::PinPull::Rules {

// What happens in a level that the attempt counts or is lost by.
enum class Event {
  CandyEaten,      // a coloured (or frozen) small candy into the pig's mouth
  CandyOut,        // a small candy into the trigger under the level
  GreyCandyEaten,  // a grey candy, or something tagged as a candy that is none, into the mouth
  BombEaten,
  IceEaten,
  AcidEaten,
  BigCandyEaten,
  AcidOnCandy,  // acid touching a small or a big candy
  IceOnCandy,   // an ice block touching a small candy that is not frozen yet
  FrozenTouch,  // a frozen candy touching one that is not
  CandyOnBomb,  // a small candy's trigger entering a bomb's
};

// Where an attempt stands: going on, at 100 with the win screen still to come, lost, or won (the win
// screen is up; nothing loses it then).
enum class Outcome { Playing, Full, Lost, Won };

// What a tap on a pin does: nothing; the pin's first pull, which counts; or a tap on a pin pulled
// before, which pushes it again but is no new pull.
enum class Tap { Ignored, Pull, Again };

// The pig's states, each the name of one of its animations.
namespace PigState {
inline constexpr const char* IDLE = "idle";
inline constexpr const char* OPEN = "open mouth";
inline constexpr const char* CHEWING = "chewing";
inline constexpr const char* BOMB = "explosion";
inline constexpr const char* ANGRY = "angry";
inline constexpr const char* WIN = "win";
inline constexpr const char* ICE = "frozen";
}  // namespace PigState

// The percentage of count of origin: 100 once at most one candy is left, else rounded half to even.
int Percentage(int count, int origin);

// What an object with `tag` falling into the pig's mouth is (`colouredCandy`: it carries a small candy
// that is coloured); none for what the mouth ignores.
std::optional<Event> MouthReceives(std::string_view tag, bool colouredCandy);
// The state the pig turns to for what its mouth received; none for a candy it eats.
const char* PigStateFor(Event mouthEvent);
// Whether the mouth takes the object away (every one but a bomb).
bool MouthTakes(Event mouthEvent);

class Attempt {
 public:
  int gemsCount = 0;   // coloured candies eaten
  int gemsOrigin = 0;  // candies in the level
  int gemsOut = 0;     // candies that fell out of the level
  bool isWin = true;   // the attempt has not been lost
  bool isEnd = false;  // the attempt has ended, which only a loss does
  // A tutorial level: only a marked pin takes a tap, until it is pulled.
  bool MUSTPINTUTORIAL = false;
  // Set once the win screen (or the skin offer before it) is up: the attempt is decided then.
  bool winShown = false;
  int pulls = 0;  // pins pulled, each counted at its first pull

  // A candy group or a big candy adds its candies to the total (and starts the count again).
  void AddGems(int gems);
  int GetProcess() const;
  bool Full() const { return GetProcess() == 100; }
  // The end-of-attempt call: only the first counts, and none once the win is shown. Answers whether
  // this one counted.
  bool End(bool won);
  // Counts what the event counts and answers whether it is the lose call; the caller makes that call,
  // so that its sounds and screens go with it. A candy out of the level loses once too many are out
  // for the rest to reach 100.
  bool Record(Event e);
  bool Lost() const { return !isWin && isEnd; }
  Outcome Decided() const;

  // A tap on a pin (`marked`: the tutorial's pin; `pulled`: pulled before): none once the attempt has
  // ended, none on an unmarked pin while the tutorial gate is on.
  Tap Answer(bool marked, bool pulled) const;
  // The tap taken: a marked pin lifts the gate, a first pull counts.
  void Take(Tap tap, bool marked);
};

}  // namespace Quorvale::PinPull::Rules
