#pragma once
// The pin-pull game's stored progress and pin-skin store. All state is static, so the hub can call
// it before the game has run.
#include <optional>
#include <string>

namespace Quorvale::PinPull {

class PB_Utils {
 public:
  static inline int level = 1;
  static inline int levelUnlocked = 1;
  static inline int levelName = 1;
  static inline int PINSKIN = 0;

  static int LEVEL() { return level; }
  static void LEVEL(int value);
  static int LEVELNAME() { return levelName; }
  static void LEVELNAME(int value);
  static int PIN() { return PINSKIN; }
  static void PIN(int value);

  static void LoadData();
  static bool IsUnlockPin(const std::string& iD);
  static std::string GetPinCurrent();
  // A text that is not a whole decimal number (after trimming), or a negative one, stores nothing.
  static void SetSkinPin(const std::string& id);

  // Trimmed decimal text as a number; none for anything else (signs allowed, nothing after).
  static std::optional<int> ParseId(const std::string& text);
  static void ResetStatics();
};

}  // namespace Quorvale::PinPull
