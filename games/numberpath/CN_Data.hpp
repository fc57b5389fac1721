#pragma once
// The game's art: the two cell sprites, the backgrounds and the button skins.
#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"

namespace Quorvale::ChainsNumber {

struct CN_Data {
  struct SpriteSkin {
    engine::SpriteRef backBtn, hintBtn, storeBtn, homBtn, replayBtn;
  };
  struct Skin {
    std::string skinName;
    SpriteSkin skin;
  };
  std::vector<Skin> skins;
  engine::SpriteRef boxCanPaint;  // a cell that carries no number
  engine::SpriteRef boxPainted;   // a cell that carries a number
  std::vector<engine::SpriteRef> listBackgrounds;
};

}  // namespace Quorvale::ChainsNumber
