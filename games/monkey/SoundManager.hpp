#pragma once
// The play scene's sound player. Effects play only with both sound switches on (the hub's and the
// game's) and not while the level is paused; the rope and monkey effects also stop once the level
// has ended.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/SingletonComponent.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Quorvale::Monkey {

class SoundManager : public engine::SingletonComponent<SoundManager> {
 public:
  engine::AudioSource* soundEffect = nullptr;
  // The looping music (the menu scene has one); it sounds only with both music switches on.
  engine::AudioSource* musicEffect = nullptr;
  // The level shown, as far as the sounds care: the play scene's template answers from its manager's
  // level; unset (the menu), there is none.
  struct LevelNow {
    bool shown = false, paused = false, ended = false;
  };
  std::function<LevelNow()> levelNow;

  void Start() override;

  void Rescue_Sound() { PlayInLevel("rescue"); }
  void EndRope_Sound() { PlayInLevel("endrope"); }
  void RescueSuccess_Sound() { PlayInLevel("rescueok"); }
  void Die_Sound() { PlayInLevel("die"); }
  void Win_Sound() { PlaySound("win"); }
  void Lose_Sound() { PlaySound("lose"); }
  void ClickButton_Sound() { PlaySound("click"); }
  void Explose_Sound() { PlayInLevel("explose"); }
  void UpgradeHouse_Sound() { PlaySound("upgradehouse"); }
  // Whether an effect would play now (the switches and the pause), and whether a level effect would.
  static bool CanPlay();
  static bool CanPlayInLevel();
  // Stops and removes the player (on the way home).
  void Delete();
  // Mutes the music when `active` is false; unmuted only while both music switches are on.
  void SetMusic(bool active);
  static bool MusicOn();

 private:
  static LevelNow Level();
  void PlaySound(const std::string& clip);
  void PlayInLevel(const std::string& clip) {
    if (CanPlayInLevel()) PlaySound(clip);
  }
};

}  // namespace Quorvale::Monkey
