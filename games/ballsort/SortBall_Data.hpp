#pragma once
// The skin catalogue: ball skins (one sprite per colour, each colour also marked by its own
// symbol), the tube look of each ball skin, and the backgrounds. Catalogue order is store order.
#include <string>
#include <vector>

namespace Quorvale::SortBall {

struct SortBall_Data {
  struct Ball {
    std::string skinName;
    std::string IconStoreOn;
    std::string IconStoreOff;                          // drawn in grey by the store
    std::vector<std::string> balls;                    // sprite i draws colour i
    const std::string& GetSkinBallByID(int id) const;  // throws std::out_of_range outside the list
  };
  struct Tube {
    std::string skinName;
    std::string tube;
  };
  struct Background {
    std::string skinName;
    std::string bg;
    std::string bgIconOn;
    std::string bgIconOff;
  };

  std::vector<Ball> listBalls;
  std::vector<Tube> listTubes;
  std::vector<Background> backgrounds;
  std::string btnCurrentSprite, btnPassedSprite, btnLockedSprite;
  std::string roundBallCurrent, roundBallLock, roundBallUnlock, roundBgCurrent, roundBgLock, roundBgUnlock;

  // The entry named exactly `name`, else the first entry (the catalogue is never empty).
  const Ball& GetSkinBall(const std::string& name) const;
  const Tube& GetSkinTube(const std::string& name) const;
  const Background& GetBackground(const std::string& name) const;
  const std::string& GetSpriteOnStore(bool on, const std::string& skin) const;
  const std::string& GetSpriteBackgroundOnStore(bool on, const std::string& skin) const;

  // The game's catalogue: six ball skins of twelve colours each, their tubes, four backgrounds.
  static const SortBall_Data& Catalogue();
  static constexpr int kColoursPerSkin = 12;
};

}  // namespace Quorvale::SortBall
