#pragma once
// The arithmetic of the level flow and the level select, kept apart from the screens that show it.
namespace Trazel {

inline constexpr int kLevelsPerPage = 30;
inline constexpr int kPageCount = 12;  // 360 numbers; 351 to 360 are never playable

struct LevelFlow {
  // The stored highest level after a refresh: the larger of the stored one and the level being
  // played (the level before it once the last one is won), never above the last level nor below 1.
  static int HighestReached(int storedC, int level, int levelMax) {
    const int playing = level > levelMax ? level - 1 : level;
    int c = storedC > playing ? storedC : playing;
    if (c > levelMax) c = levelMax;
    return c < 1 ? 1 : c;
  }
  // The next-level step asks for an interstitial except into level 3 for a player who has not rated.
  static bool AsksInterstitial(int nextLevel, bool showRateMe) { return !(nextLevel == 3 && !showRateMe); }
  // Hints on levels 1 and 2 are free.
  static bool HintIsFree(int level) { return level == 1 || level == 2; }
  // A paid hint without the coins for it opens the offer instead.
  static bool HintNeedsOffer(int level, int coin, int hintCost) { return !HintIsFree(level) && coin < hintCost; }
  // The balance after the hint's payment.
  static int AfterHintPay(int level, int coin, int hintCost) {
    return !HintIsFree(level) && coin >= hintCost ? coin - hintCost : coin;
  }
  // How many hints the balance pays for.
  static int HintsPaidFor(int coin, int hintCost) { return hintCost > 0 ? coin / hintCost : 0; }
};

enum class LevelButtonLook { Opened, Current, Locked };

struct LevelPages {
  // The page that holds a level (the highest reached when the level select opens).
  static int PageOf(int level) {
    const int p = (level - 1) / kLevelsPerPage;
    return p < 0 ? 0 : (p >= kPageCount ? kPageCount - 1 : p);
  }
  static int Next(int page) { return (page + 1) % kPageCount; }
  static int Previous(int page) { return page <= 0 ? kPageCount - 1 : page - 1; }
  // Button k (0 to 29) of a page.
  static int LevelOn(int page, int k) { return page * kLevelsPerPage + k + 1; }
  static bool Shown(int levelID, int levelMax) { return levelID <= levelMax; }
  static LevelButtonLook Look(int levelID, int highest) {
    if (levelID == highest) return LevelButtonLook::Current;
    return levelID < highest ? LevelButtonLook::Opened : LevelButtonLook::Locked;
  }
  // A click opens the level when it is not above the highest reached.
  static bool Opens(int levelID, int highest) { return levelID <= highest; }
};

}  // namespace Trazel
