/*
 * Decides a pin-pull attempt from counts and flags alone. Events go through Record, whose true
 * answer tells the caller to call End, and End fixes the result once. Decided derives the standing
 * from those flags and the percentage. Taps go through Answer, which changes nothing, before Take
 * books them.
 */
#include "games/pinpull/rules/PinAttempt.hpp"

#include <cfenv>
#include <cmath>

namespace Quorvale::PinPull::Rules {

int Percentage(int count, int origin) {
  // An origin of 0 with nothing eaten also returns here, before the division.
  if (origin - count < 2) return 100;
  double p = count * 100.0 / origin;
  // nearbyint follows the current rounding mode, so the mode is set first: 1 of 8 is 12.5 and
  // gives 12.
  std::fesetround(FE_TONEAREST);
  return static_cast<int>(std::nearbyint(p));
}

std::optional<Event> MouthReceives(std::string_view tag, bool colouredCandy) {
  if (tag == "Bomb") return Event::BombEaten;
  if (tag == "Candy") return colouredCandy ? Event::CandyEaten : Event::GreyCandyEaten;
  if (tag == "Ice") return Event::IceEaten;
  if (tag == "Axit") return Event::AcidEaten;
  if (tag == "BigCandy") return Event::BigCandyEaten;
  return std::nullopt;
}

const char* PigStateFor(Event mouthEvent) {
  switch (mouthEvent) {
    case Event::BombEaten:
      return PigState::BOMB;
    case Event::IceEaten:
      return PigState::ICE;
    case Event::GreyCandyEaten:
    case Event::AcidEaten:
    case Event::BigCandyEaten:
      return PigState::ANGRY;
    default:
      return nullptr;
  }
}

bool MouthTakes(Event mouthEvent) { return mouthEvent != Event::BombEaten; }

void Attempt::AddGems(int gems) {
  gemsCount = 0;
  gemsOrigin += gems;
}

int Attempt::GetProcess() const { return Percentage(gemsCount, gemsOrigin); }

bool Attempt::End(bool won) {
  if (isEnd || winShown) return false;
  isWin = won;
  isEnd = true;
  return true;
}

bool Attempt::Record(Event e) {
  switch (e) {
    case Event::CandyEaten:
      gemsCount += 1;
      return false;
    // The origin cancels out of the test, so the second candy out loses: of 10, 10 - 1 < 9 is
    // false, 10 - 2 < 9 true.
    case Event::CandyOut:
      gemsOut += 1;
      // Candies out of the level cannot be eaten: once too few are left to reach 100, the attempt is over.
      return !Full() && gemsOrigin - gemsOut < gemsOrigin - 1;
    default:
      return true;
  }
}

Outcome Attempt::Decided() const {
  if (Lost()) return Outcome::Lost;
  if (winShown) return Outcome::Won;
  return Full() ? Outcome::Full : Outcome::Playing;
}

Tap Attempt::Answer(bool marked, bool pulled) const {
  if (isEnd) return Tap::Ignored;
  if (MUSTPINTUTORIAL && !marked) return Tap::Ignored;
  return pulled ? Tap::Again : Tap::Pull;
}

void Attempt::Take(Tap tap, bool marked) {
  if (tap == Tap::Ignored) return;
  if (MUSTPINTUTORIAL && marked) MUSTPINTUTORIAL = false;
  if (tap == Tap::Pull) ++pulls;
}

}  // namespace Quorvale::PinPull::Rules
