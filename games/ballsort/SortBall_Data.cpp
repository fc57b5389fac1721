/*
 * Builds the table of skins and sprite paths once and answers lookups by skin name. Unknown names
 * fall back to the first entry, while a bad colour index throws.
 */
#include "games/ballsort/SortBall_Data.hpp"

#include <stdexcept>

namespace Quorvale::SortBall {

namespace {
// Linear search for an exact, case-sensitive match. The at(0) fallback throws if the list is
// empty.
template <class T>
const T& ByName(const std::vector<T>& list, const std::string& name) {
  for (const T& entry : list)
    if (entry.skinName == name) return entry;
  return list.at(0);
}
}  // namespace

const std::string& SortBall_Data::Ball::GetSkinBallByID(int id) const {
  // Twelve sprites allow ids 0 to 11; 12 or -1 throws instead of reading past the list.
  if (id < 0 || id >= static_cast<int>(balls.size()))
    throw std::out_of_range("skin " + skinName + " has no ball sprite " + std::to_string(id));
  return balls[static_cast<std::size_t>(id)];
}

const SortBall_Data::Ball& SortBall_Data::GetSkinBall(const std::string& name) const { return ByName(listBalls, name); }
const SortBall_Data::Tube& SortBall_Data::GetSkinTube(const std::string& name) const { return ByName(listTubes, name); }
const SortBall_Data::Background& SortBall_Data::GetBackground(const std::string& name) const {
  return ByName(backgrounds, name);
}
const std::string& SortBall_Data::GetSpriteOnStore(bool on, const std::string& skin) const {
  return on ? GetSkinBall(skin).IconStoreOn : GetSkinBall(skin).IconStoreOff;
}
const std::string& SortBall_Data::GetSpriteBackgroundOnStore(bool on, const std::string& skin) const {
  return on ? GetBackground(skin).bgIconOn : GetBackground(skin).bgIconOff;
}

const SortBall_Data& SortBall_Data::Catalogue() {
  // Built on the first call and never changed, so references handed out by the lookups stay valid.
  static const SortBall_Data data = [] {
    SortBall_Data d;
    // "Default" must stay first, since it is the fallback entry.
    for (const char* name : {"Default", "Candy", "Marble", "Neon", "Planet", "Gem"}) {
      Ball b;
      b.skinName = name;
      b.IconStoreOn = b.IconStoreOff = std::string("sortball/skins/icon_") + name;
      for (int i = 0; i < kColoursPerSkin; ++i)
        b.balls.push_back(std::string("sortball/skins/ball_") + name + "_" + std::to_string(i));
      d.listBalls.push_back(std::move(b));
      // Ball and tube share a name, so one stored skin name finds both.
      d.listTubes.push_back({name, std::string("sortball/skins/tube_") + name});
    }
    for (const char* name : {"Default", "Sunset", "Forest", "Night"}) {
      std::string path = std::string("sortball/skins/bg_") + name;
      d.backgrounds.push_back({name, path, path, path});
    }
    d.btnCurrentSprite = "sortball/ui/lvl_current";
    d.btnPassedSprite = "sortball/ui/lvl_passed";
    d.btnLockedSprite = "sortball/ui/lvl_locked";
    d.roundBallCurrent = d.roundBgCurrent = "sortball/ui/round_current";
    d.roundBallLock = d.roundBgLock = "sortball/ui/round_lock";
    d.roundBallUnlock = d.roundBgUnlock = "sortball/ui/round_unlock";
    return d;
  }();
  return data;
}

}  // namespace Quorvale::SortBall
